// The Play On panel: over the dimmed board it offers to continue the round for notes, or ends
// it and hands the record on to the result screen.
#pragma once

#include <climits>
#include <functional>
#include <string>

#include "core/game/GameOverDef.h"
#include "core/ui/PopupDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class LabelTTF;
class Node;
class Touch;
}
class GameLayer;
class NotesCounter;
class ScoreControlButton;

class GameScore : public engine::LayerColor, public PopupDelegate {
public:
    static constexpr int kTag = 835;                        // in the board, then the result's tag
    static constexpr int kZOrder = 10;                      // in the board
    static constexpr int kResultZOrder = 2;                 // the result screen in the scene
    static constexpr int kTouchPriority = INT_MIN + 3;      // the layer
    static constexpr int kButtonTouchPriority = INT_MIN + 2; // its buttons, before the layer
    static constexpr int kGiftDialogKind = 1;
    static constexpr int kGiftDialogZOrder = 10;
    static constexpr int kTitleCount = 7;
    static constexpr int kVideoBannerTag = 20;
    static constexpr int kVideoBarTag = 10;
    static constexpr int kVideoButtonTag = 11;
    static constexpr int kVideoTextTag = 12;
    static constexpr float kShowTime = 0.5f;
    static constexpr float kHideTime = 0.35f;
    static constexpr float kHandOverDelay = 0.25f;

    enum ClickType { kClickEndGame = 0, kClickPlayOn = 1, kClickBackKey = 2, kClickNotEnough = 3 };

    // Copies the record. Autoreleased; null (logged) without a record.
    static GameScore* create(const GameOverDef* def);
    // Whether a round of this record may continue: Play Ons left, not finished, not a festival
    // round, and a mode that has Play On (never Classic, Zen, Relay, Arcade+ Bomb).
    static bool allowsPlayOn(const GameOverDef& def);
    // The board's two hand-overs: this panel and the result screen.
    static void installHooks();
    // One of the seven encouragements; reseeds the random source with the time.
    static std::string getTitleStr();

    void setContentPosition(const engine::Point& point);
    void show(float delay);
    void hide();
    void playOn(engine::Ref* sender, unsigned int event);
    void giveUp(engine::Ref* sender, unsigned int event);
    void onBack(engine::Ref* object);
    void popupLayerDismissed(PopupLayer* popup) override;
    // Replaces the panel by the result screen in the running scene.
    void goToResult();
    // Hides the panel, then the board continues the round.
    void save();
    void changeNoEnoughState();
    void hideOldNode(float duration);
    void showNewNode(float dt);
    void showVideo();
    // The rewarded-video banner under the panel (not shown unless asked for).
    void showVideoTips();
    void playVideo(engine::Ref* sender, unsigned int event);
    void checkVideo(float dt);
    // Analytics of the first click only.
    void reportClick(int type);
    void popupAd();
    // The footer offer is switched off.
    static bool isShowFacebook() { return false; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onExit() override;

    // ---- read-outs ----
    const GameOverDef& getDef() const { return m_def; }
    engine::Node* getContent() const { return m_pContent; }
    engine::Node* getPanel() const { return m_pPanel; }
    // The price under "Play On" (icon and number) and the not-enough state's notes count.
    NotesCounter* getPrice() const { return m_pPrice; }
    NotesCounter* getNotesCount() const { return m_pNotesCount; }
    engine::LabelTTF* getTitleLabel() const { return m_pTitle; }
    engine::LabelTTF* getScoreLabel() const { return m_pScore; }
    engine::LabelTTF* getBestLabel() const { return m_pBest; }
    ScoreControlButton* getGiveUpButton() const { return m_pGiveUpButton; }
    engine::Node* getPlayOnNode() const { return m_pPlayOnNode; }
    engine::Node* getPlayOnButton() const { return m_pPlayOnButton; }
    engine::LabelTTF* getNotEnoughLabel() const { return m_pNotEnoughLabel; }
    bool isNotEnoughState() const { return m_bNotEnough; }
    bool isLeaving() const { return m_bLeaving; }

    ~GameScore() override;

private:
    explicit GameScore(const GameOverDef& def) : m_def(def) {}
    bool init() override;
    void initScore();
    void initBest();
    void initMenuBtn();
    void initAnima();
    std::string analyticsName() const;
    GameLayer* board() const;
    // Fades, shrinks and moves the content to the end position; after the hand-over delay the
    // layer moves there, runs `then` and leaves its parent.
    void hideThen(std::function<void()> then);

    GameOverDef m_def;
    engine::Node* m_pContent = nullptr;
    engine::Node* m_pPanel = nullptr;
    engine::LabelTTF* m_pTitle = nullptr;
    engine::LabelTTF* m_pScore = nullptr;
    engine::LabelTTF* m_pBest = nullptr;
    ScoreControlButton* m_pGiveUpButton = nullptr;
    engine::Node* m_pPlayOnNode = nullptr;
    engine::Node* m_pPlayOnButton = nullptr;
    engine::LabelTTF* m_pNotEnoughLabel = nullptr;
    NotesCounter* m_pPrice = nullptr;
    NotesCounter* m_pNotesCount = nullptr;
    float m_fPanelWidth = 0.f;
    bool m_bClickReported = false;
    bool m_bFacebook = false;
    float m_fFooterHeight = 0.f;
    bool m_bNotEnough = false;
    bool m_bLeaving = false;                        // paid or handed over: no further answer
};
