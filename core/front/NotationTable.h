// The composer's list of notes: a plain table filled from the top.
#pragma once

#include "core/ui/TableViewExt.h"

class NotationTable : public TableViewExt {
public:
    // Autoreleased; the data source is not retained. Null when the view cannot be made.
    static NotationTable* create(engine::TableViewDataSource* dataSource, const engine::Size& size);

private:
    NotationTable() = default;
};
