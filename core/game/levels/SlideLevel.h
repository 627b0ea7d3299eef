// The slide levels (mode 15): twelve finite runs of rows composed at random from seven fixed
// fragments, longer and faster the higher the level; the green finish line reaching the bar
// passes the level and unlocks the next one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game/levels/SlideBoard.h"

namespace engine {
class Node;
class Sprite;
}

class SlideLevel : public SlideBoard {
public:
    static constexpr int kLevelCount = 12;           // 0..11, shown as LV.1 to LV.12
    static constexpr int kFragmentCount = 7;
    static constexpr int kNoteGapMs = 100;           // hits closer than this play one note
    static constexpr const char* kName = "Slide";
    static constexpr const char* kLevelKey = "level";
    static const char* const kFragments[kFragmentCount];
    static const float kLevelAccel[kLevelCount];     // points per frame per frame

    // The highest unlocked level, 0..12 (a stored value outside is read clamped).
    static int storedLevel();
    // The target of a list of rows: 2 for every "a_b" row, 1 for a column, 0 for "-1" or empty.
    static int targetOf(const std::vector<std::string>& rows);

    using SlideBoard::end;
    using SlideBoard::pause;
    using SlideBoard::resume;
    void reload() override;
    void start() override;
    void end() override;
    void newRow() override;
    void check() override;
    void touch(engine::Sprite* tile) override;
    void pause() override;
    void resume() override;
    void showAnimate() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;

    // The level's rows and target.
    void makeList(int level);
    // A fresh bar as the level's; no round uses it.
    engine::Sprite* finishBlock();

    void setLevel(int level);
    int getLevel() const { return m_nLevel; }
    const std::vector<std::string>& getRows() const { return m_vRows; }
    int getTarget() const { return m_nTotal; }
    int getRowPos() const { return m_nRowPos; }
    bool isPassed() const { return m_bPassed; }
    bool isBlocked() const { return m_bBlocked; }
    engine::Sprite* getFinishLine() const { return m_pFinishLine; }
    engine::Node* getFinishStars() const { return m_pFinishStars; }

    ~SlideLevel() override;

protected:
    friend class GameLayerNew;
    SlideLevel() = default;
    bool init() override;
    void placeFinish(float y);

    int m_nLevel = 0;
    std::vector<std::string> m_vRows;
    int m_nRowPos = 0;
    bool m_bPassed = false;
    bool m_bBlocked = false;
    engine::Sprite* m_pFinishLine = nullptr;    // child of the tiles node
    engine::Node* m_pFinishStars = nullptr;     // child of the tiles node
    int64_t m_nLastHitMs = 0;
};
