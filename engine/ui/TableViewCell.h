#pragma once

#include "engine/core/Node.h"

namespace engine {

// One row of a TableView: a plain node the data source fills with whatever the row shows.
// The table sets its index, size and position; cells handed back for reuse keep their
// children (the data source decides what to replace).
class TableViewCell : public Node {
public:
    static constexpr int kNoIndex = -1;

    static TableViewCell* create();
    bool init() override;

    int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }

private:
    int index_ = kNoIndex;
};

}  // namespace engine
