#pragma once

#include <functional>
#include <string>
#include <vector>

// The native part of the social-share component: asks the host part
// ("org/numberplace/SocialShare") whether a service can be used and hands it posts. One result
// callback is pending at a time: a later post replaces it, and it stays until then.
class SocialShare {
public:
    // The services, as the game numbers them.
    static constexpr int kTwitter = 0;
    static constexpr int kFacebook = 1;
    // The results the game tells apart; the host may report others.
    static constexpr int kPosted = 0;
    static constexpr int kCancelled = 2;

    // Runs later with the host's result. It may outlive the screen that posted, so it must not
    // hold on to nodes.
    using ResultCallback = std::function<void(int result)>;

    SocialShare() = delete;

    // False too when the host has no share component.
    static bool isAvailable(int service);
    static void post(int service, const std::string& message, ResultCallback onResult);
    static void postWithImage(int service, const std::string& message, const std::string& imagePath,
                              ResultCallback onResult);

    // The host's report of the last post's outcome: runs the pending callback, if any.
    static void reportResult(int result);

private:
    static void send(const char* name, const char* signature, const std::vector<std::string>& args,
                     ResultCallback onResult);
};
