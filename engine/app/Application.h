#pragma once

#include <string>

namespace engine {

// The game's application object: the host makes exactly one, notifies it at launch and when
// the app goes to the background and comes back, and drives the director.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one instance (null before it is made).
    static Application* getInstance();

    // Launch; false means the game could not start.
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;

    // The device language as a two-letter lower-case code ("ja", "ko", "en", ...). The host
    // sets it; otherwise it comes from the environment's locale (LC_ALL, LC_MESSAGES, LANG),
    // and "en" when that says nothing.
    static std::string getCurrentLanguageCode();
    static void setCurrentLanguageCode(const std::string& code);
};

}  // namespace engine
