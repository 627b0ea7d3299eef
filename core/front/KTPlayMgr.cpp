/*
 * Selects the stored bests to submit and guards against submitting them twice. A flag in the user
 * defaults marks a finished upload; a login clears it and runs the upload again. Each best is read
 * through storedBest, which settles the unit and the value for a missing record.
 */
#include "core/front/KTPlayMgr.h"

#include "core/front/LeaderboardData.h"
#include "core/game/GameDelegate.h"
#include "engine/storage/UserDefault.h"

namespace {
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
}  // namespace

void KTPlayMgr::submitKTScore(int, bool, long long) {}
void KTPlayMgr::reportScore(int, const std::string&) {}
void KTPlayMgr::showKT() {}
void KTPlayMgr::setLoginCallback() {}
void KTPlayMgr::setActivityStatusChangedCallback() {}
void KTPlayMgr::setKTDisappearCallback() {}
void KTPlayMgr::setDispachRewardsCallback() {}

// These indexes have their best stored as float seconds; the others are stored as integers.
bool KTPlayMgr::isTimeIndex(int index) { return (index >= 0 && index <= 5) || (index >= 16 && index <= 20); }

long long KTPlayMgr::storedBest(int index) {
    const std::string key = GameDelegate::getInstance()->getKeyBestByIndex(index);
    if (key.empty()) return -1;
    if (isTimeIndex(index)) {
        const float seconds = store()->getFloatForKey(key, -1.f);
        // Adding 0.5 rounds to the nearest millisecond, so 12.345 seconds become 12345 even if the
        // float lies slightly below. Zero or less counts as no record.
        return seconds > 0.f ? static_cast<long long>(static_cast<double>(seconds) * 1000.0 + 0.5) : -1;
    }
    return store()->getIntegerForKey(key, -1);
}

void KTPlayMgr::reportHistoryScore() {
    if (store()->getBoolForKey(kHistoryUploadedKey, false)) return;
    for (int index = 0; index < LeaderboardData::kLeaderboardCount; ++index) {
        const long long best = storedBest(index);
        // Skips a missing record, -1, and also a score of zero.
        if (best <= 0) continue;
        submitKTScore(index, false, best);
        submitKTScore(index, true, best);
    }
    store()->setBoolForKey(kHistoryUploadedKey, true);
    store()->flush();
}

void KTPlayMgr::KTLoginStatusChanged(bool loggedIn, KTUserC*) {
    if (!loggedIn) return;
    LeaderboardData::sharedInstance()->clearCache();
    // The flag has to be cleared first, or reportHistoryScore would return at once.
    store()->setBoolForKey(kHistoryUploadedKey, false);
    reportHistoryScore();
}
