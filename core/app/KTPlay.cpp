// Empty operations of the absent social SDK, with the fixed answers the leaderboard screens rely on.
#include "core/app/KTPlay.h"

// Keeps no state, so the calls can come in any order and setting a callback changes nothing later.
// isEnabled() is true while isLoggedIn() is false, so currentAccount() must be tested for null
// even when the SDK reports itself enabled. Nothing may wait for a leaderboard callback after a
// request returned true.
bool KTPlay::isEnabled() { return true; }
bool KTPlay::isShowing() { return false; }
void KTPlay::show() {}
void KTPlay::dismiss() {}
bool KTPlay::isLoggedIn() { return false; }
KTUserC* KTPlay::currentAccount() { return nullptr; }
std::string KTPlay::currentUserId() { return std::string(); }
bool KTPlay::requestFriendsLeaderboard(const std::string&, int, int, LeaderboardCallback) { return true; }
bool KTPlay::requestGlobalLeaderboard(const std::string&, int, int, LeaderboardCallback) { return true; }
void KTPlay::reportScore(long long, const std::string&, const std::string&) {}
void KTPlay::setLoginStatusChangedCallback(LoginStatusChangedCallback) {}
void KTPlay::setActivityStatusChangedCallback(ActivityStatusChangedCallback) {}
void KTPlay::setDisappearCallback(DisappearCallback) {}
void KTPlay::setDispatchRewardsCallback(DispatchRewardsCallback) {}
