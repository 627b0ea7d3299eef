// The result screen of a round on the tile board: the mode's title, the score, the best line,
// the notes earned, and either Play On / End Game or Share / Exit / Again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/game/GameOverDef.h"
#include "core/ui/PopupDelegate.h"
#include "core/ui/SpriteButtonDelegate.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Node;
class Scene;
class Sprite;
}
class GameDelegate;
class GameLayer;
class NotesCounter;
class SpriteButton;

class GameOver : public engine::Layer, public PopupDelegate, public SpriteButtonDelegate {
public:
    static constexpr int kTag = 835;
    static constexpr int kZOrder = 2;
    static constexpr int kOverMenuTag = 111;
    static constexpr int kSaveMenuTag = 115;
    static constexpr int kRatePopupTag = 114;
    static constexpr int kStarsTag = 1001;
    static constexpr int kStarsZOrder = 20;
    static constexpr int kAdActionTag = 10000;
    static constexpr int kRatePeriod = 50;
    static constexpr int kSubModeListZOrder = 4;
    static constexpr float kClassicWorst = 1000000.f;   // a Classic best that was never set
    static constexpr const char* kRateKey = "rate";
    static constexpr const char* kArcadeStarKey = "arcade_normal_star";
    static constexpr const char* kPlayOnTipsKey = "max_count_play_on_tips";
    static constexpr const char* kCheerSound = "cheer.m4a";
    static constexpr int kProductLabelTag = 21;
    static constexpr int kVersionLabelTag = 22;

    // Screens of later parts and services the result screen reaches; an unset slot is skipped
    // with a log line (the screen stays usable).
    struct Hooks {
        std::function<void(engine::Scene*)> goHome;                  // a home screen (z 9, tag 98), shown in 0.4 s
        std::function<void(engine::Node* welcome)> revealWelcome;    // its touch back on, its entrance
        std::function<engine::Node*(int mode, int selected)> createSubModeList;  // the sub-mode bar, autoreleased
        std::function<engine::Node*(int score)> createStars;         // Arcade's star rating of a score
        std::function<bool(int mode)> fullScreenAdDue;               // the ad frequency allows a full-screen ad
        std::function<void(engine::Node* screen)> share;             // screenshot and share sheet
        std::function<int()> partyItemIndex;                         // Arcade+ row of the running party, -1 none
    };
    static Hooks& hooks();
    static void resetHooks();

    // Result screens created in this run.
    static int playTimes;

    // Copies the record and builds the screen; autoreleased, null (logged) without a record.
    static GameOver* create(const GameOverDef* def);
    // The host never replaces this screen.
    static bool goAndroidResult(const GameOverDef* def) { (void)def; return false; }
    // The localized title of a mode; modes outside the table get the Cloud title.
    static std::string modeTitle(int mode);
    // The text with its single "%d" replaced by the number (other '%' stay as they are).
    static std::string fillCount(const std::string& text, int n);

    void show(float delay);
    void hide();
    // End-of-show work: notes, rating prompt, report, the hidden sub-mode bar; once.
    void done();

    // ---- buttons ----
    void playOn(engine::Ref* sender);
    void giveUp(engine::Ref* sender);
    void exit(engine::Ref* sender);
    void again(engine::Ref* sender);
    void share(engine::Ref* sender);
    void onBackKey(engine::Ref* object);

    // Pays the round's notes (once per screen) and flies them into the counter.
    void addTile();

    // ---- layout ----
    void initMode(int mode, int sub, bool dress = false, bool event = false);
    void initScore(float value, bool lowerIsBetter);
    void initScore(int score, bool unused);
    void initScore(const char* text);
    void initScore(int score, const char* unit);
    void initSaveMenu();
    void initOverMenu();
    void setMenuEnable(bool enabled);

    void reportTips(int action);
    void popupAd();
    void showPicks();
    void playCheer();
    // The song round's best line from the activity's texts (mode 10, sub-mode 1); false when
    // the end colour or the texts give none.
    bool songRoundLine();
    void onRefreshTilesNum(float dt);

    // ---- offers, sharing, special layouts ----
    static constexpr int kCardBarTag = 1002;        // the result-screen offer bar
    static constexpr int kVideoOfferTag = 1003;     // the host's rewarded-video offer
    static constexpr int kVideoOfferLabelTag = 100;
    static constexpr int kActivityBackgroundTag = 1004;
    static constexpr const char* kShotName = "tessaly_shooter.jpg";
    static constexpr const char* kShowCardKey = "isTimeToShowCard";
    static constexpr const char* kFrequencyTimesKey = "result_frequency_times";
    static constexpr const char* kTitleIndexKey = "cloud_title_index";
    static constexpr const char* kBackgroundIndexKey = "bt_bg_index";
    // The offer bar under the result (video or card) at (0, 0.39 x height), z 10, tag 1002.
    void showCard(int n);
    // Once per screen the running scene is saved as the writable folder's shot; every time a
    // white flash fades out over it and the camera sounds.
    void screenShoot();
    bool hasScreenShot() const { return m_bShotTaken; }
    // The text "Share" sends, by the kind of round.
    std::string shareText() const;
    // The first "%s" of `format`, then the next, each replaced by the next text (texts are not
    // searched again, so a "%s" inside one stays as it is).
    static std::string fillTexts(const std::string& format, const std::vector<std::string>& texts);
    // The first `mark` in the text replaced by `value`.
    static std::string replaceFirst(const std::string& text, const std::string& mark, const std::string& value);
    void showVideoTips();
    void playVideo(engine::Ref* sender);
    void onInstallSuccess(engine::Ref* object);
    void onUpdate(float dt);
    void initXmas(int score);
    void initCloudAct();
    void h5Callback(engine::Ref* sender);
    void qx2Callback(engine::Ref* sender);
    static void updateCouplePosY(engine::Node* a, engine::Node* b, float y, float gap);
    const std::vector<std::string>& getVideoTexts() const { return m_vVideoTexts; }
    int getRefreshCount() const { return m_nRefreshCount; }

    // ---- listeners ----
    void popupLayerClickedButtonAtIndex(PopupLayer* popup, int index) override;
    void buttonSelected(SpriteButton* button) override;
    void buttonUnselected(SpriteButton* button) override;

    void onExit() override;

    // ---- read-outs ----
    const GameOverDef& getDef() const { return m_def; }
    engine::LabelTTF* getTitleLabel() const { return m_pTitle; }
    engine::LabelTTF* getSubTitleLabel() const { return m_pSubTitle; }
    engine::LabelTTF* getScoreLabel() const { return m_pScoreLabel; }
    engine::LabelTTF* getBestLabel() const { return m_pBestLabel; }
    engine::Sprite* getBackground() const { return m_pBackground; }
    NotesCounter* getNotesNode() const { return m_pNotesNode; }
    // The button of a menu by its tag (save menu: 0 Play On, 1 End Game; over menu: 0 Share,
    // 1 Exit, 2 Again), or null.
    SpriteButton* getMenuButton(int menuTag, int buttonTag) const;
    bool hasRecord() const { return getUserData() == this; }
    bool isLeaving() const { return m_bLeaving; }
    bool isDone() const { return m_bDone; }
    bool notesPaid() const { return m_bNotesPaid; }

    ~GameOver() override;

private:
    explicit GameOver(const GameOverDef& def) : m_def(def) {}
    bool initScreen();
    engine::LabelTTF* makeLabel(const std::string& text, float size, float maxWidth) const;
    SpriteButton* makeLabelButton(const std::string& text, float size, float touchHeights, int tag);
    // The counter's number from the store, and its place kept at the top right as it widens.
    void refreshNotes();
    void placeNotes();
    void layoutRow(engine::Node* menu, float padding);
    void setBestLine(const std::string& text, bool record);
    void pulse(engine::Node* node, bool pauseFirst);
    void flyNotes(int notes, float delay);
    std::string analyticsName() const;
    GameLayer* board() const;
    static GameDelegate* modes();
    void leave();
    void shareResult(engine::Ref* sender);
    void fitOfferTitle(engine::LabelTTF* label) const;
    std::string scoreText() const;

    GameOverDef m_def;
    int m_nMode = 6;
    int m_nSubMode = -1;
    bool m_bDress = false;
    bool m_bEvent = false;
    bool m_bLeaving = false;
    bool m_bDone = false;
    bool m_bNotesPaid = false;
    engine::Sprite* m_pBackground = nullptr;
    engine::LabelTTF* m_pTitle = nullptr;
    engine::LabelTTF* m_pSubTitle = nullptr;
    engine::LabelTTF* m_pScoreLabel = nullptr;
    engine::LabelTTF* m_pBestLabel = nullptr;
    NotesCounter* m_pNotesNode = nullptr;
    std::string m_strVideoJson;
    std::vector<std::string> m_vVideoTexts;
    int m_nRefreshCount = 0;
    bool m_bShotTaken = false;
};
