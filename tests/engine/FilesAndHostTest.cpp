#include "EngineTest.h"

#include "engine/app/Application.h"
#include "engine/app/HostMethods.h"
#include "engine/io/FileUtils.h"
#include "engine/io/formatString.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <thread>

using engine::FileUtils;
using engine::HostMethods;

using FilesAndHost = EngineTest;

TEST_F(FilesAndHost, NamesResolveThroughTheSearchPathThenTheRoot)
{
    auto& files = FileUtils::getInstance();
    std::string root = NP_TEST_DATA_DIR "/engine/data/";
    EXPECT_EQ(files.fullPathForFilename("block.png"), root + "hd/block.png");
    EXPECT_EQ(files.fullPathForFilename("publish/sheet.plist"), root + "publish/sheet.plist");
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.fullPathForFilename("hd"), "");  // a folder is no file
    EXPECT_TRUE(files.isFileExist("publish/sheet.png"));
    EXPECT_EQ(files.getDataFromFile("publish/sheet.png").size(),
              std::filesystem::file_size(root + "publish/sheet.png"));
    EXPECT_TRUE(files.getStringFromFile("missing.txt").empty());

    std::string writable = files.getWritablePath();
    EXPECT_EQ(writable, writableDir_.string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(writable));
}

TEST_F(FilesAndHost, ARelativeWritableDirectoryIsMadeAbsolute)
{
    // "--writable-dir saves": files written there must be found by their full path later,
    // not looked up among the shipped files.
    std::filesystem::create_directories(writableDir_);
    std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(writableDir_);
    auto& files = FileUtils::getInstance();
    files.setWritablePath("saves");
    std::string writable = files.getWritablePath();
    std::filesystem::current_path(started);

    EXPECT_EQ(writable, (writableDir_ / "saves").string() + "/");
    std::ofstream(writable + "gamedata.db") << "rows";
    EXPECT_TRUE(files.isFileExist(writable + "gamedata.db"));
    EXPECT_EQ(files.getStringFromFile(writable + "gamedata.db"), "rows");
}

TEST(UserDataDirectory, FollowsTheXdgRulesAndFallsBackOnTheAccountsHome)
{
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string accountHome = account->pw_dir;
    struct Case {
        const char* name;
        const char* dataHome;  // null: unset
        const char* home;      // null: unset
        std::string expected;
    };
    const Case cases[] = {
        {"absolute data home", "/srv/data", "/home/player", "/srv/data/game/"},
        {"data home with a slash", "/srv/data/", "/home/player", "/srv/data/game/"},
        {"relative data home is ignored", "relative/data", "/home/player", "/home/player/.local/share/game/"},
        {"empty data home", "", "/home/player", "/home/player/.local/share/game/"},
        {"no data home", nullptr, "/home/player", "/home/player/.local/share/game/"},
        {"no home", nullptr, nullptr, accountHome + "/.local/share/game/"},
        {"empty home, relative data home", "data", "", accountHome + "/.local/share/game/"},
    };
    struct SavedVariable {
        explicit SavedVariable(const char* name) : name(name), value(std::getenv(name) ? std::getenv(name) : "")
        {
            wasSet = std::getenv(name) != nullptr;
        }
        ~SavedVariable() { wasSet ? setenv(name, value.c_str(), 1) : unsetenv(name); }
        const char* name;
        std::string value;
        bool wasSet = false;
    } savedDataHome("XDG_DATA_HOME"), savedHome("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.dataHome ? setenv("XDG_DATA_HOME", c.dataHome, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(FileUtils::userDataDirectory("game"), std::filesystem::path(c.expected).lexically_normal().string());
    }
}

TEST_F(FilesAndHost, FormatStringHandlesLongTexts)
{
    EXPECT_EQ(engine::formatString("%02d:%02d", 62, 5), "62:05");
    std::string longText(5000, 'x');
    EXPECT_EQ(engine::formatString("%s!", longText.c_str()), longText + "!");
}

TEST_F(FilesAndHost, HostMethodsAreFoundByClassNameAndSignature)
{
    std::vector<std::string> called;
    HostMethods::add("org/numberplace/AppActivity", "openUrl", "(Ljava/lang/String;)V",
                     [&called](const std::vector<std::string>& args) {
                         called.push_back(args.at(0));
                         return std::string();
                     });
    EXPECT_EQ(HostMethods::find("org/numberplace/AppActivity", "openUrl", "()V"), nullptr);
    const HostMethods::Method* method =
        HostMethods::find("org/numberplace/AppActivity", "openUrl", "(Ljava/lang/String;)V");
    ASSERT_NE(method, nullptr);
    (*method)({"https://example.org"});
    EXPECT_EQ(called, std::vector<std::string>{"https://example.org"});
    HostMethods::remove("openUrl");
    EXPECT_EQ(HostMethods::find("org/numberplace/AppActivity", "openUrl", "(Ljava/lang/String;)V"), nullptr);
}

TEST_F(FilesAndHost, ResultsFromAnotherThreadArriveOnTheMainThreadWithTheNextFrame)
{
    std::vector<int> results;
    bool onMainThread = false;
    HostMethods::setCallback("SocialShare.onResult", [&](int code) {
        results.push_back(code);
        onMainThread = director()->isMainThread();
    });
    HostMethods::callBack("SocialShare.onResult", 0);  // main thread: at once
    std::thread([] { HostMethods::callBack("SocialShare.onResult", 2); }).join();
    EXPECT_EQ(results, std::vector<int>{0});
    frames(1);
    EXPECT_EQ(results, (std::vector<int>{0, 2}));
    EXPECT_TRUE(onMainThread);
    HostMethods::callBack("nobody.listens", 1);  // ignored
    HostMethods::removeAllCallbacks();
}

TEST_F(FilesAndHost, LanguageIsTheTwoLetterCode)
{
    struct Case {
        const char* set;
        const char* expected;
    } cases[] = {{"ja", "ja"}, {"ko_KR.UTF-8", "ko"}, {"en-US", "en"}, {"FR", "fr"}};
    for (const Case& c : cases) {
        engine::Application::setCurrentLanguageCode(c.set);
        EXPECT_EQ(engine::Application::getCurrentLanguageCode(), c.expected) << c.set;
    }
    engine::Application::setCurrentLanguageCode("");
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(engine::Application::getCurrentLanguageCode(), "ja");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(engine::Application::getCurrentLanguageCode(), "en");
    unsetenv("LC_ALL");
}
