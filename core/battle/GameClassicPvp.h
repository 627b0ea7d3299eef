// The classic battle board: the rows move only when the player hits, one point a black tile,
// and a touched white tile costs two points (never below 0) with a red flash and a flying "-2"
// instead of ending anything. No mode number builds it; a screen that offers it constructs it.
#pragma once

#include "core/battle/GamePvpBase.h"

class GameClassicPvp : public GamePvpBase {
public:
    static constexpr int kTarget = 100000000;
    static constexpr int kTilePool = 32;
    static constexpr int kRowZOrder = 100;
    static constexpr float kTimeShown = 2.f;

    // Autoreleased and initialised; the caller adds it to the running scene at tag 899 and
    // reloads it.
    static GameClassicPvp* create(int subMode);

    // ---- the battle's hooks ----
    void startTick() override;
    void beginClick() override;
    void stop() override {}
    void close() override;

    using GamePvpBase::end;
    using GamePvpBase::pause;
    using GamePvpBase::resume;
    using GamePvpBase::save;
    void reload() override;
    void resume(engine::Ref* object) override;
    void pause(engine::Ref* object) override;
    void reset() override;
    void start() override;
    void end(const engine::Point& point, const engine::Color3B& color) override;
    void complete() override;
    void newRow() override;
    void touch(engine::Sprite* tile) override;
    void touchAfter(engine::Sprite* tile) override;
    void push() override;
    void done() override;
    void backToHome(engine::Ref* object) override;
    engine::Color3B getTileColor(int tag) override;
    engine::Sprite* getFreeTile() override;
    void recycleTile(engine::Node* tile) override;
    void addBg(const engine::Rect& rect) override;
    engine::Texture2D* createBatchTiles() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;

    void tickLoading(float dt);
    void touchError(engine::Sprite* tile);
    void moveEnd(engine::Node* label);
    void timeShowEnd();
    engine::Sprite* getListBoj(int n);
    int getNewBlackIndex(int count);
    void changeBlackTiles(const std::vector<engine::Sprite*>& candidates);

    // ---- read-outs ----
    bool isErrorShown() const { return m_bErrorShown; }
    bool isReady() const { return m_bReady; }
    bool isHalted() const { return m_bHalted; }
    engine::Sprite* getFinish() const { return m_pFinish; }
    engine::LabelTTF* getTimeLabel() const { return m_pTimeLabel; }

protected:
    explicit GameClassicPvp(int subMode);
    bool init() override;
    void showScore();

    int m_nTarget = kTarget;
    engine::Sprite* m_pFinish = nullptr;
    bool m_bReady = false;
    bool m_bErrorShown = false;
};
