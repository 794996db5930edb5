#include "engine/ui/ScrollView.h"

#include "engine/core/Director.h"
#include "engine/events/PointerListener.h"
#include "engine/events/TouchListener.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "engine/ui/hitTesting.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const char* const kMotionKey = "engine.scrollMotion";
// setContentOffset(..., true) glides there in this time, slowing down at the end.
constexpr float kAnimationDuration = 0.25f;

double now() { return Director::getInstance()->getTotalTime(); }

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    return createAutoreleased<ScrollView>(viewSize, container);
}

bool ScrollView::init() { return init(Size(), nullptr); }

bool ScrollView::init(const Size& viewSize, Node* container)
{
    if (!Node::init())
        return false;
    container_ = container ? container : Node::create();
    if (!container_)
        return false;
    container_->setAnchorPoint(Vec2());
    addChild(container_);
    setClippingToBounds(true);
    setContentSize(viewSize);
    setContentOffset(startOffset());

    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch) { touchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch) { touchEnded(touch, false); };
    listener_->onTouchCancelled = [this](Touch* touch) { touchEnded(touch, true); };
    listener_.pointer()->onWheel = [this](Vec2 location, float steps) { return wheelAt(location, steps); };
    return true;
}

void ScrollView::onEnter()
{
    Node::onEnter();
    listener_.attach(this);
    if (isScrolling())
        startMotion();
}

void ScrollView::onExit()
{
    listener_.detach();
    if (tracking_) {
        tracking_ = dragging_ = childClaimedTouch_ = false;
        axisX_.endDrag(now());
        axisY_.endDrag(now());
    }
    Node::onExit();
}

// --- sizes and offsets ---

void ScrollView::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    updateRanges();
}

void ScrollView::setContainerSize(const Size& size)
{
    container_->setContentSize(size);
    updateRanges();
}

const Size& ScrollView::getContainerSize() const { return container_->getContentSize(); }

void ScrollView::setBounceable(bool bounceable)
{
    axisX_.setBounceable(bounceable);
    axisY_.setBounceable(bounceable);
}

void ScrollView::updateRanges()
{
    if (!container_)
        return;
    const Size& view = getContentSize();
    const Size& content = container_->getContentSize();
    float spareX = view.width - content.width;
    float spareY = view.height - content.height;
    axisX_.setViewLength(view.width);
    axisY_.setViewLength(view.height);
    axisX_.setRange(std::min(spareX, 0.0f), 0);
    if (spareY < 0)
        axisY_.setRange(spareY, 0);
    else if (shortContentAtTop())
        axisY_.setRange(spareY, spareY);
    else
        axisY_.setRange(0, 0);
    if (isScrolling())
        return;
    Vec2 inRange = clampedOffset(getContentOffset());
    if (inRange != getContentOffset())
        setContentOffset(inRange);
}

Vec2 ScrollView::clampedOffset(Vec2 offset) const
{
    if (scrollsX())
        offset.x = std::clamp(offset.x, axisX_.low(), axisX_.high());
    if (scrollsY())
        offset.y = std::clamp(offset.y, axisY_.low(), axisY_.high());
    return offset;
}

Vec2 ScrollView::startOffset() const { return Vec2(axisX_.high(), shortContentAtTop() ? axisY_.low() : axisY_.high()); }

Vec2 ScrollView::minContainerOffset() const { return Vec2(axisX_.low(), axisY_.low()); }

Vec2 ScrollView::maxContainerOffset() const { return Vec2(axisX_.high(), axisY_.high()); }

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    stopMotion();
    if (animated) {
        animating_ = true;
        animationFrom_ = getContentOffset();
        animationTo_ = offset;
        animationElapsed_ = 0;
        startMotion();
        return;
    }
    axisX_.jumpTo(offset.x);
    axisY_.jumpTo(offset.y);
    moveContentTo(offset);
}

// Puts the content at `offset` and tells whoever listens.
void ScrollView::moveContentTo(Vec2 offset)
{
    container_->setPosition(offset);
    offsetChanged();
    if (delegate_)
        delegate_->scrollViewDidScroll(this);
}

bool ScrollView::isDragging() const { return dragging_; }

bool ScrollView::isScrolling() const { return dragging_ || animating_ || axisX_.isMoving() || axisY_.isMoving(); }

// --- touch ---

bool ScrollView::touchBegan(Touch* touch)
{
    if (!touchEnabled_ || tracking_ || !isPointOnNode(this, touch->getLocation())) {
        childClaimedTouch_ = false;
        return false;
    }
    // A touch that catches a moving list only stops it.
    stoppedMotion_ = isScrolling();
    stopMotion();
    axisX_.beginDrag(now());
    axisY_.beginDrag(now());
    tracking_ = true;
    dragging_ = false;
    if (!stoppedMotion_ && !childClaimedTouch_)
        touchStarted(touch->getLocation());
    return true;
}

void ScrollView::touchMoved(Touch* touch)
{
    if (tracking_)
        followFinger(touch);
}

void ScrollView::followFinger(Touch* touch)
{
    if (!dragging_) {
        if (touch->getLocation().distance(touch->getStartLocation()) <= kDragThreshold)
            return;
        dragging_ = true;
        touchBecameDrag();
    }
    Vec2 delta = touch->getDelta();
    if (scrollsX())
        axisX_.dragBy(delta.x, now());
    if (scrollsY())
        axisY_.dragBy(delta.y, now());
    Vec2 offset = getContentOffset();
    moveContentTo(Vec2(scrollsX() ? axisX_.offset() : offset.x, scrollsY() ? axisY_.offset() : offset.y));
}

void ScrollView::touchEnded(Touch* touch, bool cancelled)
{
    if (!tracking_)
        return;
    if (!cancelled)
        followFinger(touch);
    bool isTap = !cancelled && !dragging_ && !stoppedMotion_ && !childClaimedTouch_;
    tracking_ = dragging_ = childClaimedTouch_ = false;
    axisX_.endDrag(now());
    axisY_.endDrag(now());
    if (isScrolling())
        startMotion();
    touchFinished(touch->getLocation(), isTap);
}

void ScrollView::childTouchEnded()
{
    // When the view holds the touch too, its own end clears the mark.
    if (!tracking_)
        childClaimedTouch_ = false;
}

// --- wheel ---

// A wheel step away from the player shows more of the list's top. The view takes the step
// even at an end, so a list behind it does not scroll instead.
bool ScrollView::wheelAt(Vec2 location, float steps)
{
    if (!touchEnabled_ || tracking_ || !scrollsY() || !isPointOnNode(this, location))
        return false;
    stopMotion();
    Vec2 offset = getContentOffset();
    float target = std::clamp(offset.y - steps * kWheelStep, axisY_.low(), axisY_.high());
    if (target != offset.y) {
        axisY_.jumpTo(target);
        moveContentTo(Vec2(offset.x, target));
    }
    return true;
}

// --- motion after the finger lifted ---

void ScrollView::startMotion()
{
    if (isRunning() && !isScheduled(kMotionKey))
        schedule([this](float dt) { step(dt); }, 0, kMotionKey);
}

// Everything stops where the content stands now.
void ScrollView::stopMotion()
{
    animating_ = false;
    axisX_.jumpTo(getContentOffset().x);
    axisY_.jumpTo(getContentOffset().y);
    unschedule(kMotionKey);
}

void ScrollView::step(float dt)
{
    if (animating_) {
        animationElapsed_ += dt;
        float t = std::min(1.0f, animationElapsed_ / kAnimationDuration);
        float eased = 1 - std::pow(1 - t, 3.0f);
        Vec2 offset = animationFrom_ + (animationTo_ - animationFrom_) * eased;
        animating_ = t < 1;
        if (!animating_) {
            axisX_.jumpTo(offset.x);
            axisY_.jumpTo(offset.y);
        }
        moveContentTo(offset);
    } else {
        bool movedX = scrollsX() && axisX_.step(dt);
        bool movedY = scrollsY() && axisY_.step(dt);
        if (movedX || movedY) {
            Vec2 offset = getContentOffset();
            moveContentTo(Vec2(movedX ? axisX_.offset() : offset.x, movedY ? axisY_.offset() : offset.y));
        }
    }
    if (!isScrolling())
        unschedule(kMotionKey);
}

}  // namespace engine
