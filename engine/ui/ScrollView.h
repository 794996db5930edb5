#pragma once

#include "engine/core/Node.h"
#include "engine/ui/ScrollAxis.h"
#include "engine/ui/StageTouchListener.h"

namespace engine {

class ScrollViewDelegate;
class Touch;

// A rectangle of the view size through which a larger content node (the container) is seen
// and dragged. Drawing is clipped to the view. The node's own content size is the view size;
// the content's size is the container's content size.
//
// Content offset: where the container's lower-left corner sits in the view's own space. With
// content height C in a view of height V (C > V), the offset's y runs from V - C (the top of
// the content shown) to 0 (the bottom of the content shown). Content shorter than the view
// stands at the top (y = V - C > 0); narrower content at the left (x = 0).
//
// A touch that begins inside the view is claimed and swallowed. Moving it more than
// kDragThreshold points makes it a drag: the content follows the finger (with a rubber band
// past the ends), then glides on after release and springs back inside. The mouse wheel over
// the view moves a vertical list kWheelStep points a step, never past its ends.
class ScrollView : public Node {
public:
    enum class Direction { Vertical, Horizontal, Both };
    static constexpr float kDragThreshold = 6;
    static constexpr float kWheelStep = 40;

    // `container` may be null: an empty node is made.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool init(const Size& viewSize, Node* container);

    // The same as the node's content size.
    const Size& getViewSize() const { return getContentSize(); }
    Node* getContainer() const { return container_; }
    // Sets the content's size (the container's content size) and keeps the offset in range.
    void setContainerSize(const Size& size);
    const Size& getContainerSize() const;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable);
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Puts the content at `offset` (not limited to the range) and tells the delegate; with
    // `animated`, glides there over a short time instead.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    // The range of the offset when at rest.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // The finger is dragging the content.
    bool isDragging() const;
    // Dragging, gliding or springing back.
    bool isScrolling() const;
    // A widget inside the content claimed the current touch: it may still drag the view, but
    // the view does not treat it as a tap. The widget says when its touch is over.
    void touchClaimedByChild() { childClaimedTouch_ = true; }
    void childTouchEnded();

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;

protected:
    // Called after the offset changed, before the delegate hears of it.
    virtual void offsetChanged() {}
    // Content shorter than the view stands at its top (true) or bottom (false).
    virtual bool shortContentAtTop() const { return true; }
    // Touch notifications for subclasses (a table view's cells). touchStarted comes only for a
    // touch that may still be a tap (it did not stop a moving view and no child widget claimed
    // it); `isTap` on release: it never became a drag either.
    virtual void touchStarted(Vec2 /*worldPoint*/) {}
    virtual void touchBecameDrag() {}
    virtual void touchFinished(Vec2 /*worldPoint*/, bool /*isTap*/) {}
    // Recomputes the ranges after the view or content size changed and brings the offset into
    // range (without telling the delegate when it did not move).
    void updateRanges();
    // Where the list starts: its top when short content stands at the top, else its bottom.
    Vec2 startOffset() const;

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch, bool cancelled);
    void followFinger(Touch* touch);
    bool wheelAt(Vec2 location, float steps);
    void step(float dt);
    void startMotion();
    void stopMotion();
    void moveContentTo(Vec2 offset);
    Vec2 clampedOffset(Vec2 offset) const;
    bool scrollsX() const { return direction_ != Direction::Vertical; }
    bool scrollsY() const { return direction_ != Direction::Horizontal; }

    Node* container_ = nullptr;
    StageTouchListener listener_;
    ScrollViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Vertical;
    ScrollAxis axisX_;
    ScrollAxis axisY_;
    bool touchEnabled_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    bool stoppedMotion_ = false;
    bool childClaimedTouch_ = false;
    bool animating_ = false;
    Vec2 animationFrom_;
    Vec2 animationTo_;
    float animationElapsed_ = 0;
};

}  // namespace engine
