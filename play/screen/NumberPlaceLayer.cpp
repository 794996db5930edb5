#include "play/screen/NumberPlaceLayer.h"

#include "board/views/NumberMassLayer.h"
#include "play/rules/clockText.h"
#include "play/screen/PlayKeys.h"
#include "play/screen/spokenNames.h"
#include "shell/PromptPolicy.h"
#include "shell/SocialShare.h"
#include "shell/designSize.h"
#include "shell/localizedString.h"
#include "shell/playerNotice.h"
#include "shell/saveNotices.h"
#include "shell/sceneSwitching.h"
#include "shell/screenFactory.h"
#include "sudoku/houses.h"
#include "widgets/ClearLayer.h"
#include "widgets/ModalAlert.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyListener.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteMenuItem.h"
#include "engine/ui/TextWidget.h"
#include "engine/ui/ToggleMenuItem.h"

namespace {

constexpr int kCleared = PlaySession::kCleared;
const char* const kSceneFile = "publish/NumberPlaceScene.json";
const char* const kSpriteSheet = "publish/NumberPlaceUi0.plist";
const char* const kClockKey = "timeUpdate";
const char* const kUndoAllKey = "historyPreviousAll";
const char* const kRedoAllKey = "historyNextAll";
constexpr float kLongPressSeconds = 1.0f;
const engine::Vec2 kBoardCorner(0, 188);

}  // namespace

engine::Scene* NumberPlaceLayer::createScene(category_t category, int questionId, int offsetIdx)
{
    engine::Scene* scene = engine::Scene::create();
    scene->setName("NumberPlace");
    NumberPlaceLayer* layer = NumberPlaceLayer::create();
    if (!layer)
        return scene;
    layer->setCategory(std::move(category));
    layer->setQuestionId(questionId);
    layer->setOffsetIdx(offsetIdx);
    scene->addChild(layer);
    return scene;
}

NumberPlaceLayer* NumberPlaceLayer::create() { return engine::createAutoreleased<NumberPlaceLayer>(); }

NumberPlaceLayer::~NumberPlaceLayer()
{
    for (auto& [digit, image] : checkImages)
        image->release();
    if (numberLayer)
        numberLayer->release();
}

bool NumberPlaceLayer::init()
{
    if (!Layer::init())
        return false;
    setContentSize({kDesignWidth, kDesignHeight});
    longPressFired = alertShowing = false;
    checkImages.clear();
    numberLayer = NumberLayer::create();
    if (!numberLayer)
        return false;
    numberLayer->retain();  // the board waits for the scene file, which is loaded on entering the stage
    numberLayer->setDelegate(this);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSpriteSheet);
    return true;
}

// --- stage ---

void NumberPlaceLayer::onEnter()
{
    entering = true;
    Layer::onEnter();
    engine::KeyListener* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    getEventDispatcher()->addListener(keys, this);
    PlayKeys::listen(this);

    sceneNode = engine::SceneLoader::load(kSceneFile);
    addChild(sceneNode);
    numberLayer->setPosition(kBoardCorner);
    sceneNode->addChild(numberLayer);

    initStatus();
    initKeyboard();
    initChecksheet();
    numberLayer->createNumber(getPuzzle().questionText());
    for (int mass = 0; mass < houses::kMasses; ++mass)
        showInputsOf(mass);
    updateBlankLabel();
    updateModeLabel();
    updateTimeLabel();
    updateNumberColor();
    updateChecksheet();
    entering = false;
    if (!session->openFailure().empty())
        tellCannotOpen(session->openFailure());
}

void NumberPlaceLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    if (getStatus() != kCleared && session->openFailure().empty())
        timerStart();
}

void NumberPlaceLayer::onExit()
{
    Layer::onExit();
    timerStop();
}

void NumberPlaceLayer::resume()
{
    Layer::resume();
    if (entering)
        session.emplace(records, questionId);
}

// --- input ---

void NumberPlaceLayer::pressedNumber(engine::Widget* sender, engine::TouchPhase phase)
{
    if (phase != engine::TouchPhase::Began)
        return;
    const int mass = numberLayer->getSelectMass();
    if (mass != -1)
        inputNumber(mass, sender->getTag());
}

void NumberPlaceLayer::pressedErase(engine::Widget*, engine::TouchPhase phase)
{
    if (phase != engine::TouchPhase::Began)
        return;
    const int mass = numberLayer->getSelectMass();
    if (mass != -1)
        deleteNumber(mass);
}

void NumberPlaceLayer::pressedMemo() { session->toggleMemoMode(); }

void NumberPlaceLayer::inputNumber(int mass, int number) { showMove(session->inputNumber(mass, number)); }

void NumberPlaceLayer::deleteNumber(int mass) { showMove(session->deleteNumber(mass)); }

// The board shows the changed masses from the session's inputs; a replayed step leaves the
// selection on the mass it was played on.
void NumberPlaceLayer::showMove(const MoveResult& move)
{
    if (!move.changed)
        return;
    tellSaveOutcome(move.notSaved);
    for (int mass : move.masses)
        showInputsOf(mass);
    numberLayer->moveSelectMass(move.selectMass);
    refreshAfterInput();
    if (move.wrong)
        gameNotClear();
    if (move.cleared)
        gameClear();
}

// A blank mass shows its number over its memo, which comes back when the number is erased.
void NumberPlaceLayer::showInputsOf(int mass)
{
    if (getPuzzle().isInputEnableMass(mass))
        numberLayer->showInputs(mass, getNumberFromMass(mass), getPuzzle().getMemo(mass).digits());
    numberLayer->getMass(mass)->setAccessible(engine::AccessibleRole::Cell, spokenMass(getPuzzle(), mass));
}

void NumberPlaceLayer::refreshAfterInput()
{
    updateBlankLabel();
    updateNumberColor();
}

// --- history ---

void NumberPlaceLayer::historyPrevious(bool saveAfter) { showMove(session->historyPrevious(saveAfter)); }

void NumberPlaceLayer::historyNext(bool saveAfter) { showMove(session->historyNext(saveAfter)); }

void NumberPlaceLayer::historyPreviousAll(float)
{
    longPressFired = true;
    showMove(session->historyPreviousAll());
}

void NumberPlaceLayer::historyNextAll(float)
{
    longPressFired = true;
    showMove(session->historyNextAll());
}

void NumberPlaceLayer::pressedPrevious(engine::Widget*, engine::TouchPhase phase)
{
    pressedHistoryKey(phase, kUndoAllKey, &NumberPlaceLayer::historyPreviousAll, &NumberPlaceLayer::historyPrevious);
}

void NumberPlaceLayer::pressedNext(engine::Widget*, engine::TouchPhase phase)
{
    pressedHistoryKey(phase, kRedoAllKey, &NumberPlaceLayer::historyNextAll, &NumberPlaceLayer::historyNext);
}

// A tap takes one step on release; holding the key for a second takes all steps at once.
void NumberPlaceLayer::pressedHistoryKey(engine::TouchPhase phase, const char* allKey,
                                         void (NumberPlaceLayer::*all)(float), void (NumberPlaceLayer::*one)(bool))
{
    switch (phase) {
        case engine::TouchPhase::Began:
            longPressFired = false;
            scheduleOnce([this, all](float dt) { (this->*all)(dt); }, kLongPressSeconds, allKey);
            break;
        case engine::TouchPhase::Ended:
            if (!longPressFired) {
                unschedule(allKey);
                (this->*one)(true);
            }
            break;
        case engine::TouchPhase::Cancelled:
            unschedule(allKey);
            break;
        case engine::TouchPhase::Moved:
            break;
    }
}

void NumberPlaceLayer::save(bool skipWhenCleared)
{
    if (session)
        tellSaveOutcome(session->save(skipWhenCleared).failure());
}

// A session that could not be opened saves nothing, and the player has been told why.
void NumberPlaceLayer::tellSaveOutcome(const std::string& notSaved) const
{
    if (session->openFailure().empty())
        noteSaveOutcome(notSaved);
}

// --- clear and clock ---

void NumberPlaceLayer::gameClear()
{
    timerStop();
    PromptPolicy::countClear();
    clearDialog = ClearLayer::create();
    if (!clearDialog)
        return;
    clearDialog->show(
        this, levelLabel ? levelLabel->getText() : category.name, clockText(getElapsedTime()),
        [this] { transQuestionSelectScene(); }, [this] { share(); });
}

void NumberPlaceLayer::gameNotClear()
{
    // One wrong-answer alert at a time: a replay of several steps must not stack them.
    if (getStatus() == kCleared || alertShowing)
        return;
    ModalAlert* alert = ModalAlert::create();
    if (!alert)
        return;
    alertShowing = true;
    alert->show(this, LocalizedString("numberplace_mistake"), "OK", [this] { finishAlert(); });
}

void NumberPlaceLayer::finishAlert() { alertShowing = false; }

void NumberPlaceLayer::tellCannotOpen(const std::string& reason)
{
    ModalAlert* alert = ModalAlert::create();
    if (!alert)
        return;
    alertShowing = true;
    const std::string message = LocalizedFormat("puzzle_open_failed", {reason});
    const auto back = [this] {
        finishAlert();
        transQuestionSelectScene();
    };
    if (!records.progressDamaged()) {
        alert->show(this, message, "OK", back);
        return;
    }
    alert->show(this, message, LocalizedString("back"), back, LocalizedString("start_afresh"), [this] {
        finishAlert();
        startAfresh();
    });
}

// The damaged progress goes to a file of its own first; then the puzzle opens again, fresh.
void NumberPlaceLayer::startAfresh()
{
    const Loaded<std::string> kept = records.setAsideProgress(getQuestionId());
    if (!kept.outcome.ok()) {
        tellCannotOpen(kept.outcome.failure());
        return;
    }
    showPlayerNotice(LocalizedFormat("notice_progress_set_aside", {kept.record}));
    transScreen(ScreenKind::NumberPlace, {category, getQuestionId(), offsetIdx});
}

void NumberPlaceLayer::timerStart()
{
    schedule([this](float dt) { timeUpdate(dt); }, 1.0f, kClockKey);
}

void NumberPlaceLayer::timerStop() { unschedule(kClockKey); }

void NumberPlaceLayer::timeUpdate(float)
{
    session->tick();
    updateTimeLabel();
}

// --- screen ---

engine::Widget* NumberPlaceLayer::findNode(const std::string& name) const { return findChildrenFront(sceneNode, name); }

void NumberPlaceLayer::initStatus()
{
    timeLabel = dynamic_cast<engine::TextWidget*>(findNode("//timeLabel"));
    levelLabel = dynamic_cast<engine::TextWidget*>(findNode("//levelLabel"));
    blankLabel = dynamic_cast<engine::TextWidget*>(findNode("//blankLabel"));
    if (timeLabel)
        timeLabel->setAccessible(engine::AccessibleRole::Timer);
    numberLayer->setAccessible(engine::AccessibleRole::Grid);
}

void NumberPlaceLayer::initKeyboard()
{
    if (engine::Node* holder = findNode("//Button_yosoku")) {
        auto picture = [](const char* frame) {
            return engine::SpriteMenuItem::create(engine::Sprite::createWithSpriteFrameName(frame),
                                                  engine::Sprite::createWithSpriteFrameName(frame));
        };
        engine::ToggleMenuItem* toggle =
            engine::ToggleMenuItem::create([this](engine::MenuItem*) { pressedMemo(); },
                                           {picture("images/btn_yosoku.png"), picture("images/btn_yosoku2.png")});
        // Toggle and menu cover the place holder exactly, whatever its anchor.
        const engine::Size size = holder->getContentSize();
        const engine::Vec2 anchor = holder->getAnchorPoint();
        const engine::Vec2 anchorAt(anchor.x * size.width, anchor.y * size.height);
        toggle->setContentSize(size);
        toggle->setAnchorPoint(anchor);
        toggle->setPosition(anchorAt);
        toggle->setAccessible(engine::AccessibleRole::Switch, LocalizedString("reader_memo_switch"));
        holder->setAccessible(engine::AccessibleRole::None);
        memoMenu = engine::Menu::create({toggle});
        memoMenu->setContentSize(size);
        memoMenu->setAnchorPoint(anchor);
        memoMenu->setPosition(anchorAt);
        holder->addChild(memoMenu);
    }

    using Handler = void (NumberPlaceLayer::*)(engine::Widget*, engine::TouchPhase);
    struct Key {
        std::string node;
        Handler handler;
        std::string spoken;  // what a screen reader calls the key
    };
    std::vector<Key> keys;
    for (int digit = 1; digit <= 9; ++digit)
        keys.push_back({"//Button_" + std::to_string(digit), &NumberPlaceLayer::pressedNumber, std::to_string(digit)});
    keys.push_back({"//Button_erase", &NumberPlaceLayer::pressedErase, LocalizedString("reader_erase")});
    keys.push_back({"//Button_prev", &NumberPlaceLayer::pressedPrevious, LocalizedString("reader_undo")});
    keys.push_back({"//Button_next", &NumberPlaceLayer::pressedNext, LocalizedString("reader_redo")});
    keys.push_back({"//Button_back", &NumberPlaceLayer::pressedBack, LocalizedString("back")});
    for (const Key& key : keys) {
        Handler handler = key.handler;
        auto* button = dynamic_cast<engine::Button*>(findNode(key.node));
        if (!button)
            continue;
        button->setAccessible(engine::AccessibleRole::Button, key.spoken);
        button->setTouchHandler(
            [this, handler](engine::Widget* sender, engine::TouchPhase phase) { (this->*handler)(sender, phase); });
        button->setNineSliceEnabled(true);
    }
}

void NumberPlaceLayer::onKeyReleased(engine::KeyCode key)
{
    if (key == engine::KeyCode::Back && !alertShowing)
        handleBack();
}

void NumberPlaceLayer::pressedBack(engine::Widget*, engine::TouchPhase phase)
{
    if (phase == engine::TouchPhase::Ended)
        handleBack();
}

void NumberPlaceLayer::handleBack()
{
    if (getStatus() == kCleared) {
        transQuestionSelectScene();
        return;
    }
    ModalAlert* alert = ModalAlert::create();
    if (!alert)
        return;
    // The back key can come while undo or redo is held: that press is spent (neither its long
    // press nor its release acts), so the board stays as it is under the question.
    unschedule(kUndoAllKey);
    unschedule(kRedoAllKey);
    longPressFired = true;
    alertShowing = true;
    alert->show(
        this, LocalizedString("return_confirm"), LocalizedString("return"), [this] { transQuestionSelectScene(); },
        LocalizedString("cancel"), [this] { finishAlert(); });
}

void NumberPlaceLayer::transQuestionSelectScene()
{
    save(true);
    transScreen(ScreenKind::QuestionSelect, {category, 0, offsetIdx});
}

void NumberPlaceLayer::updateBlankLabel()
{
    if (blankLabel) {
        blankLabel->setText(std::to_string(countBlankMass()));
        blankLabel->setAccessible(engine::AccessibleRole::Text, LocalizedFormat("reader_blanks", {countBlankMass()}));
    }
}

void NumberPlaceLayer::updateModeLabel()
{
    if (levelLabel)
        levelLabel->setText(category.name);
}

void NumberPlaceLayer::updateTimeLabel()
{
    if (timeLabel)
        timeLabel->setText(clockText(getElapsedTime()));
}

void NumberPlaceLayer::share()
{
    // The texts are taken now: the screen may be gone when the picture has been written.
    const std::string level = levelLabel ? levelLabel->getText() : category.name;
    const std::string message = LocalizedFormat("share_complete_text", {level, clockText(getElapsedTime())});
    gameSceneCapture([message](engine::RenderTexture*, const std::string& path) {
        SocialShare::postWithImage(SocialShare::kTwitter, message, path, nullptr);
    });
}

void NumberPlaceLayer::gameSceneCapture(std::function<void(engine::RenderTexture*, const std::string&)> callback)
{
    const engine::Size size = getContentSize();
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!target)
        return;
    if (clearDialog)
        clearDialog->setVisible(false);
    target->render(this);
    if (clearDialog)
        clearDialog->setVisible(true);
    target->saveToFile("screenshot.jpg", engine::ImageFormat::Jpeg, true, std::move(callback));
}

// --- check sheet ---

void NumberPlaceLayer::initChecksheet()
{
    for (int digit = 1; digit <= 9; ++digit) {
        const std::string key = std::to_string(digit);
        if (engine::Widget* button = findNode("//button_check" + key)) {
            button->setTouchHandler(
                [this](engine::Widget* sender, engine::TouchPhase phase) { pressedChecksheet(sender, phase); });
        }
        auto* image = dynamic_cast<engine::ImageWidget*>(findNode("//image_check" + key));
        if (!image)
            continue;
        image->retain();
        if (auto old = checkImages.find(key); old != checkImages.end())
            old->second->release();
        checkImages[key] = image;
        image->setVisible(false);
    }
}

void NumberPlaceLayer::pressedChecksheet(engine::Widget* sender, engine::TouchPhase phase)
{
    if (phase != engine::TouchPhase::Began)
        return;
    changeChecksheet(sender->getTag());
    updateChecksheet();
}

void NumberPlaceLayer::changeChecksheet(int number)
{
    const MoveResult move = session->changeCheck(number);
    if (!move.changed)
        return;
    tellSaveOutcome(move.notSaved);
    const int state = static_cast<int>(getCheckSheet().getState(number));
    numberLayer->updateNumberColor(number, state);
    numberLayer->updateMemoNumberColor(number, state);
}

void NumberPlaceLayer::updateChecksheet()
{
    for (int digit = 1; digit <= 9; ++digit) {
        if (engine::Widget* button = findNode("//button_check" + std::to_string(digit)))
            button->setAccessible(engine::AccessibleRole::Button, spokenCheck(digit, getCheckSheet().getState(digit)));
        const auto found = checkImages.find(std::to_string(digit));
        if (found == checkImages.end())
            continue;
        engine::ImageWidget* image = found->second;
        switch (getCheckSheet().getState(digit)) {
            case CheckState::Check:
                image->setVisible(true);
                image->loadImage("images/check.png", engine::ImageSource::SpriteFrame);
                image->setContentSize({20, 16});
                break;
            case CheckState::Batsu:
                image->setVisible(true);
                image->loadImage("images/batsu.png", engine::ImageSource::SpriteFrame);
                image->setContentSize({16, 16});
                break;
            case CheckState::None:
                image->setVisible(false);
                break;
        }
    }
}

void NumberPlaceLayer::updateNumberColor()
{
    for (int digit = 1; digit <= 9; ++digit) {
        const int state = static_cast<int>(getCheckSheet().getState(digit));
        numberLayer->updateNumberColor(digit, state);
        numberLayer->updateMemoNumberColor(digit, state);
    }
}

void NumberPlaceLayer::checkNumber(int mass)
{
    const int number = getNumberFromMass(mass);
    if (number == 0)
        return;
    changeChecksheet(number);
    updateChecksheet();
}
