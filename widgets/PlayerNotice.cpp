#include "widgets/PlayerNotice.h"

#include "shell/playerNotice.h"

#include "engine/core/CallFunction.h"
#include "engine/core/Director.h"
#include "engine/core/FadeTo.h"
#include "engine/core/Node.h"
#include "engine/core/RemoveSelf.h"
#include "engine/core/Sequence.h"
#include "engine/render/Label.h"
#include "widgets/dialogParts.h"

namespace {

constexpr float kPanelWidth = 280;
constexpr float kMargin = 10;
constexpr float kFontSize = 13;
constexpr double kFadeSeconds = 0.25;

}  // namespace

PlayerNotice* PlayerNotice::create(const std::string& text, std::function<void()> whenShown)
{
    return engine::createAutoreleasedWith<PlayerNotice>(&PlayerNotice::initWithText, text, std::move(whenShown));
}

bool PlayerNotice::initWithText(const std::string& text, std::function<void()> whenShown)
{
    if (!initWithFile("alertView.png", engine::Rect())) {
        return false;
    }
    text_ = text;
    whenShown_ = std::move(whenShown);
    setName(kName);
    auto* label = makeDialogText(text, kFontSize, kPanelWidth - 2 * kMargin, engine::Vec2());
    label->setName("playerNoticeText");
    const float textHeight = label->getContentSize().height;
    const engine::Size size(kPanelWidth, textHeight + 2 * kMargin);
    setAnchorPoint(engine::Vec2(0.5f, 1));
    setContentSize(size);
    setCascadeOpacityEnabled(true);
    label->setPosition(size.width / 2, size.height / 2);
    addChild(label, kDialogContentZ);

    const float centreX = engine::Director::getInstance()->getWinSize().width / 2;
    setPosition(centreX, kTopY);
    setOpacity(0);
    setVisible(false);
    return true;
}

void PlayerNotice::start()
{
    started_ = true;
    setVisible(true);
    runAction(engine::Sequence::create({
        engine::FadeTo::create(kFadeSeconds, 255),
        engine::CallFunction::create([this] {
            if (whenShown_)
                whenShown_();
        }),
        engine::FadeTo::create(kPlayerNoticeSeconds - 2 * kFadeSeconds, 255),
        engine::FadeTo::create(kFadeSeconds, 0),
        engine::CallFunction::create([this] { startNext(); }),
        engine::RemoveSelf::create(),
    }));
}

void PlayerNotice::startNext()
{
    for (engine::Node* sibling : getParent()->getChildren()) {
        auto* notice = dynamic_cast<PlayerNotice*>(sibling);
        if (notice && notice != this && !notice->isStarted()) {
            notice->start();
            return;
        }
    }
}

// Declared in the shell, which every layer that tells the player something sees; made here,
// where the dialogs' look is.
void showPlayerNotice(const std::string& text) { showPlayerNoticeThen(text, {}); }

void showPlayerNoticeThen(const std::string& text, std::function<void()> whenShown)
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
    // Notices come one after the other, each read whole; one already showing or waiting is not
    // said twice.
    for (engine::Node* child : overlay->getChildren()) {
        auto* notice = dynamic_cast<PlayerNotice*>(child);
        if (notice && notice->getText() == text) {
            return;
        }
    }
    PlayerNotice* notice = PlayerNotice::create(text, std::move(whenShown));
    if (!notice) {
        return;
    }
    overlay->addChild(notice);
    if (overlay->getChildrenCount() == 1) {
        notice->start();
    }
}
