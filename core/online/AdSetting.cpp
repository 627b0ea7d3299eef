// The frequency rule reads the process-wide thresholds; the per-mode table is kept from the
// service's answer for when the rule asks per mode.
#include "core/online/AdSetting.h"

#include <climits>

#include "core/app/Helper.h"
#include "core/app/Sharer.h"
#include "core/game/BoardHooks.h"
#include "core/game/GameOver.h"
#include "core/util/ObjectTools.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/storage/JsonValues.h"
#include "engine/storage/UserDefault.h"

using engine::LogLevel;

// Decides when a full-screen ad is due and shows the banner again on a timer. installHooks
// connects the object to the rest of the program; through those hooks come plays, seconds, resets
// and the question whether an ad is due. That question compares the plays and the time since the
// last reset with the static thresholds. The per-mode table is loaded from stored JSON on
// construction and replaced when onRefreshCallBack accepts an answer.
int AdSetting::constAdDefaultPlays = AdSetting::kDefaultPlays;
int AdSetting::constAdDefaultTime = AdSetting::kDefaultSeconds;
bool AdSetting::constAdAndOr = true;

namespace {

constexpr int kBannerRefreshPosition = 10;

// Asked for at every hook call instead of captured once; the hooks do nothing, or answer 0 or
// false, when it gives null.
AdSetting* shared() { return Sharer::shareApp()->shareAdSetting(); }

}  // namespace

void AdSetting::resetConstants() {
    constAdDefaultPlays = kDefaultPlays;
    constAdDefaultTime = kDefaultSeconds;
    constAdAndOr = true;
}

void AdSetting::installHooks() {
    Sharer::setAdSettingFactory([] { return Sharer::own<AdSetting>(new AdSetting()); });
    Sharer::Hooks& registry = Sharer::hooks();
    registry.adCountersResetTime = []() -> time_t { return shared() ? shared()->getResetTime() : 0; };
    registry.resetAdCounters = [] {
        if (AdSetting* ads = shared()) ads->resetMutableData();
    };
    Helper::hooks().startAdRefreshTimer = [](bool on, int seconds, int mode) {
        if (AdSetting* ads = shared()) ads->startAdRefreshTimer(on, seconds, static_cast<GameMode>(mode));
    };
    BoardServices& board = BoardHooks::services();
    board.addAdPlays = [](int plays) {
        if (AdSetting* ads = shared()) ads->addMutablePlays(plays);
    };
    board.addAdTime = [](float seconds) {
        if (AdSetting* ads = shared()) ads->addMutableTime(seconds);
    };
    GameOver::hooks().fullScreenAdDue = [](int mode) {
        AdSetting* ads = shared();
        return ads && ads->isFullScreenAdDue(mode);
    };
}

AdSetting::AdSetting() {
    useDefaults();
    // The waiting time counts from construction, so a new object does not start with its time
    // condition already met by an old date.
    m_nResetTime = engine::Clock::nowSeconds();
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(kStoreKey, "");
    engine::Dictionary* answer = stored.empty() ? nullptr : engine::JsonValues::dictionaryFromJson(stored);
    if (!stored.empty() && !answer) engine::log(LogLevel::Warning, "AdSetting: the stored ad settings are damaged; defaults");
    initDataFromDict(answer);
}

// A refresh timer left running would call back into a destroyed object.
AdSetting::~AdSetting() { engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void AdSetting::useDefaults() {
    for (int i = 0; i < kModeCount; ++i) {
        m_nModePlays[i] = kDefaultPlays;
        m_fModeTimes[i] = static_cast<float>(kDefaultSeconds);
        m_bModeAndOr[i] = true;
    }
}

// Starts from the defaults, so whatever the answer lacks ends up as a default and not as the value
// of an earlier answer. A null answer gives defaults throughout.
void AdSetting::initDataFromDict(engine::Dictionary* answer) {
    useDefaults();
    engine::Array* list = answer ? ObjectTools::toArray(answer->objectForKey("list")) : nullptr;
    // A list with fewer than kModeCount entries is ignored as a whole; extra entries at the end
    // are not read.
    if (!list || list->count() <= static_cast<size_t>(kModeCount - 1)) return;
    for (int i = 0; i < kModeCount; ++i) {
        engine::Dictionary* entry = ObjectTools::toDictionary(list->objectAtIndex(static_cast<size_t>(i)));
        if (!entry) continue;
        const int plays = ObjectTools::toInt(entry->objectForKey("plays"), kDefaultPlays);
        const int seconds = ObjectTools::toInt(entry->objectForKey("time"), kDefaultSeconds);
        // Out-of-range numbers are replaced, not clamped: kMaxPlays + 1 gives kDefaultPlays, not
        // kMaxPlays. The seconds follow the same rule.
        m_nModePlays[i] = plays >= kMinPlays && plays <= kMaxPlays ? plays : kDefaultPlays;
        m_fModeTimes[i] = static_cast<float>(seconds >= kMinSeconds && seconds <= kMaxSeconds ? seconds : kDefaultSeconds);
        m_bModeAndOr[i] = ObjectTools::toBool(entry->objectForKey("aao"), true);
    }
}

void AdSetting::onRefreshCallBack(const std::string&, engine::Dictionary* answer) {
    // A missing "error" reads as -1 and is refused like a real error; both the stored text and the
    // table then stay as they were.
    if (!answer || ObjectTools::toInt(answer->objectForKey("error"), -1) != 0) return;
    const std::string text = engine::JsonValues::toJson(answer);
    if (text.empty()) {
        engine::log(LogLevel::Warning, "AdSetting: the ad settings cannot be written as JSON; the stored ones are kept");
    } else {
        engine::UserDefault::getInstance()->setStringForKey(kStoreKey, text);
        engine::UserDefault::getInstance()->flush();
    }
    // Applied even when the text could not be made, so the new values hold for this run while the
    // older stored ones return at the next construction.
    initDataFromDict(answer);
}

int AdSetting::getConstPlays(int) const { return constAdDefaultPlays; }

float AdSetting::getConstTime(int) const { return static_cast<float>(constAdDefaultTime); }

// True once the seconds since the last reset reach the threshold: with 60, 59 gives false and 60
// gives true. A clock set back before the reset time makes the difference negative, which gives
// false.
bool AdSetting::getConstAdAndOr(int mode) const {
    const float elapsed = static_cast<float>(engine::Clock::nowSeconds() - m_nResetTime);
    return elapsed >= getConstTime(mode);
}

// Both conditions must hold. With thresholds of 3 plays and 60 seconds, 5 plays after 40 seconds
// are not due, but 3 plays after 60 are. Asking resets nothing, so the answer stays true until
// resetMutableData.
bool AdSetting::isFullScreenAdDue(int mode) const {
    return getMutablePlays() >= getConstPlays(mode) && getConstAdAndOr(mode);
}

void AdSetting::addMutablePlays(int n) {
    // Added in a wider type so the sum cannot overflow, then held within 0 and INT_MAX: 2 plus -5
    // gives 0.
    const long long sum = static_cast<long long>(m_nMutablePlays) + n;
    m_nMutablePlays = sum < 0 ? 0 : (sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
}

void AdSetting::setMutablePlays(int n) { m_nMutablePlays = n < 0 ? 0 : n; }

void AdSetting::addMutableTime(float seconds) { m_fMutableTime += seconds; }

// The count and the start time restart together; with only one reset, the other condition could
// still be met from before.
void AdSetting::resetMutableData() {
    m_nMutablePlays = 0;
    m_fMutableTime = 0.f;
    m_nResetTime = engine::Clock::nowSeconds();
}

void AdSetting::startAdRefreshTimer(bool on, int seconds, GameMode mode) {
    m_eMode = mode;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (!on) {
        // Drops everything scheduled for this object, not just the banner timer, so any other
        // timer added here would stop too.
        scheduler->unscheduleAllForTarget(this);
        return;
    }
    // A refused interval leaves a timer that is already running untouched.
    if (seconds <= 0) {
        engine::log(LogLevel::Warning, "AdSetting: banner refresh every %d s refused", seconds);
        return;
    }
    const float interval = static_cast<float>(seconds);
    scheduler->scheduleSelector(schedule_selector(AdSetting::adRefreshTimerCallback), this, interval,
                                engine::kRepeatForever, interval, false);
}

void AdSetting::adRefreshTimerCallback(float) {
    Helper* helper = Sharer::shareApp()->shareHelper();
    // Checked at each tick, because the timer keeps running while the banner is hidden and must
    // not bring it back.
    if (helper && helper->getIsBannerShow()) helper->showAd(true, false, kBannerRefreshPosition);
}

// A mode outside the table answers the default instead of reading past the array; the two getters
// below do the same.
int AdSetting::getModePlays(int mode) const { return inModes(mode) ? m_nModePlays[mode] : kDefaultPlays; }

float AdSetting::getModeTime(int mode) const {
    return inModes(mode) ? m_fModeTimes[mode] : static_cast<float>(kDefaultSeconds);
}

bool AdSetting::getModeAndOr(int mode) const { return inModes(mode) ? m_bModeAndOr[mode] : true; }
