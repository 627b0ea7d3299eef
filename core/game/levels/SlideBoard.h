// What the slide games share on the self-scrolling level board: the red bar the finger slides
// along the bottom, the hint strip and hand before the first touch, the collision of the lowest
// black tile with the bar, the explosion that ends a round, and the endless column list.
#pragma once

#include <vector>

#include "core/game/levels/GameModes.h"

namespace engine {
class ParticleSystemQuad;
class Sprite;
class Touch;
}

class SlideBoard : public GameModes {
public:
    static constexpr int kListPairs = 1000;         // pairs of rows after the first entry
    static constexpr int kPatternCount = 6;
    static constexpr float kExplosionDelay = 1.2f;  // from the explosion to the result screen
    static constexpr int kExplosionZOrder = 100;
    static constexpr const char* kExplosionList = "ExplodingRing.plist";
    static constexpr const char* kExplosionPicture = "boom4.png";
    static constexpr const char* kHandPicture = "tapIcon.png";

    // The endless column list: one start entry (1 or 2), then 1000 pairs of rows from six
    // patterns; a same-column pair never follows itself and is always followed by a zig-zag.
    static std::vector<int> makeColumnList();
    // The two rows' black columns of a pattern.
    static void patternRows(int pattern, int& first, int& second);
    static bool isSameColumnPattern(int pattern) { return pattern >= 2 && pattern < kPatternCount; }

    // ---- touches: the bar follows the finger ----
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch*) override {}

    // The round stops on a collision: the explosion, then end() after 1.2 s.
    virtual void showAnimate();
    void loadAnimateRrs() {}

    // ---- read-outs ----
    engine::Sprite* getBar() const { return m_pBar; }
    engine::Sprite* getHintStrip() const { return m_pHintStrip; }
    engine::Sprite* getHand() const { return m_pHand; }
    engine::ParticleSystemQuad* getExplosion() const { return m_pExplosion; }
    // The bar's middle, in this layer's space.
    float getBarX() const;
    // Where the bar lets the lowest row of black tiles pass: the middle, or just over an edge
    // (a bar that only touches a tile's edge meets it). For scripted players.
    float clearBarX();

protected:
    // The bar at (width / 2, yCells × h), widthScale of the layer wide and heightCells × h high,
    // with the red line across the width under it.
    bool buildBar(float yCells, float widthScale, float heightCells);
    // The grey strip 100 points and the black hand 50 points above the bar; the hand slides
    // between 0.2 and 0.8 of the width for ever.
    void buildHint();
    void hideHint();
    void barToMiddle();
    // The lowest black tile when its centre is within `cells` of the bottom, else null.
    engine::Sprite* lowBlackTile(float cells);
    // The tile's cell, in world space, meets the bar.
    bool touchesBar(engine::Sprite* tile) const;
    // Recycles the bottom row once it is more than 1.5 cells below the bottom.
    void recycleBottomRow();
    // The explosion over the bar; z for its place among the layer's children.
    void explode(int zOrder);
    void removeExplosion();
    // Moves the bar to the finger: a slide over |dx| / (3 × width) seconds on touch-down.
    void slideBarTo(engine::Touch* touch);
    void moveBarTo(engine::Touch* touch);

    engine::Sprite* m_pBar = nullptr;
    engine::Sprite* m_pBarLine = nullptr;
    engine::ParticleSystemQuad* m_pExplosion = nullptr;   // child of the layer while it shows
    engine::Sprite* m_pHintStrip = nullptr;
    engine::Sprite* m_pHand = nullptr;
};
