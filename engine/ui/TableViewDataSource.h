#pragma once

#include "engine/core/Size.h"

namespace engine {

class TableView;
class TableViewCell;

// What a TableView shows: how many rows, how large each is, and the cell of a row. The cell
// may be new (create() and fill it) or one the table handed back (TableView::dequeueCell()).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, int index) = 0;
    virtual TableViewCell* tableCellAtIndex(TableView* table, int index) = 0;
};

}  // namespace engine
