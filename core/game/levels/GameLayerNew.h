// The level board: the tile board of the level modes, whose rows take their black column from a
// list the mode fills, with fixed colours, no reports and no screens of its own at the end.
#pragma once

#include <vector>

#include "core/game/GameLayer.h"

class GameLayerNew : public GameLayer {
public:
    static constexpr int kListLength = 2000;      // rows read from the column list before it starts over

    // 14: the endless slide mode, 15: a slide level; any other mode has no level board (null,
    // logged). The board is 4 x 4 (the columns of every list and level), tagged with the mode.
    static GameLayerNew* create(int mode);

    using GameLayer::end;
    using GameLayer::save;
    void reload() override;
    void reset() override;
    void start() override;
    void end(const engine::Point& point, const engine::Color3B& color) override;
    void end(GameOverDef& record) override;
    void save(engine::Node* panel) override;
    void complete() override {}
    void preEnd(GameOverDef&) override {}
    void newRowCallback(int, int, engine::Sprite*) override {}
    void touchAfter(engine::Sprite*) override {}
    void loadAd(float) override {}
    void backToHome(engine::Ref* object) override;
    int getBlackTileIndex() override;
    engine::Color3B getTileColor(int tag) override;

    // Only keeps the record's mode.
    void saveData(GameOverDef& record);
    // The level modes end on screens of their own.
    void toGameOver(GameOverDef&) {}

    // ---- read-outs ----
    const std::vector<int>& getColumnList() const { return m_columnList; }
    int getListPos() const { return m_nListPos; }
    int getPlayOnsTotal() const { return m_nPlayOnsTotal; }
    int getLevelMode() const { return m_nMode; }
    time_t getLeftAt() const { return m_tLeft; }

protected:
    GameLayerNew();
    bool init() override;

    std::vector<int> m_columnList;      // black column of each dealt row, filled by the mode
    int m_nListPos = 0;                 // rows taken from m_columnList
    int m_nPlayOnsTotal = 0;            // never reset
    time_t m_tLeft = 0;                 // when the board was left for the home screen
};
