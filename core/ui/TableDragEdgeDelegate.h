// Hears a table view released far enough past its top or bottom edge (pull to refresh).
#pragma once

class TableViewExt;

class TableDragEdgeDelegate {
public:
    virtual ~TableDragEdgeDelegate() = default;
    virtual void tableViewDragTopActivated(TableViewExt*) {}
    virtual void tableViewDragBottomActivated(TableViewExt*) {}
};
