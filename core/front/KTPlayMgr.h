// The program's side of the social SDK: score submission and the reaction to a login. The SDK is
// not linked, so submissions go nowhere and its callbacks are never registered.
#pragma once

#include <string>

#include "core/app/KTUserC.h"

class KTPlayMgr {
public:
    static constexpr const char* kHistoryUploadedKey = "HistoryRecordUpload";

    static void submitKTScore(int index, bool friends, long long score);
    static void reportScore(int index, const std::string& score);
    // Uploads every stored best once (both views); nothing after a done upload.
    static void reportHistoryScore();
    // The best of a leaderboard index as the SDK takes it: times in milliseconds; -1 when none.
    static long long storedBest(int index);
    static bool isTimeIndex(int index);

    static bool checkKTAvailability() { return true; }
    static void showKT();
    static void setLoginCallback();
    static void setActivityStatusChangedCallback();
    static void setKTDisappearCallback();
    static void setDispachRewardsCallback();

    // A login clears the SDK's cache and uploads the stored bests again.
    static void KTLoginStatusChanged(bool loggedIn, KTUserC* user);
    static void onKTDisappear() {}
    static void onKTDisappearInTable() {}
    static void updateKTTip() {}
};
