#include "shell/NativeBridge.h"
#include "shell/storeAddresses.h"

#include "engine/app/HostMethods.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::HostMethods;

struct HostCall {
    std::string name;
    std::vector<std::string> args;
    bool operator==(const HostCall&) const = default;
};

struct BridgeCase {
    const char* name;
    const char* signature;
    std::function<void()> call;
    std::vector<std::string> args;
};

const char* const kActivity = "org/numberplace/AppActivity";

std::vector<BridgeCase> bridgeCases()
{
    return {
        {"showAdBannerAd", "()V", [] { NativeBridge::showAdBannerAd(); }, {}},
        {"showInterstitialAd", "()V", [] { NativeBridge::showInterstitialAd(); }, {}},
        {"openUrl", "(Ljava/lang/String;)V", [] { NativeBridge::openUrl(kDeveloperStorePage); }, {kDeveloperStorePage}},
        {"shareApp",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         [] { NativeBridge::shareApp("first", "second"); },
         {"first", "second"}},
        {"share", "(Ljava/lang/String;)V", [] { NativeBridge::share("ナンプレ"); }, {"ナンプレ"}},
    };
}

class NativeBridgeTest : public testing::Test {
protected:
    void TearDown() override { HostMethods::removeAll(); }

    void addRecorded(const std::string& className, const std::string& name, const std::string& signature)
    {
        HostMethods::add(className, name, signature, [this, name](const std::vector<std::string>& args) {
            calls.push_back({name, args});
            return std::string();
        });
    }

    std::vector<HostCall> calls;
};

TEST_F(NativeBridgeTest, EachOperationCallsItsHostMethodWithItsTexts)
{
    for (const auto& c : bridgeCases()) {
        addRecorded(kActivity, c.name, c.signature);
    }
    for (const auto& c : bridgeCases()) {
        calls.clear();
        c.call();
        EXPECT_EQ(calls, (std::vector<HostCall>{{c.name, c.args}})) << c.name;
    }
}

TEST_F(NativeBridgeTest, StoreAddressesPassUnchanged)
{
    addRecorded(kActivity, "openUrl", "(Ljava/lang/String;)V");
    NativeBridge::openUrl(kAppStorePage);
    NativeBridge::openUrl(kDeveloperStorePage);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args[0], "https://play.google.com/store/apps/details?id=org.numberplace");
    EXPECT_NE(calls[1].args[0].find("/store/apps/developer?id="), std::string::npos);
    EXPECT_NE(calls[1].args[0].find("%20"), std::string::npos);
}

TEST_F(NativeBridgeTest, AHostLackingTheMethodMakesTheCallDoNothing)
{
    // Each operation meets a host that has every other method, and its own only under another
    // signature or another class.
    for (const auto& missing : bridgeCases()) {
        HostMethods::removeAll();
        for (const auto& c : bridgeCases()) {
            if (std::string(c.name) != missing.name) {
                addRecorded(kActivity, c.name, c.signature);
            }
        }
        addRecorded(kActivity, missing.name, "(I)V");
        addRecorded("org/numberplace/Other", missing.name, missing.signature);
        calls.clear();
        missing.call();
        EXPECT_TRUE(calls.empty()) << missing.name;
    }
}

TEST_F(NativeBridgeTest, NullTextReachesTheHostAsEmpty)
{
    addRecorded(kActivity, "openUrl", "(Ljava/lang/String;)V");
    NativeBridge::openUrl(nullptr);
    EXPECT_EQ(calls, (std::vector<HostCall>{{"openUrl", {""}}}));
}

}  // namespace
