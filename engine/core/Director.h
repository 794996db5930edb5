#pragma once

#include "engine/core/ActionManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Size.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/View.h"

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class FadeTransition;
class Node;
class RenderTexture;
class Scene;

// Runs the scenes: one running scene, drawn into the view each frame, with the scheduler and
// the actions on the director's own clock. The clock only moves by stepFrame(), so a headless
// run that steps in frames of the animation interval is fully deterministic.
//
// One frame (stepFrame): callbacks posted from other threads; the scheduler; the actions; the
// fade; a pending scene change; drawing; pending render-texture files; the autorelease pool.
// While the animation is stopped, the clock, the scheduler, the actions and drawing stand still.
class Director {
public:
    static Director* getInstance();
    // The instance if one exists (never creates it).
    static Director* instanceIfAny();
    // Releases the scenes, caches and the view (end of process, or between tests).
    static void destroyInstance();

    void setView(std::unique_ptr<View> view);
    View* getView() const { return view_.get(); }
    // The frame drawn afresh and read back before it is shown: a browser's canvas keeps no
    // picture once its frame has been shown. Empty without a view.
    Image readFrame();

    // The design size once the view has a design resolution (else the frame size; no view: 0 x 0).
    Size getWinSize() const;

    void setContentScaleFactor(float scale) { contentScale_ = scale; }
    float getContentScaleFactor() const { return contentScale_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    bool isDisplayStats() const { return displayStats_; }

    // The first scene, shown without a transition.
    void runWithScene(Scene* scene);
    // Takes over at the end of the current frame (a FadeTransition fades; a plain scene cuts).
    void replaceScene(Scene* scene);
    // During a fade this is the FadeTransition (see its incoming scene).
    Scene* getRunningScene() const { return runningScene_; }
    bool isInTransition() const;

    // A node drawn over whatever scene runs, kept across scene changes (short messages to the
    // user). It is on the stage, so its actions and scheduled callbacks run; it gets no touch
    // unless it listens itself. Setting another one lets the old one leave the stage.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return overlay_; }

    // Drawing, scheduling and actions stop and start again.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the host to quit after this frame; the host sees hasEnded().
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // One frame of `dt` seconds of the director's clock; stepFrame() steps one animation interval.
    void stepFrame(double dt);
    void stepFrame() { stepFrame(animationInterval_); }
    double getTotalTime() const { return totalTime_; }
    // Seconds until a frame would show something new by itself: 0 while anything moves (an
    // action, a fade, a scene change, posted work, a screenshot to write), else until the next
    // scheduled callback is due; infinity when only input can change the picture. A window
    // waits that long for input instead of drawing frames that show nothing new.
    double secondsUntilBusy();
    unsigned long long getFrameCount() const { return frameCount_; }

    // Input from the host, in design points. Ignored during a transition.
    void injectTouch(TouchPhase phase, Vec2 designPoint);
    void injectKey(KeyCode key, bool pressed);
    void injectKey(const KeyEvent& event);
    // The mouse, not touching, hovers at a design point / has left the window.
    void injectHover(Vec2 designPoint);
    void injectHoverEnd();
    // The wheel turned `steps` (positive: away from the player) over a design point.
    void injectWheel(Vec2 designPoint, float steps);

    // Runs `work` on the main thread at the start of the next frame (any thread may call).
    void runOnMainThread(std::function<void()> work);
    // The thread that made the director.
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // True while the scene tree is drawn: changing it then is refused.
    bool isDrawing() const { return drawing_; }
    // A render texture whose file is written after the next drawn frame.
    void addPendingRenderTexture(RenderTexture* texture);

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

private:
    Director() = default;
    ~Director();
    void runPostedWork();
    void applySceneChange();
    void setRunningScene(Scene* scene);
    void advanceTransition(double dt);
    void drawScene();
    void writePendingFiles();

    std::unique_ptr<View> view_;
    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;

    Scene* runningScene_ = nullptr;
    Node* overlay_ = nullptr;
    Scene* nextScene_ = nullptr;
    FadeTransition* transition_ = nullptr;

    float contentScale_ = 1;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool drawing_ = false;
    double totalTime_ = 0;
    unsigned long long frameCount_ = 0;

    std::vector<RenderTexture*> pendingTextures_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace engine
