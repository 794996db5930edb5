// The bridge and the share component against the desktop's stand-in for the phone's host.
#include "host/DesktopHost.h"
#include "shell/NativeBridge.h"
#include "shell/SocialShare.h"
#include "shell/storeAddresses.h"

#include "engine/app/HostMethods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DesktopHostBridgeTest : public testing::Test {
protected:
    void TearDown() override { engine::HostMethods::removeAllCallbacks(); }

    DesktopHost::Settings headless(std::vector<std::string> missing = {}, bool noShare = false)
    {
        DesktopHost::Settings settings;
        settings.headless = true;
        settings.noShare = noShare;
        settings.missingMethods = std::move(missing);
        return settings;
    }

    DesktopHost::LogSink sink()
    {
        return [this](const std::string& line) { log.push_back(line); };
    }

    std::vector<std::string> log;
};

TEST_F(DesktopHostBridgeTest, CallsShowInTheHostLog)
{
    DesktopHost host(headless(), sink());
    NativeBridge::showInterstitialAd();
    NativeBridge::showAdBannerAd();
    NativeBridge::openUrl(kDeveloperStorePage);
    NativeBridge::shareApp("NumberPlace", "Play with me");
    NativeBridge::share("A Sudoku game");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "host: showInterstitialAd",
                       "host: showAdBannerAd",
                       "host: openUrl https://play.google.com/store/apps/developer?id=NumberPlace%20Studio",
                       "host: shareApp NumberPlace Play with me",
                       "host: share A Sudoku game",
                   }));
}

TEST_F(DesktopHostBridgeTest, AMissingMethodIsASilentNoOp)
{
    DesktopHost host(headless({"showInterstitialAd", "isAvailable"}), sink());
    NativeBridge::showInterstitialAd();
    EXPECT_FALSE(SocialShare::isAvailable(SocialShare::kTwitter));
    NativeBridge::openUrl(kAppStorePage);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "host: openUrl https://play.google.com/store/apps/details?id=org.numberplace",
                   }));
}

TEST_F(DesktopHostBridgeTest, PostsAndTheirResults)
{
    DesktopHost host(headless(), sink());
    std::vector<int> results;
    EXPECT_TRUE(SocialShare::isAvailable(SocialShare::kTwitter));
    EXPECT_FALSE(SocialShare::isAvailable(SocialShare::kFacebook));
    SocialShare::postWithImage(SocialShare::kTwitter, "Solved in 03:07!", "/tmp/screenshot.jpg",
                               [&](int result) { results.push_back(result); });
    EXPECT_TRUE(results.empty()) << "the host answers at the next frame";
    host.beginFrame();
    EXPECT_EQ(results, (std::vector<int>{SocialShare::kPosted}));

    SocialShare::post(SocialShare::kTwitter, "Playing NumberPlace", nullptr);
    host.beginFrame();
    EXPECT_EQ(results.size(), 1u) << "the later post replaced the callback";
    EXPECT_EQ(log, (std::vector<std::string>{
                       "host: isAvailable 0",
                       "host: isAvailable 1",
                       "host: post 0 Solved in 03:07! image /tmp/screenshot.jpg",
                       "host: post 0 Playing NumberPlace",
                   }));
}

TEST_F(DesktopHostBridgeTest, WithoutTheServiceNoShareIsOffered)
{
    DesktopHost host(headless({}, true), sink());
    EXPECT_FALSE(SocialShare::isAvailable(SocialShare::kTwitter));
}

}  // namespace
