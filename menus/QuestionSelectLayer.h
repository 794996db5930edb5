#pragma once

#include <string>
#include <vector>

#include "engine/events/Touch.h"
#include "menus/menuParts.h"
#include "shell/category_t.h"
#include "store/TableQuestions.h"

namespace engine {
class Button;
class Scene;
class Widget;
}  // namespace engine

// The questions of one category, numbered, each with its clear time and a star for its state.
// A touched row opens the play screen. The edit button puts a reset button on every row; the
// player's own lists also get buttons to add a question (up to 100) and to delete them all.
class QuestionSelectLayer : public ListLayer {
public:
    static constexpr int kMostCreatedQuestions = 100;

    static engine::Scene* createScene(category_t category, int offsetIdx);
    static QuestionSelectLayer* create();
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    virtual void setCategory(category_t value) { category = std::move(value); }
    virtual void setOffsetIdx(int value) { offsetIdx = value; }
    virtual void onTouchBackButton(engine::Widget* sender, engine::TouchPhase eventType);
    virtual void onTouchTabButton(engine::Widget* sender, engine::TouchPhase eventType);
    virtual void initTableView(engine::Node* node);

    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int index) override;
    int numberOfCellsInTableView(engine::TableView* table) override;

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void initNavigationButton(engine::Node* node);
    void initTabButton(engine::Node* node);
    void showAdOrReview();
    void review();
    void editMode();
    void transNumberPlaceScene(int row);
    void transSelectScene();
    void resetConfirm(engine::Widget* sender, engine::TouchPhase eventType);
    void reset();
    void addQuestion();
    void deleteQuestionsConfirm();
    void deleteQuestions();

protected:
    // Back to the category list.
    void back() override;

private:
    // Reads the list; a failure leaves it empty, with why in `rowsFailure`.
    void readRows();
    // Reads the list again before a change made over it; false, and the player told, when it
    // could not be read.
    bool rowsReadAgain();
    void showEditMode();
    // The question id of list position `row`, or 0 when there is no such row.
    int questionIdAt(int row) const;

    category_t category;
    int offsetIdx = 0;
    engine::Button* editButton = nullptr;
    std::vector<QuestionListRow> rows;
    // Why the list could not be read, in the player's words; empty when it was.
    std::string rowsFailure;
    bool isEditMode = false;
    int resetIndex = 0;
};
