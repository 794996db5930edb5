#include "shell/NativeBridge.h"

#include "engine/app/HostMethods.h"

#include <string>
#include <vector>

namespace {

const char* const kActivityClass = "org/numberplace/AppActivity";

// A null text reaches the host as an empty one.
std::string textOf(const char* text) { return text ? text : ""; }

void callActivity(const char* name, const char* signature, const std::vector<std::string>& args)
{
    const auto* method = engine::HostMethods::find(kActivityClass, name, signature);
    if (method == nullptr) {
        return;
    }
    (*method)(args);
}

}  // namespace

void NativeBridge::showAdBannerAd() { callActivity("showAdBannerAd", "()V", {}); }

void NativeBridge::showInterstitialAd() { callActivity("showInterstitialAd", "()V", {}); }

void NativeBridge::openUrl(const char* url) { callActivity("openUrl", "(Ljava/lang/String;)V", {textOf(url)}); }

void NativeBridge::shareApp(const char* first, const char* second)
{
    callActivity("shareApp", "(Ljava/lang/String;Ljava/lang/String;)V", {textOf(first), textOf(second)});
}

void NativeBridge::share(const char* text) { callActivity("share", "(Ljava/lang/String;)V", {textOf(text)}); }
