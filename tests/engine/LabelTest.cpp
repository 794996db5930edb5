#include "EngineTest.h"

#include "engine/render/FontResolver.h"
#include "engine/render/Label.h"
#include "engine/render/Texture.h"

#include <cmath>

using engine::Label;
using engine::Size;

using Labels = EngineTest;

TEST_F(Labels, WrappedTextGrowsByWholeLinesInItsWidth)
{
    auto* one = Label::createWithSystemFont("Hello", "Helvetica", 14, Size(240, 0));
    ASSERT_EQ(one->getLines().size(), 1u);
    float lineHeight = one->getContentSize().height;
    EXPECT_GT(lineHeight, 14);
    EXPECT_LT(lineHeight, 14 * 1.5f);
    EXPECT_EQ(one->getContentSize().width, 240);

    struct Case {
        const char* text;
        float width;
        size_t lines;
    } cases[] = {
        {"Do you want to reset all progress of this category? This cannot be undone.", 240, 3},
        {"first line\nsecond line", 240, 2},
        {"Supercalifragilisticexpialidocious", 60, 0},                     // a long word breaks between letters
        {"このカテゴリーのすべての進行状況をリセットしますか？", 120, 0},  // no spaces: CJK wraps between characters
        {"이 카테고리의 모든 진행 상황을 초기화하시겠습니까?", 120, 0},    // Korean breaks at its spaces
    };
    for (const Case& c : cases) {
        auto* label = Label::createWithSystemFont(c.text, "Helvetica", 14, Size(c.width, 0));
        const auto& lines = label->getLines();
        if (c.lines)
            EXPECT_EQ(lines.size(), c.lines) << c.text;
        else
            EXPECT_GE(lines.size(), 3u) << c.text;
        // Each line as high as one line alone in the same face (a CJK face has its own line height).
        float oneLine =
            Label::createWithSystemFont(lines.at(0), "Helvetica", 14, Size(c.width, 0))->getContentSize().height;
        EXPECT_NEAR(label->getContentSize().height, oneLine * float(lines.size()), 0.01) << c.text;
        std::string joined;
        for (const std::string& line : lines) {
            auto* alone = Label::createWithSystemFont(line, "Helvetica", 14);
            EXPECT_LE(alone->getContentSize().width, c.width) << line;
            joined += line;
        }
        EXPECT_FALSE(joined.empty());
    }

    // Korean words stay whole.
    auto* korean = Label::createWithSystemFont("리뷰를 작성하시겠습니까? 삭제할까요?", "Helvetica", 14, Size(140, 0));
    for (const std::string& line : korean->getLines())
        EXPECT_TRUE(line == "리뷰를" || line == "작성하시겠습니까?" || line == "삭제할까요?") << line;

    // The closing mark stays with its sentence instead of starting the next line.
    auto* japanese = Label::createWithSystemFont("リセットしますか？", "Helvetica", 14, Size(14 * 8.5f, 0));
    for (const std::string& line : japanese->getLines())
        EXPECT_NE(line.rfind("？", 0), 0u) << line;
}

TEST_F(Labels, JapaneseAndKoreanTextGetACjkFace)
{
    auto& fonts = engine::FontResolver::getInstance();
    std::string latin = fonts.faceFor("Helvetica", "No. 12").file;
    std::string bold = fonts.faceFor("Helvetica-Bold", "OK").file;
    std::string japanese = fonts.faceFor("Helvetica", "リセット").file;
    std::string korean = fonts.faceFor("Arial", "초기화").file;
    EXPECT_NE(latin.find("LiberationSans-Regular"), std::string::npos) << latin;
    EXPECT_NE(bold.find("LiberationSans-Bold"), std::string::npos) << bold;
    EXPECT_NE(japanese.find("CJK"), std::string::npos) << japanese;
    EXPECT_NE(korean.find("CJK"), std::string::npos) << korean;
}

TEST_F(Labels, TextIsDrawnIntoItsTextureOncePerChange)
{
    auto* scene = runScene();
    auto* label = Label::createWithSystemFont("00:00", "Arial", 16);
    label->setPosition(100, 100);
    scene->addChild(label);
    frames(10);
    EXPECT_EQ(label->getRenderCount(), 1u);

    label->setString("00:01");
    label->setTextColor(engine::Color4B(255, 0, 0, 255));  // both changes in one frame: one picture
    frames(3);
    EXPECT_EQ(label->getRenderCount(), 2u);
    label->setString("00:01");
    label->setSystemFontSize(16);
    label->setTextColor(engine::Color4B(255, 0, 0, 128));  // translucency is applied when drawn
    label->setColor(engine::Color3B{0, 0, 255});           // and so is a tint
    frames(3);
    EXPECT_EQ(label->getRenderCount(), 2u);
    label->setSystemFontSize(18);
    frames(1);
    EXPECT_EQ(label->getRenderCount(), 3u);
}

// A window of another size or density than the 2x pictures: the glyphs are drawn at its own
// pixels per point (not at 2x and then scaled), once per change of that density; the layout in
// points stays as it was.
TEST_F(Labels, GlyphsAreDrawnAtTheFramesOwnPixelsPerPoint)
{
    auto* scene = runScene();
    auto* title = Label::createWithSystemFont("Beginner 00:07", "Helvetica-Bold", 17);
    auto* wrapped = Label::createWithSystemFont("Do you want to reset all progress of this category?", "Helvetica", 13,
                                                Size(200, 0), engine::TextHAlignment::Center);
    auto* japanese = Label::createWithSystemFont("クリア！タイム", "Helvetica", 15, Size(150, 60),
                                                 engine::TextHAlignment::Right, engine::TextVAlignment::Bottom);
    const std::vector<Label*> labels{title, wrapped, japanese};
    for (Label* label : labels) {
        label->setPosition(160, 274);
        scene->addChild(label);
    }
    std::vector<Size> laidOut;
    for (Label* label : labels)
        laidOut.push_back(label->getContentSize());

    const struct {
        int frameWidth, frameHeight;
        float pixelsPerPoint;
    } frameSizes[] = {{640, 1096, 2}, {480, 822, 1.5f}, {320, 548, 1}, {960, 1644, 3}, {640, 1096, 2}};
    unsigned renders = 0;
    for (const auto& frame : frameSizes) {
        director()->setView(engine::View::createOffscreen(frame.frameWidth, frame.frameHeight));
        director()->getView()->setDesignResolutionSize(320, 548, engine::ResolutionPolicy::ShowAll);
        frames(3);
        ++renders;
        for (size_t i = 0; i < labels.size(); ++i) {
            const Label* label = labels[i];
            SCOPED_TRACE(label->getString() + " at " + std::to_string(frame.pixelsPerPoint));
            EXPECT_EQ(label->getContentSize(), laidOut[i]);
            EXPECT_EQ(label->getRenderCount(), renders);
            ASSERT_NE(label->getTexture(), nullptr);
            // Hinting at each pixel size may widen a line by a pixel or two, never by a rescale.
            const float width = label->getContentSize().width * frame.pixelsPerPoint;
            const float height = label->getContentSize().height * frame.pixelsPerPoint;
            EXPECT_GE(label->getTexture()->getPixelWidth(), std::ceil(width));
            EXPECT_LE(label->getTexture()->getPixelWidth(), std::ceil(width) + 3);
            EXPECT_GE(label->getTexture()->getPixelHeight(), std::ceil(height));
            EXPECT_LE(label->getTexture()->getPixelHeight(), std::ceil(height) + 3);
        }
    }
}
