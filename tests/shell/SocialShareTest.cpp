#include "shell/SocialShare.h"

#include "engine/app/HostMethods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::HostMethods;

const char* const kShareClass = "org/numberplace/SocialShare";

class SocialShareTest : public testing::Test {
protected:
    void TearDown() override
    {
        HostMethods::removeAll();
        HostMethods::removeAllCallbacks();
    }

    void addPostMethods()
    {
        HostMethods::add(kShareClass, "post", "(ILjava/lang/String;)V", [this](const auto& args) {
            posts.push_back(args);
            return std::string();
        });
        HostMethods::add(kShareClass, "postWithImage", "(ILjava/lang/String;Ljava/lang/String;)V",
                         [this](const auto& args) {
                             posts.push_back(args);
                             return std::string();
                         });
    }

    std::vector<std::vector<std::string>> posts;
};

TEST_F(SocialShareTest, AvailabilityAsTheHostAnswers)
{
    EXPECT_FALSE(SocialShare::isAvailable(SocialShare::kTwitter)) << "no share component";

    std::vector<std::string> asked;
    HostMethods::add(kShareClass, "isAvailable", "(I)Z", [&](const auto& args) {
        asked.push_back(args.at(0));
        return std::string(args.at(0) == "0" ? "1" : "0");
    });
    EXPECT_TRUE(SocialShare::isAvailable(SocialShare::kTwitter));
    EXPECT_FALSE(SocialShare::isAvailable(SocialShare::kFacebook));
    EXPECT_EQ(asked, (std::vector<std::string>{"0", "1"}));
}

TEST_F(SocialShareTest, PostsHandTheirTextsToTheHost)
{
    addPostMethods();
    SocialShare::post(SocialShare::kTwitter, "Playing NumberPlace", nullptr);
    SocialShare::postWithImage(SocialShare::kTwitter, "Solved in 03:07", "/tmp/w/screenshot.jpg", nullptr);
    EXPECT_EQ(posts, (std::vector<std::vector<std::string>>{
                         {"0", "Playing NumberPlace"},
                         {"0", "Solved in 03:07", "/tmp/w/screenshot.jpg"},
                     }));
}

TEST_F(SocialShareTest, TheLatestPostsCallbackGetsTheResult)
{
    addPostMethods();
    std::vector<std::string> heard;
    SocialShare::post(0, "first", [&](int result) { heard.push_back("first " + std::to_string(result)); });
    SocialShare::postWithImage(0, "second", "shot.jpg",
                               [&](int result) { heard.push_back("second " + std::to_string(result)); });
    HostMethods::callBack("SocialShare.onResult", SocialShare::kCancelled);
    HostMethods::callBack("SocialShare.onResult", SocialShare::kPosted);
    EXPECT_EQ(heard, (std::vector<std::string>{"second 2", "second 0"}));
}

TEST_F(SocialShareTest, ResultWithoutACallbackIsIgnored)
{
    SocialShare::post(0, "no host, no callback", nullptr);
    HostMethods::callBack("SocialShare.onResult", SocialShare::kPosted);
    SocialShare::reportResult(SocialShare::kCancelled);
    SUCCEED();
}

TEST_F(SocialShareTest, ACallbackMayPostAgain)
{
    addPostMethods();
    int rounds = 0;
    std::function<void(int)> again = [&](int) {
        if (++rounds < 3) {
            SocialShare::post(0, "again", again);
            HostMethods::callBack("SocialShare.onResult", SocialShare::kPosted);
        }
    };
    SocialShare::post(0, "start", again);
    HostMethods::callBack("SocialShare.onResult", SocialShare::kPosted);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(posts.size(), 3u);
}

}  // namespace
