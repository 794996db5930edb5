#pragma once

#include "engine/core/Color.h"
#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <memory>
#include <string>

namespace engine {

class Label;

// A push button: a normal, pressed and disabled image (files or sprite frames), stretched
// over the button's size plainly or in nine slices, and an optional title centred on it.
// Without a pressed image, pressing darkens the normal image; without a disabled image, a
// disabled button shows its normal image greyed.
//
// The size starts as the normal image's size and follows it on every load until it is set
// with setContentSize(); from then on images are stretched to the set size.
//
//     auto* ok = Button::create("alertButton.png");
//     ok->setNineSliceEnabled(true);
//     ok->setContentSize(Size(110, 34));
//     ok->setTitleText("OK");
//     ok->setTouchHandler([](Widget*, TouchPhase phase) { if (phase == TouchPhase::Ended) ...; });
class Button : public Widget {
public:
    static constexpr float kDefaultTitleFontSize = 14;

    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "", ImageSource source = ImageSource::File);
    bool init() override;
    bool init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage,
              ImageSource source);
    ~Button() override;

    void loadNormalImage(const std::string& name, ImageSource source = ImageSource::File);
    void loadPressedImage(const std::string& name, ImageSource source = ImageSource::File);
    void loadDisabledImage(const std::string& name, ImageSource source = ImageSource::File);
    const std::string& getNormalImage() const { return normal_.getName(); }

    // Nine-slice scaling of all three images; the cap insets are in points of the image
    // (empty: the middle third each way).
    void setNineSliceEnabled(bool enabled);
    bool isNineSliceEnabled() const { return nineSlice_; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }

    void setContentSize(const Size& size) override;

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;

    std::string shownText() const override { return getTitleText(); }
    // The image on screen now: pressed, disabled or normal.
    std::string shownImage() const override;

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;

private:
    void applyNineSlice();
    void fitNaturalSize();
    void placeTitle();
    const WidgetImage& currentImage() const;

    WidgetImage normal_;
    WidgetImage pressed_;
    WidgetImage disabled_;
    bool nineSlice_ = false;
    Rect capInsets_;
    bool sizeSet_ = false;
    Label* title_ = nullptr;
};

}  // namespace engine
