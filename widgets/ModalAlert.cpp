#include "widgets/ModalAlert.h"

#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/ui/Button.h"
#include "widgets/dialogParts.h"

#include <vector>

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
    std::vector<KeyFocus::Stop> stops;
    if (twoButtons) {
        stops.push_back(
            addButton("secondButton", secondTitle, "Helvetica", kPanelWidth * 0.25f, std::move(secondAction)));
    }
    stops.push_back(addButton("firstButton", firstTitle, "Helvetica-Bold", kPanelWidth * (twoButtons ? 0.75f : 0.5f),
                              std::move(firstAction)));
    // The keys begin on the first button, as Enter always pressed it.
    keyFocus = KeyFocus(this, std::move(stops), engine::Color3B::White);
    listenForDialogKeys(this, keyFocus);
    popIn(this, dialogView);
    keyFocus.focus(twoButtons ? 1 : 0);
}

KeyFocus::Stop ModalAlert::addButton(const std::string& name, const std::string& title, const std::string& fontName,
                                     float centreX, Action action)
{
    const engine::Size size(kPanelWidth * 0.5f - 2 * kMargin, kButtonBandHeight - 2 * kMargin);
    Action press = pressThenClose(closing, std::move(action), [this] { close(); });
    auto* button = makeDialogButton("alertButton.png", title, fontName, kFontSize, size,
                                    engine::Vec2(centreX, kButtonBandHeight / 2), press);
    button->setName(name);
    button->setCascadeOpacityEnabled(true);
    dialogView->addChild(button, kDialogContentZ);
    return {"//" + name, [press](engine::Widget*) { press(); }};
}

void ModalAlert::close()
{
    if (closing || dialogView == nullptr) {
        return;
    }
    closing = true;
    fadeOutAndRemove(this, dialogView);
}
