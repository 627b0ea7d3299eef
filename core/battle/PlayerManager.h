// The battle player's profile on this device: the id and name the battle server gave at
// registration, and the battle economy (cups, music coins, lives) with the rooms won and the
// best battle score. Every change is written to the user-default store and flushed at once, so
// a kill right after a battle loses nothing.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/CSingleton.h"

class PlayerManager : public CSingleton<PlayerManager> {
public:
    static constexpr int64_t kNoUserId = -1;
    static constexpr int kNewUserCups = 100;
    static constexpr int kNewUserCoins = 100;
    static constexpr int kNewUserLives = 5;

    static const char* const kCupKey;
    static const char* const kCoinKey;
    static const char* const kLifeKey;
    static const char* const kChampionKey;
    static const char* const kBestScoreKey;
    static const char* const kUserIdKey;
    static const char* const kUserNameKey;
    static const char* const kHeadIconKey;

    PlayerManager();
    ~PlayerManager() override;

    virtual int64_t getUserId();
    virtual std::string getUserName();
    virtual std::string getHeadIcon();
    virtual int getCup();
    virtual int getCoin();
    virtual int getEnergy();

    // Loads the profile from the store; an id text that is not a decimal 64-bit number leaves
    // the player unregistered.
    void init();
    // The starting economy of a player the server has just registered.
    void initNewUser();

    void setUserId(int64_t id);
    void setUserName(const std::string& name);
    // Kept for this run only: nothing reads the head picture back at the next start.
    void setUserIcon(const std::string& icon);

    // The last change of each, for the top bar's animation (negative for a loss).
    int getAddedCup() const { return m_nAddedCup; }
    int getAddedCoin() const { return m_nAddedCoin; }
    int getAddedLife() const { return m_nAddedLife; }
    // The battle home counts each change up once, then forgets it.
    void resetAddedRecords();

    // set leaves the change record as it was; add and minus record the change they made.
    // minus stops at 0: a battle never leaves the player owing cups, coins or lives.
    void saveCup();
    void setCup(int cups);
    void addCup(unsigned n);
    void minusCup(unsigned n);
    void saveCoin();
    void setCoin(int coins);
    void addCoin(unsigned n);
    void minusCoin(unsigned n);
    void saveLife();
    void setLife(int lives);
    void addLife(unsigned n);
    void minusLife(unsigned n);

    void saveChampion();
    void setChampion(int count);
    void addChampionCount();
    int getChampionCount() const { return m_nChampionCount; }

    int getBestScore() const { return m_nBestScore; }
    void saveBestScore();
    // Both store the score as given: the result screen decides whether it is a better one.
    void setBestScore(int score);
    void updateBestScore(int score);

    // Battles are always played on the profile's own account, never as practice.
    bool isTrainMode() const { return false; }

private:
    static void add(int& value, int& record, unsigned n);
    static void minus(int& value, int& record, unsigned n);
    static void writeInt(const char* key, int value);
    static void writeString(const char* key, const std::string& value);

    int64_t m_nUserId = kNoUserId;
    std::string m_strUserName;
    std::string m_strHeadIcon;
    int m_nCup = 0;
    int m_nCoin = 0;
    int m_nEnergy = 0;
    int m_nAddedCup = 0;
    int m_nAddedCoin = 0;
    int m_nAddedLife = 0;
    int m_nChampionCount = 0;
    int m_nBestScore = 0;
};
