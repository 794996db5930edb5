/*
 * Injects touches and keys through the director and compares what the listeners heard, in order,
 * with an expected log. A listener is bound to a node, whose place in the drawing order decides
 * when it is asked. The answer to the began phase decides whether it hears the rest of that touch,
 * and a swallowing claim keeps the touch from the nodes behind. Several tests change the tree or
 * the scene in the middle of a touch, so the order of injections and frames matters.
 */
#include "EngineTest.h"

#include "engine/core/FadeTransition.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyListener.h"
#include "engine/events/TouchListener.h"

#include <string>
#include <vector>

using engine::Node;
using engine::TouchListener;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// The callbacks hold this by reference, so a test's log must outlive the touches it injects.
struct Log {
    std::vector<std::string> lines;
};

// A node whose listener logs every phase as "<name> <phase>".
TouchListener* listen(Node* node, Log& log, bool claims, bool swallows)
{
    auto* listener = TouchListener::create();
    // The callbacks get their own copy of the name, so logging never reads the node, which a test
    // may have removed by then.
    std::string name = node->getName();
    listener->onTouchBegan = [&log, name, claims](engine::Touch*) {
        log.lines.push_back(name + " began");
        // The return value is the claim: a listener that answers false is not told of the moves or
        // the end of this touch.
        return claims;
    };
    listener->onTouchMoved = [&log, name](engine::Touch*) { log.lines.push_back(name + " moved"); };
    listener->onTouchEnded = [&log, name](engine::Touch*) { log.lines.push_back(name + " ended"); };
    listener->onTouchCancelled = [&log, name](engine::Touch*) { log.lines.push_back(name + " cancelled"); };
    listener->setSwallowTouches(swallows);
    node->getEventDispatcher()->addListener(listener, node);
    // Returned so that a test can disable the listener or replace one of its callbacks afterwards.
    return listener;
}

// Nothing owns the new node yet, so it has to join a tree before the next frame ends, or the pool
// frees it.
Node* named(const std::string& name)
{
    auto* node = Node::create();
    node->setName(name);
    return node;
}

}  // namespace

using TouchDispatch = EngineTest;

TEST_F(TouchDispatch, FrontMostIsAskedFirstAndASwallowingClaimStopsTheRest)
{
    auto* scene = runScene();
    auto* back = named("back");
    auto* middle = named("middle");
    auto* front = named("front");
    auto* frontChild = named("frontChild");
    scene->addChild(back, 0);
    scene->addChild(middle, 1);
    scene->addChild(front, 2);
    front->addChild(frontChild);
    Log log;
    // The child is drawn over its parent and is asked first. It claims without swallowing, so
    // front is asked too and declines. Then middle claims and swallows, so back is never asked
    // although it would claim. Moves and the end go to the two claimers in the order they were
    // asked.
    listen(back, log, true, false);
    listen(middle, log, true, true);   // claims and swallows
    listen(front, log, false, false);  // looks, does not claim
    listen(frontChild, log, true, false);

    director()->injectTouch(TouchPhase::Began, Vec2(10, 10));
    director()->injectTouch(TouchPhase::Moved, Vec2(12, 10));
    director()->injectTouch(TouchPhase::Ended, Vec2(12, 10));
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"frontChild began", "front began", "middle began", "frontChild moved",
                                        "middle moved", "frontChild ended", "middle ended"}));
}

TEST_F(TouchDispatch, HiddenDisabledAndRemovedListenersHearNothing)
{
    auto* scene = runScene();
    auto* hidden = named("hidden");
    auto* disabled = named("disabled");
    auto* removed = named("removed");
    auto* plain = named("plain");
    // All have the same z-order, so the last one added is in front. None swallows, so each of them
    // would be logged if it were still active.
    for (Node* node : {plain, removed, disabled, hidden})
        scene->addChild(node);
    Log log;
    listen(plain, log, true, false);
    listen(removed, log, true, false);
    listen(disabled, log, true, false)->setEnabled(false);
    listen(hidden, log, true, false);
    hidden->setVisible(false);
    // No frame is run between the removal and the touch, so the listener has to fall silent at
    // once, not when the pool is emptied.
    removed->removeFromParent();

    director()->injectTouch(TouchPhase::Began, Vec2(1, 1));
    director()->injectTouch(TouchPhase::Ended, Vec2(1, 1));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"plain began", "plain ended"}));
}

TEST_F(TouchDispatch, AListenerRemovedDuringATouchHearsNoMore)
{
    auto* scene = runScene();
    auto* dialog = named("dialog");
    auto* below = named("below");
    scene->addChild(below);
    scene->addChild(dialog);
    Log log;
    auto* listener = listen(dialog, log, true, false);
    listen(below, log, true, false);
    // The dialog closes itself on the first move.
    listener->onTouchMoved = [&log, dialog](engine::Touch*) {
        log.lines.push_back("dialog moved");
        // The dialog goes while the move is being handed out. The other claimer, below, must still
        // get this same move and the end.
        dialog->removeFromParent();
    };
    director()->injectTouch(TouchPhase::Began, Vec2(1, 1));
    director()->injectTouch(TouchPhase::Moved, Vec2(2, 1));
    director()->injectTouch(TouchPhase::Ended, Vec2(2, 1));
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"dialog began", "below began", "dialog moved", "below moved", "below ended"}));
}

TEST_F(TouchDispatch, AListenerAddedDuringATouchHearsFromTheNextTouchOn)
{
    // A key that acts on touch down and opens a dialog over itself (the wrong-answer alert).
    auto* scene = runScene();
    auto* key = named("key");
    scene->addChild(key);
    Log log;
    auto* keyListener = listen(key, log, true, false);
    // Only the began callback is replaced; the one for the end stays as `listen` set it, hence
    // "key ended" in the log.
    keyListener->onTouchBegan = [&log, scene](engine::Touch*) {
        log.lines.push_back("key began");
        auto* dialog = named("dialog");
        scene->addChild(dialog);
        // This listener joins while the touch down is still being dispatched. Were it asked for
        // the same touch, "dialog began" would follow "key began" directly.
        listen(dialog, log, true, true);
        return true;
    };
    director()->injectTouch(TouchPhase::Began, Vec2(1, 1));
    // The end goes to the key, which claimed the touch, and not to the dialog now lying in front
    // of it.
    director()->injectTouch(TouchPhase::Ended, Vec2(1, 1));
    director()->injectTouch(TouchPhase::Began, Vec2(1, 1));  // the dialog in front swallows it
    director()->injectTouch(TouchPhase::Ended, Vec2(1, 1));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"key began", "key ended", "dialog began", "dialog ended"}));
}

TEST_F(TouchDispatch, AClaimerThatRemovesItselfOnTouchDownIsForgotten)
{
    // A row button whose press reloads the list: its own node goes while it claims the touch.
    auto* scene = runScene();
    auto* below = named("below");
    auto* row = named("row");
    scene->addChild(below);
    scene->addChild(row);
    Log log;
    // Below would claim as well, so its silence in the log shows that the row's claim counted.
    listen(below, log, true, false);
    auto* listener = listen(row, log, true, true);
    listener->onTouchBegan = [&log, row](engine::Touch*) {
        log.lines.push_back("row began");
        // The callback can still finish after this, because the tree's reference is dropped only
        // when the frame ends.
        row->removeFromParent();
        return true;
    };
    director()->injectTouch(TouchPhase::Began, Vec2(1, 1));
    frames(1);  // the row and its listener are freed
    // The row is gone by now, so a dispatcher that still kept it as a claimer would call into a
    // freed listener.
    director()->injectTouch(TouchPhase::Moved, Vec2(2, 1));
    director()->injectTouch(TouchPhase::Ended, Vec2(2, 1));
    // The claim still swallowed the touch; nobody hears its rest.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"row began"}));
}

TEST_F(TouchDispatch, NoTouchReachesEitherSceneDuringAFadeAndAHeldTouchIsCancelled)
{
    auto* first = runScene();
    auto* button = named("button");
    first->addChild(button);
    Log log;
    listen(button, log, true, true);
    // The touch is left held, so that the change of scene finds a claim to cancel.
    director()->injectTouch(TouchPhase::Began, Vec2(1, 1));

    auto* second = engine::Scene::create();
    auto* target = named("target");
    second->addChild(target);
    listen(target, log, true, true);
    director()->replaceScene(engine::FadeTransition::create(0.5f, second));
    frames(1);
    EXPECT_TRUE(director()->isInTransition());
    // The button has already been told of the cancel, so this end must not reach it as well. The
    // new touch after it falls within the fade and reaches neither scene.
    director()->injectTouch(TouchPhase::Ended, Vec2(1, 1));
    director()->injectTouch(TouchPhase::Began, Vec2(1, 1));
    // At 30 frames a second, 15 frames make 0.5 s, the length of the fade; with the frame above
    // that is 16.
    frames(15);
    EXPECT_FALSE(director()->isInTransition());
    director()->injectTouch(TouchPhase::Began, Vec2(1, 1));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"button began", "button cancelled", "target began"}));
}

TEST_F(TouchDispatch, KeysReachEveryKeyListenerOfTheRunningScene)
{
    auto* scene = runScene();
    auto* layer = named("layer");
    scene->addChild(layer);
    std::vector<std::string> heard;
    auto* listener = engine::KeyListener::create();
    listener->onKeyPressed = [&heard](engine::KeyCode key) {
        // Any other key is logged too, so a wrong key code would show up as "other" instead of
        // passing unnoticed.
        heard.push_back(key == engine::KeyCode::Back ? "back down" : "other down");
    };
    listener->onKeyReleased = [&heard](engine::KeyCode key) {
        heard.push_back(key == engine::KeyCode::Back ? "back up" : "other up");
    };
    layer->getEventDispatcher()->addListener(listener, layer);
    // The flag chooses the callback: true arrives as a press, false as a release.
    director()->injectKey(engine::KeyCode::Back, true);
    director()->injectKey(engine::KeyCode::Back, false);
    EXPECT_EQ(heard, (std::vector<std::string>{"back down", "back up"}));
}
