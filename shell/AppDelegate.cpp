#include "shell/AppDelegate.h"

#include <iostream>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserSettings.h"
#include "menus/SelectLayer.h"
#include "play/screen/NumberPlaceLayer.h"
#include "store/DatabaseExtra.h"

namespace {

constexpr float designWidth = 320;
constexpr float designHeight = 548;
constexpr float resourceHeight = 1096;
// A window the host did not make: the design area at one and a half times, fits most screens.
constexpr int windowWidth = 480;
constexpr int windowHeight = 822;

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
    engine::FileUtils::getInstance().setSearchPaths({"hd"});
    director->setContentScaleFactor(resourceHeight / designHeight);
    director->getView()->setDesignResolutionSize(designWidth, designHeight,
        engine::ResolutionPolicy::ShowAll);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 30);

    director->runWithScene(SelectLayer::createScene());
    return true;
}

void AppDelegate::didEnterBackground()
{
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    saveUnfinishedPlay<NumberPlaceLayer>(director->getRunningScene());
}

void AppDelegate::willEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
}
