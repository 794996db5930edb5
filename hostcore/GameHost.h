#pragma once

#include "hostcore/hostMethodTable.h"

#include <limits>
#include <string>
#include <vector>

// Everything a host of the game provides, in one place: the desktop program (host/DesktopHost,
// with host/GameSession), the page (web/BrowserHost, with web/main.cpp), and any other, such as
// a phone's native shell. A host:
//
// 1. Sets up the folders before the game starts: engine::FileUtils' resource root (the shipped
//    assets, gamedata.db among them) and its writable path (the player's folder), and the
//    language (engine::Application::setCurrentLanguageCode; empty: the device's).
// 2. Starts the game: makes the AppDelegate (shell/AppDelegate.h) and calls its
//    didFinishLaunching once; false means there is nothing to draw in.
// 3. Runs it through a GameLoop of its own (hostcore/GameLoop.h), made with this host: each
//    frame hands the player's input to the director (engine::Director's injectTouch,
//    injectKey with engine::KeyCode::Back for the device's back key, injectWheel and
//    injectHover; hostcore/sdlInput.h turns SDL's events into them), tells the view a new
//    frame size (engine::View::frameSizeChanged), and steps the game. Leaving and coming back
//    are the loop's enterBackground and enterForeground; quitting is requestQuit, then close.
// 4. Answers the host methods of hostMethodTable() (ads, links, sharing): `call`, registered
//    with the engine through a HostMethodRegistration member that lives as long as the host.
// 5. Delivers what those calls owe (a share's result, through engine::HostMethods::callBack)
//    at the start of a frame, never inside the call: `beginFrame`, and `secondsUntilDue` for a
//    loop that sleeps while nothing moves.
class GameHost {
public:
    virtual ~GameHost() = default;

    // One call of a host method of the table, by its name, with its arguments as text; the
    // answer as text (most answer "").
    virtual std::string call(const std::string& name, const std::vector<std::string>& args) = 0;
    // Called by the loop before every frame: delivers the replies owed since the last one.
    virtual void beginFrame() = 0;
    // Seconds until the host wants a frame to deliver what it owes (0: now); infinity when it
    // owes nothing. A loop that sleeps while nothing moves wakes for it.
    virtual double secondsUntilDue() const { return std::numeric_limits<double>::infinity(); }
};
