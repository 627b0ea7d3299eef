/*
 * Builds the rows from LeaderboardData, reading the count and the records by leaderboard id on
 * each call, so nothing is copied here.
 */
#include "core/front/KTLeaderboardHandler.h"

#include "core/front/KTLeaderboardCell.h"
#include "core/front/LeaderboardData.h"
#include "engine/widgets/TableView.h"

unsigned int KTLeaderboardHandler::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<unsigned int>(LeaderboardData::sharedInstance()->getItemsNumber(m_sLeaderboardId));
}

engine::TableViewCell* KTLeaderboardHandler::tableCellAtIndex(engine::TableView* table, unsigned int idx) {
    auto* cell = table ? dynamic_cast<KTLeaderboardCell*>(table->dequeueCell()) : nullptr;
    if (!cell) cell = KTLeaderboardCell::create(m_tCellSize);
    // New and recycled cells are both filled here, which replaces the player a recycled one showed
    // before.
    if (cell) cell->setKTUserData(LeaderboardData::sharedInstance()->getDataAtIndex(m_sLeaderboardId, static_cast<int>(idx)));
    return cell;
}
