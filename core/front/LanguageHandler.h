// The languages table's cells and touches: 14 rows, each a language by its own name.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

class LanguageTable;

class LanguageHandler : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kBackgroundTag = 98;
    static constexpr int kNameTag = 110;
    // LanguageTable sizes the cells with this height and places its separator lines and check mark
    // from it, so a change here moves all three together: 14 rows make a content height of 14 * 88
    // = 1232.
    static constexpr float kCellHeight = 88.f;

    // The table is not retained: it owns this handler.
    LanguageHandler(LanguageTable* table, const engine::Size& cellSize) : m_pTable(table), m_tCellSize(cellSize) {}

    engine::Size cellSizeForTable(engine::TableView*) override { return m_tCellSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(engine::TableView*) override;

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    // Scrolling needs no work here, because the separator lines and the check mark are children of
    // the table's container and move along with the rows.
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

private:
    // LanguageTable's destructor deletes this handler, so the pointer is a plain back reference
    // and must not be deleted here.
    LanguageTable* m_pTable = nullptr;
    engine::Size m_tCellSize;
};
