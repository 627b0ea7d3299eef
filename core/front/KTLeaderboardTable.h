// The ranked players of one leaderboard, friends' or global. A pull past the bottom asks the
// social SDK for the next page; its answer ("LeaderboardData") reloads the rows.
#pragma once

#include <string>

#include "core/ui/TableDragEdgeDelegate.h"
#include "core/ui/TableViewExt.h"

class KTLeaderboardHandler;

class KTLeaderboardTable : public TableViewExt, public TableDragEdgeDelegate {
public:
    static constexpr int kPageSize = 10;
    static constexpr float kBottomThreshold = 50.f;
    static constexpr float kLoadingDelay = 0.2f;
    static constexpr int kLoadingActionTag = 100;
    static constexpr int kAddFriendsTag = 102 + 116;
    static constexpr int kLoginPromptTag = 224;       // in the parent, gone once logged in
    static constexpr const char* kDataNotification = "LeaderboardData";
    static constexpr const char* kLoggedInNotification = "LoggedInSuccess";

    // Autoreleased; the table owns its handler. Null when it cannot be built.
    static KTLeaderboardTable* create(const std::string& leaderboardId, const engine::Size& size, int index,
                                      bool friends = true);

    void tableViewDragBottomActivated(TableViewExt* table) override;
    // The SDK's answer to a page request (a dictionary).
    void onLeaderboardData(engine::Ref* object);
    void onLoggedIn(engine::Ref* object);

    const std::string& getLeaderboardId() const { return m_sLeaderboardId; }
    bool isFriends() const { return m_bFriends; }
    int getIndex() const { return m_nIndex; }
    bool isLoadingShown() const { return m_bLoadingShown; }
    bool isLoadingPending() const;

    void onEnter() override;
    void onExit() override;
    ~KTLeaderboardTable() override;

private:
    KTLeaderboardTable() = default;
    void showLoading();
    void hideLoading();
    void showAddFriends(bool shown);
    void addFriends(engine::Ref* sender);

    KTLeaderboardHandler* m_pHandler = nullptr;    // owned
    std::string m_sLeaderboardId;
    bool m_bFriends = true;
    int m_nIndex = 0;
    bool m_bLoadingShown = false;     // this table put the loading strip up
};
