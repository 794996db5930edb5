#include "engine/render/Label.h"

#include "engine/core/Director.h"
#include "engine/render/FontResolver.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float contentScale() { return Director::getInstance()->getContentScaleFactor(); }

}  // namespace

Label* Label::create() { return createAutoreleased<Label>(); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return createAutoreleasedWith<Label>(&Label::initWithSystemFont, text, fontName, fontSize, dimensions, hAlignment,
                                         vAlignment);
}

bool Label::init()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setAccessible(AccessibleRole::Text);
    relayout();
    return Node::init();
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    return init();
}

Label::~Label()
{
    if (texture_)
        texture_->release();
}

void Label::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    relayout();
}

void Label::setSystemFontName(const std::string& fontName)
{
    if (fontName == fontName_)
        return;
    fontName_ = fontName;
    relayout();
}

void Label::setSystemFontSize(float fontSize)
{
    if (fontSize == fontSize_)
        return;
    fontSize_ = fontSize;
    relayout();
}

void Label::setTextColor(const Color4B& color)
{
    // The glyphs are drawn in their colour: an untinted copy is the renderer's fastest path.
    if (color.rgb() != textColor_.rgb())
        textureDirty_ = true;
    textColor_ = color;
}

void Label::setDimensions(float width, float height)
{
    if (Size(width, height) == dimensions_)
        return;
    dimensions_ = Size(width, height);
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment)
{
    if (alignment == hAlignment_)
        return;
    hAlignment_ = alignment;
    textureDirty_ = true;
}

void Label::setVerticalAlignment(TextVAlignment alignment)
{
    if (alignment == vAlignment_)
        return;
    vAlignment_ = alignment;
    textureDirty_ = true;
}

Color3B Label::shownColor() const
{
    Color3B tint = getDisplayedColor();
    return modulate(tint, textColor_.rgb());
}

void Label::relayout()
{
    textureDirty_ = true;
    float scale = contentScale();
    FontFace face = FontResolver::getInstance().faceFor(fontName_, text_);
    TTF_Font* font = FontResolver::getInstance().openFont(face, int(std::lround(fontSize_ * scale)));
    fontFile_ = face.file;
    fontIndex_ = face.index;
    if (!font) {
        lines_.clear();
        lineHeight_ = textHeight_ = 0;
        setContentSize(Size(dimensions_.width, dimensions_.height));
        return;
    }
    auto measure = [font, scale](const std::string& line) {
        int width = 0;
        TTF_SizeUTF8(font, line.c_str(), &width, nullptr);
        return width / scale;
    };
    lines_ = breakLines(text_, dimensions_.width, measure);
    lineHeight_ = TTF_FontLineSkip(font) / scale;
    textHeight_ = lineHeight_ * float(lines_.size());
    float widest = 0;
    for (const std::string& line : lines_)
        widest = std::max(widest, measure(line));
    setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : std::ceil(widest * scale) / scale,
                        dimensions_.height > 0 ? dimensions_.height : textHeight_));
}

namespace {

// One line of glyphs and the pixel row of its top in the label's canvas.
struct DrawnLine {
    SDL_Surface* surface = nullptr;
    int top = 0;
};

int alignedLeft(TextHAlignment alignment, int room)
{
    return alignment == TextHAlignment::Left ? 0 : alignment == TextHAlignment::Center ? room / 2 : room;
}

}  // namespace

// The glyphs are hinted at their own pixel size, so at another density than the layout's a
// line can come out a pixel or two wider or taller than its place: the canvas grows to hold it,
// away from the side the alignment holds.
void Label::renderTexture(float pixelsPerPoint)
{
    textureDirty_ = false;
    texturePixelsPerPoint_ = pixelsPerPoint;
    if (texture_) {
        texture_->release();
        texture_ = nullptr;
    }
    const Size& content = getContentSize();
    const int width = int(std::ceil(content.width * pixelsPerPoint));
    const int height = int(std::ceil(content.height * pixelsPerPoint));
    TTF_Font* font = FontResolver::getInstance().openFont(FontFace{fontFile_, fontIndex_},
                                                          int(std::lround(fontSize_ * pixelsPerPoint)));
    if (lines_.empty() || width <= 0 || height <= 0 || !font)
        return;
    const float lineHeight = lineHeight_ * pixelsPerPoint;
    const float textHeight = textHeight_ * pixelsPerPoint;
    const float top = vAlignment_ == TextVAlignment::Top      ? 0
                      : vAlignment_ == TextVAlignment::Center ? (height - textHeight) / 2
                                                              : height - textHeight;
    std::vector<DrawnLine> drawn;
    int canvasWidth = width;
    int canvasHeight = height;
    for (size_t i = 0; i < lines_.size(); ++i) {
        DrawnLine line{nullptr, int(std::lround(top + lineHeight * float(i)))};
        if (!lines_[i].empty())
            line.surface = TTF_RenderUTF8_Blended(font, lines_[i].c_str(),
                                                  SDL_Color{textColor_.r, textColor_.g, textColor_.b, 255});
        if (!line.surface)
            continue;
        canvasWidth = std::max(canvasWidth, line.surface->w);
        canvasHeight = std::max(canvasHeight, line.top + line.surface->h);
        drawn.push_back(line);
    }
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, canvasWidth, canvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas)
        SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, textColor_.r, textColor_.g, textColor_.b, 0));
    for (const DrawnLine& line : drawn) {
        SDL_Rect place{alignedLeft(hAlignment_, canvasWidth - line.surface->w), line.top, line.surface->w,
                       line.surface->h};
        // Lines do not overlap, so each is copied as it is, alpha and all.
        SDL_SetSurfaceBlendMode(line.surface, SDL_BLENDMODE_NONE);
        if (canvas)
            SDL_BlitSurface(line.surface, nullptr, canvas, &place);
        SDL_FreeSurface(line.surface);
    }
    if (!canvas)
        return;
    const float left = float(alignedLeft(hAlignment_, canvasWidth - width));
    textureRect_ = Rect(-left / pixelsPerPoint, content.height - float(canvasHeight) / pixelsPerPoint,
                        float(canvasWidth) / pixelsPerPoint, float(canvasHeight) / pixelsPerPoint);
    texture_ = Texture::createWithSurface(canvas);
    texture_->retain();
    ++renderCount_;
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color)
{
    // Drawn into the target's own pixels, so a window of any size or density gets sharp glyphs.
    const float pixelsPerPoint = renderer.getScale();
    if (pixelsPerPoint <= 0)
        return;
    if (textureDirty_ || pixelsPerPoint != texturePixelsPerPoint_)
        renderTexture(pixelsPerPoint);
    if (!texture_)
        return;
    Color4B tint(color, modulate(opacity, textColor_.a));
    Rect pixels(0, 0, float(texture_->getPixelWidth()), float(texture_->getPixelHeight()));
    renderer.drawTexture(texture_, pixels, textureRect_, toWorld, tint);
}

}  // namespace engine
