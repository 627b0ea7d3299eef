// The user's persisted counters and flags: plays and tiles tapped per mode, the notes currency,
// the cached server messages, ad switches, sign-in flags, the newest version and the
// leaderboard choice. Loaded from the store once; every setter writes through.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Array;
}

enum LeaderboardType : int {
    kLeaderboardTypeSocial = 0,
    kLeaderboardTypeGameService = 1,
};

class UserData : public engine::Ref {
public:
    static constexpr int kModeKeyCount = 39;     // mode key indexes 0..38
    static constexpr int kAdModeCount = 6;
    static constexpr int kVersionCode = 98;      // this program's own version number
    static constexpr int kMaxMessages = 30;
    static constexpr int kScrambleKeyLength = 28;

    // Main thread only; the registry owns the one in use (Sharer::shareUserData).
    UserData();
    ~UserData() override;

    // The letters that scramble the stored notes count; the same for reading and writing. It
    // only obfuscates. Anything but 28 letters is refused (logged) and the old key kept.
    static bool setScrambleKey(const std::string& key);
    // Applies the scramble; applying it twice gives the text back.
    static std::string scramble(const std::string& text);
    // The number under which the tiles-tapped count of a mode key index is stored; -1 outside.
    static int tilesTappedNumber(int index);
    // "kTilesTap_<K(i)>", or "" outside 0..38.
    static std::string getTilesTappedKey(int index);

    void loadGameData();
    // false: also writes every count first. Both flush.
    void saveGameData(bool countsAreStored);

    // ---- plays and tiles tapped, by mode key index (GameDelegate::getSubModeIndex) ----
    // 0 and "" outside 0..38; the setters and adders ignore such indexes (logged).
    int getPlayTimes(int index) const;
    int getTilesTapped(int index) const;
    int getTotalPlayTimes() const;
    std::string getPlayTimesKey(int index) const;
    void setPlayTimes(int index, int count, bool flush);
    void addPlayTimes(int index, int count, bool flush);
    void setTilesTapped(int index, int count, bool flush);
    void addTilesTapped(int index, int count, bool flush);

    // ---- the notes currency ----
    int getTilesCollected() const { return m_nTilesCollected; }
    // A negative count is refused (logged). Always flushes the scrambled "kTC".
    void setTilesCollected(int count, bool flush);
    // Credits saturate at the largest int; a negative credit is ignored (logged).
    void addTilesCollected(int count, bool flush);
    // false, nothing changed, when the user has fewer notes or the spend is negative.
    bool useTilesCollected(int count, bool flush);

    // Plays, tiles tapped and bests back to none; notes, messages and settings stay.
    void resetGameData();
    std::string getStringOfBestScore(int index) const;
    std::string getStringOfPlayTimes(int index) const;
    std::string getStringOfTilesTapped(int index) const;
    std::string getStringOfTilesCollected() const;

    // ---- messages ----
    // Loaded on first call from "NOTICES_KEY"; never null.
    engine::Array* getLocalMessgaes();
    // Retains the new list and recounts the unread ones on the next request.
    void setLocalMessages(engine::Array* messages, bool save);
    // Keeps the newest 30, writes "NOTICES_KEY" and flushes; false when no list is held.
    bool saveLocalMessages();
    int getUnCheckMessageCount();

    void checkIsXmasDate();
    bool getIsXmasShow() const { return m_bIsXmasShow; }

    // ---- ad switches ----
    bool isPopAdQuickly() const { return m_bPopAdQuickly; }
    void setPopAdQuickly(bool on, bool flush);
    bool getEnableAd() const { return m_bEnableAd; }
    void setEnableAd(bool on);
    int getAdSetting(int mode) const;
    void setAdSetting(int mode, int value);

    // ---- sign-in to the platform game service ----
    bool autoLogined() const;
    void setAutoLogined(bool on);
    // Counts failures before the first success (capped at 2); true when a failure should offer
    // to switch automatic sign-in off.
    bool setSignResult(bool success);

    // ---- versions and leaderboard ----
    int getNewestVersion() const;
    void setNewestVersion(int version, bool flush);
    bool hadNoticeNewestVersion() const;
    void setHadNoticeNewestVersion(bool seen);
    LeaderboardType getLeaderboardType() const;
    void setLeaderboardType(LeaderboardType type);

private:
    static bool inRange(int index) { return index >= 0 && index < kModeKeyCount; }
    static int loadTilesCollected();
    void storePlayTimes(int index);
    void storeTilesTapped(int index);

    engine::Array* m_pMessages = nullptr;        // retained; null until first asked for
    int m_nUncheckedCount = -1;                  // -1: count again
    int m_nAdSettings[kAdModeCount] = {1, 1, 1, 1, 1, 1};
    bool m_bEnableAd = true;
    bool m_bPopAdQuickly = true;
    int m_nPlayTimes[kModeKeyCount] = {};
    int m_nTilesTapped[kModeKeyCount] = {};
    int m_nTilesCollected = 0;
    bool m_bIsXmasShow = false;
};

// Play-count keys by mode key index (storage names; Arcade+ "Bilayer" counts under "frozen").
extern const char* const kPlayTimesKeys[UserData::kModeKeyCount];
// Ad-setting keys of modes 0..5.
extern const char* const kAdSettingKeys[UserData::kAdModeCount];
