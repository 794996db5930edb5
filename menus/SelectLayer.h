#pragma once

#include <string>
#include <vector>

#include "engine/events/Touch.h"
#include "menus/cellTypes_t.h"
#include "menus/menuParts.h"
#include "shell/category_t.h"

namespace engine {
class Scene;
class Widget;
}  // namespace engine

// The category list the game opens with: the five levels of built-in questions, the same five
// levels of the player's own questions, each with its cleared and total counts, and a row that
// erases all progress. Below it: the developer's other apps, sharing the app, reviewing it.
class SelectLayer : public ListLayer {
public:
    static engine::Scene* createScene();
    static SelectLayer* create();
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    virtual void transQuestionSelectScene(int index);
    virtual void onTouchTabButton(engine::Widget* sender, engine::TouchPhase eventType);
    virtual void initTableView(engine::Node* node);

    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int index) override;
    int numberOfCellsInTableView(engine::TableView* table) override;

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void initCount();
    void initTabButton(engine::Node* node);
    void allResetConfirm();
    void allReset();
    void countAndShowAd();

protected:
    // Ends the game.
    void back() override;
    bool isRowSelectable(int row) const override;

private:
    // The row of a category, heading or the all-reset row that a cell shows.
    const cellTypes_t& rowOf(const engine::TableViewCell* cell) const;

    std::vector<category_t> categories;
    // Why the counts could not be read, in the player's words; empty when they were.
    std::string countsFailure;
    std::vector<cellTypes_t> rows;
};
