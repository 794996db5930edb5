#include "engine/ui/TableView.h"

#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "engine/ui/hitTesting.h"

#include <algorithm>

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize)
{
    return createAutoreleasedWith<TableView>(&TableView::initWithDataSource, dataSource, viewSize);
}

bool TableView::initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize)
{
    if (!ScrollView::init(viewSize, nullptr))
        return false;
    setDirection(Direction::Vertical);
    dataSource_ = dataSource;
    reloadFromStart();
    return true;
}

TableView::~TableView()
{
    for (TableViewCell* cell : reuseQueue_)
        cell->release();
    if (highlighted_)
        highlighted_->release();
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setFillOrder(FillOrder order)
{
    if (order == fillOrder_)
        return;
    fillOrder_ = order;
    reloadFromStart();
}

// --- rows ---

void TableView::reloadData()
{
    if (!dataSource_)
        return;
    measureRows();
    layoutVisibleCells();
}

void TableView::reloadFromStart()
{
    if (!dataSource_)
        return;
    measureRows();
    setContentOffset(startOffset());
}

// Forgets every cell and the sizes of the rows, and measures them again; the cells in sight
// are asked for afterwards, once the offset is settled.
void TableView::measureRows()
{
    unhighlight();
    while (!cellsInUse_.empty())
        recycle(cellsInUse_.back());
    measuring_ = true;
    int count = std::max(0, dataSource_->numberOfCellsInTableView(this));
    rowEnds_.clear();
    float end = 0;
    for (int i = 0; i < count; ++i) {
        end += std::max(0.0f, dataSource_->tableCellSizeForIndex(this, i).height);
        rowEnds_.push_back(end);
    }
    setContainerSize(Size(getViewSize().width, end));
    measuring_ = false;
}

float TableView::rowHeight(int index) const { return rowEnds_[index] - (index > 0 ? rowEnds_[index - 1] : 0); }

float TableView::rowBottom(int index) const
{
    if (fillOrder_ == FillOrder::BottomUp)
        return rowEnds_[index] - rowHeight(index);
    return getContainerSize().height - rowEnds_[index];
}

std::pair<int, int> TableView::rowsBetween(float bottom, float top) const
{
    float total = getContainerSize().height;
    float from = fillOrder_ == FillOrder::TopDown ? total - top : bottom;
    float to = fillOrder_ == FillOrder::TopDown ? total - bottom : top;
    // Row i covers [end of row i - 1, end of row i) counted from the start of the list.
    int first = static_cast<int>(std::upper_bound(rowEnds_.begin(), rowEnds_.end(), from) - rowEnds_.begin());
    int last = static_cast<int>(std::lower_bound(rowEnds_.begin(), rowEnds_.end(), to) - rowEnds_.begin());
    last = std::min(last, numberOfCells() - 1);
    if (first > last || from >= to)
        return {0, -1};
    return {first, last};
}

void TableView::layoutVisibleCells()
{
    if (!dataSource_ || measuring_)
        return;
    float bottom = -getContentOffset().y;
    auto [first, last] = rowsBetween(bottom, bottom + getViewSize().height);
    std::vector<TableViewCell*> leaving;
    for (TableViewCell* cell : cellsInUse_)
        if (cell->getIndex() < first || cell->getIndex() > last)
            leaving.push_back(cell);
    for (TableViewCell* cell : leaving)
        recycle(cell);
    for (int i = first; i <= last; ++i)
        if (!cellAtIndex(i))
            showCell(i);
}

void TableView::showCell(int index)
{
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, index);
    if (!cell)
        return;
    cell->setIndex(index);
    cell->setAnchorPoint(Vec2());
    cell->setPosition(0, rowBottom(index));
    cell->setContentSize(Size(getViewSize().width, rowHeight(index)));
    if (cell->getParent() != getContainer())
        getContainer()->addChild(cell);
    if (std::find(cellsInUse_.begin(), cellsInUse_.end(), cell) == cellsInUse_.end())
        cellsInUse_.push_back(cell);
    mostCellsInUse_ = std::max(mostCellsInUse_, cellsInUse_.size());
}

void TableView::recycle(TableViewCell* cell)
{
    if (cell == highlighted_)
        unhighlight();
    std::erase(cellsInUse_, cell);
    // Never more waiting than were ever in sight at once: a data source that always makes new
    // cells does not pile them up.
    if (reuseQueue_.size() < mostCellsInUse_) {
        cell->retain();
        reuseQueue_.push_back(cell);
    }
    if (cell->getParent() == getContainer())
        getContainer()->removeChild(cell, false);
    cell->setIndex(TableViewCell::kNoIndex);
}

TableViewCell* TableView::dequeueCell()
{
    if (reuseQueue_.empty())
        return nullptr;
    TableViewCell* cell = reuseQueue_.front();
    reuseQueue_.erase(reuseQueue_.begin());
    cell->autorelease();
    return cell;
}

void TableView::updateCellAtIndex(int index)
{
    if (!dataSource_ || index < 0 || index >= numberOfCells())
        return;
    float bottom = -getContentOffset().y;
    auto [first, last] = rowsBetween(bottom, bottom + getViewSize().height);
    if (index < first || index > last)
        return;
    if (TableViewCell* cell = cellAtIndex(index))
        recycle(cell);
    showCell(index);
}

TableViewCell* TableView::cellAtIndex(int index) const
{
    for (TableViewCell* cell : cellsInUse_)
        if (cell->getIndex() == index)
            return cell;
    return nullptr;
}

int TableView::indexAtWorldPoint(Vec2 worldPoint) const
{
    if (!isPointOnNode(this, worldPoint))
        return -1;
    float y = getContainer()->convertToNodeSpace(worldPoint).y;
    float total = getContainerSize().height;
    float along = fillOrder_ == FillOrder::TopDown ? total - y : y;
    auto row = std::upper_bound(rowEnds_.begin(), rowEnds_.end(), along);
    if (along < 0 || row == rowEnds_.end())
        return -1;
    return static_cast<int>(row - rowEnds_.begin());
}

bool TableView::isRowWhollyInSight(int index) const
{
    if (index < 0 || index >= numberOfCells())
        return false;
    float viewBottom = -getContentOffset().y;
    float bottom = rowBottom(index);
    return bottom >= viewBottom && bottom + rowHeight(index) <= viewBottom + getViewSize().height;
}

void TableView::scrollToShowRow(int index)
{
    if (index < 0 || index >= numberOfCells())
        return;
    float offset = getContentOffset().y;
    float bottom = rowBottom(index);
    float top = bottom + rowHeight(index);
    if (bottom < -offset)
        offset = -bottom;
    else if (top > getViewSize().height - offset)
        offset = getViewSize().height - top;
    offset = std::clamp(offset, minContainerOffset().y, maxContainerOffset().y);
    if (offset != getContentOffset().y)
        setContentOffset(Vec2(getContentOffset().x, offset));
}

// --- touch ---

void TableView::offsetChanged() { layoutVisibleCells(); }

void TableView::touchStarted(Vec2 worldPoint)
{
    TableViewCell* cell = cellAtIndex(indexAtWorldPoint(worldPoint));
    if (!cell)
        return;
    cell->retain();
    highlighted_ = cell;
    if (tableDelegate_)
        tableDelegate_->tableCellHighlight(this, cell);
}

void TableView::touchBecameDrag() { unhighlight(); }

void TableView::touchFinished(Vec2 worldPoint, bool isTap)
{
    TableViewCell* cell = highlighted_;
    if (!cell)
        return;
    cell->retain();
    unhighlight();
    bool stillOnIt = cellAtIndex(cell->getIndex()) == cell && indexAtWorldPoint(worldPoint) == cell->getIndex();
    if (isTap && stillOnIt && tableDelegate_)
        tableDelegate_->tableCellTouched(this, cell);
    cell->release();
}

void TableView::unhighlight()
{
    TableViewCell* cell = highlighted_;
    if (!cell)
        return;
    highlighted_ = nullptr;
    if (tableDelegate_)
        tableDelegate_->tableCellUnhighlight(this, cell);
    cell->release();
}

}  // namespace engine
