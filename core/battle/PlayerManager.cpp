/*
 * Keeps the battle player's id, name and counters in memory and mirrors them to the user-default
 * store. Getters answer from the members alone; a setter changes its member first and then writes
 * it through writeInt or writeString, which flush. Gains and losses of cups, coins and lives pass
 * through add and minus, which also note the change made until resetAddedRecords clears it. The
 * constructor reads just the three economy counters, so init must run before the id, name, rooms
 * won and best score reflect the store.
 */
#include "core/battle/PlayerManager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

using engine::LogLevel;
using engine::UserDefault;

const char* const PlayerManager::kCupKey = "user_cup_count";
const char* const PlayerManager::kCoinKey = "user_music_coin_count";
const char* const PlayerManager::kLifeKey = "user_life_count";
const char* const PlayerManager::kChampionKey = "user_champion_count";
const char* const PlayerManager::kBestScoreKey = "user_best_score";
const char* const PlayerManager::kUserIdKey = "user_id";
const char* const PlayerManager::kUserNameKey = "user_name";
const char* const PlayerManager::kHeadIconKey = "user_head_icon";

namespace {

// The whole text must be one decimal number that fits; anything else is no id.
int64_t parseUserId(const std::string& text) {
    // An empty text means unregistered and passes without a warning; only a text that holds
    // something unusable is logged.
    if (text.empty()) return PlayerManager::kNoUserId;
    // strtoll leaves errno alone on success, so an error from an earlier call would otherwise be
    // taken for an overflow here.
    errno = 0;
    char* end = nullptr;
    const long long id = std::strtoll(text.c_str(), &end, 10);
    // Three ways to fail: errno is set when the number exceeds 64 bits, end stays at the start
    // when there are no digits, and a rest after the digits stops the scan, as in "12ab", where
    // end points at the 'a'.
    if (errno != 0 || end == text.c_str() || *end != '\0') {
        engine::log(LogLevel::Warning, "battle profile: the stored user id is not a number; not registered");
        return PlayerManager::kNoUserId;
    }
    return id;
}

}  // namespace

PlayerManager::PlayerManager() {
    UserDefault* store = UserDefault::getInstance();
    m_nCup = store->getIntegerForKey(kCupKey);
    m_nCoin = store->getIntegerForKey(kCoinKey);
    m_nEnergy = store->getIntegerForKey(kLifeKey);
}

PlayerManager::~PlayerManager() = default;

int64_t PlayerManager::getUserId() { return m_nUserId; }
std::string PlayerManager::getUserName() { return m_strUserName; }
std::string PlayerManager::getHeadIcon() { return m_strHeadIcon; }
int PlayerManager::getCup() { return m_nCup; }
int PlayerManager::getCoin() { return m_nCoin; }
int PlayerManager::getEnergy() { return m_nEnergy; }

void PlayerManager::init() {
    UserDefault* store = UserDefault::getInstance();
    m_nCup = store->getIntegerForKey(kCupKey);
    m_nCoin = store->getIntegerForKey(kCoinKey);
    m_nEnergy = store->getIntegerForKey(kLifeKey);
    m_nChampionCount = store->getIntegerForKey(kChampionKey);
    m_nBestScore = store->getIntegerForKey(kBestScoreKey);
    m_nUserId = parseUserId(store->getStringForKey(kUserIdKey));
    m_strUserName = store->getStringForKey(kUserNameKey);
}

// The start values are assigned rather than added, so the change records stay as they were and the
// top bar has no gain to count in. Rooms won and best score are written as they stand in memory.
void PlayerManager::initNewUser() {
    m_nCup = kNewUserCups;
    m_nCoin = kNewUserCoins;
    m_nEnergy = kNewUserLives;
    saveCup();
    saveCoin();
    saveLife();
    saveChampion();
    saveBestScore();
}

// The records live in memory only, so nothing is written here and the counters themselves do not
// move.
void PlayerManager::resetAddedRecords() {
    m_nAddedCup = 0;
    m_nAddedCoin = 0;
    m_nAddedLife = 0;
}

void PlayerManager::setUserId(int64_t id) {
    m_nUserId = id;
    // The longest 64-bit value takes 20 characters with its sign, so 32 leaves room for the
    // terminator. The id is kept as text because writeInt carries just an int; parseUserId turns
    // it back.
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(id));
    writeString(kUserIdKey, text);
}

void PlayerManager::setUserName(const std::string& name) {
    m_strUserName = name;
    writeString(kUserNameKey, name);
}

void PlayerManager::setUserIcon(const std::string& icon) {
    m_strHeadIcon = icon;
    writeString(kHeadIconKey, icon);
}

void PlayerManager::saveCup() { writeInt(kCupKey, m_nCup); }
void PlayerManager::setCup(int cups) {
    m_nCup = cups;
    saveCup();
}
void PlayerManager::addCup(unsigned n) {
    add(m_nCup, m_nAddedCup, n);
    saveCup();
}
void PlayerManager::minusCup(unsigned n) {
    minus(m_nCup, m_nAddedCup, n);
    saveCup();
}

void PlayerManager::saveCoin() { writeInt(kCoinKey, m_nCoin); }
void PlayerManager::setCoin(int coins) {
    m_nCoin = coins;
    saveCoin();
}
void PlayerManager::addCoin(unsigned n) {
    add(m_nCoin, m_nAddedCoin, n);
    saveCoin();
}
void PlayerManager::minusCoin(unsigned n) {
    minus(m_nCoin, m_nAddedCoin, n);
    saveCoin();
}

// Lives and energy are one value: getEnergy returns what setLife, addLife and minusLife change.
void PlayerManager::saveLife() { writeInt(kLifeKey, m_nEnergy); }
void PlayerManager::setLife(int lives) {
    m_nEnergy = lives;
    saveLife();
}
void PlayerManager::addLife(unsigned n) {
    add(m_nEnergy, m_nAddedLife, n);
    saveLife();
}
void PlayerManager::minusLife(unsigned n) {
    minus(m_nEnergy, m_nAddedLife, n);
    saveLife();
}

void PlayerManager::saveChampion() { writeInt(kChampionKey, m_nChampionCount); }
void PlayerManager::setChampion(int count) {
    m_nChampionCount = count;
    saveChampion();
}
void PlayerManager::addChampionCount() {
    // The count stays at INT_MAX once there, since stepping a signed int past it is undefined.
    if (m_nChampionCount < INT_MAX) ++m_nChampionCount;
    saveChampion();
}

void PlayerManager::saveBestScore() { writeInt(kBestScoreKey, m_nBestScore); }
void PlayerManager::setBestScore(int score) {
    m_nBestScore = score;
    saveBestScore();
}
void PlayerManager::updateBestScore(int score) { setBestScore(score); }

// The record is the change actually made, so the top bar never animates more than moved.
void PlayerManager::add(int& value, int& record, unsigned n) {
    // The sum is formed in 64 bits before it is capped, so it cannot wrap. With value 2147483640
    // and n 10, next is 2147483647 and the record is 7, not 10.
    const long long next = std::min<long long>(static_cast<long long>(value) + n, INT_MAX);
    record = static_cast<int>(next - value);
    value = static_cast<int>(next);
}

void PlayerManager::minus(int& value, int& record, unsigned n) {
    // Widening first keeps the int from being converted to unsigned, where 3 - 5 would become a
    // huge number. Here 3 - 5 gives -2, is raised to 0, and the record becomes -3.
    const long long next = std::max<long long>(static_cast<long long>(value) - n, 0);
    // A value already below 0 (an older store) is left where it is.
    if (next >= value) {
        record = 0;
        return;
    }
    record = static_cast<int>(next - value);
    value = static_cast<int>(next);
}

// Each call flushes on its own, so initNewUser flushes five times.
void PlayerManager::writeInt(const char* key, int value) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(key, value);
    store->flush();
}

void PlayerManager::writeString(const char* key, const std::string& value) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey(key, value);
    store->flush();
}
