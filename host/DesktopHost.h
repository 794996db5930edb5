#pragma once

#include "hostcore/GameHost.h"

#include <sys/types.h>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The desktop's stand-in for the phone's host activity ("org/numberplace/AppActivity") and the
// host part of the share component ("org/numberplace/SocialShare"). It registers their methods
// in the engine's host-method registry while it lives, logs every call as one line
// "host: NAME ARG...", and answers as a desktop can: no ad network (ads are only logged), web
// addresses open in the desktop's browser, and share service 0 opens its web compose page.
// A shared picture is kept in the player's pictures folder and its message put on the
// clipboard, since a web page cannot take either; a notice says where the picture went.
// A headless host never starts a program; it only logs, and keeps pictures in the folder
// the game wrote them to.
class DesktopHost : public GameHost {
public:
    struct Settings {
        bool headless = false;
        bool noShare = false;                                 // share service 0 reports itself unavailable
        std::vector<std::string> missingMethods;              // methods this host lacks
        std::function<void(const std::string& text)> notify;  // a short notice to the player
    };
    using LogSink = std::function<void(const std::string& line)>;

    DesktopHost(Settings settings, LogSink log);
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Call once before every frame: reports the results of the posts made since the last frame
    // (so a post never answers inside its own call) and collects finished browser launches.
    void beginFrame() override;
    // Now while a post's result is owed; soon while a browser launch may still fail.
    double secondsUntilDue() const override;

    // Whether a host method of this name exists (for --without-host-method).
    static bool hasMethod(const std::string& name);

    // Writes a log line to standard error; the sink of the desktop program.
    static void logToStandardError(const std::string& line);

    // One call of a host method: logged, then answered.
    std::string call(const std::string& name, const std::vector<std::string>& args) override;

private:
    void logCall(const std::string& name, const std::vector<std::string>& args);
    // False when the address is refused or no browser could be started.
    bool openUrl(const std::string& url);
    void post(const std::vector<std::string>& args);
    void keepSharedPicture(const std::string& message, const std::string& picture);
    bool shareAvailable(int service) const;
    // No page could be shown: the reason said on standard error, and the notice `key` once to
    // the player.
    void openerFailed(const std::string& reason, const char* key);
    // Collects a finished launch, telling why it failed; false while it runs.
    bool collectOpener(pid_t opener);
    void notify(const char* key, const std::string& detail = "");

    Settings settings_;
    LogSink log_;
    std::vector<int> pendingResults_;  // results of posts not yet reported, in order
    // Browser launches not yet collected, and when each began. Those still running at quitting
    // are left to finish on their own: some openers wait for the browser, and quitting must not.
    struct Opener {
        pid_t pid;
        std::chrono::steady_clock::time_point started;
    };
    std::vector<Opener> openers_;
    bool toldNoOpener_ = false;
    HostMethodRegistration methods_;  // last: it goes first, before what the calls use
};
