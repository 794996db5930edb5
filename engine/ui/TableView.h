#pragma once

#include "engine/ui/ScrollView.h"

#include <vector>

namespace engine {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A vertical list of cells, asked of the data source only for the rows in sight: as the list
// scrolls, rows that leave the view go to a reuse queue (TableView::dequeueCell) and rows that
// come into it are asked for. Rows fill from the top down (row 0 at the top) or from the
// bottom up. The content offset means what it means for ScrollView: with rows filled from the
// top, y = viewHeight - contentHeight shows row 0 at the top of the view and y = 0 the last
// row at its bottom.
//
// A tap (a touch that did not move more than kDragThreshold points, and did not stop a moving
// list) on a cell highlights it while the finger is down, then unhighlights it and reports it
// touched; a drag unhighlights it and touches nothing.
class TableView : public ScrollView {
public:
    enum class FillOrder { TopDown, BottomUp };

    // Loads the rows at once (the data source must be ready) and shows the first rows.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize);
    ~TableView() override;

    // Also the scroll delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }

    // Changing the order reloads the rows.
    void setFillOrder(FillOrder order);

    // Asks the data source again for the number and sizes of rows and for every row in sight.
    // The offset is kept where it is still in range, else brought to the nearest end.
    void reloadData();
    // Asks the data source again for row `index` when it is in sight (rows out of sight are
    // asked for when they come into it).
    void updateCellAtIndex(int index);
    // A cell handed back for reuse (its children as they were), or null.
    TableViewCell* dequeueCell();
    // The cell of row `index` when it is in sight, else null.
    TableViewCell* cellAtIndex(int index) const;
    // The row at a world point inside the view, or -1.
    int indexAtWorldPoint(Vec2 worldPoint) const;
    int numberOfCells() const { return static_cast<int>(rowEnds_.size()); }
    // Whether the whole of row `index` is in the view.
    bool isRowWhollyInSight(int index) const;
    // Moves the list as little as it takes (at once, within its range) to show the whole of row
    // `index`.
    void scrollToShowRow(int index);

protected:
    void offsetChanged() override;
    bool shortContentAtTop() const override { return fillOrder_ == FillOrder::TopDown; }
    void touchStarted(Vec2 worldPoint) override;
    void touchBecameDrag() override;
    void touchFinished(Vec2 worldPoint, bool isTap) override;

private:
    void measureRows();
    void reloadFromStart();
    void layoutVisibleCells();
    void recycle(TableViewCell* cell);
    void showCell(int index);
    // Row `index`'s lower edge and height in the container's space.
    float rowBottom(int index) const;
    float rowHeight(int index) const;
    // The rows between two heights of the container's space (first, last), or (0, -1).
    std::pair<int, int> rowsBetween(float bottom, float top) const;
    void unhighlight();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    FillOrder fillOrder_ = FillOrder::TopDown;
    // Distance from the start of the list (top when TopDown) to the end of each row.
    std::vector<float> rowEnds_;
    std::vector<TableViewCell*> cellsInUse_;
    std::vector<TableViewCell*> reuseQueue_;
    size_t mostCellsInUse_ = 0;
    bool measuring_ = false;
    TableViewCell* highlighted_ = nullptr;
};

}  // namespace engine
