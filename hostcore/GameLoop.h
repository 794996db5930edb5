#pragma once

class GameHost;

// How frames come to the game: headless on a virtual clock (HeadlessLoop) or in a window in
// real time (WindowLoop). The desktop program and the script player drive the game only
// through it, so a script plays the same in both.
class GameLoop {
public:
    explicit GameLoop(GameHost& host) : host_(host) {}
    virtual ~GameLoop() = default;
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // One frame; a window first handles what the player did.
    virtual void frame() = 0;
    // Lets `seconds` pass in frames: headless in steps of the animation interval, a window in
    // real time. Stops early when a quit is requested.
    virtual void pass(double seconds) = 0;
    // Frames until a quit is requested (a window sleeps while nothing moves).
    virtual void runUntilQuit();

    // The application notifications, as a phone sends them when the app leaves and comes back.
    // The time away is never on the game's clock: coming back restarts the loop's count of it.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return inBackground_; }

    // As closing the window: the app enters the background (so play is saved), then quits.
    void requestQuit() { quitRequested_ = true; }
    // True once the player, the game, a script or SIGTERM asked to quit.
    bool quitRequested() const;
    // Sends the background notification that quitting owes, unless the app is already there.
    void close();

protected:
    // One step of the director's clock, with the host's due replies delivered first.
    void stepGame(double seconds);
    // The app came back: a loop on the real clock counts the next step from now. (The director
    // stands still in the background, but a loop that slept there would hand it the whole gap
    // at the first frame back.)
    virtual void restartClock() {}

private:
    GameHost& host_;
    bool inBackground_ = false;
    bool quitRequested_ = false;
};
