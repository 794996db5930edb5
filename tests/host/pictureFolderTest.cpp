#include "host/pictureFolder.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// 2026-12-24 03:20:15 in the local time zone.
std::time_t christmasEve()
{
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 24;
    local.tm_hour = 3;
    local.tm_min = 20;
    local.tm_sec = 15;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

class KeepPicture : public testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(dir / "screenshot.jpg", std::ios::binary) << "picture bytes";
        fs::create_directories(dir / "Pictures");
    }

    std::string keep(std::string& error)
    {
        return keepPicture((dir / "screenshot.jpg").string(), (dir / "Pictures").string(), christmasEve(), error);
    }

    TemporaryDirectory scratch;
    fs::path dir = scratch.path();
};

TEST_F(KeepPicture, NamesTheCopyByDateAndTimeAndNeverReplacesOne)
{
    std::string error;
    EXPECT_EQ(keep(error), (dir / "Pictures/NumberPlace 2026-12-24 03.20.15.jpg").string()) << error;
    EXPECT_EQ(keep(error), (dir / "Pictures/NumberPlace 2026-12-24 03.20.15 (2).jpg").string()) << error;
    EXPECT_EQ(contentOf(dir / "Pictures/NumberPlace 2026-12-24 03.20.15 (2).jpg"), "picture bytes");
    EXPECT_EQ(contentOf(dir / "screenshot.jpg"), "picture bytes");
}

TEST_F(KeepPicture, NeverWritesThroughALink)
{
    std::ofstream(dir / "precious.txt") << "the player's";
    fs::create_symlink(dir / "precious.txt", dir / "Pictures/NumberPlace 2026-12-24 03.20.15.jpg");
    fs::create_symlink(dir / "nowhere.txt", dir / "Pictures/NumberPlace 2026-12-24 03.20.15 (2).jpg");
    std::string error;
    EXPECT_EQ(keep(error), (dir / "Pictures/NumberPlace 2026-12-24 03.20.15 (3).jpg").string()) << error;
    EXPECT_EQ(contentOf(dir / "precious.txt"), "the player's");
    EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
}

TEST_F(KeepPicture, SaysWhyWhenNoCopyCanBeMade)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> arrange;
        const char* says;
    };
    const Case cases[] = {
        {"no picture", [](const fs::path& d) { fs::remove(d / "screenshot.jpg"); }, "cannot read"},
        {"an empty picture", [](const fs::path& d) { std::ofstream(d / "screenshot.jpg", std::ios::trunc); },
         "it is empty"},
        {"no folder", [](const fs::path& d) { fs::remove_all(d / "Pictures"); }, "cannot make"},
    };
    for (const Case& c : cases) {
        SetUp();
        c.arrange(dir);
        std::string error;
        EXPECT_EQ(keep(error), "") << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

// The environment of the test, set for one test and put back after it.
class Environment {
public:
    void set(const char* name, const std::string& value)
    {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        setenv(name, value.c_str(), 1);
    }
    ~Environment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(PicturesFolder, IsWhatTheDesktopNamesAndNotTheHomeFolder)
{
    if (std::system("command -v xdg-user-dir >/dev/null") != 0)
        GTEST_SKIP() << "no xdg-user-dir";
    TemporaryDirectory scratch;
    fs::path home = scratch.path();
    Environment environment;
    environment.set("HOME", home.string());
    environment.set("XDG_CONFIG_HOME", (home / "config").string());
    // Not set up: the command names the home folder, which is nobody's pictures folder.
    EXPECT_EQ(picturesFolder(), "");

    fs::create_directories(home / "config");
    std::ofstream(home / "config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(picturesFolder(), "") << "a folder that is not there";
    fs::create_directories(home / "Bilder");
    EXPECT_EQ(picturesFolder(), (home / "Bilder").string());

    environment.set("PATH", (home / "no-programs").string());
    EXPECT_EQ(picturesFolder(), "") << "no xdg-user-dir";
}

}  // namespace
