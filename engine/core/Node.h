#pragma once

#include "engine/core/Accessible.h"
#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class EventDispatcher;
class Renderer;

// One node of the scene tree. Children are drawn in ascending z-order, equal z-orders in order
// of arrival; children with negative z-order are drawn before their parent. The tree owns its
// children (one reference each). Coordinates are design points in the parent's space; the
// position is where the node's anchor point sits.
//
// Changing the tree while it is being drawn is refused (logged and ignored). A removed node
// leaves the tree at once but lives on until the end of the frame (the autorelease pool), so
// a touch, key, scheduler or action callback that removes its own node can finish safely.
class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    static Node* create();
    // Use create(); the constructor is public only for the create() helpers.
    Node();
    virtual bool init();
    ~Node() override;

    // --- children ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void addChild(Node* child, int zOrder, const std::string& name);
    // `cleanup` stops the child's actions, scheduled callbacks and listeners (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);

    Node* getParent() const { return parent_; }
    // In drawing order (z-order, then arrival).
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    // Finds nodes by name. A plain name looks at the direct children; a name with a leading "//"
    // searches the whole subtree (depth first, children in drawing order). The callback returns
    // true to stop the search.
    void enumerateChildren(const std::string& name, const std::function<bool(Node*)>& callback) const;
    // The first node enumerateChildren() would visit, or null.
    Node* findChild(const std::string& name) const;

    // Calls `visitor` for this node and every descendant, in drawing order.
    void walkInDrawingOrder(const std::function<void(Node*)>& visitor);

    // --- identity ---
    int getTag() const { return tag_; }
    virtual void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    int getLocalZOrder() const { return zOrder_; }
    // Re-sorts the node among its siblings; it goes in front of the siblings of its new z-order.
    virtual void setLocalZOrder(int zOrder);

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Normalised: (0, 0) bottom-left, (0.5, 0.5) centre, (1, 1) top-right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The scale when both agree (scale x otherwise).
    float getScale() const { return scaleX_; }

    // Maps the node's own space to its parent's.
    AffineTransform getNodeToParentTransform() const;
    // Maps the node's own space to the scene's (world) space.
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The node's content rectangle in its parent's space.
    Rect getBoundingBox() const;
    // The node's content rectangle in world space.
    Rect getWorldBoundingBox() const;

    // --- look ---
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor visible.
    bool isShown() const;

    // Own opacity 0..255. The displayed opacity multiplies in the parent's displayed opacity
    // when the parent cascades its opacity.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    // Own tint; the displayed colour multiplies in the parent's when the parent cascades colour.
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Clips this node's own drawing and its children's to its world bounding box.
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }

    // --- what a test dump shows ---
    // The class name ("Sprite", "Label", or the demangled type of a game class).
    virtual std::string typeName() const;
    // The text the node shows ("" if none): a label's string, a button's title.
    virtual std::string shownText() const { return ""; }
    // The image file or sprite-frame name the node shows ("" if none).
    virtual std::string shownImage() const { return ""; }
    // The colour the player sees (a label's text colour times its tint).
    virtual Color3B shownColor() const { return getDisplayedColor(); }

    // --- what a screen reader is told ---
    void setAccessible(AccessibleRole role, const std::string& name = "")
    {
        accessible_.role = role;
        accessible_.name = name;
    }
    void setAccessibleOn(bool on) { accessible_.on = on; }
    const Accessible& getAccessible() const { return accessible_; }

    // --- stage notifications, in this order over a node's life ---
    // Entering the stage; runs resume(). Overrides must call the base first.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    // Leaving the stage. Overrides must call the base.
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Resumes this node's actions and scheduled callbacks (they also need the node running).
    virtual void resume();
    virtual void pause();
    bool isPaused() const { return paused_; }
    // Stops actions, scheduled callbacks and listeners of this node and its subtree.
    virtual void cleanup();

    // --- scheduling (the director's clock) ---
    // Calls `callback` every `interval` seconds (every frame when 0) until unscheduled.
    // Scheduling a key again replaces the earlier callback.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Calls `callback` once, `delay` seconds from now.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- actions ---
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    size_t getNumberOfRunningActions() const;

    EventDispatcher* getEventDispatcher() const;

    // --- drawing (called by the director) ---
    // Draws this node and its subtree; `parentToWorld` is the parent's node-to-world transform.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                       Color3B parentColor);
    // Draws the node itself in its own space (`toWorld` maps it to world space).
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color);

protected:
    // Whether the tree may change now; logs and returns false while it is being drawn.
    bool treeMayChange(const char* what) const;

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int tag_ = kNoTag;
    std::string name_;
    int zOrder_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    bool cascadeColor_ = false;
    bool clipping_ = false;
    Accessible accessible_;

    bool running_ = false;
    bool transitionFinished_ = false;
    bool paused_ = false;
};

}  // namespace engine
