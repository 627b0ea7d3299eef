// The part of every battle board that talks to the battle room: registration check, room entry,
// the search and count-down overlays, score uploads every eighth of a second, the rivals' bars
// against the player's own line with cheers and boos, and the hand-over to the battle result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game/GameLayer.h"
#include "engine/base/Ref.h"

class PkUserScore;
namespace engine {
class LabelTTF;
class Texture2D;
class Layer;
class Sprite;
}

// The room cycle of a battle board (1 is not used).
enum PvpBoardState : int {
    kPvpIdle = 0,
    kPvpSearching = 2,
    kPvpCountingDown = 3,
    kPvpPlaying = 4,
    kPvpUploading = 5,
    kPvpClosing = 6,
};

class GamePvpBase : public GameLayer {
public:
    static constexpr float kSyncInterval = 0.125f;
    static constexpr float kCountDownSeconds = 3.f;
    static constexpr float kUploadLimit = 5.f;
    static constexpr int kRivalCount = 3;
    // Where a rival's name may stand under its bar, in tile widths from the left: the outer
    // columns first, clear of the score and the time centred at the top.
    static constexpr float kBarNameColumns[kRivalCount] = {0.5f, 3.5f, 1.5f};
    static constexpr int kTagLeadShade = 100;
    static constexpr int kTagBarName = 101;
    static constexpr int kOverlayZOrder = 1000;
    // The time label's centre below the board's top: under the score label at every size.
    static constexpr float kTimeLabelDrop = 135.f;
    static constexpr int kMarkerZOrder = 1001;
    static constexpr int64_t kCheerQuietMs = 3000;
    static constexpr int64_t kBooQuietMs = 1000;
    // Without a room answer for this long the room is taken as lost: before the battle the
    // board lets the player leave, during it the battle ends on the local ranking.
    static constexpr int64_t kSearchSilenceMs = 5000;
    static constexpr int64_t kPlaySilenceMs = 2000;
    // The host reporting no network for this long during the battle ends it the same way.
    static constexpr float kOfflineLimit = 1.f;

    ~GamePvpBase() override;

    // ---- the battle's own hooks ----
    virtual void createColorBlockInBegin();
    virtual void createColorBlock(engine::Node* parent);
    virtual void registerSuc(engine::Ref* object);
    virtual void startTick() = 0;
    virtual void beginClick() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;

    using GameLayer::end;
    using GameLayer::pause;
    using GameLayer::resume;
    using GameLayer::save;
    void reload() override;
    void complete() override {}
    void backToHome(engine::Ref* sender) override;
    void onEnter() override;

    // The battle home has already entered the room: the board's set-up without the
    // registration check and the room entry, then on as after a granted room.
    void reloadInRoom();

    void checkUserRegistered();
    void challenge();
    void onEnterRoom(bool entered);
    void getDataAndSort();
    PkUserScore* classifyUsers(std::vector<PkUserScore*>& above, std::vector<PkUserScore*>& below);
    void checkUserProcess(float moveTime);
    // Each visible rival name in the first column where no other stands at its height.
    void placeBarNames();
    void checkLowAry(const std::vector<PkUserScore*>& below, PkUserScore* me, float moveTime);
    void checkHighAry(const std::vector<PkUserScore*>& above, PkUserScore* me, float moveTime);
    void playCheerSound();
    void playBooSound();
    void playYeahAni();
    void showYeahAniEnd(engine::Node* sprite);
    void showOverstepAni();
    void showOverstepAniEnd(engine::Node* node);
    void showMyself();
    void showNewUser();
    engine::Sprite* createBeginColor(const std::string& picture, bool withArrow);
    void removeColorBlocksInBegin();
    void getColorPos();
    static std::vector<std::string> splitWord(const std::string& text);
    static void limitTextWidth(engine::LabelTTF* label, const std::string& text, int width, const std::string& suffix);
    void closeRoom();

    // ---- the room cycle's steps ----
    void enterRoom(float dt);
    void searchGamePlayer(float dt);
    void countDown(float dt);
    void playInRoom(float dt);
    void uploadScore(float dt);
    void tick(float dt);

    // The view's horizontal scale factor (1 without a view).
    static float viewScale();
    // The host's network state ("0" and "4" mean none).
    static bool hasNetwork();
    // Bar height of a score gap (rival minus me) on this board.
    float barHeightFor(int64_t gap) const;

    // ---- read-outs ----
    int getPvpState() const { return m_nPvpState; }
    int getPvpScore() const { return m_nPvpScore; }
    int getGameTime() const { return m_nGameTime; }
    bool canLeave() const { return m_bCanLeave; }
    bool isUploadFailed() const { return m_bUploadFailed; }
    float getTimeEscaped() const { return m_fTimeEscaped; }
    engine::Node* getMyBar() const { return m_pMyBar; }
    engine::Node* getRivalBar(int i) const { return i >= 0 && i < kRivalCount ? m_pRivalBars[i] : nullptr; }
    engine::Node* getRivalBarOf(int64_t userId) const;
    engine::Node* getAlertOverlay() const { return m_pAlertOverlay; }
    engine::Layer* getOverlay() const { return m_pOverlay.get(); }
    engine::Sprite* getMyStartMarker() const { return m_pMyStartMarker.get(); }
    engine::Sprite* getRivalStartMarker(int i) const;
    const std::vector<engine::RefPtr<PkUserScore>>& getRoomUsers() const { return m_pRoomUsers; }
    int getLastSoundKind() const { return m_nLastSoundKind; }
    engine::Sprite* getOverstepLine() const { return m_pOverstepLine; }
    engine::Sprite* getOverstepFlash() const { return m_pOverstepFlash; }

protected:
    explicit GamePvpBase(int subMode);
    bool init() override;

    // ---- the battle boards' tiles: the stroked picture, each tile showing all of it ----
    // The tiles' batch of "strokeWhiteBlock.png"; null (logged) without the picture.
    engine::Texture2D* createStrokeBatch(unsigned int capacity);
    // A tile of the stroked picture over one cell, at tile scale, in the tiles' batch.
    engine::Sprite* makeStrokeTile();
    // The base board's pool was cut from the picture's corner: these tiles replace it.
    bool replaceTilePool(int count);
    // The first free tile, shown, or a new one; appended to the active tiles.
    engine::Sprite* takeFreeTile();
    // The white board behind the tiles and the hidden alert over them.
    void addBattleBackground(const engine::Rect& rect);

    // The room tick's step: 0.05 s on views drawn smaller than the design, else a frame.
    static float tickStep();
    // The result: the layer put up when the time was up, or a new one; the ranking shown,
    // computed locally when the final upload failed.
    void showBattleResult();
    // A cheer or boo now would come too soon after the last sound.
    bool soundTooSoon(int64_t now) const;

    // Marks the board ended the way the room cycle needs it (touches refused).
    void markEnded() { m_bEnded = true; }
    // The running scene's overlay goes away (search, count-down or result).
    void dropOverlay();
    // The room was lost: before the battle leaving is allowed; during it the battle ends with
    // the local ranking.
    void roomLost();
    // Clears the transport queue and sends the score (command 15); an answer marks the room alive.
    void sync(int score, int64_t timeMs);
    // Seconds of the count-down still to run.
    float countDownLeft() const;
    // The battle result over the running scene while the final score is uploaded.
    void showResultLayer();
    // Moves a bar to its new height: at once when closing, silently while uploading.
    void moveBar(engine::Node* bar, float target, float moveTime, bool overtaken, bool cheer, float soundTime);
    std::string localized(const std::string& key) const;

    std::vector<engine::RefPtr<PkUserScore>> m_pRoomUsers;
    int m_nStartRows = 4;
    int m_nColumns = 4;
    bool m_bRoomBegun = false;
    int m_nOfflineTicks = 0;
    float m_fOfflineTime = 0.f;
    int64_t m_nLastSoundTime = 0;
    int m_nLastSoundKind = 0;
    bool m_bUploadFailed = false;
    float m_fUploadTime = 0.f;
    bool m_bHalted = false;
    int m_nPvpState = kPvpIdle;
    int64_t m_nPhaseStart = 0;
    float m_fTickTime = 0.f;
    bool m_bSearchShown = false;
    float m_fTimeEscaped = 0.f;
    float m_fLastSyncTime = 0.f;
    int m_nGameTime = 15;
    int m_nPvpScore = 0;
    bool m_bPastThreeSeconds = false;
    bool m_bMyselfShown = false;
    bool m_bCanLeave = false;
    engine::RefPtr<engine::Sprite> m_pMyStartMarker;
    engine::RefPtr<engine::Sprite> m_pRivalStartMarkers[kRivalCount];
    std::vector<engine::Sprite*> m_vFreeStartMarkers;
    engine::Node* m_pRivalBars[kRivalCount] = {nullptr, nullptr, nullptr};
    engine::Node* m_pMyBar = nullptr;
    std::vector<engine::Node*> m_vFreeRivalBars;
    std::vector<engine::Point> m_vFreeStartPositions;
    engine::Point m_tMyStartPosition;
    engine::Node* m_pAlertOverlay = nullptr;
    engine::Node* m_pTimeBar = nullptr;            // a nine-slice picture
    engine::RefPtr<engine::Layer> m_pOverlay;
    engine::LabelTTF* m_pTimeLabel = nullptr;
    engine::Sprite* m_pOverstepLine = nullptr;
    engine::Sprite* m_pOverstepFlash = nullptr;

private:
    // Room and transport answers hold a weak copy: one that arrives after the board is gone
    // does nothing.
    std::shared_ptr<char> m_pAlive = std::make_shared<char>(0);
    bool m_bEnterDirectly = false;
    // My score at the last ranking. The member's own old score belongs to the room client,
    // which measures the server's scores with it.
    int64_t m_nMyOldScore = 0;
    // Local time of the last room answer that came back, for telling a lost room.
    int64_t m_nLastAnswerTime = 0;
};
