#include "engine/render/TextLayout.h"

#include "engine/render/utf8.h"

namespace engine {

namespace {

// Closing marks that never start a line; they stay with the character before them.
bool mayNotStartLine(char32_t c)
{
    static const std::u32string marks =
        U"、。，．・：；？！ー」』）】〉》〕゛゜ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.!?:;)]}";
    return marks.find(c) != std::u32string::npos;
}

// Japanese and Chinese lines may break between any two characters; Korean, like Latin text,
// puts spaces between its words and breaks there.
bool breaksAnywhere(char32_t c) { return isCjk(c) && !isHangul(c); }

// The pieces a line may break between: runs of spaces, words, and single CJK characters.
std::vector<std::u32string> splitIntoPieces(const std::u32string& paragraph)
{
    std::vector<std::u32string> pieces;
    enum class Kind { None, Space, Word, Cjk } last = Kind::None;
    for (char32_t c : paragraph) {
        Kind kind = c == ' ' ? Kind::Space : breaksAnywhere(c) ? Kind::Cjk : Kind::Word;
        bool joins = !pieces.empty() && ((kind == last && kind != Kind::Cjk) ||
                                         (kind != Kind::Space && mayNotStartLine(c) && last != Kind::Space));
        if (joins)
            pieces.back() += c;
        else
            pieces.push_back(std::u32string(1, c));
        last = kind;
    }
    return pieces;
}

std::u32string trimmedRight(std::u32string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

class LineBreaker {
public:
    LineBreaker(float maxWidth, const std::function<float(const std::string&)>& measure)
        : maxWidth_(maxWidth), measure_(measure)
    {
    }

    void add(const std::u32string& piece)
    {
        if (current_.empty() && piece.front() == ' ')
            return;  // no line starts with spaces
        if (fits(current_ + piece)) {
            current_ += piece;
            return;
        }
        if (!current_.empty()) {
            finishLine();
            add(piece);
            return;
        }
        // A word wider than the whole line breaks between characters.
        for (char32_t c : piece) {
            if (!current_.empty() && !fits(current_ + c))
                finishLine();
            current_ += c;
        }
    }

    void finishLine()
    {
        lines_.push_back(encodeUtf8(trimmedRight(current_)));
        current_.clear();
    }

    std::vector<std::string> takeLines() { return std::move(lines_); }

private:
    bool fits(const std::u32string& text) const { return measure_(encodeUtf8(trimmedRight(text))) <= maxWidth_; }

    float maxWidth_;
    const std::function<float(const std::string&)>& measure_;
    std::u32string current_;
    std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> breakLines(const std::string& utf8Text, float maxWidth,
                                    const std::function<float(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    if (utf8Text.empty())
        return lines;
    size_t start = 0;
    while (true) {
        size_t end = utf8Text.find('\n', start);
        std::string paragraph = utf8Text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (maxWidth <= 0 || paragraph.empty()) {
            lines.push_back(paragraph);
        } else {
            LineBreaker breaker(maxWidth, measure);
            for (const std::u32string& piece : splitIntoPieces(decodeUtf8(paragraph)))
                breaker.add(piece);
            breaker.finishLine();
            for (std::string& line : breaker.takeLines())
                lines.push_back(std::move(line));
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
