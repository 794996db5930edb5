/*
 * Draws a push button by picking one of three images from the enabled and highlighted state,
 * tinting it where no dedicated image exists, and then drawing the title over it. The title is a
 * label the button retains and visits itself inside draw(), so it takes the button's transform.
 * Loading the normal image or setting a size ends in placeTitle(), which uses the label without a
 * null check, so init() must have succeeded before either happens.
 */
#include "engine/ui/Button.h"

#include "engine/render/Label.h"

namespace engine {

namespace {

// The pressed look without a pressed image, and the disabled look without a disabled image.
constexpr float kPressedShade = 0.75f;
// Under the mouse a button darkens a little, a third of the way to its pressed look.
constexpr float kHoverShade = 0.92f;
constexpr float kDisabledShade = 0.85f;
constexpr float kDisabledOpacity = 0.5f;

Color3B shaded(Color3B color, float shade)
{
    // Adding 0.5 before the truncating cast rounds to nearest: 255 at 0.75 gives 191.75, stored as
    // 191. Shades up to 1 cannot overflow the channel.
    auto scale = [shade](uint8_t channel) { return static_cast<uint8_t>(channel * shade + 0.5f); };
    return {scale(color.r), scale(color.g), scale(color.b)};
}

uint8_t faded(uint8_t opacity, float factor) { return static_cast<uint8_t>(opacity * factor + 0.5f); }

}  // namespace

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage, ImageSource source)
{
    return createAutoreleased<Button>(normalImage, pressedImage, disabledImage, source);
}

bool Button::init()
{
    if (!Widget::init())
        return false;
    setAccessible(AccessibleRole::Button);
    title_ = Label::createWithSystemFont("", "Helvetica", kDefaultTitleFontSize);
    if (!title_)
        return false;
    // Keeps the label alive for the button's lifetime; the destructor gives this reference back.
    title_->retain();
    // With the anchor in its middle, the title stays centred when its text or font changes,
    // without another placeTitle().
    title_->setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Button::init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage,
                  ImageSource source)
{
    // Must come before the images, because loadNormalImage() positions the title that init()
    // creates.
    if (!init())
        return false;
    loadNormalImage(normalImage, source);
    loadPressedImage(pressedImage, source);
    loadDisabledImage(disabledImage, source);
    return true;
}

Button::~Button()
{
    // Null when init() failed before the label was made.
    if (title_)
        title_->release();
}

void Button::loadNormalImage(const std::string& name, ImageSource source)
{
    normal_.load(name, source);
    fitNaturalSize();
}

void Button::loadPressedImage(const std::string& name, ImageSource source) { pressed_.load(name, source); }

void Button::loadDisabledImage(const std::string& name, ImageSource source) { disabled_.load(name, source); }

void Button::setNineSliceEnabled(bool enabled)
{
    nineSlice_ = enabled;
    applyNineSlice();
}

void Button::setCapInsets(const Rect& capInsets)
{
    capInsets_ = capInsets;
    applyNineSlice();
}

void Button::applyNineSlice()
{
    for (WidgetImage* image : {&normal_, &pressed_, &disabled_})
        image->setNineSlice(nineSlice_, capInsets_);
}

void Button::setContentSize(const Size& size)
{
    // Permanently stops later normal images from changing the size through fitNaturalSize().
    sizeSet_ = true;
    Widget::setContentSize(size);
    placeTitle();
}

void Button::fitNaturalSize()
{
    if (sizeSet_)
        return;
    // Calls the base version on purpose: Button's own override would set sizeSet_ and end the
    // following of the image size after the first load.
    Widget::setContentSize(normal_.naturalSize());
    placeTitle();
}

void Button::placeTitle()
{
    const Size& size = getContentSize();
    // A 110 by 34 button puts the title's centre at (55, 17).
    title_->setPosition(size.width / 2, size.height / 2);
}

void Button::setTitleText(const std::string& text) { title_->setString(text); }

const std::string& Button::getTitleText() const { return title_->getString(); }

void Button::setTitleFontName(const std::string& fontName) { title_->setSystemFontName(fontName); }

const std::string& Button::getTitleFontName() const { return title_->getSystemFontName(); }

void Button::setTitleFontSize(float size) { title_->setSystemFontSize(size); }

float Button::getTitleFontSize() const { return title_->getSystemFontSize(); }

void Button::setTitleColor(const Color3B& color) { title_->setTextColor(Color4B(color)); }

Color3B Button::getTitleColor() const { return title_->getTextColor().rgb(); }

const WidgetImage& Button::currentImage() const
{
    if (!isEnabled() && disabled_.isLoaded())
        return disabled_;
    if (isHighlighted() && pressed_.isLoaded())
        return pressed_;
    return normal_;
}

std::string Button::shownImage() const { return currentImage().getName(); }

void Button::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color)
{
    const WidgetImage& image = currentImage();
    color = pictureColor(color);
    opacity = pictureOpacity(opacity);
    Color3B imageColor = color;
    uint8_t imageOpacity = opacity;
    uint8_t titleOpacity = opacity;
    // Comparing addresses tells whether currentImage() fell back to the normal image; a dedicated
    // disabled image is not greyed.
    if (!isEnabled() && &image == &normal_) {
        imageColor = shaded(color, kDisabledShade);
        // The title fades along with the picture: full opacity 255 becomes 128.
        imageOpacity = titleOpacity = faded(opacity, kDisabledOpacity);
    } else if (isHighlighted() && &image == &normal_) {
        imageColor = shaded(color, kPressedShade);
    } else if (isHovered() && !isHighlighted()) {
        imageColor = shaded(color, kHoverShade);
    }
    image.draw(renderer, toWorld, getContentSize(), imageOpacity, imageColor);
    // The title gets the unshaded colour, so pressing or hovering darkens only the image.
    if (!title_->getString().empty())
        title_->visit(renderer, toWorld, titleOpacity, color);
}

}  // namespace engine
