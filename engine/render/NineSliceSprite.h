#pragma once

#include "engine/render/Sprite.h"

namespace engine {

// An image stretched in nine slices: the corners keep their size, the edges stretch along
// one axis and the centre along both. Cap insets are the centre slice, in points of the
// original image; an empty rectangle means the middle third each way. The slices are put
// together into one picture once per change of size, image or insets, not once per frame.
class NineSliceSprite : public Sprite {
public:
    ~NineSliceSprite() override;
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets = Rect());
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect());
    bool initWithFile(const std::string& file, const Rect& capInsets);
    bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);

    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    // How many times the slices were put together (for tests and benchmarks).
    unsigned getComposeCount() const { return composeCount_; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The centre slice actually used (the default when the cap insets are empty).
    Rect effectiveCapInsets() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;

private:
    struct Composition {
        Texture* source = nullptr;
        Rect sourceRect;
        Rect capInsets;
        Size size;
        bool operator==(const Composition&) const = default;
    };
    void compose();

    Rect capInsets_;
    Composition composed_;
    Texture* picture_ = nullptr;
    unsigned composeCount_ = 0;
};

}  // namespace engine
