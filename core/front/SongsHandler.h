// The songs picker's table source and listener: one cell per song with its title and its state
// (check mark, unlock mark or price tag), and a touch on a song handed to the picker.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

class SongsPicker;

class SongsHandler : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellHeight = 88.f;
    static constexpr int kBackgroundTag = 98;
    static constexpr int kTitleTag = 110;
    static constexpr int kCheckTag = 99;
    static constexpr int kPriceTag = 100;
    static constexpr int kPriceLabelTag = 115;
    static constexpr int kPriceNoteTag = 109;

    // The picker is not retained: it owns the table that owns this handler.
    SongsHandler(SongsPicker* picker, const engine::Size& cellSize) : m_pPicker(picker), m_cellSize(cellSize) {}

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}

    // Shows song `index`'s state on a built cell.
    void fillCell(engine::TableViewCell* cell, unsigned int index) const;

private:
    SongsPicker* m_pPicker = nullptr;
    engine::Size m_cellSize;
};
