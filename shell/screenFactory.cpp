#include "shell/screenFactory.h"

#include <iostream>
#include <map>

#include "shell/sceneSwitching.h"

namespace {

struct Screen {
    SceneMaker make = nullptr;
    BackgroundSaver saveOnBackground = nullptr;
};

// Made on first use: registrations run while the program's statics are set up.
std::map<ScreenKind, Screen>& screens()
{
    static std::map<ScreenKind, Screen> registered;
    return registered;
}

}  // namespace

ScreenRegistration::ScreenRegistration(ScreenKind kind, SceneMaker make, BackgroundSaver saveOnBackground)
{
    screens()[kind] = {make, saveOnBackground};
}

engine::Scene* createScreenScene(ScreenKind kind, const ScreenArguments& arguments)
{
    const auto found = screens().find(kind);
    if (found == screens().end()) {
        std::cerr << "NumberPlace: no screen of kind " << static_cast<int>(kind) << " is built in\n";
        return nullptr;
    }
    return found->second.make(arguments);
}

void transScreen(ScreenKind kind, const ScreenArguments& arguments)
{
    if (engine::Scene* scene = createScreenScene(kind, arguments)) {
        replaceScene(scene);
    }
}

void saveScreensOnBackground(engine::Scene* runningScene)
{
    for (const auto& [kind, screen] : screens()) {
        if (screen.saveOnBackground) {
            screen.saveOnBackground(runningScene);
        }
    }
}
