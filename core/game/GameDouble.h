// The Arcade+ base of the variants with special rows: every so many rows one special row is
// dealt in place of a normal one. The plain "Double" variant's special row has two black tiles.
#pragma once

#include <vector>

#include "core/game/GameArcade.h"

class GameDouble : public GameArcade {
public:
    static constexpr int kSubModeDouble = 3;

    // Arcade+ "Double".
    GameDouble();
    // The activity boards built on special rows pass their own sub-mode and mode.
    GameDouble(int subMode, int mode);
    ~GameDouble() override = default;

    void reload() override;
    void newRow() override;
    // Deals one special row above the last one.
    virtual void newSpecial();

    // ---- read-outs ----
    int getSpecialGap() const { return m_nSpecialGap; }
    int getRowsSinceSpecial() const { return m_nRowsSinceSpecial; }
    int getGapMin() const { return m_nGapMin; }
    int getGapMax() const { return m_nGapMax; }

protected:
    // Draws the rows until the next special row: m_nGapMin up to m_nGapMax, exclusive.
    void drawSpecialGap();
    // The y of a new row: one row above the last tile, or the first row's centre.
    float nextRowY() const;
    // Deals one row of tags and colours from the left; tag 1 tiles get the black colour drawn.
    // Returns the row's tiles, left to right.
    std::vector<engine::Sprite*> dealRow(const std::vector<int>& tags);

    int m_nSpecialGap = 0;
    int m_nRowsSinceSpecial = 0;
    int m_nGapMin = 5;
    int m_nGapMax = 15;
};
