// The theme page's palette: 37 round cells, the 36 colours and the automatic cell, each with its
// check mark while chosen.
#pragma once

#include "engine/widgets/TableViewDataSource.h"

class ThemeLayer;

class ColorDataSource : public engine::TableViewDataSource {
public:
    static constexpr float kCellWidth = 90.f;
    static constexpr float kCellHeight = 100.f;
    static constexpr float kCircleSide = 90.f;

    // The page is not retained: it owns this source.
    explicit ColorDataSource(ThemeLayer* page) : m_pPage(page) {}

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

private:
    ThemeLayer* m_pPage = nullptr;
};
