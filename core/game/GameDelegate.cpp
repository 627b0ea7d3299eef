// Every name and key of the catalogue lives in the tables here; the operations only index them.
#include "core/game/GameDelegate.h"

#include <cstdio>

#include "engine/base/Log.h"

using engine::LogLevel;

// Turns a mode and sub-mode into an index and reads store keys and names from parallel tables.
// getKey is the shared path: Classic goes through classicEntry, because its "Change" sits at the
// end of the tables, and other modes use mode * 5 + sub. Entry k must mean the same sub-mode in
// every key-indexed table, so an entry inserted in one alone shifts all that follow it. The
// strings name saved values, and a renamed key no longer finds what was stored under the old one.
const char* const kBestKeys[GameDelegate::kKeyCount] = {
    "best_classic_15",  // 0
    "best_classic",  // 1
    "best_classic_plus",  // 2
    "best_classic_5x5",  // 3
    "best_classic_6x6",  // 4
    "best_arcade",  // 5
    "best_arcade_faster",  // 6
    "best_arcade_reverse",  // 7
    "best_arcade_plus_5x5",  // 8
    "best_arcade_plus_6x6",  // 9
    "best_zen_15",  // 10
    "best_zen",  // 11
    "best_zen_plus",  // 12
    "best_zen_5x5",  // 13
    "best_zen_6x6",  // 14
    "best_rush",  // 15
    "best_rush_reverse",  // 16
    "best_rush_plus",  // 17
    "best_rush_5x5",  // 18
    "best_rush_6x6",  // 19
    "best_relay_8",  // 20
    "best_relay",  // 21
    "best_relay_12",  // 22
    "best_relay_5x5",  // 23
    "best_relay_6x6",  // 24
    "best_arcade_plus_Bomb",  // 25
    "best_arcade_plus_lightning",  // 26
    "best_arcade_plus_dress",  // 27
    "best_arcade_plus_double",  // 28
    "best_arcade_plus_bilayer",  // 29
    "best_arcade_plus_undetermined",  // 30
    "best_arcade_plus_unstable",  // 31
    "best_arcade_plus_rotatory",  // 32
    "best_arcade_plus_shaky",  // 33
    "best_arcade_plus_cloudy",  // 34
    "best_arcade_plus_shift",  // 35
    "best_arcade_plus_change",  // 36
    "best_Cloud",  // 37
    "best_classic_change",  // 38
};

// Same order as kBestKeys. GameLayer::saveData writes a new best under both keys, and a score that
// only beats the day's under this one.
const char* const kDailyBestKeys[GameDelegate::kKeyCount] = {
    "new_daily_best_classic_15",  // 0
    "new_daily_best_classic",  // 1
    "new_daily_best_classic_plus",  // 2
    "new_daily_best_classic_5x5",  // 3
    "new_daily_best_classic_6x6",  // 4
    "new_daily_best_arcade",  // 5
    "new_daily_best_arcade_faster",  // 6
    "new_daily_best_arcade_reverse",  // 7
    "new_daily_best_arcade_plus_5x5",  // 8
    "new_daily_best_arcade_plus_6x6",  // 9
    "new_daily_best_zen_15",  // 10
    "new_daily_best_zen",  // 11
    "new_daily_best_zen_plus",  // 12
    "new_daily_best_zen_5x5",  // 13
    "new_daily_best_zen_6x6",  // 14
    "new_daily_best_rush",  // 15
    "new_daily_best_rush_reverse",  // 16
    "new_daily_best_rush_plus",  // 17
    "new_daily_best_rush_5x5",  // 18
    "new_daily_best_rush_6x6",  // 19
    "new_daily_best_relay_8",  // 20
    "new_daily_best_relay",  // 21
    "new_daily_best_relay_12",  // 22
    "new_daily_best_relay_5x5",  // 23
    "new_daily_best_relay_6x6",  // 24
    "new_daily_best_arcade_plus_Bomb",  // 25
    "new_daily_best_arcade_plus_lightning",  // 26
    "new_daily_best_arcade_plus_dress",  // 27
    "new_daily_best_arcade_plus_double",  // 28
    "new_daily_best_arcade_plus_bilayer",  // 29
    "new_daily_best_arcade_plus_undetermined",  // 30
    "new_daily_best_arcade_plus_unstable",  // 31
    "new_daily_best_arcade_plus_rotatory",  // 32
    "new_daily_best_arcade_plus_shaky",  // 33
    "new_daily_best_arcade_plus_cloudy",  // 34
    "new_daily_best_arcade_plus_shift",  // 35
    "new_daily_best_arcade_plus_change",  // 36
    "new_daily_best_Cloud",  // 37
    "new_daily_best_classic_change",  // 38
};

// Entry 37 is spelled with "arcade_plus_Cloud" here but plain "Cloud" in the two tables above, so
// these keys cannot be rebuilt from one shared suffix without losing the saved value.
const char* const kTryTimeKeys[GameDelegate::kKeyCount] = {
    "try_time_classic_15",  // 0
    "try_time_classic",  // 1
    "try_time_classic_plus",  // 2
    "try_time_classic_5x5",  // 3
    "try_time_classic_6x6",  // 4
    "try_time_arcade",  // 5
    "try_time_arcade_faster",  // 6
    "try_time_arcade_reverse",  // 7
    "try_time_arcade_plus_5x5",  // 8
    "try_time_arcade_plus_6x6",  // 9
    "try_time_zen_15",  // 10
    "try_time_zen",  // 11
    "try_time_zen_plus",  // 12
    "try_time_zen_5x5",  // 13
    "try_time_zen_6x6",  // 14
    "try_time_rush",  // 15
    "try_time_rush_reverse",  // 16
    "try_time_rush_plus",  // 17
    "try_time_rush_5x5",  // 18
    "try_time_rush_6x6",  // 19
    "try_time_relay_8",  // 20
    "try_time_relay",  // 21
    "try_time_relay_12",  // 22
    "try_time_relay_5x5",  // 23
    "try_time_relay_6x6",  // 24
    "try_time_arcade_plus_Bomb",  // 25
    "try_time_arcade_plus_lightning",  // 26
    "try_time_arcade_plus_dress",  // 27
    "try_time_arcade_plus_double",  // 28
    "try_time_arcade_plus_bilayer",  // 29
    "try_time_arcade_plus_undetermined",  // 30
    "try_time_arcade_plus_unstable",  // 31
    "try_time_arcade_plus_rotatory",  // 32
    "try_time_arcade_plus_shaky",  // 33
    "try_time_arcade_plus_cloudy",  // 34
    "try_time_arcade_plus_shift",  // 35
    "try_time_arcade_plus_change",  // 36
    "try_time_arcade_plus_Cloud",  // 37
    "try_time_classic_change",  // 38
};

// The seconds sign of the Zen and Relay names is one double-quote character.
const char* const kSubModeNames[GameDelegate::kKeyCount] = {
    "25", "50", "Plus", "5 x 5", "6 x 6",                               // 0..4 Classic by key entry
    "Normal", "Faster", "Reverse", "5 x 5", "6 x 6",                    // 5..9 Arcade
    "15\"", "30\"", "Plus", "5 x 5", "6 x 6",                           // 10..14 Zen
    "Normal", "Reverse", "Plus", "5 x 5", "6 x 6",                      // 15..19 Rush
    "8\"", "10\"", "12\"", "5 x 5", "6 x 6",                            // 20..24 Relay
    "Bomb", "Lightning", "The Dress", "Double", "Bilayer", "Mist",      // 25..30 Arcade+
    "Unstable", "Rotatory", "Shaky", "Cloudy", "Shift", "Change",       // 31..36
    "cloud",                                                            // 37
    "Change",                                                           // 38 Classic "Change"
};

// Entries 5, 11, 15 and 21 are empty, which hides the default sub-mode on the result screen.
// Classic has no hidden entry, so "25" and "50" are both shown.
const char* const kSubModeNamesForGameOver[GameDelegate::kKeyCount] = {
    "25", "50", "Plus", "5 x 5", "6 x 6",
    "", "Faster", "Reverse", "5 x 5", "6 x 6",
    "15\"", "", "Plus", "5 x 5", "6 x 6",
    "", "Reverse", "Plus", "5 x 5", "6 x 6",
    "8\"", "", "12\"", "5 x 5", "6 x 6",
    "Bomb", "Lightning", "The Dress", "Double", "Bilayer", "Mist",
    "Unstable", "Rotatory", "Shaky", "Cloudy", "Shift", "Change",
    "cloud",
    "Change",
};

// Indexed by the sub-mode itself, not by key: "Change" is third here but last in kSubModeNames.
const char* const kClassicSubModeNames[6] = {"25", "50", "Change", "Plus", "5 x 5", "6 x 6"};

// Indexed by mode; getHomeMenuLabel makes up a name for modes past the end.
const char* const kHomeMenuLabels[GameDelegate::kHomeMenuLabelCount] = {
    "Classic", "Arcade", "Slide", "Rush", "Zen", "Arcade+", "Shuffle", "Setting", "Facebook",
};

namespace {

// Report indexes of Classic by sub-mode; "Change" reports as 37.
const int kClassicReportIndexes[] = {0, 1, 37, 2, 3, 4, 5};

// Guards the key tables against negative and too large indexes, since both can come out of mode *
// 5 + sub.
bool inTable(int k) { return k >= 0 && k < GameDelegate::kKeyCount; }

}  // namespace

GameDelegate* GameDelegate::getInstance() {
    // The object is created on the first call and has no destruction at exit, so code that runs
    // during shutdown can still use it.
    static GameDelegate* s_instance = new GameDelegate();
    return s_instance;
}

// Maps Classic's own order to the key order. "Change" at sub 2 is taken out to entry 38, so the
// later ones move down by one: sub 3 ("Plus") gives 2 and sub 5 ("6 x 6") gives 4.
int GameDelegate::classicEntry(int sub) const {
    if (sub == 0 || sub == 1) return sub;
    if (sub == 2) return kClassicChangeKey;
    if (sub >= 3 && sub - 1 < kKeyCount) return sub - 1;
    return -1;
}

// Mode 3 with sub 1 gives 3 * 5 + 1 = 16. A negative mode matches no branch, keeps k at -1 and
// ends up with the shared key.
int GameDelegate::getKey(int mode, int sub) const {
    int k = -1;
    if (mode == kGameModeClassic) {
        k = classicEntry(sub);
    } else if (mode > kGameModeCloud) {
        k = kCloudKey;
    } else if (mode > kGameModeClassic) {
        k = mode * 5 + sub;
    }
    // After this step k is a valid index whatever was passed in, which is why the getters below
    // read their tables without a check of their own.
    if (!inTable(k)) {
        engine::log(LogLevel::Warning, "GameDelegate: no key for mode %d sub-mode %d; the shared one is used", mode, sub);
        k = kCloudKey;
    }
    return k;
}

// Here "Change" keeps its place at 2, so the other modes sit one higher than in getKey: mode 1
// with sub 0 is 6 here and 5 there. The two kinds of index must not be mixed.
int GameDelegate::getSubModeIndex(int mode, int sub) const {
    return mode == kGameModeClassic ? sub : mode * 5 + sub + 1;
}

// Undoes the shift of the flat index: 0 and 1 stay, 2 goes to entry 38, and 3 to 38 move down by
// one, so 6 reads entry 5.
std::string GameDelegate::getKeyBestByIndex(int index) const {
    if (!inTable(index)) return "";
    if (index < 2) return kBestKeys[index];
    if (index == 2) return kBestKeys[kClassicChangeKey];
    return kBestKeys[index - 1];
}

std::string GameDelegate::getKeyBest(int mode, int sub) const { return kBestKeys[getKey(mode, sub)]; }

std::string GameDelegate::getKeyDailyBest(int mode, int sub) const { return kDailyBestKeys[getKey(mode, sub)]; }

std::string GameDelegate::getKeyTryTime(int mode, int sub) const { return kTryTimeKeys[getKey(mode, sub)]; }

std::string GameDelegate::getSubModeName(int mode, int sub) const {
    if (mode == kGameModeClassic) return sub >= 0 && sub < 6 ? kClassicSubModeNames[sub] : "";
    // Checked before getKey, which would otherwise log a warning and answer with the shared
    // entry's name instead of an empty one. Modes above kGameModeCloud pass on purpose and get
    // that shared name.
    if (mode < 0 || (mode <= kGameModeCloud && !inTable(mode * 5 + sub))) return "";
    return kSubModeNames[getKey(mode, sub)];
}

std::string GameDelegate::getSubModeNameForGameOver(int mode, int sub) const {
    // The result-screen table is ordered by key, so Classic's sub-mode has to go through
    // classicEntry here, unlike in getSubModeName.
    if (mode == kGameModeClassic) return sub >= 0 && sub < 6 ? kSubModeNamesForGameOver[classicEntry(sub)] : "";
    if (mode < 0 || (mode <= kGameModeCloud && !inTable(mode * 5 + sub))) return "";
    return kSubModeNamesForGameOver[getKey(mode, sub)];
}

// Report indexes differ from keys in one place that matters: Classic "Change" reports as 37 but is
// stored under 38. Pairs outside the table also report as 37, without a log line.
int GameDelegate::getReportIndex(int mode, int sub) const {
    if (mode == kGameModeClassic) return sub >= 0 && sub <= 6 ? kClassicReportIndexes[sub] : kCloudKey;
    if (mode > kGameModeCloud || mode < 0) return kCloudKey;
    const int index = mode * 5 + sub;
    return inTable(index) ? index : kCloudKey;
}

// Code that reads or writes a best value has to pick the float or the integer call by this answer;
// saveData stores Rush as float and the counted modes as integers.
bool GameDelegate::isFloatKey(int k) { return (k >= 0 && k <= 4) || (k >= 15 && k <= 19) || k == kClassicChangeKey; }

std::string GameDelegate::getHomeMenuLabel(int mode) {
    if (mode >= 0 && mode < kHomeMenuLabelCount) return kHomeMenuLabels[mode];
    // "mode_" with the longest 32-bit number and the end mark needs 17 characters, so 24 are
    // enough.
    char text[24];
    std::snprintf(text, sizeof text, "mode_%d", mode);
    return text;
}
