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

    static bool isEnabled() { return true; }
    static bool isShowing() { return false; }
    static void show() {}
    static void dismiss() {}

    static bool isLoggedIn() { return false; }
    static KTUserC* currentAccount() { return nullptr; }
    static std::string currentUserId() { return std::string(); }

    static bool requestFriendsLeaderboard(const std::string&, int, int, LeaderboardCallback = {}) { return true; }
    static bool requestGlobalLeaderboard(const std::string&, int, int, LeaderboardCallback = {}) { return true; }
    static void reportScore(long long, const std::string&, const std::string& = std::string()) {}

    static void setLoginStatusChangedCallback(LoginStatusChangedCallback) {}
    static void setActivityStatusChangedCallback(ActivityStatusChangedCallback) {}
    static void setDisappearCallback(DisappearCallback) {}
    static void setDispatchRewardsCallback(DispatchRewardsCallback) {}
};
