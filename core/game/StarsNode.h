// The rating of an Arcade score: up to three stars, and from 900 tiles on up to three crowns.
#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class StarsNode : public engine::Node {
public:
    static constexpr int kTag = 10001;          // inside a board
    static constexpr int kKindSmall = 0;        // the sub-mode list
    static constexpr int kKindRound = 1;        // during a round, hidden until a threshold
    static constexpr int kKindResult = 2;       // the result screen, with its entrance
    static constexpr int kBaseTag = 0;          // 0, 1, 2: the empty marks
    static constexpr int kActiveTag = 100;      // 100, 101, 102: the reached marks on top
    static constexpr int kLevelCount = 7;
    static constexpr float kShowTime = 1.2f;
    static constexpr float kSoundDelay = 0.8f;

    // The lowest score of each level, 0 to 6; one table for every way of showing a score.
    static const int kThresholds[kLevelCount];
    static int levelForScore(int score);

    // Autoreleased; kind as above (any other value is drawn like the round kind but shown).
    static StarsNode* create(int kind);
    ~StarsNode() override;

    // Large pictures; animated for the result kind.
    void initLevel(int score);
    // Small pictures, no animation.
    void initSelect(int score);
    void resetStars();
    // Promotes the display to that level with the pop of the newly reached mark.
    void changeLevel(int level);
    // True (and the display promoted) when the score is exactly a threshold.
    bool checkStar(int score);
    // During a round: the new mark stands in for the score nodes a and b for a moment.
    void showAction(int flag, engine::Node* a, engine::Node* b, int score);
    void playSound();
    void playStart();
    void runStars(engine::Node* mark, int index);

    int getKind() const { return m_nKind; }
    int getLevel() const { return m_nLevel; }
    engine::Sprite* getBase(int i) const;
    engine::Sprite* getActive(int i) const;

private:
    bool init() override;
    void showScore(int score, bool small);

    int m_nKind = 0;
    int m_nLevel = 0;           // the last level shown
};
