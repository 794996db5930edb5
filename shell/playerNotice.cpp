#include "shell/playerNotice.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "widgets/PlayerNotice.h"

void showPlayerNotice(const std::string& text)
{
    engine::Director* director = engine::Director::getInstance();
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
