#include "menus/menuParts.h"

#include "engine/core/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyListener.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TextWidget.h"
#include "shell/localizedString.h"
#include "shell/sceneSwitching.h"
#include "widgets/ScrollBarView.h"

namespace {

constexpr float kRuleIndent = 10;
constexpr float kKeyMarkWidth = 4;
constexpr const char* kKeyMarkName = "keyMark";

engine::ColorLayer* rectangle(engine::Color3B color, float width, float height)
{
    auto* layer = engine::ColorLayer::create(engine::Color4B(color), width, height);
    layer->setAnchorPoint(engine::Vec2(0, 0));
    return layer;
}

}  // namespace

bool ListLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    setContentSize(engine::Size(kDesignWidth, kDesignHeight));
    auto* listener = engine::KeyListener::create();
    listener->onKeyReleased = [this](engine::KeyCode key) {
        if (key == engine::KeyCode::Back && !listKeys.dialogShowing()) {
            back();
        }
    };
    getEventDispatcher()->addListener(listener, this);
    return true;
}

void ListLayer::updateCellAll() { updateEveryCell(tableView); }

engine::Size ListLayer::tableCellSizeForIndex(engine::TableView* table, int)
{
    return engine::Size(table->getViewSize().width, kRowHeight);
}

bool ListLayer::isRowSelectable(int) const { return true; }

void ListLayer::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell)
{
    if (isRowSelectable(cell->getIndex())) {
        setRowHighlighted(cell, true);
    }
}

void ListLayer::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell)
{
    if (isRowSelectable(cell->getIndex())) {
        setRowHighlighted(cell, false);
    }
}

void ListLayer::scrollViewDidScroll(engine::ScrollView*)
{
    if (scrollBar) {
        scrollBar->refresh();
    }
}

engine::Node* ListLayer::loadScene(const std::string& file, const std::string& title)
{
    engine::Node* node = engine::SceneLoader::load(file);
    addChild(node);
    if (auto* label = dynamic_cast<engine::TextWidget*>(findChildrenFront(node, "//TitleLabel"))) {
        label->setText(title);
        label->setAccessible(engine::AccessibleRole::Heading);
    }
    return node;
}

engine::Scene* sceneHolding(const std::string& name, engine::Node* layer)
{
    auto* scene = engine::Scene::create();
    scene->setName(name);
    if (layer) {
        scene->addChild(layer);
    }
    return scene;
}

engine::Button* createMenuButton(const std::string& name, const std::string& title, float titleSize, engine::Size size,
                                 engine::Vec2 centre)
{
    auto* button = engine::Button::create("buttonNav.png");
    button->setName(name);
    button->setNineSliceEnabled(true);
    button->setContentSize(size);
    button->setPosition(centre);
    button->setTitleText(title);
    button->setTitleFontName("Helvetica");
    button->setTitleFontSize(titleSize);
    button->setTitleColor(listColors::card);
    return button;
}

void addTabButtons(engine::Node* node, std::initializer_list<MenuTab> tabs, float titleSize,
                   const std::function<void(engine::Widget*, engine::TouchPhase)>& handler)
{
    for (const MenuTab& tab : tabs) {
        auto* button = createMenuButton(tab.name, LocalizedString(tab.titleKey), titleSize, tab.size,
                                        engine::Vec2(tab.centreX, kTabCentreY));
        button->setTag(tab.tag);
        button->setTouchHandler(handler);
        node->addChild(button, kButtonZOrder);
    }
}

engine::TableView* createListTable(engine::Node* parent, engine::TableViewDataSource* dataSource,
                                   engine::TableViewDelegate* delegate)
{
    auto* table = engine::TableView::create(dataSource, engine::Size(kDesignWidth, kListHeight));
    table->setDirection(engine::ScrollView::Direction::Vertical);
    table->setFillOrder(engine::TableView::FillOrder::TopDown);
    table->setDelegate(delegate);
    table->setPosition(0, kListBottom);
    parent->addChild(table, 1);
    return table;
}

engine::TableViewCell* createRowCell(engine::TableView* table, bool heading)
{
    const float width = table->getViewSize().width;
    auto* cell = engine::TableViewCell::create();
    auto* background = rectangle(heading ? listColors::ink : listColors::card, width, kRowHeight);
    background->setPosition(0, 0);
    cell->addChild(background, 0, "background");
    if (!heading) {
        auto* line = rectangle(listColors::rule, width - kRuleIndent, 1);
        line->setPosition(kRuleIndent, 0);
        cell->addChild(line);
    }
    return cell;
}

engine::Label* addRowLabel(engine::Node* cell, const std::string& text, const std::string& font, engine::Color3B color,
                           engine::Vec2 anchor, engine::Vec2 position)
{
    auto* label = engine::Label::createWithSystemFont(text, font, kRowLabelFontSize);
    label->setTextColor(engine::Color4B(color));
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    cell->addChild(label);
    return label;
}

void setRowHighlighted(engine::Node* cell, bool highlighted)
{
    if (engine::Node* background = cell->getChildByName("background")) {
        background->setColor(highlighted ? listColors::highlight : listColors::card);
    }
}

void setRowKeyLook(engine::Node* cell, bool shown)
{
    engine::Node* mark = cell->getChildByName(kKeyMarkName);
    if (shown == (mark != nullptr)) {
        return;
    }
    setRowHighlighted(cell, shown);
    if (shown) {
        cell->addChild(rectangle(listColors::accent, kKeyMarkWidth, kRowHeight), 1, kKeyMarkName);
    } else {
        mark->removeFromParent();
    }
}

void reloadKeepingOffset(engine::TableView* table)
{
    const engine::Vec2 offset = table->getContentOffset();
    table->reloadData();
    table->setContentOffset(offset, false);
}

void updateEveryCell(engine::TableView* table)
{
    for (int index = 0; index < table->numberOfCells(); ++index) {
        table->updateCellAtIndex(index);
    }
}
