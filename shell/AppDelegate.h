#pragma once

#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"

// The game's entry into the engine: start-up, and saving the play in progress when the app
// goes to the background.
class AppDelegate : public engine::Application {
public:
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

    // In place of the game, when another game holds the writable folder: the screen set up as
    // at start and a plain screen saying so. Touches nothing in the folder.
    static bool showFolderInUse();

    // On the play scene, makes the first of its layers of type PlayLayer whose puzzle is not
    // cleared save itself. Any other scene saves nothing. The play screen registers it as its
    // saver on going to the background (screenFactory.h).
    template <class PlayLayer>
    static void saveUnfinishedPlay(engine::Scene* scene);

private:
    // The view (a window when the host made none), search paths, scale, design size and frame
    // rate; false when there is nothing to draw in.
    static bool setUpScreen();
};

template <class PlayLayer>
void AppDelegate::saveUnfinishedPlay(engine::Scene* scene)
{
    if (!scene || scene->getName() != "NumberPlace") {
        return;
    }
    // A save may change the tree, so walk a snapshot whose nodes are held meanwhile.
    const std::vector<engine::Node*> children = scene->getChildren();
    for (engine::Node* child : children) {
        child->retain();
    }
    for (engine::Node* child : children) {
        auto* play = dynamic_cast<PlayLayer*>(child);
        if (play && play->getStatus() != 2) {
            play->save();
            break;
        }
    }
    for (engine::Node* child : children) {
        child->release();
    }
}
