// The user's counters live in fields mirrored key by key in the store; the notes count is kept
// scrambled so that a casual edit of the store file does not show a plain number.
#include "core/app/UserData.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/game/GameDelegate.h"
#include "core/util/ObjectTools.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/storage/JsonValues.h"
#include "engine/storage/UserDefault.h"

using engine::LogLevel;
using engine::UserDefault;

// Loads a user's counters, switches and messages from UserDefault and writes changes back under
// fixed key names. The constructor fills the counter fields and ad switches, while the message
// list is read on first request and the sign-in and version values go to the store on each call.
// Adders check their input, saturate the sum and pass it to the matching setter, which updates the
// field and the store together. The scramble key must be in place before a UserData is
// constructed, since construction already decodes the notes count. Array positions are mode key
// indexes, so reordering either key table would attach saved values to other modes.
const char* const kPlayTimesKeys[UserData::kModeKeyCount] = {
    "classic_played_15", "classic_played", "classic_played_change", "classic_played_plus",            // 0..3
    "classic_played_5x5", "classic_played_6x6",                                                      // 4, 5
    "arcade_played", "arcade_played_faster", "arcade_played_reverse",                               // 6..8
    "arcade_plus_played_5x5", "arcade_plus_played_6x6",                                              // 9, 10
    "zen_played_15", "zen_played", "zen_played_plus", "zen_played_5x5", "zen_played_6x6",           // 11..15
    "rush_played_slower", "rush_played", "rush_played_reverse", "rush_played_5x5", "rush_played_6x6",  // 16..20
    "relay_played_8", "relay_played", "relay_played_12", "relay_played_5x5", "relay_played_6x6",    // 21..25
    "arcade_plus_played_bomb", "arcade_plus_played_lightning", "arcade_plus_played_dress",          // 26..28
    "arcade_plus_played_double", "arcade_plus_played_frozen", "arcade_plus_played_undetermined",    // 29..31
    "arcade_plus_played_Pro", "arcade_plus_played_unstable", "arcade_plus_played_shaky",            // 32..34
    "arcade_plus_played_cloudy", "arcade_plus_played_shift", "arcade_plus_played_change",           // 35..37
    "arcade_plus_played_Cloud",                                                                      // 38
};

// The position is the ad mode, 0 to 5, as used by the constructor and setAdSetting.
const char* const kAdSettingKeys[UserData::kAdModeCount] = {
    "ad_classic", "ad_arcade", "ad_zen", "ad_rush", "ad_relay", "ad_arcade+",
};

namespace {

const char kNoticesKey[] = "NOTICES_KEY";
const char kMessageListMember[] = "msglist";
const char kIsReadMember[] = "isRead";
const char kPopAdQuicklyKey[] = "POP_AD_QUICKLY";
const char kEnableAdKey[] = "ENABLE_AD";
const char kAutoLoginKey[] = "AUTO_LOGIN_KEY";
// Holds 0 to 2 for failed sign-ins so far, or -1 once a sign-in has succeeded; setSignResult and
// setAutoLogined both depend on that meaning.
const char kSignedResultKey[] = "SIGNED_RESULT_KEY";
const char kTilesCollectedKey[] = "kTC";
const char kNewVersionKey[] = "NEW_VERSION";
// Filled with a version number, so each announced version has a seen flag of its own.
const char kNoticeVersionFormat[] = "NOTICE_VER_%d";
const char kLeaderboardTypeKey[] = "LeaderboardType";
// Filled with the result of tilesTappedNumber, which is not the mode key index itself from index 2
// upwards.
const char kTilesTappedFormat[] = "kTilesTap_%d";

// Our own letters; a setting (setScrambleKey) may replace them.
const char kDefaultScrambleKey[] = "QmVrTnLpZaXcKdWfHsJgUbYeRiOt";
// sizeof counts the terminating zero, hence the minus one.
static_assert(sizeof(kDefaultScrambleKey) - 1 == UserData::kScrambleKeyLength, "28 letters");

// A function-local static is built on first use, so the key is ready however early it is asked
// for. The reference lets setScrambleKey replace it in place.
std::string& scrambleKey() {
    static std::string s_key = kDefaultScrambleKey;
    return s_key;
}

// Callers add in long long first and clamp afterwards, so the sum itself cannot overflow:
// 2147483000 + 1000 gives 2147484000, which comes back as 2147483647.
int saturate(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// fmt must hold exactly one int conversion. snprintf cuts the text at 47 characters, so a longer
// key format would need a larger buffer.
std::string format(const char* fmt, int value) {
    char text[48];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

std::string formatFloat(const char* fmt, float value) {
    char text[64];
    std::snprintf(text, sizeof text, fmt, static_cast<double>(value));
    return text;
}

// Returns void so that a void setter can log and leave in one return statement. The range in the
// message is written out and has to follow kModeKeyCount.
void refusedIndex(const char* what, int index) {
    engine::log(LogLevel::Warning, "UserData: %s of mode key index %d refused (0 to 38 only)", what, index);
}

}  // namespace

bool UserData::setScrambleKey(const std::string& key) {
    // The exact length also keeps the key from being empty, which scramble needs because it takes
    // a remainder by the key's size.
    bool letters = key.size() == static_cast<size_t>(kScrambleKeyLength);
    for (char c : key) letters = letters && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    if (!letters) {
        engine::log(LogLevel::Warning, "UserData: a scramble key must be %d letters; the old one is kept",
                    kScrambleKeyLength);
        return false;
    }
    scrambleKey() = key;
    return true;
}

// Only the low four bits change, so a digit stays a printable character of '0'..'?'.
std::string UserData::scramble(const std::string& text) {
    const std::string& key = scrambleKey();
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        // The key repeats for longer texts. With a key letter whose low four bits are 5, '3'
        // (0x33) becomes '6' (0x36), and the same step turns '6' back into '3'. Upper and lower
        // case of a letter share these bits, so they scramble alike.
        out[i] = static_cast<char>(out[i] ^ (key[i % key.size()] & 0x0F));
    }
    return out;
}

// Maps 0 and 1 to themselves, 2 to 39, and 3 to 38 onto 2 to 37. No two indexes share a number, so
// no two modes share a stored count. Changing the mapping, or kModeKeyCount, would detach counts
// already saved.
int UserData::tilesTappedNumber(int index) {
    if (!inRange(index)) return -1;
    if (index < 2) return index;
    if (index == 2) return kModeKeyCount;
    return index - 1;
}

// Index 2 gives "kTilesTap_39" and index 3 gives "kTilesTap_2".
std::string UserData::getTilesTappedKey(int index) {
    return inRange(index) ? format(kTilesTappedFormat, tilesTappedNumber(index)) : "";
}

UserData::UserData() {
    loadGameData();
    UserDefault* store = UserDefault::getInstance();
    // These switches are read here and not in loadGameData, so calling loadGameData again
    // refreshes the counters alone.
    for (int mode = 0; mode < kAdModeCount; ++mode) m_nAdSettings[mode] = store->getIntegerForKey(kAdSettingKeys[mode], 1);
    m_bEnableAd = store->getBoolForKey(kEnableAdKey, true);
    m_bPopAdQuickly = store->getBoolForKey(kPopAdQuicklyKey, true);
}

// Gives up the reference taken through assignRetained when the list was loaded or set.
UserData::~UserData() { engine::safeRelease(m_pMessages); }

int UserData::loadTilesCollected() {
    const std::string stored = UserDefault::getInstance()->getStringForKey(kTilesCollectedKey, "");
    if (stored.empty()) return 0;
    const std::string text = scramble(stored);
    // The largest int, 2147483647, has ten digits. Ten digits can still reach 9999999999, which
    // fits a long long and is then caught by the INT_MAX test below.
    bool digits = text.size() <= 10;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    // -1 marks text with a wrong length or a non-digit, so both kinds of bad value end in the same
    // warning.
    const long long value = digits ? std::strtoll(text.c_str(), nullptr, 10) : -1;
    if (value < 0 || value > INT_MAX) {
        engine::log(LogLevel::Warning, "UserData: the stored notes count does not decode; read as 0");
        return 0;
    }
    return static_cast<int>(value);
}

void UserData::loadGameData() {
    UserDefault* store = UserDefault::getInstance();
    for (int i = 0; i < kModeKeyCount; ++i) {
        m_nPlayTimes[i] = store->getIntegerForKey(kPlayTimesKeys[i], 0);
        m_nTilesTapped[i] = store->getIntegerForKey(getTilesTappedKey(i), 0);
    }
    m_nTilesCollected = loadTilesCollected();
    checkIsXmasDate();
}

// Setters pass true because they have just written their own key. With false, the fields overwrite
// whatever the store holds for all counters.
void UserData::saveGameData(bool countsAreStored) {
    if (!countsAreStored) {
        for (int i = 0; i < kModeKeyCount; ++i) {
            storePlayTimes(i);
            storeTilesTapped(i);
        }
        UserDefault::getInstance()->setStringForKey(kTilesCollectedKey, scramble(format("%d", m_nTilesCollected)));
    }
    UserDefault::getInstance()->flush();
}

// Does not check the index or flush; callers check the range first, and the value waits for a
// later flush.
void UserData::storePlayTimes(int index) {
    UserDefault::getInstance()->setIntegerForKey(kPlayTimesKeys[index], m_nPlayTimes[index]);
}

void UserData::storeTilesTapped(int index) {
    UserDefault::getInstance()->setIntegerForKey(getTilesTappedKey(index), m_nTilesTapped[index]);
}

int UserData::getPlayTimes(int index) const { return inRange(index) ? m_nPlayTimes[index] : 0; }

int UserData::getTilesTapped(int index) const { return inRange(index) ? m_nTilesTapped[index] : 0; }

// The sum runs in long long, where 39 ints always fit, and is clamped only at the end.
int UserData::getTotalPlayTimes() const {
    long long sum = 0;
    for (int count : m_nPlayTimes) sum += count;
    return saturate(sum);
}

std::string UserData::getPlayTimesKey(int index) const { return inRange(index) ? kPlayTimesKeys[index] : ""; }

void UserData::setPlayTimes(int index, int count, bool flush) {
    if (!inRange(index)) return refusedIndex("play count", index);
    m_nPlayTimes[index] = count;
    storePlayTimes(index);
    if (flush) saveGameData(true);
}

void UserData::addPlayTimes(int index, int count, bool flush) {
    // Checked here as well as in setPlayTimes, because the array is read to form the sum before
    // that call is made.
    if (!inRange(index)) return refusedIndex("play count", index);
    setPlayTimes(index, saturate(static_cast<long long>(m_nPlayTimes[index]) + count), flush);
}

void UserData::setTilesTapped(int index, int count, bool flush) {
    if (!inRange(index)) return refusedIndex("tiles-tapped count", index);
    m_nTilesTapped[index] = count;
    storeTilesTapped(index);
    if (flush) saveGameData(true);
}

void UserData::addTilesTapped(int index, int count, bool flush) {
    // The same early check as in addPlayTimes: the old count is read before setTilesTapped can
    // refuse the index.
    if (!inRange(index)) return refusedIndex("tiles-tapped count", index);
    setTilesTapped(index, saturate(static_cast<long long>(m_nTilesTapped[index]) + count), flush);
}

void UserData::setTilesCollected(int count, bool flush) {
    if (count < 0) {
        engine::log(LogLevel::Warning, "UserData: a negative notes count (%d) refused", count);
        return;
    }
    UserDefault::getInstance()->setStringForKey(kTilesCollectedKey, scramble(format("%d", count)));
    UserDefault::getInstance()->flush();
    m_nTilesCollected = count;
    if (flush) saveGameData(true);
}

void UserData::addTilesCollected(int count, bool flush) {
    if (count < 0) {
        engine::log(LogLevel::Warning, "UserData: a negative credit of notes (%d) ignored", count);
        return;
    }
    // Both operands are non-negative here, so the saturated sum passes the sign check in
    // setTilesCollected.
    setTilesCollected(saturate(static_cast<long long>(m_nTilesCollected) + count), flush);
}

bool UserData::useTilesCollected(int count, bool flush) {
    if (count < 0) {
        engine::log(LogLevel::Warning, "UserData: a negative spend of notes (%d) ignored", count);
        return false;
    }
    // Tested before subtracting, so the remainder is never negative and setTilesCollected accepts
    // it. With 50 notes, spending 30 leaves 20 and spending 60 returns false; spending 0 succeeds
    // even with no notes.
    if (m_nTilesCollected < count) return false;
    setTilesCollected(m_nTilesCollected - count, flush);
    return true;
}

void UserData::resetGameData() {
    UserDefault* store = UserDefault::getInstance();
    GameDelegate* catalogue = GameDelegate::getInstance();
    for (int i = 0; i < kModeKeyCount; ++i) {
        m_nTilesTapped[i] = 0;
        m_nPlayTimes[i] = 0;
        // The fields must be zeroed before these two calls, since they write what the fields hold.
        storeTilesTapped(i);
        storePlayTimes(i);
        const std::string best = catalogue->getKeyBestByIndex(i);
        // Bests come in three forms: indexes 0 to 5 are float seconds with -1 for none, 16 to 20
        // are float rates, and the rest are integers. getStringOfBestScore reads with the same
        // ranges and types, so both must change together.
        if (i <= 5) {
            store->setFloatForKey(best, -1.f);
        } else if (i >= 16 && i <= 20) {
            store->setFloatForKey(best, 0.f);
        } else {
            store->setIntegerForKey(best, 0);
        }
    }
    store->flush();
}

std::string UserData::getStringOfBestScore(int index) const {
    if (!inRange(index)) return "";
    UserDefault* store = UserDefault::getInstance();
    const std::string key = GameDelegate::getInstance()->getKeyBestByIndex(index);
    if (index <= 5) {
        float seconds = store->getFloatForKey(key, -1.f);
        // Turns the "no best yet" value -1 into 0, shown as 0.000". Written as a negated
        // comparison, it also catches NaN, which fails every ordering test.
        if (!(seconds >= 0.f)) seconds = 0.f;
        return formatFloat("%.3f\"", seconds);
    }
    // A rate of 7.25 is shown as "7.250/s".
    if (index >= 16 && index <= 20) return formatFloat("%.3f/s", store->getFloatForKey(key, 0.f));
    return format("%d", store->getIntegerForKey(key, 0));
}

std::string UserData::getStringOfPlayTimes(int index) const {
    return inRange(index) ? format("%d", m_nPlayTimes[index]) : "";
}

std::string UserData::getStringOfTilesTapped(int index) const {
    return inRange(index) ? format("%d", m_nTilesTapped[index]) : "";
}

std::string UserData::getStringOfTilesCollected() const { return format("%d", m_nTilesCollected); }

// An absent text gives an empty list silently, while text without a usable list is logged first.
// Either way the result is held, so later calls return the same array and do not parse again.
engine::Array* UserData::getLocalMessgaes() {
    if (m_pMessages) return m_pMessages;
    const std::string text = UserDefault::getInstance()->getStringForKey(kNoticesKey, "");
    engine::Array* list = nullptr;
    if (!text.empty()) {
        if (engine::Dictionary* root = engine::JsonValues::dictionaryFromJson(text)) {
            list = ObjectTools::toArray(root->objectForKey(kMessageListMember));
        }
        if (!list) engine::log(LogLevel::Warning, "UserData: the stored messages are damaged; starting empty");
    }
    if (!list) list = engine::Array::create();
    // Held here so the list outlives the parsed dictionary it came from.
    engine::assignRetained(m_pMessages, list);
    return m_pMessages;
}

void UserData::setLocalMessages(engine::Array* messages, bool save) {
    engine::assignRetained(m_pMessages, messages);
    // A new list means new unread counts, whether or not it is saved.
    m_nUncheckedCount = -1;
    if (save) saveLocalMessages();
}

bool UserData::saveLocalMessages() {
    // Does not load the stored list by itself, so a save before getLocalMessgaes or
    // setLocalMessages writes nothing. Trimming then drops entries from the front: 33 messages
    // lose the first three, also for a caller sharing this array.
    if (!m_pMessages) return false;
    while (m_pMessages->count() > static_cast<size_t>(kMaxMessages)) m_pMessages->removeObjectAtIndex(0);
    engine::Dictionary* root = engine::Dictionary::create();
    // The list is wrapped under the member name that getLocalMessgaes looks up when reading it
    // back.
    root->setObject(m_pMessages, kMessageListMember);
    const std::string text = engine::JsonValues::toJson(root);
    if (text.empty()) {
        engine::log(LogLevel::Warning, "UserData: the messages cannot be written as JSON; the stored ones are kept");
    } else {
        UserDefault::getInstance()->setStringForKey(kNoticesKey, text);
        UserDefault::getInstance()->flush();
    }
    // Trimming may have dropped unread entries, and callers may have changed read marks in the
    // list, so the cached count is discarded.
    m_nUncheckedCount = -1;
    return true;
}

int UserData::getUnCheckMessageCount() {
    // The cached count is reused until setLocalMessages or saveLocalMessages resets it. Marking an
    // entry read inside the list does not change this number until then.
    if (m_nUncheckedCount != -1) return m_nUncheckedCount;
    int count = 0;
    for (engine::Ref* entry : *getLocalMessgaes()) {
        if (!entry) break;
        auto* message = dynamic_cast<engine::Dictionary*>(entry);
        // Entries that are not dictionaries are passed over rather than counted as unread.
        if (message && !ObjectTools::toBool(message->objectForKey(kIsReadMember), false)) ++count;
    }
    m_nUncheckedCount = count;
    return count;
}

void UserData::checkIsXmasDate() { m_bIsXmasShow = true; }

void UserData::setPopAdQuickly(bool on, bool flush) {
    if (on == m_bPopAdQuickly) return;
    m_bPopAdQuickly = on;
    UserDefault::getInstance()->setBoolForKey(kPopAdQuicklyKey, on);
    if (flush) UserDefault::getInstance()->flush();
}

void UserData::setEnableAd(bool on) {
    // An unchanged switch returns early, which spares a write and a flush.
    if (on == m_bEnableAd) return;
    m_bEnableAd = on;
    UserDefault::getInstance()->setBoolForKey(kEnableAdKey, on);
    UserDefault::getInstance()->flush();
}

int UserData::getAdSetting(int) const { return 1; }

void UserData::setAdSetting(int mode, int value) {
    // The range tests must stay ahead of the array read, as the short-circuit is what keeps a bad
    // mode from indexing it.
    if (mode < 0 || mode >= kAdModeCount || value < 0 || m_nAdSettings[mode] == value) return;
    m_nAdSettings[mode] = value;
    UserDefault::getInstance()->setIntegerForKey(kAdSettingKeys[mode], value);
    UserDefault::getInstance()->flush();
}

bool UserData::autoLogined() const { return UserDefault::getInstance()->getBoolForKey(kAutoLoginKey, false); }

void UserData::setAutoLogined(bool on) {
    UserDefault* store = UserDefault::getInstance();
    if (on == autoLogined()) return;
    store->setBoolForKey(kAutoLoginKey, on);
    store->flush();
    // Switching on restarts the failure count, so a stored 2 becomes 0 and the next failure does
    // not prompt at once. A stored -1 is kept, because one success ends the counting for good.
    if (on && store->getIntegerForKey(kSignedResultKey, 0) != -1) {
        store->setIntegerForKey(kSignedResultKey, 0);
        store->flush();
    }
}

// From 0, the first failure stores 1 and returns false. The second stores 2 and returns true if
// automatic sign-in is on, and so does each later failure, without another write. After a success
// has stored -1, failures return false.
bool UserData::setSignResult(bool success) {
    UserDefault* store = UserDefault::getInstance();
    const int failures = store->getIntegerForKey(kSignedResultKey, 0);
    if (success) {
        if (failures != -1) {
            store->setIntegerForKey(kSignedResultKey, -1);
            store->flush();
        }
        return false;
    }
    if (failures < 0) return false;
    const int next = failures >= INT_MAX ? INT_MAX : failures + 1;
    if (next <= 2) {
        store->setIntegerForKey(kSignedResultKey, next);
        store->flush();
    }
    return next >= 2 ? autoLogined() : false;
}

// With nothing stored, the program's own version counts as the newest, so there is nothing to
// announce.
int UserData::getNewestVersion() const { return UserDefault::getInstance()->getIntegerForKey(kNewVersionKey, kVersionCode); }

void UserData::setNewestVersion(int version, bool flush) {
    UserDefault::getInstance()->setIntegerForKey(kNewVersionKey, version);
    if (flush) UserDefault::getInstance()->flush();
}

bool UserData::hadNoticeNewestVersion() const {
    const int newest = getNewestVersion();
    // With kVersionCode 98, a newest version of 98 or lower needs no notice. For 99 the flag under
    // "NOTICE_VER_99" decides, so a later 100 starts unseen.
    if (kVersionCode >= newest) return true;
    return UserDefault::getInstance()->getBoolForKey(format(kNoticeVersionFormat, newest), false);
}

void UserData::setHadNoticeNewestVersion(bool seen) {
    // The flag belongs to the newest version known at this moment, so setNewestVersion has to come
    // first when a new number arrives.
    const std::string key = format(kNoticeVersionFormat, getNewestVersion());
    UserDefault* store = UserDefault::getInstance();
    if (store->getBoolForKey(key, false) == seen) return;
    store->setBoolForKey(key, seen);
    store->flush();
}

LeaderboardType UserData::getLeaderboardType() const { return kLeaderboardTypeGameService; }

void UserData::setLeaderboardType(LeaderboardType type) {
    UserDefault::getInstance()->setIntegerForKey(kLeaderboardTypeKey, static_cast<int>(type));
    UserDefault::getInstance()->flush();
}
