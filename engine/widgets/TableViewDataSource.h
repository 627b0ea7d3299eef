// Says how many cells a TableView has, how big each is, and makes (or reuses) the cell for an index.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of every cell unless tableCellSizeForIndex says otherwise.
    virtual Size cellSizeForTable(TableView*) { return Size::ZERO; }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int) { return cellSizeForTable(table); }
    // An autoreleased cell: table->dequeueCell() when one is free, else a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
