// The mode catalogue: a mode and sub-mode become the flat play-counter index, the best,
// daily-best and try-time store keys, the names shown to the player and the report index.
#pragma once

#include <string>

#include "core/game/GameMode.h"

class GameDelegate {
public:
    static constexpr int kKeyCount = 39;        // entries of each key table
    static constexpr int kCloudKey = 37;        // every mode above Cloud shares it
    static constexpr int kClassicChangeKey = 38;
    static constexpr int kHomeMenuLabelCount = 9;

    // Created on first use, never freed.
    static GameDelegate* getInstance();

    // Key index k: mode x 5 + sub for modes 0..6, 37 above; Classic's "Change" (sub 2) is 38.
    // A pair that lands outside the tables is logged and given 37.
    int getKey(int mode, int sub) const;
    // Flat play-counter index: sub for Classic, mode x 5 + sub + 1 otherwise (not range-checked:
    // the counters ignore indexes outside 0..38).
    int getSubModeIndex(int mode, int sub) const;
    // Best key of a flat index; "" outside 0..38.
    std::string getKeyBestByIndex(int index) const;
    std::string getKeyBest(int mode, int sub) const;
    std::string getKeyDailyBest(int mode, int sub) const;
    std::string getKeyTryTime(int mode, int sub) const;
    // "" for a sub-mode the mode does not have.
    std::string getSubModeName(int mode, int sub) const;
    // The same, with the default sub-mode of Arcade, Zen, Rush and Relay hidden ("").
    std::string getSubModeNameForGameOver(int mode, int sub) const;
    int getReportIndex(int mode, int sub) const;

    // Best and daily-best values of these key indexes are floats (Classic times, Rush speeds).
    static bool isFloatKey(int k);
    // The home-menu label of a mode, also its analytics name; modes without a label get
    // "mode_<n>".
    static std::string getHomeMenuLabel(int mode);

private:
    GameDelegate() = default;
    int classicEntry(int sub) const;            // key entry of a Classic sub-mode, -1 when none
};

// Key tables, entry k = prefix + storage suffix of k.
extern const char* const kBestKeys[GameDelegate::kKeyCount];
extern const char* const kDailyBestKeys[GameDelegate::kKeyCount];
extern const char* const kTryTimeKeys[GameDelegate::kKeyCount];
// Display names by key index, and those of the result screen.
extern const char* const kSubModeNames[GameDelegate::kKeyCount];
extern const char* const kSubModeNamesForGameOver[GameDelegate::kKeyCount];
// Classic's names by its sub-mode directly.
extern const char* const kClassicSubModeNames[6];
extern const char* const kHomeMenuLabels[GameDelegate::kHomeMenuLabelCount];
