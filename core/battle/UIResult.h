// The layer that closes a battle: "Scores Counting…" while the final score is still on its way,
// then the room's ranking, the wins and the best battle score, and Share / Exit / Again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/SpriteButtonDelegate.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Array;
class LabelTTF;
class Node;
class Sprite;
class Touch;
}
class PkUserScore;

class UIResult : public engine::LayerColor, public SpriteButtonDelegate {
public:
    static constexpr int kTag = 835;
    static constexpr int kZOrder = 2;
    static constexpr int kButtonsTag = 111;
    static constexpr int kAdActionTag = 10000;
    static constexpr int kPicksTag = 1234;
    static constexpr int kVideoOfferTag = 1003;
    static constexpr int kParticleZOrder = 200;
    static constexpr int kDimOpacity = 120;
    static constexpr int kBattleMode = 13;
    static constexpr int kTouchPriority = -128;   // the buttons' own, so they come first
    // The panel has room for the board's four players; more are cut from the bottom.
    static constexpr int kMaxRankTiles = 4;
    static constexpr float kHomeEntrance = 0.4f;
    static constexpr float kLeaveDelay = 0.8f;
    static constexpr float kPicksDelay = 0.5f;
    static constexpr const char* kTitlePicture = "resultTitle.png";
    static constexpr const char* kCrownPicture = "resultCrownTitle.png";
    static constexpr const char* kMyFirstPicture = "redSelBg.png";
    static constexpr const char* kMyTilePicture = "blackSelBg.png";

    // Autoreleased; the battle board adds it to the running scene at z 2 with tag 835.
    static UIResult* create();

    // The final upload was not confirmed: rank the members by their real scores.
    void setSynResultFail();
    // The waiting labels go and the ranking comes; from then on the back key leaves.
    void showResult();

    void share(engine::Ref* sender);
    void exit(engine::Ref* sender);
    void again(engine::Ref* sender);
    // Leaves as Exit does, only once the ranking is up.
    void backToHome(engine::Ref* sender);

    // Ranks for real scores sorted ascending, the last (highest) ranked 1; an equal score takes
    // the rank of the one above it: 10, 20, 20 gives 3, 1, 1.
    static std::vector<int> ranksFromTop(const std::vector<int64_t>& ascendingScores);
    // The server's ranks are used only when each is a place in the room (1 to the member count).
    static bool serverRanksUsable(const std::vector<int>& ranks);
    // The text's UTF-8 characters; a sequence cut short at the end is kept as it is.
    static std::vector<std::string> splitWord(const std::string& text);
    // Character by character: once the label is wider than width - 30, the text so far (that
    // character included) and the suffix are kept.
    static void limitTextWidth(engine::LabelTTF* label, const std::string& text, int width, const std::string& suffix);

    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
    ~UIResult() override;

    // ---- read-outs ----
    bool isShown() const { return m_bShown; }
    bool isSynFail() const { return m_bSynFail; }
    bool isShotTaken() const { return m_bShotTaken; }
    bool hasWon() const { return m_bWon; }
    engine::Array* getMembers() const { return m_pMembers; }
    engine::LabelTTF* getCountingLabel() const { return m_pCountingLabel; }
    engine::LabelTTF* getLatencyLabel() const { return m_pLatencyLabel; }
    engine::Sprite* getTitle() const { return m_pTitle; }
    engine::LabelTTF* getTitleLabel() const { return m_pTitleLabel; }
    engine::Node* getPanel() const { return m_pPanel; }
    engine::LabelTTF* getBestLabel() const { return m_pBestLabel; }
    engine::LabelTTF* getWinsLabel() const { return m_pWinsLabel; }
    // The rank tiles, bottom first.
    const std::vector<engine::Node*>& getRankTiles() const { return m_vRankTiles; }
    // The button of the row by tag (0 Share, 1 Exit, 2 Again), or null.
    engine::Node* getButton(int tag) const;

private:
    UIResult();
    bool init() override;
    void build();
    void initResult();
    void initBtns();
    void popupAd();
    void showPicks();
    void screenShoot();
    void report(int action) const;
    void setButtonsEnabled(bool enabled);
    engine::Node* createRankTile(int rank, int64_t score, const std::string& name, bool isMe);
    // "%s:%d" of the localised key, fitted as the panel's lines are.
    void setCountLine(engine::LabelTTF* label, const char* key, int value);
    void crown();
    static bool sortUsersBySocre(PkUserScore* a, PkUserScore* b);
    static bool sortUsersByRank(PkUserScore* a, PkUserScore* b);

    engine::Array* m_pMembers = nullptr;     // retained
    bool m_bShotTaken = false;
    bool m_bSynFail = false;
    bool m_bShown = false;
    engine::LabelTTF* m_pCountingLabel = nullptr;
    engine::LabelTTF* m_pLatencyLabel = nullptr;
    engine::Sprite* m_pTitle = nullptr;
    engine::Node* m_pPanel = nullptr;
    engine::LabelTTF* m_pBestLabel = nullptr;
    engine::LabelTTF* m_pWinsLabel = nullptr;
    engine::LabelTTF* m_pTitleLabel = nullptr;
    std::vector<engine::Node*> m_vRankTiles;
    bool m_bBuilt = false;
    bool m_bWon = false;
    bool m_bLeaving = false;   // Exit or Again has gone through: the buttons and the back key are done
};
