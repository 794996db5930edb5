#include "engine/core/Director.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FadeTransition.h"
#include "engine/core/Scene.h"
#include "engine/render/FontResolver.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <limits>

namespace engine {

namespace {

Director* instance = nullptr;

void drainCompletely()
{
    // Releasing objects can hand further objects to the pool; drain until it stays empty.
    for (int round = 0; round < 100; ++round)
        AutoreleasePool::getInstance().drain();
}

// A scene or the overlay leaves the stage for good: its notifications in order, its actions,
// callbacks and listeners stopped, and the director's reference let go.
void leaveStage(Node* node)
{
    node->onExitTransitionDidStart();
    node->onExit();
    node->cleanup();
    node->release();
}

}  // namespace

Director* Director::getInstance()
{
    if (!instance)
        instance = new Director();
    return instance;
}

Director* Director::instanceIfAny() { return instance; }

void Director::destroyInstance()
{
    if (!instance)
        return;
    delete instance;
    instance = nullptr;
}

Director::~Director()
{
    if (transition_) {
        // Finishing lets both scenes leave the stage in order.
        transition_->advance(transition_->getDuration() + 1);
        Scene* incoming = transition_->getIncomingScene();
        incoming->retain();
        transition_->release();
        transition_ = nullptr;
        runningScene_ = incoming;
    }
    if (runningScene_) {
        leaveStage(runningScene_);
        runningScene_ = nullptr;
    }
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    setOverlay(nullptr);
    for (RenderTexture* texture : pendingTextures_)
        texture->release();
    pendingTextures_.clear();
    drainCompletely();
    eventDispatcher_.removeAll();
    actionManager_.clear();
    drainCompletely();
    SpriteFrameCache::getInstance().removeAll();
    TextureCache::getInstance().removeAll();
    FontResolver::getInstance().closeAll();
    view_.reset();
}

void Director::setView(std::unique_ptr<View> view) { view_ = std::move(view); }

Size Director::getWinSize() const
{
    if (!view_)
        return Size();
    return view_->getDesignResolutionSize();
}

void Director::runWithScene(Scene* scene)
{
    if (!scene)
        return;
    if (runningScene_ || transition_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    setRunningScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene)
        return;
    scene->retain();
    if (nextScene_)
        nextScene_->release();  // the last request of a frame wins
    nextScene_ = scene;
}

bool Director::isInTransition() const { return transition_ != nullptr; }

void Director::setOverlay(Node* overlay)
{
    if (overlay == overlay_)
        return;
    if (overlay) {
        overlay->retain();
        overlay->onEnter();
        overlay->onEnterTransitionDidFinish();
    }
    if (overlay_) {
        leaveStage(overlay_);
    }
    overlay_ = overlay;
}

void Director::setRunningScene(Scene* scene)
{
    runningScene_ = scene;
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
}

void Director::applySceneChange()
{
    // A change asked for during a fade waits until the fade is over.
    if (!nextScene_ || transition_)
        return;
    Scene* next = nextScene_;
    nextScene_ = nullptr;
    eventDispatcher_.cancelTouch();

    Scene* outgoing = runningScene_;
    if (auto* fade = dynamic_cast<FadeTransition*>(next)) {
        transition_ = fade;
        runningScene_ = fade;
        fade->start(outgoing);
        if (outgoing)
            outgoing->release();  // the transition holds it now
        return;
    }
    if (outgoing) {
        leaveStage(outgoing);
    }
    setRunningScene(next);
}

void Director::advanceTransition(double dt)
{
    if (!transition_ || !transition_->advance(float(dt)))
        return;
    Scene* incoming = transition_->getIncomingScene();
    incoming->retain();
    transition_->release();
    transition_ = nullptr;
    runningScene_ = incoming;
}

void Director::stepFrame(double dt)
{
    runPostedWork();
    if (animating_) {
        totalTime_ += dt;
        scheduler_.update(dt);
        actionManager_.update(dt);
        advanceTransition(dt);
    }
    applySceneChange();
    if (animating_ && view_) {
        drawScene();
        view_->present();
        writePendingFiles();
    }
    AutoreleasePool::getInstance().drain();
    ++frameCount_;
}

Image Director::readFrame()
{
    if (!view_)
        return Image();
    drawScene();
    return view_->readPixels();
}

void Director::drawScene()
{
    Renderer& renderer = view_->getRenderer();
    renderer.setViewport(view_->getViewport(), view_->getViewScale());
    renderer.clear(Color4B(0, 0, 0, 255));
    if (!runningScene_)
        return;
    drawing_ = true;
    runningScene_->visit(renderer, AffineTransform(), 255, Color3B::White);
    if (overlay_)
        overlay_->visit(renderer, AffineTransform(), 255, Color3B::White);
    drawing_ = false;
    renderer.fillBorders();
}

void Director::addPendingRenderTexture(RenderTexture* texture)
{
    texture->retain();
    pendingTextures_.push_back(texture);
}

void Director::writePendingFiles()
{
    std::vector<RenderTexture*> textures;
    textures.swap(pendingTextures_);
    for (RenderTexture* texture : textures) {
        texture->writePendingFile();
        texture->release();
    }
}

void Director::injectTouch(TouchPhase phase, Vec2 designPoint)
{
    if (isInTransition())
        return;
    eventDispatcher_.dispatchTouch(phase, designPoint);
}

void Director::injectKey(KeyCode key, bool pressed)
{
    KeyEvent event;
    event.code = key;
    event.pressed = pressed;
    injectKey(event);
}

void Director::injectKey(const KeyEvent& event)
{
    if (isInTransition())
        return;
    eventDispatcher_.dispatchKey(event);
}

void Director::injectHover(Vec2 designPoint)
{
    if (isInTransition())
        return;
    eventDispatcher_.dispatchHover(designPoint);
}

void Director::injectHoverEnd() { eventDispatcher_.endHover(); }

void Director::injectWheel(Vec2 designPoint, float steps)
{
    if (isInTransition())
        return;
    eventDispatcher_.dispatchWheel(designPoint, steps);
}

double Director::secondsUntilBusy()
{
    if (!animating_)
        return std::numeric_limits<double>::infinity();
    bool moving = transition_ || nextScene_ || actionManager_.hasActions() || !pendingTextures_.empty();
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        moving = moving || !posted_.empty();
    }
    return moving ? 0 : scheduler_.secondsUntilNextCall();
}

void Director::runOnMainThread(std::function<void()> work)
{
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void Director::runPostedWork()
{
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex_);
        work.swap(posted_);
    }
    for (auto& item : work)
        item();
}

}  // namespace engine
