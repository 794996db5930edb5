#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/ui/ImageSource.h"

#include <cstdint>
#include <string>

namespace engine {

class Renderer;
class Sprite;

// One picture of a widget (a button's normal, pressed or disabled image; an image widget's
// image): a file or sprite frame, drawn stretched over the widget's size, plainly or in nine
// slices. It is not a node of the tree; the widget draws it from its own draw().
class WidgetImage {
public:
    WidgetImage() = default;
    ~WidgetImage();
    WidgetImage(const WidgetImage&) = delete;
    WidgetImage& operator=(const WidgetImage&) = delete;

    // An empty name shows nothing. A missing image shows nothing (the sprite says so once).
    void load(const std::string& name, ImageSource source);
    void setNineSlice(bool enabled, const Rect& capInsets);

    const std::string& getName() const { return name_; }
    // True when an image is loaded and was found.
    bool isLoaded() const;
    // The image's own size in points; (0, 0) when nothing is loaded.
    Size naturalSize() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld, const Size& size, uint8_t opacity,
              Color3B color) const;

private:
    void rebuild();

    std::string name_;
    ImageSource source_ = ImageSource::File;
    bool nineSlice_ = false;
    Rect capInsets_;
    Sprite* sprite_ = nullptr;
    Size naturalSize_;
};

}  // namespace engine
