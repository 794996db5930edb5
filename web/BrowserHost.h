#pragma once

#include "hostcore/GameHost.h"

#include <string>
#include <vector>

// The browser's stand-in for the phone's host activity ("org/numberplace/AppActivity") and the
// host part of the share component ("org/numberplace/SocialShare"). Every call is logged to
// the console as "host: NAME ARG..."; there is no ad network (ads are only logged), web
// addresses open in a new tab, and sharing goes through the page: the Web Share API, with the
// picture as a file where the browser shares files, else the clipboard and a download.
class BrowserHost : public GameHost {
public:
    BrowserHost();
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    // Reports the shares the page finished since the last frame.
    void beginFrame() override;

    std::string call(const std::string& name, const std::vector<std::string>& args) override;

    // The page finished a share: 0 shared, 1 not.
    static void shareFinished(int result);

private:
    void post(const std::vector<std::string>& args, bool withPicture);

    HostMethodRegistration methods_;  // last: it goes first, before what the calls use
};
