#include "widgets/ModalAlert.h"

#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/ui/Button.h"
#include "widgets/dialogParts.h"

namespace {

constexpr float kPanelWidth = 260;
constexpr float kButtonBandHeight = 54;
constexpr float kMargin = 10;
constexpr float kFontSize = 14;
// The panel stands this far above the window's centre.
constexpr float kPanelRaise = 20;

}  // namespace

ModalAlert* ModalAlert::create() { return engine::createAutoreleased<ModalAlert>(); }

bool ModalAlert::init() { return initVeil(this, engine::Director::getInstance()->getWinSize()); }

void ModalAlert::show(engine::Node* parent, const std::string& message, const std::string& firstTitle,
                      Action firstAction)
{
    show(parent, message, firstTitle, std::move(firstAction), "", nullptr);
}

void ModalAlert::show(engine::Node* parent, const std::string& message, const std::string& firstTitle,
                      Action firstAction, const std::string& secondTitle, Action secondAction)
{
    parent->addChild(this, kDialogZ);
    setOpacity(kVeilOpacity);

    auto* text = makeDialogText(message, kFontSize, kPanelWidth - 2 * kMargin, engine::Vec2());
    const float textHeight = text->getContentSize().height;
    const auto window = engine::Director::getInstance()->getWinSize();
    dialogView = makePanel("alertView.png", engine::Size(kPanelWidth, kButtonBandHeight + 2 * kMargin + textHeight),
                           engine::Vec2(window.width / 2, window.height / 2 + kPanelRaise));
    text->setPosition(kPanelWidth / 2, textHeight / 2 + kButtonBandHeight + 5);
    dialogView->addChild(text, kDialogContentZ);

    const bool twoButtons = !secondTitle.empty();
    pressOnEnter(this, addButton(firstTitle, "Helvetica-Bold", kPanelWidth * (twoButtons ? 0.75f : 0.5f),
                                 std::move(firstAction)));
    if (twoButtons) {
        addButton(secondTitle, "Helvetica", kPanelWidth * 0.25f, std::move(secondAction));
    }
    popIn(this, dialogView);
}

ModalAlert::Action ModalAlert::addButton(const std::string& title, const std::string& fontName, float centreX,
                                         Action action)
{
    const engine::Size size(kPanelWidth * 0.5f - 2 * kMargin, kButtonBandHeight - 2 * kMargin);
    Action press = pressThenClose(closing, std::move(action), [this] { close(); });
    auto* button = makeDialogButton("alertButton.png", title, fontName, kFontSize, size,
                                    engine::Vec2(centreX, kButtonBandHeight / 2), press);
    button->setCascadeOpacityEnabled(true);
    dialogView->addChild(button, kDialogContentZ);
    return press;
}

void ModalAlert::close()
{
    if (closing || dialogView == nullptr) {
        return;
    }
    closing = true;
    fadeOutAndRemove(this, dialogView);
}
