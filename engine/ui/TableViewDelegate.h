#pragma once

#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

// Told what the player does with the rows of a TableView: a finger comes down on a cell
// (highlight), leaves it or turns into a drag (unhighlight), or taps it (unhighlight, then
// touched). Also hears every scroll. All callbacks have empty defaults.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    void scrollViewDidScroll(ScrollView* /*view*/) override {}
};

}  // namespace engine
