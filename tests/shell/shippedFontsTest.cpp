// Every text of the three string tables is drawn in a face the game ships, so every machine and
// the browser draw the same; fontconfig only fills in characters those faces lack.
#include "engine/app/Application.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FontResolver.h"
#include "shell/localizedString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class ShippedFonts : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance().setResourceRoot(NP_RESOURCES_DIR); }
    void TearDown() override { engine::FontResolver::getInstance().closeAll(); }

    static std::string shipped(const std::string& face)
    {
        return engine::FileUtils::getInstance().fullPathForFilename("fonts/" + face);
    }
    static bool isShipped(const std::string& file)
    {
        auto folder = std::filesystem::path(shipped("NumberPlaceSans-Regular.ttf")).parent_path();
        return std::filesystem::path(file).parent_path() == folder;
    }
};

TEST_F(ShippedFonts, CoverEveryTextOfTheStringTables)
{
    auto& fonts = engine::FontResolver::getInstance();
    for (const char* language : {"en", "ja", "ko"}) {
        engine::Application::setCurrentLanguageCode(language);
        std::string table =
            engine::FileUtils::getInstance().getStringFromFile(LocalizedFolder(language) + "/Localizable.strings");
        LocalizedTable texts = LocalizedParse(table);
        ASSERT_FALSE(texts.empty()) << language;
        for (const auto& [key, text] : texts)
            for (const char* family : {"Helvetica", "Helvetica-Bold", "Arial"}) {
                std::string file = fonts.faceFor(family, text).file;
                EXPECT_TRUE(isShipped(file)) << language << " " << key << " in " << family << ": " << file;
            }
    }
    engine::Application::setCurrentLanguageCode("");
}

TEST_F(ShippedFonts, PickTheFaceOfTheTextsScriptAndWeight)
{
    struct Case {
        const char* family;
        const char* text;
        const char* face;
    };
    const Case cases[] = {
        {"Helvetica", "00:12", "NumberPlaceSans-Regular.ttf"},
        {"Helvetica-Bold", "OK", "NumberPlaceSans-Bold.ttf"},
        {"Arial", "12/120", "NumberPlaceSans-Regular.ttf"},
        {"Helvetica", "問題 3", "NotoSansCJKjp-Regular.otf"},
        {"Helvetica-Bold", "シェア", "NotoSansCJKjp-Bold.otf"},
        {"Helvetica", "내가 만든 문제", "NotoSansCJKkr-Regular.otf"},
        {"Helvetica-Bold", "입문", "NotoSansCJKkr-Bold.otf"},
    };
    auto& fonts = engine::FontResolver::getInstance();
    for (const Case& c : cases)
        EXPECT_EQ(fonts.faceFor(c.family, c.text).file, shipped(c.face)) << c.family << " " << c.text;
}

TEST_F(ShippedFonts, LeaveCharactersTheyLackToTheInstalledFonts)
{
    // Greek is not among the characters the game shows; the installed Liberation Sans has it.
    std::string file = engine::FontResolver::getInstance().faceFor("Helvetica", "Ω").file;
    EXPECT_FALSE(file.empty());
    EXPECT_FALSE(isShipped(file)) << file;
}

}  // namespace
