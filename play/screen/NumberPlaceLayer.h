#pragma once

#include "board/views/NumberLayer.h"
#include "board/views/NumberLayerDelegate.h"
#include "play/records/PlayRecords.h"
#include "play/rules/PlaySession.h"
#include "shell/category_t.h"

#include "engine/core/Scene.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"
#include "engine/render/Layer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class ImageWidget;
class Menu;
class RenderTexture;
class TextWidget;
class Widget;
}  // namespace engine
class ClearLayer;

// The play screen: one question played on the board, with the keyboard, the status line, the
// check sheet, undo and redo, the clock and the clear. The play session holds the state and its
// rules and saves every change; the screen asks it to act and shows what changed.
class NumberPlaceLayer : public engine::Layer, public NumberLayerDelegate {
public:
    static engine::Scene* createScene(category_t category, int questionId, int offsetIdx);
    static NumberPlaceLayer* create();
    bool init() override;
    ~NumberPlaceLayer() override;
    std::string typeName() const override { return "NumberPlaceLayer"; }

    int getQuestionId() const { return questionId; }
    void setQuestionId(int id) { questionId = id; }
    void setCategory(category_t newCategory) { category = std::move(newCategory); }
    // Being played until the question is opened on entering the stage.
    int getStatus() const { return session ? session->getStatus() : PlaySession::kPlaying; }
    void setOffsetIdx(int idx) { offsetIdx = idx; }

    void checkNumber(int mass) override;

    // --- stage ---
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Opens the question with its saved progress while the screen enters the stage.
    void resume() override;

    // --- puzzle state ---
    int getNumberFromMass(int mass) const { return getPuzzle().getNumberFromMass(mass); }
    int countBlankMass() const { return getPuzzle().countBlankMass(); }

    // --- input ---
    void pressedNumber(engine::Widget* sender, engine::TouchPhase phase);
    void pressedErase(engine::Widget* sender, engine::TouchPhase phase);
    void pressedMemo();
    void inputNumber(int mass, int number);
    void deleteNumber(int mass);

    // --- history and saving ---
    void historyPrevious(bool save = true);
    void historyNext(bool save = true);
    void historyPreviousAll(float);
    void historyNextAll(float);
    void pressedPrevious(engine::Widget* sender, engine::TouchPhase phase);
    void pressedNext(engine::Widget* sender, engine::TouchPhase phase);
    void save(bool skipWhenCleared = true);

    // --- clear and clock ---
    // The clear as the player sees it, once the session has stored it: the clock stops, the
    // clear counts for the prompts and the clear dialog opens.
    void gameClear();
    void gameNotClear();
    void finishAlert();
    // The question or its saved progress could not be read: the player is told why, and OK goes
    // back to the list. Nothing is saved over what could not be read.
    void tellCannotOpen(const std::string& reason);
    void startAfresh();
    void timerStart();
    void timerStop();
    void timeUpdate(float);

    // --- screen ---
    void pressedBack(engine::Widget* sender, engine::TouchPhase phase);
    void transQuestionSelectScene();
    void updateBlankLabel();
    void updateModeLabel();
    void updateTimeLabel();
    void share();
    void gameSceneCapture(std::function<void(engine::RenderTexture*, const std::string&)> callback);

    // --- check sheet ---
    void pressedChecksheet(engine::Widget* sender, engine::TouchPhase phase);
    void changeChecksheet(int number);
    void updateChecksheet();
    void updateNumberColor();

    // What the screen holds once it has entered the stage, for its owner's tests and tools.
    const PuzzleInputs& getPuzzle() const { return session->getPuzzle(); }
    const PlayHistory& getHistory() const { return session->getHistory(); }
    const CheckSheet& getCheckSheet() const { return session->getCheckSheet(); }
    NumberLayer* getNumberLayer() const { return numberLayer; }
    int64_t getElapsedTime() const { return session->getElapsedTime(); }
    bool getMemoMode() const { return session->getMemoMode(); }
    bool isAlertShowing() const { return alertShowing; }
    ClearLayer* getClearDialog() const { return clearDialog; }

private:
    void initStatus();
    void initKeyboard();
    void initChecksheet();
    void showInputsOf(int mass);
    void showMove(const MoveResult& move);
    void refreshAfterInput();
    void tellSaveOutcome(const std::string& notSaved) const;
    void pressedHistoryKey(engine::TouchPhase phase, const char* allKey, void (NumberPlaceLayer::*all)(float),
                           void (NumberPlaceLayer::*one)(bool));
    void onKeyReleased(engine::KeyCode key);
    void handleBack();
    engine::Widget* findNode(const std::string& name) const;

    PlayRecords records;
    int questionId = 0;
    std::optional<PlaySession> session;  // status, inputs, history, check sheet, clock; opened on entering
    category_t category;
    int offsetIdx = 0;
    NumberLayer* numberLayer = nullptr;
    std::unordered_map<std::string, engine::ImageWidget*> checkImages;
    engine::TextWidget* blankLabel = nullptr;
    engine::TextWidget* timeLabel = nullptr;
    engine::TextWidget* levelLabel = nullptr;
    engine::Menu* memoMenu = nullptr;
    bool longPressFired = false;
    bool alertShowing = false;
    ClearLayer* clearDialog = nullptr;
    engine::Node* sceneNode = nullptr;  // the loaded scene file, holding the board
    bool entering = false;              // the question is opened only while entering the stage
};
