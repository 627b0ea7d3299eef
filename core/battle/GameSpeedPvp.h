// The speed battle board (mode 13): a four-column board scrolling by itself for 30 s, one point
// a hit, two lost for a white tile or a black tile that gets away, and every few rows a row of
// four speed tiles turning sideways whose hit sets the speed and the rows to the next one.
#pragma once

#include <vector>

#include "core/battle/GamePvpBase.h"
#include "core/game/BoostBoard.h"
#include "core/game/BoostStart.h"

namespace engine {
class FiniteTimeAction;
class LabelTTF;
class Sprite;
}

class GameSpeedPvp : public GamePvpBase, public BoostBoard {
public:
    static constexpr int kTagSpeedTile = 12;
    static constexpr int kTagMarkerPicture = 6;
    static constexpr int kSpeedCount = 4;
    static constexpr int kMarkerZOrder = 99999;
    static constexpr int kEffectZOrder = 100000;
    static constexpr int kTilePool = 32;
    // Speed factor and rows to the next special row, by speed index.
    static constexpr float kSpeedFactors[kSpeedCount] = {0.9f, 1.0f, 1.1f, 1.2f};
    static constexpr int kIntervals[kSpeedCount] = {5, 10, 15, 20};
    // The mode as the boost start's analytics events name it (the mode names stop before it).
    static constexpr const char* kAnalyticsModeName = "Battle-Speed";

    GameSpeedPvp(int subMode);
    ~GameSpeedPvp() override;

    // ---- the battle's hooks ----
    void startTick() override;
    void beginClick() override {}
    void stop() override;
    void close() override;

    using GamePvpBase::end;
    using GamePvpBase::resume;
    using GamePvpBase::save;
    void reload() override;
    void resume(engine::Ref* sender) override;
    void reset() override;
    void start() override;
    void complete() override;
    void save(engine::Sprite* tile) override;
    void newRow() override;
    void touch(engine::Sprite* tile) override;
    void touchAfter(engine::Sprite*) override {}
    void push() override {}
    void done() override {}
    engine::Color3B getTileColor(int tag) override;
    engine::Sprite* getFreeTile() override;
    void recycleTile(engine::Node* tile) override;
    bool isTouchable(engine::Node* tile) override;
    void addBg(const engine::Rect& rect) override;
    engine::Texture2D* createBatchTiles() override;
    void preEnd(GameOverDef& record) override;
    void end(engine::Node* object) override;
    bool onTouchBegan(engine::Touch* touch) override;

    void timeUpdate(float dt);
    void scroll(float dt);
    void updateSpeed();
    void miss(engine::Sprite* tile);
    void back(engine::Sprite* tile);
    void subScore();
    void touchError(engine::Sprite* tile);
    bool isTouchSpecial(const engine::Point& point);
    void newSpecial();
    void transSpeedTile();
    engine::Node* createSpeedNode(int index);
    engine::Color3B getSpeedColor(int index) const;
    engine::Color3B getSpeedColor(engine::Node* marker) const;
    void speedAnimateCallBack(engine::Node* marker);
    void playSpeedTouchAnimate(engine::Sprite* tile);
    void playSpeedTouchOtherAnimate(engine::Sprite* tile);
    engine::Sprite* getEffectSprite(engine::Node* marker);
    void resetEffectSprite(engine::Sprite* effect);
    void initSpeedUI();

    // ---- the boost start ----
    // The two buttons on the board's rows for a best score. No screen offers it; a button
    // bought before the battle plays would score before the battle, so it is bought only then.
    void initHeadStart(int best);
    void headStart(engine::Ref* button);
    void headStart(int tiles) override;
    void headStartScroll(float dt);
    void headStartSpeed() override;
    void headStartEnded() override;
    void extraScore() override;
    void shakeScore(float oldSpeed) override;
    void boostRows() override;

    // The speed index of a marker: one of the four, the wrapping copy's, or -1 for none.
    int markerIndex(engine::Node* marker) const;
    // The marker a speed tile is linked with, or null.
    static engine::Node* markerOf(engine::Node* tile);

    // ---- read-outs ----
    float getSpeed() const { return m_fSpeed; }
    float getSpeedTarget() const { return m_fSpeedTarget; }
    float getSpeedStep() const { return m_fSpeedStep; }
    int getInterval() const { return m_nInterval; }
    int getEscaped() const { return m_nEscaped; }
    int getSpeedIndex() const { return m_nSpeedIndex; }
    int getWrapIndex() const { return m_nWrapIndex; }
    bool isWaitingTap() const { return m_bWaitTap; }
    bool isSpecialActive() const { return m_bSpecialActive; }
    const std::vector<engine::Node*>& getSpecialNodes() const { return m_pSpecialNodes; }
    engine::Node* getSpeedNode(int i) const { return i >= 0 && i < kSpeedCount ? m_pSpeedNodes[i] : nullptr; }
    engine::Node* getWrapNode() const { return m_pWrapNode; }
    engine::Sprite* getWrapTile() const { return m_pWrapTile; }
    engine::LabelTTF* getTapHint() const { return m_pTapHint; }
    engine::LabelTTF* getTimeLabel() const { return m_pTimeLabel; }
    bool isBoosting() const override { return m_bBoosting; }
    const BoostStart& getBoost() const { return m_boost; }

protected:
    bool init() override;
    void showScore();
    // The bottom row goes back to the pool once its tiles are 2.5 cells below the board.
    void recycleHeadRow();
    void linkMarker(engine::Sprite* tile, engine::Node* marker);
    // The effect's pulse in the colour of the half it belongs to.
    engine::FiniteTimeAction* effectAction(int index) const;

    float m_fStartSpeed = 12.f;
    float m_fMaxSpeed = 32.5f;
    int m_nInterval = 5;
    int m_nEscaped = 0;
    float m_fTimeLimit = 30.f;
    int m_nSpeedIndex = 0;
    bool m_bWaitTap = false;
    float m_fSpeedStep = 0.005f;
    float m_fEffectScale = 2.f;
    float m_fEffectPulse = 1.f;
    float m_fSpeed = 0.f;
    int m_nWrapIndex = 0;
    bool m_bSpecialActive = false;
    std::vector<int> m_vIntervals;
    engine::Node* m_pSpeedNodes[kSpeedCount] = {nullptr, nullptr, nullptr, nullptr};
    engine::Node* m_pWrapNode = nullptr;
    engine::Sprite* m_pEffectSprites[kSpeedCount] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<engine::Node*> m_pSpecialNodes;
    engine::LabelTTF* m_pTapHint = nullptr;
    bool m_bBoosting = false;
    float m_fSpeedTarget = 0.f;
    BoostStart m_boost{this, this};
    // The tile under the wrapping copy: drawn with the tiles but never one of the dealt rows.
    engine::Sprite* m_pWrapTile = nullptr;
    engine::Size m_pictureSize;
};
