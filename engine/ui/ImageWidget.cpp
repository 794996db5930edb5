/*
 * Shows a single image at the widget's content size. Loads go through loadImage(), which also
 * copies the image's natural size into the widget until setContentSize() has been called. The
 * nine-slice flag and cap insets are kept here and handed to the image together whenever either
 * changes.
 */
#include "engine/ui/ImageWidget.h"

namespace engine {

ImageWidget* ImageWidget::create() { return createAutoreleased<ImageWidget>(); }

ImageWidget* ImageWidget::create(const std::string& image, ImageSource source)
{
    return createAutoreleased<ImageWidget>(image, source);
}

bool ImageWidget::init()
{
    if (!Widget::init())
        return false;
    // Must follow Widget::init(), so that this setting is the one that stands.
    setTouchEnabled(false);
    return true;
}

bool ImageWidget::init(const std::string& image, ImageSource source)
{
    if (!init())
        return false;
    loadImage(image, source);
    return true;
}

void ImageWidget::loadImage(const std::string& image, ImageSource source)
{
    image_.load(image, source);
    // The base call leaves sizeSet_ false, so the next load can resize the widget again.
    if (!sizeSet_)
        Widget::setContentSize(image_.naturalSize());
}

// Insets given while nine-slicing is off are kept and take effect once it is enabled.
void ImageWidget::setNineSliceEnabled(bool enabled)
{
    nineSlice_ = enabled;
    image_.setNineSlice(nineSlice_, capInsets_);
}

void ImageWidget::setCapInsets(const Rect& capInsets)
{
    capInsets_ = capInsets;
    image_.setNineSlice(nineSlice_, capInsets_);
}

void ImageWidget::setContentSize(const Size& size)
{
    sizeSet_ = true;
    Widget::setContentSize(size);
}

void ImageWidget::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color)
{
    image_.draw(renderer, toWorld, getContentSize(), pictureOpacity(opacity), pictureColor(color));
}

}  // namespace engine
