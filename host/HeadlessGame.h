#pragma once

#include "host/HostOptions.h"

#include <picojson.h>
#include <memory>
#include <string>
#include <vector>

class GameSession;

// The real game, headless and in-process, for GoogleTest suites that drive whole screens:
//
//     TemporaryDirectory folder;                  // tests/support: removed when it goes
//     HeadlessGame game(folder.path());           // or HeadlessGame(options)
//     game.run("wait 1");                         // past the first screen's fade
//     game.run("tap \"beginner\"");               // the script commands of `--script`
//     picojson::value screen = game.dump();        // what the dump command writes, parsed
//     EXPECT_EQ(screen.get("scene").to_str(), "QuestionSelect");
//     // ... then open game.writableDir() + "gamedata.db" and check the rows.
//
// Options are those of the command line (writableDir, resourcesDir, language, noShare,
// missingHostMethods; headless is implied, scale and scriptPath are unused). writableDir must
// be given: a suite never plays on the player's own data folder. Host calls are not printed but
// collected in hostLog(), one "host: NAME ARG..." line each.
//
// One game at a time per process (the engine's director and settings are process-wide), and
// the game's localized texts keep the language of the first game that looked one up.
class HeadlessGame {
public:
    // Launches the game and draws its first frame. Throws std::invalid_argument without a
    // writable directory, std::runtime_error if the game cannot start.
    explicit HeadlessGame(HostOptions options);
    // With the other options as the command line's defaults.
    explicit HeadlessGame(const std::string& writableDir);
    // Closes as the window does: background first (play is saved), then the engine is torn down.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Plays one script line; throws ScriptError (hostcore/ScriptCommand.h) when it is bad.
    void run(const std::string& line);
    // Plays several lines; a bad one throws ScriptError naming its line number.
    void runScript(const std::string& lines);

    // The running scene as the dump command writes it.
    picojson::value dump() const;
    std::string dumpText() const;
    const std::vector<std::string>& hostLog() const { return hostLog_; }
    // The writable directory, ending with "/".
    const std::string& writableDir() const { return writableDir_; }
    // True after "quit" or once the game ended itself (the back key on the first screen).
    bool hasEnded() const;

private:
    std::vector<std::string> hostLog_;
    std::string writableDir_;
    std::unique_ptr<GameSession> session_;
};
