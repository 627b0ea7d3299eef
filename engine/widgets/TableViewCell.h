// One row (or column) of a TableView; the table reuses cells, so a cell knows its current index.
#pragma once

#include <climits>

#include "engine/scene/Node.h"

namespace engine {

constexpr unsigned int kTableCellInvalidIndex = UINT_MAX;

class TableViewCell : public Node {
public:
    static TableViewCell* create();

    unsigned int getIdx() const { return m_uIdx; }
    void setIdx(unsigned int idx) { m_uIdx = idx; }
    // Called when the cell goes to the reuse queue: it no longer stands for any index.
    virtual void reset() { m_uIdx = kTableCellInvalidIndex; }

protected:
    unsigned int m_uIdx = kTableCellInvalidIndex;
};

}  // namespace engine
