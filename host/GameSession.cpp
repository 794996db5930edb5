#include "host/GameSession.h"

#include "engine/app/Application.h"
#include "engine/app/HostMethods.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserSettings.h"
#include "host/WindowLoop.h"
#include "host/dataFolder.h"
#include "host/resourceFolder.h"
#include "hostcore/HeadlessLoop.h"
#include "shell/AppDelegate.h"
#include "shell/playerNotice.h"
#include "shell/saveNotices.h"
#include "shell/storeFailureWords.h"
#include "store/DatabaseExtra.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

// The game's folder among the desktop's application data.
const char* const kDataFolderName = "numberplace";

DesktopHost::Settings hostSettings(const HostOptions& options)
{
    DesktopHost::Settings settings;
    settings.headless = options.headless;
    settings.noShare = options.noShare;
    settings.missingMethods = options.missingHostMethods;
    settings.notify = showPlayerNotice;
    return settings;
}

void stopUnless(const std::string& reason)
{
    if (!reason.empty())
        throw std::runtime_error(reason);
}

// The database SQLite really opens: links resolved, as it resolves them.
std::string databaseOpened(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    return error ? path : real.string();
}

}  // namespace

GameSession::GameSession(const HostOptions& options, DesktopHost::LogSink log)
    : host_(hostSettings(options), std::move(log))
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(options.resourcesDir.empty() ? defaultResourceFolder() : options.resourcesDir);
    files.setWritablePath(options.writableDir.empty() ? engine::FileUtils::userDataDirectory(kDataFolderName)
                                                      : options.writableDir);
    const std::string folder = files.getWritablePath();
    stopUnless(unusableFolderReason(folder));
    // With no database the lists would be empty and nothing could be played or kept.
    stopUnless(missingDatabaseReason(files.getResourceRoot(), folder));
    stopUnless(missingAssetsReason(files.getResourceRoot()));
    // Empty: the locale decides.
    engine::Application::setCurrentLanguageCode(options.language);

    folderLock_ = std::make_unique<FolderLock>(folder);
    if (folderLock_->held())
        prepareDatabase(folder, files.fullPathForFilename("gamedata.db"));

    if (options.headless)
        loop_ = std::make_unique<HeadlessLoop>(host_);
    else
        loop_ = std::make_unique<WindowLoop>(host_, options.scale);

    if (!folderLock_->held())
        refuseHeldFolder(folderLock_->refusal());

    DatabaseExtra::setReadOnly(nothingSavedError_ != 0);
    game_ = std::make_unique<AppDelegate>();
    if (!game_->didFinishLaunching()) {
        game_.reset();
        engine::Director::destroyInstance();
        DatabaseExtra::setReadOnly(false);
        throw std::runtime_error("the game could not start");
    }
    if (nothingSavedError_) {
        const bool full = nothingSavedError_ == ENOSPC || nothingSavedError_ == EDQUOT;
        tellNothingCanBeSaved(nothingSavedNotice(full ? StoreFailure::DiskFull : StoreFailure::ReadOnly));
    }
    loop_->frame();
}

void GameSession::prepareDatabase(const std::string& folder, const std::string& shippedDatabase)
{
    DatabaseExtra::setPlaces(folder, shippedDatabase);
    const std::string path = DatabaseExtra::getDbPath();
    const int writeError = folderWriteError(folder);
    const bool present = DatabaseExtra::databaseIsPresent(path);
    if (writeError && !present)
        throw std::runtime_error("cannot keep the game's data in " + folder + ": " + std::strerror(writeError));
    // What the player played can still be shown: from the file alone, as it is, when its log
    // holds nothing and no index for it can be made.
    if (writeError && holdsItsWholeLog(databaseOpened(path)))
        nothingSavedError_ = writeError;
    if (!present) {
        DatabaseExtra::copyDB();
        if (!DatabaseExtra::databaseIsPresent(path))
            throw std::runtime_error("cannot copy the game's database into " + folder);
    }
    // Through a link the database may be another folder's: its own lock says whose it is.
    folderLock_->lockDatabase(path);
    stopUnless(foreignCompanionReason(databaseOpened(path)));
}

void GameSession::refuseHeldFolder(const std::string& reason)
{
    if (AppDelegate::showFolderInUse()) {
        loop_->frame();
        loop_->pass(kPlayerNoticeSeconds);
    }
    engine::Director::destroyInstance();
    // The folder is the other game's: not even the window's place is written into it.
    engine::UserSettings::discardInstance();
    throw std::runtime_error(reason);
}

GameSession::~GameSession()
{
    loop_->close();
    engine::Director::destroyInstance();
    game_.reset();
    loop_.reset();
    engine::UserSettings::destroyInstance();
    engine::HostMethods::removeAllCallbacks();
    DatabaseExtra::setReadOnly(false);
}
