#include "menus/SelectLayer.h"

#include <iterator>

#include "engine/core/Director.h"
#include "engine/io/formatString.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/Widget.h"
#include "menus/menuParts.h"
#include "menus/storeFailureAlerts.h"
#include "shell/NativeBridge.h"
#include "shell/PromptPolicy.h"
#include "shell/SocialShare.h"
#include "shell/localizedString.h"
#include "shell/playerNotice.h"
#include "shell/sceneSwitching.h"
#include "shell/screenFactory.h"
#include "shell/storeAddresses.h"
#include "store/TableQuestions.h"
#include "store/progressReset.h"
#include "widgets/ModalAlert.h"
#include "widgets/ScrollBarView.h"

namespace {

constexpr const char* kLevels[] = {"beginner", "basic", "standard", "advanced", "expert"};

enum TabTag { kDeveloperApps = 1, kShareApp = 2, kReviewApp = 3 };

constexpr float kTabHeight = 30;
constexpr float kTabTitleSize = 12;

}  // namespace

engine::Scene* SelectLayer::createScene() { return sceneHolding("Select", create()); }

SelectLayer* SelectLayer::create() { return engine::createAutoreleased<SelectLayer>(); }

bool SelectLayer::init()
{
    if (!ListLayer::init()) {
        return false;
    }
    for (int isCreated = 0; isCreated <= 1; ++isCreated) {
        for (const char* level : kLevels) {
            categories.push_back({0, 0, level, LocalizedString(level), isCreated});
        }
    }
    const int levelCount = static_cast<int>(std::size(kLevels));
    rows.push_back({cellTypes_t::kHeading, 0, LocalizedString("questions")});
    for (int index = 0; index < levelCount; ++index) {
        rows.push_back({cellTypes_t::kCategory, index, ""});
    }
    rows.push_back({cellTypes_t::kHeading, 0, LocalizedString("created_questions")});
    for (int index = levelCount; index < 2 * levelCount; ++index) {
        rows.push_back({cellTypes_t::kCategory, index, ""});
    }
    rows.push_back({cellTypes_t::kHeading, 0, ""});
    rows.push_back({cellTypes_t::kAllReset, 2 * levelCount, ""});

    initCount();
    return true;
}

void SelectLayer::initCount()
{
    countsFailure.clear();
    for (category_t& category : categories) {
        // After one failed read the rest are not tried: each would wait for the same lock.
        QuestionCount counts;
        if (countsFailure.empty()) {
            const Read<QuestionCount> read = TableQuestions::getCount(category.storeKey());
            countsFailure = listReadFailure(read.outcome());
            counts = read.valueOr({});
        }
        category.questionCount = counts.total;
        category.clearedCount = counts.cleared;
    }
}

void SelectLayer::onEnter()
{
    Layer::onEnter();
    engine::Node* node = loadScene("publish/SelectScene.json", LocalizedString("questions"));
    initTableView(node);
    initTabButton(node);
    if (!countsFailure.empty()) {
        showPlayerNotice(countsFailure);
    }
}

void SelectLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    countAndShowAd();
}

void SelectLayer::initTableView(engine::Node* node)
{
    tableView = createListTable(node, this, this);
    scrollBar = ScrollBarView::create(tableView, 1);
    const auto pressTab = [this](engine::Widget* button) { onTouchTabButton(button, engine::TouchPhase::Ended); };
    listKeys.listen(this, tableView, [this](int row) { return isRowSelectable(row); }, {},
                    {{"//reviewApp", pressTab}, {"//shareApp", pressTab}, {"//developerApp", pressTab}});
}

void SelectLayer::initTabButton(engine::Node* node)
{
    addTabButtons(node,
                  {
                      {"developerApp", kDeveloperApps, "developer_app", kDesignWidth - 70, {120, kTabHeight}},
                      {"shareApp", kShareApp, "share", 150, {60, kTabHeight}},
                      {"reviewApp", kReviewApp, "review", 60, {100, kTabHeight}},
                  },
                  kTabTitleSize,
                  [this](engine::Widget* sender, engine::TouchPhase phase) { onTouchTabButton(sender, phase); });
}

void SelectLayer::onTouchTabButton(engine::Widget* sender, engine::TouchPhase eventType)
{
    if (eventType != engine::TouchPhase::Ended) {
        return;
    }
    switch (sender->getTag()) {
        case kDeveloperApps:
            NativeBridge::openUrl(kDeveloperStorePage);
            break;
        case kShareApp:
            if (SocialShare::isAvailable(SocialShare::kTwitter)) {
                SocialShare::post(SocialShare::kTwitter, LocalizedString("share_app_text"), [](int) {});
            }
            break;
        case kReviewApp:
            NativeBridge::openUrl(kAppStorePage);
            break;
        default:
            break;
    }
}

void SelectLayer::countAndShowAd()
{
    if (PromptPolicy::countArrival()) {
        NativeBridge::showInterstitialAd();
    }
}

void SelectLayer::transQuestionSelectScene(int index)
{
    if (index < 0 || index >= static_cast<int>(categories.size())) {
        return;
    }
    transScreen(ScreenKind::QuestionSelect, {categories[index], 0, 0});
}

void SelectLayer::allResetConfirm()
{
    // Read again: the reset is asked over the counts the player sees.
    initCount();
    reloadKeepingOffset(tableView);
    if (!countsFailure.empty()) {
        alertPlayer(this, countsFailure);
        return;
    }
    auto* alert = ModalAlert::create();
    alert->show(
        this, LocalizedString("all_reset_confirm"), LocalizedString("all_reset"), [this] { allReset(); },
        LocalizedString("cancel"), nullptr);
}

void SelectLayer::allReset()
{
    const bool reset = changeWasMade(this, resetAllProgress());
    initCount();
    reloadKeepingOffset(tableView);
    if (reset) {
        ModalAlert::create()->show(this, LocalizedString("reset_complete"), "OK", nullptr);
    }
}

void SelectLayer::back() { engine::Director::getInstance()->end(); }

const cellTypes_t& SelectLayer::rowOf(const engine::TableViewCell* cell) const { return rows.at(cell->getIndex()); }

int SelectLayer::numberOfCellsInTableView(engine::TableView*) { return static_cast<int>(rows.size()); }

engine::TableViewCell* SelectLayer::tableCellAtIndex(engine::TableView* table, int index)
{
    const cellTypes_t& row = rows.at(index);
    const float width = table->getViewSize().width;
    const engine::Vec2 left(10, 10);
    engine::TableViewCell* cell = createRowCell(table, row.kind == cellTypes_t::kHeading);
    switch (row.kind) {
        case cellTypes_t::kCategory: {
            const category_t& category = categories.at(row.index);
            addRowLabel(cell, category.name, "Helvetica", listColors::ink, engine::Vec2(0, 0), left);
            const std::string counts = engine::formatString("%d/%d", category.clearedCount, category.questionCount);
            addRowLabel(cell, counts, "Arial", listColors::softInk, engine::Vec2(1, 0), engine::Vec2(width - 10, 10));
            cell->setAccessible(
                engine::AccessibleRole::ListRow,
                LocalizedFormat("reader_level_row", {category.name, category.clearedCount, category.questionCount}));
            break;
        }
        case cellTypes_t::kHeading:
            addRowLabel(cell, row.title, "Helvetica", listColors::card, engine::Vec2(0, 0), left);
            cell->setAccessible(engine::AccessibleRole::Heading);
            break;
        default:
            addRowLabel(cell, LocalizedString("all_reset_text"), "Helvetica", listColors::ink, engine::Vec2(0, 0),
                        left);
            cell->setAccessible(engine::AccessibleRole::ListRow);
            break;
    }
    listKeys.dress(cell, index);
    return cell;
}

void SelectLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell)
{
    const cellTypes_t& row = rowOf(cell);
    if (row.kind == cellTypes_t::kCategory) {
        transQuestionSelectScene(row.index);
    } else if (row.kind == cellTypes_t::kAllReset) {
        allResetConfirm();
    }
}

bool SelectLayer::isRowSelectable(int row) const { return rows.at(row).kind != cellTypes_t::kHeading; }
