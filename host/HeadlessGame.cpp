#include "host/HeadlessGame.h"

#include "engine/io/FileUtils.h"
#include "host/GameSession.h"
#include "hostcore/ScriptPlayer.h"
#include "hostcore/nodeLookup.h"
#include "hostcore/sceneDump.h"

#include <sstream>
#include <stdexcept>

HeadlessGame::HeadlessGame(HostOptions options)
{
    if (options.writableDir.empty())
        throw std::invalid_argument("a headless game needs a writable directory of its own");
    options.headless = true;
    session_ = std::make_unique<GameSession>(options, [this](const std::string& line) { hostLog_.push_back(line); });
    writableDir_ = engine::FileUtils::getInstance().getWritablePath();
}

HeadlessGame::HeadlessGame(const std::string& writableDir)
    : HeadlessGame([&writableDir] {
          HostOptions options;
          options.writableDir = writableDir;
          return options;
      }())
{
}

HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::run(const std::string& line)
{
    ScriptPlayer player(session_->loop());
    if (auto command = ScriptCommand::parse(line))
        player.play(*command);
}

void HeadlessGame::runScript(const std::string& lines)
{
    std::istringstream script(lines);
    ScriptPlayer(session_->loop()).playAll(script);
}

std::string HeadlessGame::dumpText() const { return sceneDump(sceneOnScreen()); }

picojson::value HeadlessGame::dump() const
{
    picojson::value value;
    std::string error = picojson::parse(value, dumpText());
    if (!error.empty())
        throw std::logic_error("the dump is not JSON: " + error);
    return value;
}

bool HeadlessGame::hasEnded() const { return session_->loop().quitRequested(); }
