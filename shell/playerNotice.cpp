#include "shell/playerNotice.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "widgets/PlayerNotice.h"

void showPlayerNotice(const std::string& text)
{
    // With no screen (the game is closing) there is nobody to tell.
    engine::Director* director = engine::Director::instanceIfAny();
    if (!director || !director->getView()) {
        return;
    }
    engine::Node* overlay = director->getOverlay();
    if (!overlay) {
        overlay = engine::Node::create();
        director->setOverlay(overlay);
    }
    overlay->removeAllChildrenWithCleanup(true);
    if (PlayerNotice* notice = PlayerNotice::create(text)) {
        overlay->addChild(notice);
    }
}
