#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"
#include "engine/render/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "menus/ListKeys.h"
#include "shell/designSize.h"

namespace engine {
class Button;
class Label;
class Node;
class Scene;
class TableView;
class TableViewCell;
class Widget;
}  // namespace engine
class ScrollBarView;

// The pieces both list screens are made of: their buttons, the table under the title bar, and
// rows of 40 points with a background (named "background", so a touch can tint it), a rule and
// labels.

// The list runs between the buttons below and the title bar.
inline constexpr float kListBottom = 100;
inline constexpr float kListHeight = kDesignHeight - 144;
inline constexpr float kRowHeight = 40;
inline constexpr float kRowLabelFontSize = 16;
// Buttons stand above the list and the title bar.
inline constexpr int kButtonZOrder = 10;

namespace listColors {
inline constexpr engine::Color3B card{255, 253, 248};
inline constexpr engine::Color3B ink{43, 45, 66};
inline constexpr engine::Color3B softInk{108, 111, 134};
inline constexpr engine::Color3B rule{216, 208, 192};
inline constexpr engine::Color3B highlight{207, 230, 234};
inline constexpr engine::Color3B accent{47, 125, 140};  // the buttons' teal
}  // namespace listColors

// What both list screens are: a layer of the design size that is the data source and delegate
// of its list, rows of one height, a scroll bar that follows the list, the list's keys, and the
// device back key, heard once no dialog waits for its answer.
class ListLayer : public engine::Layer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    bool init() override;

    virtual void updateCellAll();
    engine::Size tableCellSizeForIndex(engine::TableView* table, int index) override;
    // A row the finger or the keys can choose takes the tint while the finger is on it.
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

protected:
    // Whether a tap on row `row` does something (a heading's does not); the keys pass the
    // others over.
    virtual bool isRowSelectable(int row) const;
    // What the back key does on this screen.
    virtual void back() = 0;
    // Loads the screen's scene file onto the layer with `title` in its title bar (a heading to a
    // screen reader); returns its node.
    engine::Node* loadScene(const std::string& file, const std::string& title);

    engine::TableView* tableView = nullptr;
    ScrollBarView* scrollBar = nullptr;
    ListKeys listKeys;
};

// A new scene named `name` holding `layer`, if there is one.
engine::Scene* sceneHolding(const std::string& name, engine::Node* layer);

// A filled accent button of the menus with a card-coloured title, centred at `centre`.
engine::Button* createMenuButton(const std::string& name, const std::string& title, float titleSize, engine::Size size,
                                 engine::Vec2 centre);

// One of the buttons below a list, centred at the height kTabCentreY.
struct MenuTab {
    const char* name;
    int tag;
    const char* titleKey;  // localized
    float centreX;
    engine::Size size;
};
inline constexpr float kTabCentreY = 75;

// Adds the buttons below a list to `node`; each reports to `handler` with its tag.
void addTabButtons(engine::Node* node, std::initializer_list<MenuTab> tabs, float titleSize,
                   const std::function<void(engine::Widget*, engine::TouchPhase)>& handler);

// The 320 x 404 list between the title bar and the buttons, rows from the top, added to
// `parent` with z-order 1.
engine::TableView* createListTable(engine::Node* parent, engine::TableViewDataSource* dataSource,
                                   engine::TableViewDelegate* delegate);

// A new row cell of the table's width: a card-coloured background over a rule, or for a
// heading an ink bar without a rule.
engine::TableViewCell* createRowCell(engine::TableView* table, bool heading);

// A system-font label of the rows, placed by its anchor at `position` in the cell.
engine::Label* addRowLabel(engine::Node* cell, const std::string& text, const std::string& font, engine::Color3B color,
                           engine::Vec2 anchor, engine::Vec2 position);

// The tint of a row while the finger is on it.
void setRowHighlighted(engine::Node* cell, bool highlighted);

// The look of the row the keys stand on: the touch's tint with an accent bar at its left edge.
void setRowKeyLook(engine::Node* cell, bool shown);

// Reloads the rows without moving the list.
void reloadKeepingOffset(engine::TableView* table);

// Asks the table to update each of its cells, row 0 first.
void updateEveryCell(engine::TableView* table);
