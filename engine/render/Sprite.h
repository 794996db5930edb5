#pragma once

#include "engine/core/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

// An image: a whole image file or a sprite frame, stretched over the content size (which
// starts as the image's size in points). A missing image logs a message and leaves an empty
// sprite of size 0, so a broken asset shows nothing instead of crashing.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    // Shows another image; the content size becomes the new image's size.
    void setTexture(const std::string& file);
    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);

    Texture* getTexture() const { return texture_; }
    const Rect& getTextureRect() const { return pixelRect_; }
    std::string shownImage() const override { return imageName_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;

protected:
    // Sets the image without touching the content size; false when `texture` is null.
    bool showImage(Texture* texture, const Rect& pixelRect, const std::string& name);

private:
    Texture* texture_ = nullptr;
    Rect pixelRect_;
    std::string imageName_;
};

}  // namespace engine
