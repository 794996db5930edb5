#pragma once

#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <string>

namespace engine {

// A widget that shows one image (a file or a sprite frame), plainly or in nine slices, and
// can be given another image at any time. It does not take touches unless touch is enabled.
//
// The size starts as the image's size and follows it on every load until it is set with
// setContentSize(); from then on images are stretched to the set size.
class ImageWidget : public Widget {
public:
    static ImageWidget* create();
    static ImageWidget* create(const std::string& image, ImageSource source = ImageSource::File);
    bool init() override;
    bool init(const std::string& image, ImageSource source);

    // Swaps the image; an empty name shows nothing.
    void loadImage(const std::string& image, ImageSource source = ImageSource::File);
    const std::string& getImage() const { return image_.getName(); }

    void setNineSliceEnabled(bool enabled);
    bool isNineSliceEnabled() const { return nineSlice_; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }

    void setContentSize(const Size& size) override;

    std::string shownImage() const override { return image_.getName(); }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;

private:
    WidgetImage image_;
    bool nineSlice_ = false;
    Rect capInsets_;
    bool sizeSet_ = false;
};

}  // namespace engine
