// Hears horizontal swipes on a table view's cells, and the touch that dismisses a swiped cell.
#pragma once

namespace engine {
class TableViewCell;
}

class TableViewExt;

class TableSwipeDelegate {
public:
    virtual ~TableSwipeDelegate() = default;
    virtual void tableViewSwipeLeftActivated(TableViewExt* table, engine::TableViewCell* cell) = 0;
    virtual void tableViewSwipeRightActivated(TableViewExt* table, engine::TableViewCell* cell) = 0;
    virtual void tableViewSwipeDismissed(TableViewExt* table, engine::TableViewCell* cell) = 0;
};
