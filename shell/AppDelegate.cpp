#include "shell/AppDelegate.h"

#include <iostream>

#include "engine/core/Director.h"
#include "engine/core/logging.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserSettings.h"
#include "engine/render/ColorLayer.h"
#include "shell/designSize.h"
#include "shell/localizedString.h"
#include "shell/playerNotice.h"
#include "shell/saveNotices.h"
#include "shell/screenFactory.h"
#include "store/DatabaseExtra.h"
#include "store/DatabaseRepair.h"
#include "store/storeLog.h"

namespace {

constexpr float resourceHeight = 1096;
// A window the host did not make: the design area at one and a half times, fits most screens.
constexpr int windowWidth = static_cast<int>(kDesignWidth * 1.5f);
constexpr int windowHeight = static_cast<int>(kDesignHeight * 1.5f);
// The screens' paper colour.
const engine::Color4B kPaper(0xF4, 0xEF, 0xE6, 0xFF);

// Written once per installation; "isDefault" false marks them as written.
void writeFirstRunSettings()
{
    engine::UserSettings& settings = engine::UserSettings::getInstance();
    if (!settings.getBoolForKey("isDefault", true)) {
        return;
    }
    settings.setBoolForKey("isDefault", false);
    settings.setDoubleForKey("ver", 1.0);
    settings.setIntegerForKey("clearCount", 0);
    settings.setIntegerForKey("transCount", 0);
    settings.setBoolForKey("showAd", false);
    settings.setBoolForKey("showReview", false);
    settings.setBoolForKey("reviewComplete", false);
    settings.flush();
}

// A repair is told until the notice has been shown, also when the game was ended before it was.
void tellOfRepair()
{
    const std::optional<RepairNotice> repair = pendingRepairNotice();
    if (!repair)
        return;
    showPlayerNoticeThen(repair->leftBehind ? LocalizedFormat("notice_database_recovered_partly", {repair->keptAs})
                                            : std::string(LocalizedString("notice_database_recovered")),
                         [] { repairNoticeShown(); });
}

}  // namespace

bool AppDelegate::didFinishLaunching()
{
    forgetSaveNotices();
    setStoreLogSink([](const std::string& line) { engine::logError("store: %s", line.c_str()); });
    engine::FileUtils& files = engine::FileUtils::getInstance();
    DatabaseExtra::setPlaces(files.getWritablePath(), files.fullPathForFilename("gamedata.db"));
    DatabaseExtra::copyDB();
    // A folder that cannot be written cannot take a repaired copy either.
    if (!DatabaseExtra::isReadOnly())
        (void)repairDamagedDatabase();
    writeFirstRunSettings();
    if (!setUpScreen()) {
        return false;
    }
    engine::Scene* first = createScreenScene(ScreenKind::CategorySelect);
    if (!first) {
        return false;
    }
    engine::Director::getInstance()->runWithScene(first);
    tellOfRepair();
    return true;
}

bool AppDelegate::showFolderInUse()
{
    if (!setUpScreen()) {
        return false;
    }
    auto* scene = engine::Scene::create();
    scene->setName("FolderInUse");
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    scene->addChild(engine::ColorLayer::create(kPaper, size.width, size.height));
    engine::Director::getInstance()->runWithScene(scene);
    showPlayerNotice(LocalizedString("notice_already_running", "another game holds the data folder"));
    return true;
}

bool AppDelegate::setUpScreen()
{
    engine::Director* director = engine::Director::getInstance();
    if (!director->getView()) {
        director->setView(engine::View::createWindow("NumberPlace", windowWidth, windowHeight));
    }
    if (!director->getView()) {
        std::cerr << "NumberPlace: no window to draw in\n";
        return false;
    }
    engine::FileUtils::getInstance().setSearchPaths({"hd"});
    director->setContentScaleFactor(resourceHeight / kDesignHeight);
    director->getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ShowAll);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 30);
    return true;
}

void AppDelegate::didEnterBackground()
{
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    saveScreensOnBackground(director->getRunningScene());
    // At rest the player's whole progress is in gamedata.db, ready to be copied or backed up.
    DatabaseExtra::foldLog();
}

void AppDelegate::willEnterForeground() { engine::Director::getInstance()->startAnimation(); }
