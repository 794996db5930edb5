#include "host/HostOptions.h"

#include <gtest/gtest.h>

namespace {

HostOptions parse(std::vector<std::string> args) { return HostOptions::parse(args); }

TEST(HostOptions, ReadsEveryFlagInBothForms)
{
    HostOptions options = parse({"--writable-dir", "/tmp/np", "--resources=" NP_RESOURCES_DIR, "--lang", "ja_JP",
                                 "--headless", "--script", "-", "--scale=1.5", "--no-share", "--without-host-method",
                                 "showInterstitialAd", "--without-host-method=post"});
    EXPECT_EQ(options.writableDir, "/tmp/np");
    EXPECT_EQ(options.resourcesDir, NP_RESOURCES_DIR);
    EXPECT_EQ(options.language, "ja");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.scriptPath, "-");
    EXPECT_DOUBLE_EQ(options.scale, 1.5);
    EXPECT_TRUE(options.noShare);
    EXPECT_EQ(options.missingHostMethods, (std::vector<std::string>{"showInterstitialAd", "post"}));
    EXPECT_FALSE(options.help);
}

TEST(HostOptions, DefaultsLeaveChoicesToTheDesktop)
{
    HostOptions options = parse({});
    EXPECT_TRUE(options.writableDir.empty());
    EXPECT_TRUE(options.language.empty());
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.scale, 0);
    EXPECT_TRUE(parse({"--help"}).help);
}

TEST(HostOptions, RefusesBadFlagsWithOneLineSayingWhy)
{
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"--fullscreen"}, "unknown flag \"--fullscreen\""},
        {{"game.db"}, "unknown flag \"game.db\""},
        {{"--writable-dir"}, "--writable-dir needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--script="}, "--script needs a file"},
        {{"--scale", "big"}, "--scale needs a number"},
        {{"--scale", "0"}, "--scale needs a number"},
        {{"--scale", "2x"}, "--scale needs a number"},
        {{"--scale", "nan"}, "--scale needs a number"},
        {{"--lang", "japanese"}, "--lang needs a two-letter language code"},
        {{"--lang", "1a"}, "--lang needs a two-letter language code"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--without-host-method", "launchMissiles"}, "no host method is named \"launchMissiles\""},
        {{"--resources", "/no/such/folder"}, "--resources: no directory"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args)
            joined += arg + " ";
        try {
            parse(c.args);
            ADD_FAILURE() << "accepted: " << joined;
        } catch (const BadFlag& error) {
            std::string message = error.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << joined << "-> " << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << joined;
        }
    }
}

}  // namespace
