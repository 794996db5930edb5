/*
 * Checks that values set through the UserSettings singleton reach its file and come back in a new
 * instance. A restart is played by flush, then destroyInstance, then getInstance, which has to
 * load the file again. The other tests plant a half-written or damaged file before the instance is
 * fetched, then check what is read and that a later flush still works.
 */
#include "EngineTest.h"

#include "engine/io/UserSettings.h"

#include <fstream>

using engine::UserSettings;

using StoredSettings = EngineTest;

namespace {

std::string settingsPath(const std::filesystem::path& dir) { return (dir / "UserSettings.xml").string(); }

// The stream is a temporary, so the file is closed when the statement ends, before any settings
// are read.
void write(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

}  // namespace

TEST_F(StoredSettings, ValuesSurviveARestartWithTheirTypes)
{
    auto& settings = UserSettings::getInstance();
    EXPECT_TRUE(settings.getBoolForKey("isDefault", true));
    settings.setBoolForKey("isDefault", false);
    settings.setDoubleForKey("ver", 1.0);
    settings.setIntegerForKey("clearCount", 23);
    // Markup characters, outer spaces, a line break and a value of spaces alone are what an XML
    // round trip loses without escaping or whitespace handling.
    settings.setStringForKey("name", "<a & \"b\">");
    settings.setStringForKey("spaces", "  two\nlines  ");
    settings.setStringForKey("blank", "   ");
    ASSERT_TRUE(settings.flush());

    // Without this the reads below would be answered from memory. The reference `settings` must
    // not be used after it.
    UserSettings::destroyInstance();
    auto& restarted = UserSettings::getInstance();
    // The default is the opposite of the stored value, so a lost entry would show.
    EXPECT_FALSE(restarted.getBoolForKey("isDefault", true));
    EXPECT_EQ(restarted.getDoubleForKey("ver"), 1.0);
    EXPECT_EQ(restarted.getIntegerForKey("clearCount"), 23);
    EXPECT_EQ(restarted.getStringForKey("name"), "<a & \"b\">");
    EXPECT_EQ(restarted.getStringForKey("spaces"), "  two\nlines  ");
    EXPECT_EQ(restarted.getStringForKey("blank"), "   ");
    EXPECT_EQ(restarted.getIntegerForKey("transCount", 7), 7);  // missing: the default
    EXPECT_EQ(restarted.getIntegerForKey("isDefault", 5), 5);   // another type: the default
    UserSettings::destroyInstance();
}

TEST_F(StoredSettings, ACrashDuringFlushLeavesThePreviousSettings)
{
    auto& settings = UserSettings::getInstance();
    settings.setIntegerForKey("clearCount", 4);
    ASSERT_TRUE(settings.flush());
    UserSettings::destroyInstance();

    // What a crash in the middle of the next flush leaves behind: a half-written temporary file.
    write(settingsPath(writableDir_) + ".tmp", "<settings><value key=\"clearCount\" type=\"int\">5");
    // The leftover says 5 and the real file 4, so reading 4 shows that the temporary file was not
    // taken.
    auto& afterCrash = UserSettings::getInstance();
    EXPECT_EQ(afterCrash.getIntegerForKey("clearCount"), 4);
    afterCrash.setIntegerForKey("clearCount", 5);
    ASSERT_TRUE(afterCrash.flush());
    UserSettings::destroyInstance();
    EXPECT_EQ(UserSettings::getInstance().getIntegerForKey("clearCount"), 4 + 1);
    EXPECT_FALSE(std::filesystem::exists(settingsPath(writableDir_) + ".tmp"));
    UserSettings::destroyInstance();
}

TEST_F(StoredSettings, ADamagedFileIsMovedAsideAndDefaultsApply)
{
    struct Case {
        const char* what;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"a cut-off file", [](const std::string& path) { write(path, "<settings><value key="); }},
        {"a directory in its place", [](const std::string& path) { std::filesystem::create_directories(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty directory; a ".damaged" left by the case before would
        // satisfy the check below by itself.
        std::filesystem::remove_all(writableDir_);
        std::filesystem::create_directories(writableDir_);
        c.damage(settingsPath(writableDir_));
        auto& settings = UserSettings::getInstance();
        EXPECT_TRUE(settings.getBoolForKey("isDefault", true));
        EXPECT_TRUE(std::filesystem::exists(settingsPath(writableDir_) + ".damaged"));
        // The flush needs the original path free again, which in the second case was held by a
        // directory.
        settings.setBoolForKey("isDefault", false);
        EXPECT_TRUE(settings.flush());
        UserSettings::destroyInstance();
        EXPECT_FALSE(UserSettings::getInstance().getBoolForKey("isDefault", true));
        UserSettings::destroyInstance();
    }
}
