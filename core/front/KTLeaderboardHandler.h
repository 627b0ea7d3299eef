// The leaderboard table's rows: the cached entries of one leaderboard, one player a row.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/widgets/TableViewDataSource.h"

// Data source that ties a table to one leaderboard: the id given at construction picks the cached
// entries, and the one cell size serves both the table's layout and the building of new cells.
class KTLeaderboardHandler : public engine::TableViewDataSource {
public:
    static constexpr float kCellHeight = 100.f;

    KTLeaderboardHandler(const engine::Size& cellSize, const std::string& leaderboardId)
        : m_tCellSize(cellSize), m_sLeaderboardId(leaderboardId) {}

    engine::Size cellSizeForTable(engine::TableView*) override { return m_tCellSize; }
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;

private:
    engine::Size m_tCellSize;
    // Fixed for the handler's life; another leaderboard needs another handler.
    std::string m_sLeaderboardId;
};
