#include "engine/ui/TextWidget.h"

namespace engine {

TextWidget* TextWidget::create() { return createAutoreleased<TextWidget>(); }

TextWidget* TextWidget::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return createAutoreleased<TextWidget>(text, fontName, fontSize);
}

bool TextWidget::init() { return init("", "Helvetica", 12); }

bool TextWidget::init(const std::string& text, const std::string& fontName, float fontSize)
{
    if (!Widget::init())
        return false;
    setAccessible(AccessibleRole::Text);
    setTouchEnabled(false);
    label_ = Label::createWithSystemFont(text, fontName, fontSize);
    if (!label_)
        return false;
    label_->retain();
    label_->setAnchorPoint(Vec2());
    fitLabel();
    return true;
}

TextWidget::~TextWidget()
{
    if (label_)
        label_->release();
}

void TextWidget::fitLabel() { Widget::setContentSize(label_->getContentSize()); }

void TextWidget::setText(const std::string& text)
{
    label_->setString(text);
    fitLabel();
}

const std::string& TextWidget::getText() const { return label_->getString(); }

void TextWidget::setTextColor(const Color3B& color) { label_->setTextColor(Color4B(color)); }

Color3B TextWidget::getTextColor() const { return label_->getTextColor().rgb(); }

void TextWidget::setTextAreaSize(const Size& size)
{
    label_->setDimensions(size.width, size.height);
    fitLabel();
}

void TextWidget::setHorizontalAlignment(TextHAlignment alignment) { label_->setHorizontalAlignment(alignment); }

TextHAlignment TextWidget::getHorizontalAlignment() const { return label_->getHorizontalAlignment(); }

void TextWidget::setVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }

Color3B TextWidget::shownColor() const
{
    Color3B text = getTextColor();
    Color3B tint = getDisplayedColor();
    auto times = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    return {times(text.r, tint.r), times(text.g, tint.g), times(text.b, tint.b)};
}

void TextWidget::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color)
{
    label_->visit(renderer, toWorld, pictureOpacity(opacity), pictureColor(color));
}

}  // namespace engine
