#include "shell/AppDelegate.h"

#include <iostream>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserSettings.h"
#include "shell/designSize.h"
#include "shell/screenFactory.h"
#include "store/DatabaseExtra.h"

namespace {

constexpr float resourceHeight = 1096;
// A window the host did not make: the design area at one and a half times, fits most screens.
constexpr int windowWidth = static_cast<int>(kDesignWidth * 1.5f);
constexpr int windowHeight = static_cast<int>(kDesignHeight * 1.5f);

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

}  // namespace

bool AppDelegate::didFinishLaunching()
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    DatabaseExtra::setPlaces(files.getWritablePath(), files.fullPathForFilename("gamedata.db"));
    DatabaseExtra::copyDB();
    writeFirstRunSettings();

    engine::Director* director = engine::Director::getInstance();
    if (!director->getView()) {
        director->setView(engine::View::createWindow("NumberPlace", windowWidth, windowHeight));
    }
    if (!director->getView()) {
        std::cerr << "NumberPlace: no window to draw in\n";
        return false;
    }
    files.setSearchPaths({"hd"});
    director->setContentScaleFactor(resourceHeight / kDesignHeight);
    director->getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
        engine::ResolutionPolicy::ShowAll);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 30);

    engine::Scene* first = createScreenScene(ScreenKind::CategorySelect);
    if (!first) {
        return false;
    }
    director->runWithScene(first);
    return true;
}

void AppDelegate::didEnterBackground()
{
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    saveScreensOnBackground(director->getRunningScene());
}

void AppDelegate::willEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
}
