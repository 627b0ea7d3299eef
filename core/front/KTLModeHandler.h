// A leaderboard tab's sub-mode list: one row per sub-mode, alternately white and black.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

class KTLeaderboardMode;

class KTLModeHandler : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kNameTag = 116;
    static constexpr int kBackgroundTag = 1;
    static constexpr float kRowHeight = 100.f;

    KTLModeHandler(KTLeaderboardMode* tab, int mode, const engine::Size& cellSize)
        : m_pTab(tab), m_eMode(mode), m_tCellSize(cellSize) {}
    // 12 for the Arcade+ tab, else 5.
    static unsigned int rowsOf(int mode);

    engine::Size cellSizeForTable(engine::TableView*) override { return m_tCellSize; }
    unsigned int numberOfCellsInTableView(engine::TableView*) override { return rowsOf(m_eMode); }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

private:
    KTLeaderboardMode* m_pTab;     // the tab owning the list and this handler
    int m_eMode;
    engine::Size m_tCellSize;
};
