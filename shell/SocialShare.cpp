#include "shell/SocialShare.h"

#include "engine/app/HostMethods.h"

namespace {

const char* const kShareClass = "org/numberplace/SocialShare";
const char* const kResultCallback = "SocialShare.onResult";

SocialShare::ResultCallback& pendingCallback()
{
    static SocialShare::ResultCallback pending;
    return pending;
}

}  // namespace

bool SocialShare::isAvailable(int service)
{
    const auto* method = engine::HostMethods::find(kShareClass, "isAvailable", "(I)Z");
    return method != nullptr && (*method)({std::to_string(service)}) == "1";
}

void SocialShare::post(int service, const std::string& message, ResultCallback onResult)
{
    send("post", "(ILjava/lang/String;)V", {std::to_string(service), message}, std::move(onResult));
}

void SocialShare::postWithImage(int service, const std::string& message, const std::string& imagePath,
                                ResultCallback onResult)
{
    send("postWithImage", "(ILjava/lang/String;Ljava/lang/String;)V", {std::to_string(service), message, imagePath},
         std::move(onResult));
}

void SocialShare::reportResult(int result)
{
    // A copy: the callback may post again and so replace itself while it runs.
    const auto callback = pendingCallback();
    if (callback) {
        callback(result);
    }
}

void SocialShare::send(const char* name, const char* signature, const std::vector<std::string>& args,
                       ResultCallback onResult)
{
    pendingCallback() = std::move(onResult);
    engine::HostMethods::setCallback(kResultCallback, &SocialShare::reportResult);
    if (const auto* method = engine::HostMethods::find(kShareClass, name, signature)) {
        (*method)(args);
    }
}
