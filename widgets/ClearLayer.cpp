#include "widgets/ClearLayer.h"

#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/ui/Button.h"
#include "shell/SocialShare.h"
#include "shell/localizedString.h"
#include "widgets/dialogParts.h"

#include <vector>

namespace {

constexpr float kPanelWidth = 290;
constexpr float kPanelHeight = 250;
constexpr float kMargin = 10;
// The panel stands this far above the window's centre.
constexpr float kPanelRaise = 45;
// The share button stands above the panel's own texts and buttons.
constexpr int kShareButtonZ = 10;

}  // namespace

ClearLayer* ClearLayer::create() { return engine::createAutoreleased<ClearLayer>(); }

// The veil dims the whole window, the keys below the panel too (and with them the bands beside
// the game, which take the colour of its bottom edge): none of them works while it is up.
bool ClearLayer::init() { return initVeil(this, engine::Director::getInstance()->getWinSize()); }

void ClearLayer::show(engine::Node* parent, const std::string& levelText, const std::string& timeText, Action onBack,
                      Action onShare)
{
    parent->addChild(this, kDialogZ);
    setOpacity(kVeilOpacity);

    const auto& size = getContentSize();
    // Its own panel, drawn at this one size: the alert's stretched panel would leave the lower
    // part under the buttons bare.
    dialogView = makePanel("clearView.png", engine::Size(kPanelWidth, kPanelHeight),
                           engine::Vec2(size.width / 2, size.height / 2 + kPanelRaise));
    const float textWidth = kPanelWidth - 2 * kMargin;
    const float centreX = kPanelWidth / 2;
    dialogView->addChild(makeDialogText(LocalizedString("complete"), 24, textWidth, engine::Vec2(centreX, 225)),
                         kDialogContentZ);
    dialogView->addChild(makeDialogText(levelText, 20, textWidth, engine::Vec2(centreX, 190)), kDialogContentZ);
    dialogView->addChild(
        makeDialogText(LocalizedFormat("clear_time", {timeText}), 20, textWidth, engine::Vec2(centreX, 155)),
        kDialogContentZ);

    std::vector<KeyFocus::Stop> stops = {addOkButton(std::move(onBack))};
    if (SocialShare::isAvailable(SocialShare::kTwitter)) {
        stops.push_back(addShareButton(std::move(onShare)));
    }
    keyFocus = KeyFocus(this, std::move(stops), engine::Color3B::White);
    listenForDialogKeys(this, keyFocus);
    popIn(this, dialogView);
    keyFocus.focus(0);
}

KeyFocus::Stop ClearLayer::addOkButton(Action onBack)
{
    Action press = pressThenClose(closing, std::move(onBack), [this] { close(); });
    auto* ok = makeDialogButton("alertButton.png", "OK", "Helvetica-Bold", 16, engine::Size(110, 37),
                                engine::Vec2(kPanelWidth / 2, 115), press);
    ok->setName("okButton");
    ok->setCascadeOpacityEnabled(true);
    dialogView->addChild(ok, kDialogContentZ);
    return {"//okButton", [press](engine::Widget*) { press(); }};
}

KeyFocus::Stop ClearLayer::addShareButton(Action onShare)
{
    Action press = [this, onShare = std::move(onShare)] {
        if (!closing && onShare) {
            onShare();
        }
    };
    auto* share = makeDialogButton("buttonNav.png", LocalizedString("share_text"), "Helvetica-Bold", 11,
                                   engine::Size(65, 30), engine::Vec2(kPanelWidth - 45, 115), press);
    share->setName("shareButton");
    // Not cascading: it shows at full opacity while the panel fades in.
    share->setCascadeOpacityEnabled(false);
    dialogView->addChild(share, kShareButtonZ);
    return {"//shareButton", [press](engine::Widget*) { press(); }};
}

void ClearLayer::close()
{
    if (closing || dialogView == nullptr) {
        return;
    }
    closing = true;
    fadeOutAndRemove(this, dialogView);
}
