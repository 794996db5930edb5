#pragma once

#include "engine/core/Node.h"

namespace engine {

class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Text in a system font. With dimensions (0, 0) the content size is the text's own size; with a
// width the text wraps into that width and, when the height is 0, the height follows the lines
// (automatic height); alignment places the lines inside the area. Lines are laid out in design
// points at the content scale; the glyphs are drawn into a texture at the pixels per point of
// wherever the label is drawn (the window's own density), once per change of text, font, size,
// colour, area, alignment or that density, never once per frame.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    bool init() override;
    bool initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    ~Label() override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return fontSize_; }
    // The colour of the glyphs (the node colour tints on top of it).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The wrapped lines, as laid out.
    const std::vector<std::string>& getLines() const { return lines_; }
    // How many times the text was drawn into its texture (for tests and benchmarks).
    unsigned getRenderCount() const { return renderCount_; }
    // The texture last drawn, null before the first frame or with nothing to show.
    const Texture* getTexture() const { return texture_; }

    std::string shownText() const override { return text_; }
    Color3B shownColor() const override;

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;

private:
    void relayout();
    void renderTexture(float pixelsPerPoint);

    std::string text_;
    std::string fontName_ = "Helvetica";
    float fontSize_ = 12;
    Color4B textColor_ = Color4B::White;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;

    std::string fontFile_;
    int fontIndex_ = 0;
    std::vector<std::string> lines_;
    float lineHeight_ = 0;
    float textHeight_ = 0;
    Texture* texture_ = nullptr;
    float texturePixelsPerPoint_ = 0;
    Rect textureRect_;  // where the texture lies, in the label's own points
    bool textureDirty_ = true;
    unsigned renderCount_ = 0;
};

}  // namespace engine
