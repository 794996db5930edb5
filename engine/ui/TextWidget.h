#pragma once

#include "engine/core/Color.h"
#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

// A text label as a widget: text in a system font, size and colour, aligned in its area. The
// size is the text's own size, or the text area when one is set (a width with height 0 wraps
// the text and takes the height of its lines). It does not take touches unless touch is
// enabled. The anchor starts at the centre.
class TextWidget : public Widget {
public:
    static TextWidget* create();
    static TextWidget* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);
    ~TextWidget() override;

    void setText(const std::string& text);
    const std::string& getText() const;
    void setTextColor(const Color3B& color);
    Color3B getTextColor() const;
    void setTextAreaSize(const Size& size);
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const;
    void setVerticalAlignment(TextVAlignment alignment);

    std::string shownText() const override { return getText(); }
    Color3B shownColor() const override;

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;

private:
    void fitLabel();

    Label* label_ = nullptr;
};

}  // namespace engine
