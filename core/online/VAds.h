// The maker's own full-screen promotion: asks for one promoted app, shows it at most as often as
// the notice answer's frequency allows, and stops for the run after three failed loads in a row.
#pragma once

#include <string>

#include "core/online/VAdsInterstitialDelegate.h"
#include "engine/base/Ref.h"

class VAdsInterstitial;

class VAds : public engine::Ref, public VAdsInterstitialDelegate {
public:
    static constexpr const char* kFrequencyKey = "VADS_FREQUENCE";
    static constexpr const char* kLastShowDayKey = "VAD_POP";
    static constexpr int kFrequencyNever = 0;
    static constexpr int kFrequencyDaily = 1;
    static constexpr int kMaxLoadFailures = 3;
    static constexpr int kPictureWidth = 600;
    static constexpr int kPictureHeight = 900;
    static constexpr const char* kChannel = "gle";

    // The word sent as "unit"; a setting.
    static std::string& unit();

    // A new controller with one reference (the registry keeps it).
    static VAds* create();
    // The registry's factory and the board's call.
    static void installHooks();
    ~VAds() override;

    int getFrequence() const;
    // The stored day of the year under the key is today's (local calendar).
    bool hasDoneSinceToday(const std::string& key) const;
    void setNowAsLastTime(const std::string& key);

    // Cancels a pending show; with prepare, starts loading one when none is held.
    void hideAndPrepareInterstitial(bool prepare);
    // respectRunLimit: not again in a run that has shown one or failed three loads in a row.
    void showInterstitial(bool respectRunLimit);
    void presentInterstitial();

    bool isShowPending() const { return m_bShowPending; }
    bool isDoneForRun() const { return m_bDoneForRun; }
    VAdsInterstitial* getInterstitial() const { return m_pInterstitial; }
    static int loadFailures() { return s_nLoadFailures; }
    // The run's counters back to a fresh start (tests, and a new registry).
    static void resetRunState();

    void onInterstitialAdLoaded(VAdsInterstitial* ad, bool success) override;
    void onInterstitialAdShowed(VAdsInterstitial* ad) override;
    void onInterstitialAdInstalled(VAdsInterstitial* ad) override;
    void onInterstitialAdWillDismiss(VAdsInterstitial* ad) override;
    void onInterstitialAdClicked(VAdsInterstitial* ad) override;
    void onInterstitialAdImageLoadFaild(VAdsInterstitial* ad, const char* url) override;
    void onInterstitialAdRequest(bool success) override;

private:
    VAds() = default;
    // Frequency 0, or 1 with a show today.
    bool frequencyForbids() const;

    VAdsInterstitial* m_pInterstitial = nullptr;   // retained
    bool m_bShowPending = false;
    bool m_bDoneForRun = false;

    static int s_nLoadFailures;
};
