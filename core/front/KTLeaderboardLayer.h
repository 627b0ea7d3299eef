// The leaderboard page: Back, Friends and Global on top, the ranked players in the middle and
// the mode tabs at the bottom. It slides up over the screen it covers and remembers the last
// view it showed.
#pragma once

#include "core/front/StackPage.h"

class KTLeaderboardTable;
class KTLeaderboardTabs;
class SpriteButton;

class KTLeaderboardLayer : public StackPage {
public:
    static constexpr float kTopBarHeight = 100.f;
    static constexpr float kBottomBarHeight = 120.f;
    static constexpr int kBackTag = 0;
    static constexpr int kFriendsTag = 1;
    static constexpr int kGlobalTag = 2;
    static constexpr int kButtonLabelTag = 116;
    static constexpr int kFriendsTableBase = 116;
    static constexpr int kGlobalTableBase = 155;
    static constexpr int kTabsTag = 300;
    static constexpr int kMaxIndex = 38;
    static constexpr const char* kPreviousLeaderboardKey = "PreviousLeaderboardKey";
    static constexpr const char* kPreviousModeKey = "PreviousModeKey";

    static KTLeaderboardLayer* create();
    // Slides up over `covered` (moved up by the page height and hidden).
    void show(engine::Node* covered) { showOver(covered); }

    void friends(engine::Ref* button);
    void global(engine::Ref* button);
    // Shows the table of a leaderboard index (0..38) in the current view; nothing otherwise or
    // when that table already shows.
    void switchTable(int index);
    // "update_kt_leaderboard": a tab became active.
    void onTabActivated(engine::Ref* tab);

    bool isFriendsView() const { return m_bFriends; }
    KTLeaderboardTable* getTable() const { return m_pTable; }
    KTLeaderboardTabs* getTabs() const { return m_pTabs; }
    SpriteButton* getButton(int tag) const;

    ~KTLeaderboardLayer() override;

private:
    KTLeaderboardLayer() = default;
    bool init() override;
    engine::Point slideOffset() const override;
    void setStackTouches(bool on) override;
    void willLeave() override;
    void select(int tag);
    void showView(bool friends);

    float m_fTopBarHeight = kTopBarHeight;
    float m_fBottomBarHeight = kBottomBarHeight;
    KTLeaderboardTable* m_pTable = nullptr;   // a child
    KTLeaderboardTabs* m_pTabs = nullptr;     // a child
    bool m_bFriends = true;
};
