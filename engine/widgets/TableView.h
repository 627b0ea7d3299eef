// A scroll view of cells in one column (or row) that keeps only the visible cells alive.
#pragma once

#include <set>
#include <vector>

#include "engine/widgets/ScrollView.h"

namespace engine {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// Vertical tables put cell 0 at the top (TopDown) or at the bottom (BottomUp).
enum class TableViewFillOrder { TopDown, BottomUp };

// Cells that scroll out of sight go to a reuse queue (the delegate hears tableCellWillRecycle
// first) and leave the container; the data source takes them back through dequeueCell. Vertical
// by default, filled bottom-up by default; a new or reloaded table shows its top (vertical) or
// its left end (horizontal).
class TableView : public ScrollView {
public:
    // Autoreleased; the data source is not retained and must outlive the table (or be unset).
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);

    void setDataSource(TableViewDataSource* source) { m_pDataSource = source; }
    TableViewDataSource* getDataSource() const { return m_pDataSource; }
    // Also the scroll delegate; not retained.
    void setDelegate(TableViewDelegate* d);
    TableViewDelegate* getTableDelegate() const { return m_pTableDelegate; }
    void setVerticalFillOrder(TableViewFillOrder order);
    TableViewFillOrder getVerticalFillOrder() const { return m_eFillOrder; }

    // Asks the data source again for everything: every shown cell is recycled, the content size
    // is measured anew and the offset goes back to the start.
    void reloadData();
    // The shown cell for the index, or null when it is not on screen.
    TableViewCell* cellAtIndex(unsigned int idx) const;
    // Asks the data source for the index's cell again (a shown cell is recycled first).
    void updateCellAtIndex(unsigned int idx);
    // After the data source gained an item at idx: later cells move up one index.
    void insertCellAtIndex(unsigned int idx);
    // After the data source lost the item at idx: its cell is recycled, later cells move down one.
    void removeCellAtIndex(unsigned int idx);
    // A cell from the reuse queue (autoreleased), or null when the queue is empty.
    TableViewCell* dequeueCell();

    // Where the cell for idx sits in the container (its bottom-left corner).
    Point offsetFromIndex(unsigned int idx) const;
    // The index whose cell holds the container point, or kTableCellInvalidIndex.
    unsigned int indexFromOffset(const Point& containerPoint) const;
    // Shown cells, by index (tests and debugging).
    const std::vector<TableViewCell*>& getCellsUsed() const { return m_cellsUsed; }
    size_t getFreeCellCount() const { return m_cellsFreed.size(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    ~TableView() override;

protected:
    bool initWithDataSource(TableViewDataSource* source, const Size& viewSize, Node* container);
    void onScrolled() override;
    void updateCellPositions();
    void updateContentSize(bool resetOffset);
    Size cellSize(unsigned int idx) const;
    unsigned int cellCount() const;
    // The cell lives at idx: positioned, in the container and listed as used.
    void placeCell(TableViewCell* cell, unsigned int idx);
    void moveCellOutOfSight(TableViewCell* cell);
    void layoutVisibleCells();
    // Used cells at idx or after are renumbered by delta and moved to their new places.
    void shiftCells(unsigned int fromIdx, int delta);
    void clearTouchedCell();
    // Offset along the fill axis of a container point.
    float fillCoordinate(const Point& containerPoint) const;

    TableViewDataSource* m_pDataSource = nullptr;   // not retained
    TableViewDelegate* m_pTableDelegate = nullptr;  // not retained
    TableViewFillOrder m_eFillOrder = TableViewFillOrder::BottomUp;
    std::vector<float> m_cellsPositions;            // start of each cell along the fill axis, plus the end
    std::vector<TableViewCell*> m_cellsUsed;        // sorted by index; children of the container
    std::vector<TableViewCell*> m_cellsFreed;       // retained
    std::set<unsigned int> m_indices;               // indices of the used cells
    TableViewCell* m_pTouchedCell = nullptr;        // a used cell (not retained: used cells are children)
};

}  // namespace engine
