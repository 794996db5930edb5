#include "widgets/KeyFocus.h"

#include "engine/render/ColorLayer.h"
#include "engine/ui/Widget.h"
#include "shell/sceneSwitching.h"

namespace {

constexpr const char* kFrameName = "keyFocus";
// The frame stands this far outside the button.
constexpr float kFrameGap = 2;
constexpr float kFrameWidth = 2;
// In front of the button's own pictures.
constexpr int kFrameZ = 100;

engine::Node* makeFrame(const engine::Size& size, engine::Color3B color)
{
    engine::Node* frame = engine::Node::create();
    frame->setName(kFrameName);
    const float outside = kFrameGap + kFrameWidth;
    const float width = size.width + 2 * outside;
    const float height = size.height + 2 * outside;
    struct Side {
        float x, y, width, height;
    };
    const Side sides[] = {
        {-outside, -outside, width, kFrameWidth},
        {-outside, size.height + kFrameGap, width, kFrameWidth},
        {-outside, -outside, kFrameWidth, height},
        {size.width + kFrameGap, -outside, kFrameWidth, height},
    };
    for (const Side& side : sides) {
        auto* bar = engine::ColorLayer::create(engine::Color4B(color), side.width, side.height);
        bar->setAnchorPoint(engine::Vec2(0, 0));
        bar->setPosition(side.x, side.y);
        frame->addChild(bar);
    }
    return frame;
}

}  // namespace

KeyFocus::KeyFocus(engine::Node* holder, std::vector<Stop> stops, engine::Color3B frameColor)
    : holder_(holder), frameColor_(frameColor), stops_(std::move(stops))
{
}

engine::Widget* KeyFocus::stopButton(int index) const
{
    if (!holder_ || index < 0 || index >= static_cast<int>(stops_.size())) {
        return nullptr;
    }
    return findChildrenFront(holder_, stops_[index].name);
}

engine::Widget* KeyFocus::buttonAt(int index) const
{
    engine::Widget* button = stopButton(index);
    return button && button->isShown() && button->isEnabled() ? button : nullptr;
}

void KeyFocus::focus(int index)
{
    frame(false);
    index_ = index;
    frame(true);
}

void KeyFocus::move(int step, bool wrap)
{
    if (!shown() && buttonAt(index_)) {
        return focus(index_);
    }
    const int count = static_cast<int>(stops_.size());
    int at = index_ < 0 ? (step > 0 ? 0 : count - 1) : index_ + step;
    for (int tried = 0; tried < count; ++tried, at += step) {
        if (wrap) {
            at = (at % count + count) % count;
        }
        if (at < 0 || at >= count) {
            return;
        }
        if (buttonAt(at)) {
            return focus(at);
        }
    }
}

bool KeyFocus::press()
{
    engine::Widget* button = shown() ? buttonAt(index_) : nullptr;
    if (!button) {
        return false;
    }
    stops_[index_].press(button);
    return true;
}

void KeyFocus::hide() { frame(false); }

bool KeyFocus::shown() const { return shown_ && buttonAt(index_) != nullptr; }

void KeyFocus::frame(bool shown)
{
    shown_ = shown;
    engine::Widget* button = stopButton(index_);
    if (!button) {
        return;
    }
    engine::Node* drawn = button->getChildByName(kFrameName);
    if (shown && !drawn) {
        button->addChild(makeFrame(button->getContentSize(), frameColor_), kFrameZ);
    } else if (!shown && drawn) {
        drawn->removeFromParent();
    }
}
