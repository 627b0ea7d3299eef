// The social leaderboard SDK's calls; the SDK is not linked, so each is empty with a fixed answer.
#pragma once

#include <functional>
#include <string>

#include "core/app/KTUserC.h"

// Requests answer true and send nothing, ids are empty, submissions do nothing, and callbacks
// are dropped, never called. So the leaderboard cache stays empty and its screens show no rows.
class KTPlay {
public:
    using LoginStatusChangedCallback = std::function<void(bool loggedIn, KTUserC* user)>;
    using ActivityStatusChangedCallback = std::function<void(bool hasNew)>;
    using DisappearCallback = std::function<void()>;
    using DispatchRewardsCallback = std::function<void(const std::string& rewards)>;
    using LeaderboardCallback = std::function<void(bool ok, const std::string& leaderboardId)>;

    static bool isEnabled();
    static bool isShowing();
    static void show();
    static void dismiss();

    static bool isLoggedIn();
    static KTUserC* currentAccount();
    static std::string currentUserId();

    static bool requestFriendsLeaderboard(const std::string& leaderboardId, int start, int count,
                                          LeaderboardCallback done = {});
    static bool requestGlobalLeaderboard(const std::string& leaderboardId, int page, int size,
                                         LeaderboardCallback done = {});
    static void reportScore(long long score, const std::string& leaderboardId,
                            const std::string& gameMode = std::string());

    static void setLoginStatusChangedCallback(LoginStatusChangedCallback callback);
    static void setActivityStatusChangedCallback(ActivityStatusChangedCallback callback);
    static void setDisappearCallback(DisappearCallback callback);
    static void setDispatchRewardsCallback(DispatchRewardsCallback callback);
};
