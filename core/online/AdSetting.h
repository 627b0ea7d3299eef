// How often a full-screen ad interrupts: rounds started and seconds since the last reset,
// against thresholds the sibling-product switches may replace; also the banner's refresh timer.
#pragma once

#include <ctime>
#include <string>

#include "core/game/GameMode.h"
#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

class AdSetting : public engine::Ref {
public:
    static constexpr int kModeCount = 6;
    static constexpr int kDefaultPlays = 3;
    static constexpr int kDefaultSeconds = 30;
    static constexpr int kMinPlays = 1;
    static constexpr int kMaxPlays = 10;
    static constexpr int kMinSeconds = 30;
    static constexpr int kMaxSeconds = 250;
    static constexpr const char* kStoreKey = "constAdDatakey";

    // The thresholds every mode uses; the sibling-product switches overwrite them.
    static int constAdDefaultPlays;
    static int constAdDefaultTime;
    static bool constAdAndOr;
    // Both thresholds back to 3 plays and 30 s (tests).
    static void resetConstants();

    // Plugs the registry's factory and reset, the board's counters, the banner timer and the
    // result screens' decision into this class.
    static void installHooks();

    // Counters at 0, reset time now, the per-mode table from the stored answer.
    AdSetting();
    ~AdSetting() override;

    // A "list" of more than five entries fills modes 0..5 (values outside their ranges keep
    // the defaults); anything else leaves every mode at the defaults.
    void initDataFromDict(engine::Dictionary* answer);
    // The ad-setting answer: with "error" 0 it is stored and applied.
    void onRefreshCallBack(const std::string& tag, engine::Dictionary* answer);
    void refreshAdSetting() {}

    int getConstPlays(int mode) const;
    float getConstTime(int mode) const;
    // At least the threshold's seconds have passed since the last reset.
    bool getConstAdAndOr(int mode) const;
    // Enough rounds and enough time: the result screens show a full-screen ad.
    bool isFullScreenAdDue(int mode) const;

    // Never below 0.
    void addMutablePlays(int n);
    void setMutablePlays(int n);
    int getMutablePlays() const { return m_nMutablePlays; }
    void addMutableTime(float seconds);
    void setMutableTime(float seconds) { m_fMutableTime = seconds; }
    float getMutableTime() const { return m_fMutableTime; }
    void resetMutableData();
    time_t getResetTime() const { return m_nResetTime; }

    // On: adRefreshTimerCallback every `seconds`, first after `seconds`; off: every timer of
    // this object cancelled.
    void startAdRefreshTimer(bool on, int seconds, GameMode mode);
    void adRefreshTimerCallback(float dt);

    // The per-mode table read from the stored answer.
    int getModePlays(int mode) const;
    float getModeTime(int mode) const;
    bool getModeAndOr(int mode) const;

private:
    static bool inModes(int mode) { return mode >= 0 && mode < kModeCount; }
    void useDefaults();

    int m_nModePlays[kModeCount];
    float m_fModeTimes[kModeCount];
    bool m_bModeAndOr[kModeCount];
    GameMode m_eMode = kGameModeClassic;
    time_t m_nResetTime = 0;
    int m_nMutablePlays = 0;
    float m_fMutableTime = 0.f;
};
