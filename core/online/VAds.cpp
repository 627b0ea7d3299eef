// The frequency is read on every ask, so a new notice answer applies at once; the run's counters
// are process-wide, as the loads they count outlive any one interstitial.
#include "core/online/VAds.h"

#include <cstdlib>

#include "core/app/Analytics.h"
#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/game/BoardHooks.h"
#include "core/online/VAdsInterstitial.h"
#include "core/util/OBTimeUtil.h"
#include "engine/base/Clock.h"
#include "engine/storage/UserDefault.h"

// Decides when a promotion may appear and drives one VAdsInterstitial through loading and showing.
// showInterstitial checks the limits and marks a show as pending; presentInterstitial then shows
// it at once or starts a load, and a successful onInterstitialAdLoaded calls presentInterstitial
// again. A completed show stores the day for the daily limit and sets m_bDoneForRun, as repeated
// failed loads also do.
int VAds::s_nLoadFailures = 0;

namespace {

// tm_yday starts at 0 for 1 January, so -1 matches no real day and a key that was never stored
// reads as not done today.
constexpr int kNoDay = -1;

int today() { return OBTimeUtil::get_tm(engine::Clock::nowSeconds(), true)->tm_yday; }

std::string numbered(const char* prefix, int id) { return prefix + std::to_string(id); }

}  // namespace

std::string& VAds::unit() {
    static std::string s_unit = "marivel";
    return s_unit;
}

VAds* VAds::create() { return new VAds(); }

void VAds::installHooks() {
    Sharer::setVAdsFactory([] { return Sharer::own<VAds>(create()); });
    BoardHooks::services().prepareInterstitial = [] {
        if (VAds* ads = Sharer::shareApp()->shareVAds()) ads->hideAndPrepareInterstitial(false);
    };
}

VAds::~VAds() { engine::safeRelease(m_pInterstitial); }

void VAds::resetRunState() {
    s_nLoadFailures = 0;
    VAdsInterstitial::resetRunState();
}

// With nothing stored the default is 1, the daily limit.
int VAds::getFrequence() const { return engine::UserDefault::getInstance()->getIntegerForKey(kFrequencyKey, 1); }

bool VAds::hasDoneSinceToday(const std::string& key) const {
    return engine::UserDefault::getInstance()->getIntegerForKey(key, kNoDay) == today();
}

void VAds::setNowAsLastTime(const std::string& key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(key, today());
    store->flush();
}

// Values other than 0 and 1 set no limit here: with 2 stored, a show earlier today does not forbid
// another.
bool VAds::frequencyForbids() const {
    const int frequency = getFrequence();
    return frequency == kFrequencyNever || (frequency == kFrequencyDaily && hasDoneSinceToday(kLastShowDayKey));
}

// The pending show is withdrawn before the checks, so that happens even when the frequency forbids
// loading or prepare is false.
void VAds::hideAndPrepareInterstitial(bool prepare) {
    m_bShowPending = false;
    if (frequencyForbids()) return;
    if (!prepare || m_pInterstitial) return;
    const std::string language = Sharer::shareApp()->shareLocalizedString()->getLanguageString();
    engine::assignRetained(m_pInterstitial,
                           VAdsInterstitial::create(unit(), language, kPictureWidth, kPictureHeight, kChannel,
                                                    std::to_string(UserData::kVersionCode), this));
    m_pInterstitial->loadAd(false);
}

void VAds::showInterstitial(bool respectRunLimit) {
    UserData* user = Sharer::shareApp()->shareUserData();
    if (user && !user->getEnableAd()) return;
    if (frequencyForbids()) return;
    if (respectRunLimit && m_bDoneForRun) return;
    if (m_pInterstitial) {
        m_bShowPending = true;
        presentInterstitial();
        return;
    }
    // A fresh interstitial always waits for the service's answer, so the show cannot be missed.
    hideAndPrepareInterstitial(true);
    // Set after the call above, which clears the flag; set earlier, the request would be lost and
    // the loaded picture never presented.
    m_bShowPending = true;
}

void VAds::presentInterstitial() {
    if (!m_pInterstitial || !m_bShowPending) return;
    if (!m_pInterstitial->isReady()) {
        m_pInterstitial->loadAd(false);
        return;
    }
    // A refused show leaves the flag set, so a later successful load tries again.
    if (m_pInterstitial->show()) m_bShowPending = false;
}

void VAds::onInterstitialAdLoaded(VAdsInterstitial*, bool success) {
    if (success) {
        s_nLoadFailures = 0;
        presentInterstitial();
        return;
    }
    // Only failures in a row count: two failures, a success and two more failures leave the count
    // at 2, and the run goes on.
    if (++s_nLoadFailures >= kMaxLoadFailures) m_bDoneForRun = true;
}

void VAds::onInterstitialAdShowed(VAdsInterstitial* ad) {
    Analytics::event("VAD_SHOW", numbered("show_", ad ? ad->getInterstitialId() : 0));
    m_bDoneForRun = true;
    setNowAsLastTime(kLastShowDayKey);
}

// The new answer is not yet stored in the interstitial when this is called, so the number comes
// from lastId instead of getInterstitialId.
void VAds::onInterstitialAdInstalled(VAdsInterstitial*) {
    Analytics::event("VAD_INSTALL", numbered("install_", std::atoi(VAdsInterstitial::lastId().c_str())));
}

void VAds::onInterstitialAdWillDismiss(VAdsInterstitial*) {}

void VAds::onInterstitialAdClicked(VAdsInterstitial* ad) {
    Analytics::event("VAD_CLICK", numbered("click_", ad ? ad->getInterstitialId() : 0));
}

void VAds::onInterstitialAdImageLoadFaild(VAdsInterstitial*, const char* url) {
    Analytics::event("VAD_IMG_DOWNLOAD", std::string("failed_img_") + (url ? url : ""));
}

void VAds::onInterstitialAdRequest(bool success) {
    Analytics::event("VAD_REQUEST", success ? "AD_GOT" : "AD_FAILED");
}
