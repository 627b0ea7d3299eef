// The battle home: a top bar of the player's cups, energy and music coins that counts up what was
// gained or lost since it was last shown (icons fly into it one by one), and a challenge button
// that asks the room client for a room and, once it has one, starts the speed battle board.
#pragma once

#include <string>

#include "core/game/GameLayer.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Sprite;
}
class SpriteButton;
class StrokeLabel;

class PvpHomeLayer : public engine::Layer {
public:
    static constexpr const char* kEmblemPicture = "HomeTile.png";
    static constexpr const char* kCupIcon = "cupBarIcon.png";
    static constexpr const char* kEnergyIcon = "energyBarIcon.png";
    static constexpr const char* kCoinIcon = "musicBarIcon.png";
    static constexpr const char* kItemPicture = "roundRect.png";
    static constexpr int kTransientTag = 1357;     // a child that starting a round takes away
    static constexpr float kBarDrop = 50.f;        // the bar's centre below the top edge
    static constexpr float kFlyDuration = 0.2f;
    static constexpr float kPulseUp = 0.05f;
    static constexpr float kPulseDown = 0.02f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr int kCoinBigStep = 10;

    // Autoreleased; full-screen. Reads the profile and starts the count-up at once.
    static PvpHomeLayer* create();
    ~PvpHomeLayer() override;

    // ---- the top bar ----
    void createTopBar();
    // One item: a translucent backing, the icon at its left end, the value's outlined label
    // (handed back through `label`) beside it.
    engine::Node* createTopBarItem(const std::string& picture, int value, StrokeLabel*& label);

    // ---- the count-up: cups, then coins, then energy ----
    void runAddCupAni();
    void addCupAniEnd(engine::Node* icon);
    void runAddCoinAni();
    void addCoinAniEnd(engine::Node* icon);
    void runAddLifeAni();
    void addLifeAniEnd(engine::Node* icon);

    // ---- starting the battle, leaving ----
    // A registered player's room is asked for here, then the board starts in it; an unregistered
    // player's board starts at once and registers the player before it enters a room.
    void onClickChallengeBtn(engine::Ref* sender);
    // Starts the round on the parent (the scene) and leaves it; false, logged, with the battle
    // home as it was, when there is no parent or the mode has no board.
    bool game(int mode, int subMode);
    // The back key: the home screen in this screen's place.
    void backToHome(engine::Ref* sender);

    // ---- read-outs ----
    StrokeLabel* getCupLabel() const { return m_pCupLabel; }
    StrokeLabel* getCoinLabel() const { return m_pCoinLabel; }
    StrokeLabel* getEnergyLabel() const { return m_pEnergyLabel; }
    SpriteButton* getChallengeButton() const { return m_pChallengeButton; }
    engine::Sprite* getBackground() const { return m_pBackground; }
    int getAddedCup() const { return m_nAddedCup; }
    int getAddedCoin() const { return m_nAddedCoin; }
    int getAddedLife() const { return m_nAddedLife; }
    int getCoinStep() const { return m_nCoinStep; }
    // Where each item's icon sits (the flying icons' targets).
    engine::Point cupTarget() const;
    engine::Point energyTarget() const;
    engine::Point coinTarget() const;

private:
    PvpHomeLayer();
    bool init() override;
    // An icon from the layer's centre to the target; then the handler with the icon.
    // game's steps; the board then starts as asked (its reload sets it up and enters its own room).
    bool startRound(int mode, int subMode, const GameLayer::Start& start);
    void flyIcon(const char* picture, const engine::Point& target, void (PvpHomeLayer::*landed)(engine::Node*));
    // The label shows the value less what is still to count; a pulse when a count landed.
    void showCount(StrokeLabel* label, int value, int remaining, bool pulse);

    engine::Sprite* m_pBackground = nullptr;
    StrokeLabel* m_pCupLabel = nullptr;
    StrokeLabel* m_pCoinLabel = nullptr;
    StrokeLabel* m_pEnergyLabel = nullptr;
    int m_nCup = 0;
    int m_nCoin = 0;
    int m_nEnergy = 0;
    int m_nAddedCup = 0;
    int m_nAddedLife = 0;
    int m_nAddedCoin = 0;
    int m_nCoinStep = 1;
    SpriteButton* m_pChallengeButton = nullptr;
    bool m_bChallengePending = false;   // the room client holds a callback of ours
};
