#include "menus/QuestionSelectLayer.h"

#include "engine/io/formatString.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "menus/menuParts.h"
#include "menus/storeFailureAlerts.h"
#include "play/rules/clockText.h"
#include "shell/NativeBridge.h"
#include "shell/PromptPolicy.h"
#include "shell/localizedString.h"
#include "shell/playerNotice.h"
#include "shell/sceneSwitching.h"
#include "shell/screenFactory.h"
#include "shell/storeAddresses.h"
#include "store/TableQuestions.h"
#include "store/TableQuestionsData.h"
#include "store/progressReset.h"
#include "widgets/ModalAlert.h"
#include "widgets/ScrollBarView.h"

namespace {

// Rows that fit into the list without scrolling.
constexpr int kRowsInSight = 10;

constexpr float kNavWidth = 50;
constexpr float kNavHeight = 34;
constexpr float kNavTitleSize = 16;
constexpr float kTabWidth = 120;
constexpr float kTabHeight = 35;
constexpr float kTabTitleSize = 14;
enum TabTag { kCreateQuestion = 1, kDeleteQuestions = 2 };

// Edit mode moves time and star left to make room for the reset button.
constexpr float kEditShift = 60;
constexpr float kTimeRight = 280;
constexpr float kStarRight = 310;

constexpr int kStatusPlaying = 1;
constexpr int kStatusCleared = 2;

const char* starImage(int status)
{
    switch (status) {
        case kStatusCleared:
            return "star_01.png";
        case kStatusPlaying:
            return "star_02.png";
        default:
            return "star_03.png";
    }
}

std::string timeText(const QuestionListRow& row)
{
    if (row.status != kStatusCleared) {
        return "00:00";
    }
    return clockText(static_cast<int>(row.time));
}

// What a screen reader says of a row: its number, and whether it is under way or cleared in what time.
std::string spokenRow(int number, const QuestionListRow& row)
{
    switch (row.status) {
        case kStatusCleared:
            return LocalizedFormat("reader_question_cleared", {number, timeText(row)});
        case kStatusPlaying:
            return LocalizedFormat("reader_question_playing", {number});
        default:
            return LocalizedFormat("reader_question_new", {number});
    }
}

}  // namespace

engine::Scene* QuestionSelectLayer::createScene(category_t category, int offsetIdx)
{
    QuestionSelectLayer* layer = create();
    if (layer) {
        layer->setCategory(std::move(category));
        layer->setOffsetIdx(offsetIdx);
    }
    return sceneHolding("QuestionSelect", layer);
}

QuestionSelectLayer* QuestionSelectLayer::create() { return engine::createAutoreleased<QuestionSelectLayer>(); }

bool QuestionSelectLayer::init()
{
    if (!ListLayer::init()) {
        return false;
    }
    isEditMode = false;
    return true;
}

void QuestionSelectLayer::readRows()
{
    const Read<std::vector<QuestionListRow>> read = TableQuestions::getQuestionResults(category.storeKey());
    rowsFailure = listReadFailure(read.outcome());
    rows = read.valueOr({});
}

bool QuestionSelectLayer::rowsReadAgain()
{
    readRows();
    reloadKeepingOffset(tableView);
    if (!rowsFailure.empty()) {
        alertPlayer(this, rowsFailure);
    }
    return rowsFailure.empty();
}

int QuestionSelectLayer::questionIdAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return 0;
    }
    return rows[row].id;
}

void QuestionSelectLayer::onEnter()
{
    Layer::onEnter();
    readRows();
    engine::Node* node = loadScene("publish/QuestionSelectScene.json", category.name);
    initNavigationButton(node);
    initTableView(node);
    if (category.isCreated != 0) {
        initTabButton(node);
    }
    if (!rowsFailure.empty()) {
        showPlayerNotice(rowsFailure);
    }
}

void QuestionSelectLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    showAdOrReview();
}

void QuestionSelectLayer::initNavigationButton(engine::Node* node)
{
    const engine::Size size(kNavWidth, kNavHeight);
    const float centreY = kDesignHeight - kNavHeight / 2 - 5;

    auto* back = createMenuButton("back", LocalizedString("back"), kNavTitleSize, size,
                                  engine::Vec2(kNavWidth / 2 + 5, centreY));
    back->setTouchHandler(
        [this](engine::Widget* sender, engine::TouchPhase phase) { onTouchBackButton(sender, phase); });
    node->addChild(back, kButtonZOrder);

    editButton = createMenuButton("edit", LocalizedString("edit"), kNavTitleSize, size,
                                  engine::Vec2(kDesignWidth - 30, centreY));
    showEditMode();
    editButton->setTouchHandler([this](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) {
            editMode();
        }
    });
    node->addChild(editButton, kButtonZOrder);
}

void QuestionSelectLayer::showEditMode()
{
    // Held down while the rows show their reset buttons.
    editButton->loadNormalImage(isEditMode ? "buttonNavOn.png" : "buttonNav.png");
}

void QuestionSelectLayer::initTabButton(engine::Node* node)
{
    const engine::Size size(kTabWidth, kTabHeight);
    addTabButtons(node,
                  {
                      {"questionCreate", kCreateQuestion, "question_create", kDesignWidth * 0.75f, size},
                      {"questionDelete", kDeleteQuestions, "question_delete", kDesignWidth * 0.25f, size},
                  },
                  kTabTitleSize,
                  [this](engine::Widget* sender, engine::TouchPhase phase) { onTouchTabButton(sender, phase); });
}

void QuestionSelectLayer::onTouchBackButton(engine::Widget*, engine::TouchPhase eventType)
{
    if (eventType == engine::TouchPhase::Ended) {
        transSelectScene();
    }
}

void QuestionSelectLayer::onTouchTabButton(engine::Widget* sender, engine::TouchPhase eventType)
{
    if (eventType != engine::TouchPhase::Ended) {
        return;
    }
    if (sender->getTag() == kCreateQuestion) {
        addQuestion();
    } else if (sender->getTag() == kDeleteQuestions) {
        deleteQuestionsConfirm();
    }
}

void QuestionSelectLayer::initTableView(engine::Node* node)
{
    tableView = createListTable(node, this, this);
    scrollBar = ScrollBarView::create(tableView, 1);
    tableView->reloadData();
    const auto pressReset = [this](engine::Widget* button) { resetConfirm(button, engine::TouchPhase::Ended); };
    const auto pressEdit = [this](engine::Widget*) { editMode(); };
    const auto pressTab = [this](engine::Widget* button) { onTouchTabButton(button, engine::TouchPhase::Ended); };
    const auto pressBack = [this](engine::Widget* button) { onTouchBackButton(button, engine::TouchPhase::Ended); };
    listKeys.listen(
        this, tableView, [this](int row) { return isRowSelectable(row); },
        {
            {engine::KeyCode::E, "//edit", pressEdit},
            {engine::KeyCode::N, "//questionCreate", pressTab},
            {engine::KeyCode::Delete, "reset", pressReset, true},
            {engine::KeyCode::Backspace, "reset", pressReset, true},
        },
        {{"//back", pressBack}, {"//edit", pressEdit}, {"//questionDelete", pressTab}, {"//questionCreate", pressTab}});

    // The row the player left stands at the top; near the end the list shows its last rows.
    const int n = static_cast<int>(rows.size());
    if (n <= kRowsInSight) {
        offsetIdx = 0;
    }
    const int listHeight = static_cast<int>(kListHeight);
    const int rowHeight = static_cast<int>(kRowHeight);
    float y = static_cast<float>(listHeight - rowHeight * (n - offsetIdx));
    if (y > 0 && n > kRowsInSight) {
        y = 0;
    }
    tableView->setContentOffset(engine::Vec2(0, y), false);
}

void QuestionSelectLayer::showAdOrReview()
{
    switch (PromptPolicy::takeDuePrompt()) {
        case PromptPolicy::Prompt::review:
            ModalAlert::create()->show(
                this, LocalizedString("review_confirm"), LocalizedString("review_text"), [this] { review(); },
                LocalizedString("review_later"), nullptr);
            break;
        case PromptPolicy::Prompt::ad:
            NativeBridge::showInterstitialAd();
            break;
        case PromptPolicy::Prompt::none:
            break;
    }
}

void QuestionSelectLayer::review()
{
    PromptPolicy::acceptReview();
    NativeBridge::openUrl(kAppStorePage);
}

void QuestionSelectLayer::editMode()
{
    isEditMode = !isEditMode;
    showEditMode();
    reloadKeepingOffset(tableView);
}

void QuestionSelectLayer::transNumberPlaceScene(int row)
{
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return;
    }
    transScreen(ScreenKind::NumberPlace, {category, questionIdAt(row), row});
}

void QuestionSelectLayer::transSelectScene() { transScreen(ScreenKind::CategorySelect); }

void QuestionSelectLayer::resetConfirm(engine::Widget* sender, engine::TouchPhase eventType)
{
    if (eventType != engine::TouchPhase::Ended) {
        return;
    }
    resetIndex = sender->getTag();
    const std::string message = LocalizedFormat("reset_confirm", {resetIndex + 1});
    ModalAlert::create()->show(
        this, message, LocalizedString("reset"), [this] { reset(); }, LocalizedString("cancel"), nullptr);
}

void QuestionSelectLayer::reset()
{
    const int id = questionIdAt(resetIndex);
    if (id <= 0) {
        return;
    }
    const bool reset = changeWasMade(this, resetProgress(id));
    readRows();
    reloadKeepingOffset(tableView);
    if (reset) {
        ModalAlert::create()->show(this, LocalizedString("reset_complete"), "OK", nullptr);
    }
}

void QuestionSelectLayer::addQuestion()
{
    // The list's length decides whether there is room.
    if (!rowsReadAgain()) {
        return;
    }
    if (static_cast<int>(rows.size()) >= kMostCreatedQuestions) {
        ModalAlert::create()->show(this, LocalizedString("question_create_full"), "OK", nullptr);
        return;
    }
    // A level without puzzles to draw from (a damaged database) would give a row that opens an
    // empty board: add nothing then.
    const Read<PoolPuzzle> puzzle = TableQuestionsData::getQuestionData(category.type);
    if (!changeWasMade(this, puzzle.outcome()) || !puzzle.value().found) {
        return;
    }
    if (!changeWasMade(this, TableQuestions::addQuestion(puzzle.value().id, category.type))) {
        return;
    }
    readRows();
    tableView->reloadData();
    if (static_cast<int>(rows.size()) > kRowsInSight) {
        // The end of the list, where the new question is.
        tableView->setContentOffset(engine::Vec2(0, 0), false);
    }
    ModalAlert::create()->show(this, LocalizedString("question_create_complete"), "OK", nullptr);
}

void QuestionSelectLayer::deleteQuestionsConfirm()
{
    // The delete is asked over the list the player sees.
    if (!rowsReadAgain()) {
        return;
    }
    const std::string message = LocalizedFormat("question_delete_confirm", {category.name});
    ModalAlert::create()->show(
        this, message, LocalizedString("delete"), [this] { deleteQuestions(); }, LocalizedString("cancel"), nullptr);
}

void QuestionSelectLayer::deleteQuestions()
{
    const bool deleted = changeWasMade(this, TableQuestions::deleteQuestions(category.type));
    readRows();
    tableView->reloadData();
    if (deleted) {
        ModalAlert::create()->show(this, LocalizedString("question_delete_complete"), "OK", nullptr);
    }
}

void QuestionSelectLayer::back() { transSelectScene(); }

int QuestionSelectLayer::numberOfCellsInTableView(engine::TableView*) { return static_cast<int>(rows.size()); }

engine::TableViewCell* QuestionSelectLayer::tableCellAtIndex(engine::TableView* table, int index)
{
    const QuestionListRow& row = rows.at(index);
    const float shift = isEditMode ? kEditShift : 0;
    engine::TableViewCell* cell = createRowCell(table, false);

    const std::string number = engine::formatString("No. %ld", static_cast<long>(index) + 1);
    addRowLabel(cell, number, "Helvetica", listColors::ink, engine::Vec2(0, 0), engine::Vec2(10, 10));
    addRowLabel(cell, timeText(row), "Arial", listColors::softInk, engine::Vec2(1, 0),
                engine::Vec2(kTimeRight - shift, 10));

    auto* star = engine::Sprite::create(starImage(row.status));
    star->setAnchorPoint(engine::Vec2(1, 0));
    star->setPosition(kStarRight - shift, 10);
    cell->addChild(star);

    if (isEditMode) {
        auto* resetButton = engine::Button::create("button.png");
        resetButton->setName("reset");
        resetButton->setTag(index);
        resetButton->setNineSliceEnabled(true);
        resetButton->setPosition(290, 20);
        resetButton->setTitleText(LocalizedString("reset"));
        resetButton->setTitleFontName("Helvetica-Bold");
        resetButton->setTitleColor(listColors::card);
        resetButton->setTouchHandler(
            [this](engine::Widget* sender, engine::TouchPhase phase) { resetConfirm(sender, phase); });
        resetButton->setContentSize(engine::Size(54, 28));
        cell->addChild(resetButton);
    } else {
        // In Edit the row's labels and its reset button are reached one by one.
        cell->setAccessible(engine::AccessibleRole::ListRow, spokenRow(index + 1, row));
    }
    listKeys.dress(cell, index);
    return cell;
}

void QuestionSelectLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell)
{
    transNumberPlaceScene(cell->getIndex());
}
