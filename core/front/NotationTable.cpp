/*
 * Builds an empty table first, then attaches its data source and lays out the cells by explicit
 * calls.
 */
#include "core/front/NotationTable.h"

NotationTable* NotationTable::create(engine::TableViewDataSource* dataSource, const engine::Size& size) {
    auto* table = new NotationTable();
    if (!table->initWithViewSize(size, nullptr)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    table->setVerticalFillOrder(engine::TableViewFillOrder::TopDown);
    // Set before the three layout calls, which need the rows.
    table->setDataSource(dataSource);
    table->updateCellPositions();
    table->updateContentSize(true);
    table->onScrolled();
    return table;
}
