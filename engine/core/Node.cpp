#include "engine/core/Node.h"

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/RetainedSnapshot.h"
#include "engine/core/logging.h"
#include "engine/render/Renderer.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

Node::~Node()
{
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    if (Director* director = Director::instanceIfAny()) {
        director->getScheduler().unscheduleAll(this);
        director->getActionManager().removeAll(this);
        director->getEventDispatcher().removeListenersFor(this);
    }
}

bool Node::treeMayChange(const char* what) const
{
    Director* director = Director::instanceIfAny();
    if (director && director->isDrawing()) {
        logError("%s refused: the scene tree is being drawn", what);
        return false;
    }
    return true;
}

// --- children ---

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kNoTag); }

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child)
        return;
    child->tag_ = tag;
    insertChild(child, zOrder);
}

void Node::addChild(Node* child, int zOrder, const std::string& name)
{
    if (!child)
        return;
    child->name_ = name;
    insertChild(child, zOrder);
}

void Node::insertChild(Node* child, int zOrder)
{
    if (!treeMayChange("addChild"))
        return;
    if (child->parent_ || child == this) {
        logError("addChild refused: the node already has a parent");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    auto place = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                  [](int z, const Node* other) { return z < other->zOrder_; });
    children_.insert(place, child);
    if (running_) {
        child->onEnter();
        if (transitionFinished_)
            child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this || !treeMayChange("removeChild"))
        return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Asks the child, not this node: a child whose own onExit removes it is not told twice.
    if (child->isRunning()) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // The stage callbacks may have removed the child already.
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end())
        return;
    children_.erase(found);
    child->parent_ = nullptr;
    // Lives until the end of the frame: the caller may be one of the child's own callbacks.
    child->autorelease();
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    if (!treeMayChange("removeAllChildren"))
        return;
    RetainedSnapshot<Node> children(children_);
    for (Node* child : children)
        if (child->parent_ == this)
            detachChild(child, cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : children_)
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : children_)
        if (child->name_ == name)
            return child;
    return nullptr;
}

namespace {

bool searchSubtree(const Node* node, const std::string& name, const std::function<bool(Node*)>& callback)
{
    std::vector<Node*> children = node->getChildren();
    for (Node* child : children) {
        if (child->getName() == name && callback(child))
            return true;
        if (searchSubtree(child, name, callback))
            return true;
    }
    return false;
}

}  // namespace

void Node::enumerateChildren(const std::string& name, const std::function<bool(Node*)>& callback) const
{
    if (name.rfind("//", 0) == 0) {
        searchSubtree(this, name.substr(2), callback);
        return;
    }
    std::vector<Node*> children = children_;
    for (Node* child : children)
        if (child->name_ == name && callback(child))
            return;
}

Node* Node::findChild(const std::string& name) const
{
    Node* found = nullptr;
    enumerateChildren(name, [&found](Node* node) {
        found = node;
        return true;
    });
    return found;
}

void Node::walkInDrawingOrder(const std::function<void(Node*)>& visitor)
{
    auto firstInFront =
        std::find_if(children_.begin(), children_.end(), [](const Node* child) { return child->zOrder_ >= 0; });
    for (auto it = children_.begin(); it != firstInFront; ++it)
        (*it)->walkInDrawingOrder(visitor);
    visitor(this);
    for (auto it = firstInFront; it != children_.end(); ++it)
        (*it)->walkInDrawingOrder(visitor);
}

void Node::setLocalZOrder(int zOrder)
{
    if (zOrder == zOrder_)
        return;
    if (!parent_) {
        zOrder_ = zOrder;
        return;
    }
    if (!treeMayChange("setLocalZOrder"))
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    zOrder_ = zOrder;
    auto place = std::upper_bound(siblings.begin(), siblings.end(), zOrder,
                                  [](int z, const Node* other) { return z < other->zOrder_; });
    siblings.insert(place, this);
}

// --- geometry ---

void Node::setPosition(const Vec2& position) { position_ = position; }

void Node::setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }

void Node::setContentSize(const Size& size) { contentSize_ = size; }

void Node::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }

void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }

AffineTransform Node::getNodeToParentTransform() const
{
    return AffineTransform::translation(position_.x, position_.y) * AffineTransform::scaling(scaleX_, scaleY_) *
           AffineTransform::translation(-anchor_.x * contentSize_.width, -anchor_.y * contentSize_.height);
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* node = parent_; node; node = node->parent_)
        transform = node->getNodeToParentTransform() * transform;
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getNodeToWorldTransform().inverted().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const { return getNodeToParentTransform().apply(Rect(Vec2(), contentSize_)); }

Rect Node::getWorldBoundingBox() const { return getNodeToWorldTransform().apply(Rect(Vec2(), contentSize_)); }

// --- look ---

bool Node::isShown() const
{
    for (const Node* node = this; node; node = node->parent_)
        if (!node->visible_)
            return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const
{
    if (parent_ && parent_->cascadeOpacity_)
        return modulate(opacity_, parent_->getDisplayedOpacity());
    return opacity_;
}

Color3B Node::getDisplayedColor() const
{
    if (parent_ && parent_->cascadeColor_)
        return modulate(color_, parent_->getDisplayedColor());
    return color_;
}

std::string Node::typeName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::string prefix = "engine::";
    if (name.rfind(prefix, 0) == 0)
        name.erase(0, prefix.size());
    return name;
}

// --- stage notifications ---

void Node::onEnter()
{
    running_ = true;
    transitionFinished_ = false;
    RetainedSnapshot<Node> children(children_);
    for (Node* child : children)
        if (child->parent_ == this)
            child->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    transitionFinished_ = true;
    RetainedSnapshot<Node> children(children_);
    for (Node* child : children)
        if (child->parent_ == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    RetainedSnapshot<Node> children(children_);
    for (Node* child : children)
        if (child->parent_ == this)
            child->onExitTransitionDidStart();
}

void Node::onExit()
{
    pause();
    running_ = false;
    RetainedSnapshot<Node> children(children_);
    for (Node* child : children)
        if (child->parent_ == this)
            child->onExit();
}

void Node::resume() { paused_ = false; }

void Node::pause() { paused_ = true; }

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeListenersFor(this);
    RetainedSnapshot<Node> children(children_);
    for (Node* child : children)
        child->cleanup();
}

// --- scheduling ---

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    Director::getInstance()->getScheduler().schedule(this, key, std::move(callback), interval, true);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    Director::getInstance()->getScheduler().schedule(this, key, std::move(callback), delay, false);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler().unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler().unscheduleAll(this); }

bool Node::isScheduled(const std::string& key) const
{
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

// --- actions ---

Action* Node::runAction(Action* action)
{
    if (action)
        Director::getInstance()->getActionManager().add(action, this);
    return action;
}

void Node::stopAction(Action* action)
{
    if (action && action->getTarget() == this)
        Director::getInstance()->getActionManager().remove(action);
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAll(this); }

size_t Node::getNumberOfRunningActions() const { return Director::getInstance()->getActionManager().countFor(this); }

EventDispatcher* Node::getEventDispatcher() const { return &Director::getInstance()->getEventDispatcher(); }

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity, Color3B parentColor)
{
    if (!visible_)
        return;
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    uint8_t opacity = modulate(opacity_, parentOpacity);
    Color3B color = modulate(color_, parentColor);
    uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    Color3B childColor = cascadeColor_ ? color : Color3B::White;
    if (clipping_)
        renderer.pushClip(toWorld.apply(Rect(Vec2(), contentSize_)));

    auto firstInFront =
        std::find_if(children_.begin(), children_.end(), [](const Node* child) { return child->zOrder_ >= 0; });
    for (auto it = children_.begin(); it != firstInFront; ++it)
        (*it)->visit(renderer, toWorld, childOpacity, childColor);
    draw(renderer, toWorld, opacity, color);
    for (auto it = firstInFront; it != children_.end(); ++it)
        (*it)->visit(renderer, toWorld, childOpacity, childColor);

    if (clipping_)
        renderer.popClip();
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t, Color3B) {}

}  // namespace engine
