// One registry for the whole run, so every screen finds the same services and settings.
#include "core/app/Sharer.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/ui/PopupLayer.h"
#include "core/app/HostNatives.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/app/UserData.h"
#include "core/game/GameDelegate.h"
#include "core/game/GameOverDef.h"
#include "core/net/FileGetter.h"
#include "core/net/HttpBase.h"
#include "core/util/KMemWatcher.h"
#include "core/util/ReportUtil.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/text/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/storage/UserDefault.h"

using engine::LogLevel;
using engine::UserDefault;

// Hands out services through one lazily built instance and ties the surrounding modules together
// with replaceable callbacks. Four services come from factories that other code plugs in, the rest
// are made or fetched here, and the destructor releases them all. Start-up takes two steps:
// startSchedule settles the sound type, then a timer leads to onTimeOfSchedule, which preloads,
// starts analytics and may sign in. saveRetryTime and reportUmengNewBest share a stored counter
// through retryKey. Factories, hooks and the analytics key live outside the instance, so a purge
// leaves them in place.
bool Sharer::isLowDevice = false;

namespace {

// These texts are the keys of saved settings; changing one makes the stored value unreachable and
// the default is read instead.
const char kMusicKey[] = "MUSIC";
const char kSoundKey[] = "SOUND";
const char kModifySoundKey[] = "IS_MODIFY_SOUND";
// Serves twice: as the retry counter's key in the store and as the mode text of the "new_best"
// event.
const char kDressModeKey[] = "The Dress Mode";
const char kNewBestEvent[] = "new_best";
const char kAnalyticsChannel[] = "Google_Store";
const char kWhiteBlockTexture[] = "whiteBlock.png";
const char kScoreFontFile[] = "score_font.fnt";
const char kDefaultAnalyticsAppKey[] = "5d93c3dbdf61b580b37c1dbf";
const int kSoundPiano = 1;
const int kSoundTypewriter = 3;

Sharer* s_pInstance = nullptr;

// Kept apart from the registry instance, so a factory may be set before the first shareApp and
// still serves after a purge.
struct Factories {
    std::function<Sharer::ServiceSlot<Helper>()> helper;
    std::function<Sharer::ServiceSlot<AdSetting>()> adSetting;
    std::function<Sharer::ServiceSlot<HttpNetwork, HttpBase>()> network;
    std::function<Sharer::ServiceSlot<VAds>()> vads;
};

Factories& factories() {
    static Factories s_factories;
    return s_factories;
}

std::string& analyticsAppKey() {
    static std::string s_key = kDefaultAnalyticsAppKey;
    return s_key;
}

void waitsFor(const char* what) { engine::log(LogLevel::Debug, "Sharer: %s is not linked in; skipped", what); }

// Makes a factory-built service once; a missing factory is logged at the first call only.
template <class T, class Owner>
T* makeOnce(T*& field, Owner*& owner, const std::function<Sharer::ServiceSlot<T, Owner>()>& factory,
            bool& warned, const char* name) {
    // The cached pointer decides, so the factory runs once per registry as long as it delivers a
    // service; a null result is not remembered and the factory is asked again.
    if (field) return field;
    if (!factory) {
        if (!warned) engine::log(LogLevel::Warning, "Sharer: no %s has been linked in; answering null", name);
        warned = true;
        return nullptr;
    }
    // Callers get service, while the destructor releases owner. Nothing is retained here, because
    // the factory already hands over the one reference the registry keeps.
    Sharer::ServiceSlot<T, Owner> slot = factory();
    field = slot.service;
    owner = slot.owner;
    return field;
}

}  // namespace

// ---- factories and hooks ----------------------------------------------------------------

void Sharer::setHelperFactory(std::function<ServiceSlot<Helper>()> factory) { factories().helper = std::move(factory); }
void Sharer::setAdSettingFactory(std::function<ServiceSlot<AdSetting>()> factory) {
    factories().adSetting = std::move(factory);
}
void Sharer::setNetworkFactory(std::function<ServiceSlot<HttpNetwork, HttpBase>()> factory) {
    factories().network = std::move(factory);
}
void Sharer::setVAdsFactory(std::function<ServiceSlot<VAds>()> factory) { factories().vads = std::move(factory); }

Sharer::Hooks& Sharer::hooks() {
    static Hooks s_hooks;
    return s_hooks;
}

// Services already made stay with the registry until purge, and the callbacks that installHooks
// gave to other modules stay in force.
void Sharer::resetHooks() {
    hooks() = Hooks();
    factories() = Factories();
}

// The callbacks look up shareApp when they run instead of capturing a pointer, so they stay valid
// across a purge; one that runs afterwards makes a new registry.
void Sharer::installHooks() {
    ReportUtil::setSender([](int channel, const std::string& query) { NativeUtils::reportOrShowEnd(channel, query); });
    ReportUtil::setEventSender([](const std::string& eventId, const std::string& value) { Analytics::event(eventId, value); });
    HttpBase::setNetworkLocator([]() -> HttpBase* { return Sharer::shareApp()->shareNetworkBase(); });
    HttpBase::setMaintenancePopup(&PopupLayer::showNotice);
    HostNatives::Hooks& natives = HostNatives::hooks();
    natives.addTilesCollected = [](int n) { Sharer::shareApp()->shareUserData()->addTilesCollected(n, false); };
    natives.showVideo = []() { Sharer::shareApp()->showVideo(); };
    natives.reportVideoAd = [](int area, int video, int action) { ReportUtil::reportVidioAD(area, video, action); };
    Helper::installHooks();
}

// Read when staticSetting runs, so it must be called before the start-up timer fires to count for
// the first analytics start.
void Sharer::setAnalyticsAppKey(const std::string& key) { analyticsAppKey() = key; }

// ---- the registry -----------------------------------------------------------------------

Sharer* Sharer::shareApp() {
    if (!s_pInstance) s_pInstance = new Sharer();
    return s_pInstance;
}

// The global pointer is cleared before the release: hasInstance answers false while the destructor
// runs, and a shareApp call made during the teardown gets a new registry rather than the dying
// one.
void Sharer::purge() {
    Sharer* instance = s_pInstance;
    s_pInstance = nullptr;
    if (instance) instance->release();
}

bool Sharer::hasInstance() { return s_pInstance != nullptr; }

Sharer::Sharer() {
    isLowDevice = isLowMemory(KMemWatcher::getTotalMem());
    UserDefault* store = UserDefault::getInstance();
    m_nMusicSettingType = store->getIntegerForKey(kMusicKey, 0);
    m_nSoundSettingType = store->getIntegerForKey(kSoundKey, kSoundPiano);
}

// Pending timers point at this object, so they are dropped first. Factory-built services are
// released through their owner pointers only; the service pointers are views of the same objects,
// and releasing those too would give up a reference twice.
Sharer::~Sharer() {
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    engine::safeRelease(m_pHelperOwner);
    engine::safeRelease(m_pLocalizedString);
    engine::safeRelease(m_pAdSettingOwner);
    engine::safeRelease(m_pNotificationCenter);
    engine::safeRelease(m_pNetworkOwner);
    engine::safeRelease(m_pFileGetter);
    engine::safeRelease(m_pUserData);
    engine::safeRelease(m_pVAdsOwner);
    m_pHelper = nullptr;
    m_pAdSetting = nullptr;
    m_pNetwork = nullptr;
    m_pVAds = nullptr;
}

Helper* Sharer::shareHelper() {
    static bool s_warned = false;
    return makeOnce(m_pHelper, m_pHelperOwner, factories().helper, s_warned, "platform facade (Helper)");
}

AdSetting* Sharer::shareAdSetting() {
    static bool s_warned = false;
    return makeOnce(m_pAdSetting, m_pAdSettingOwner, factories().adSetting, s_warned, "ad frequency (AdSetting)");
}

HttpNetwork* Sharer::shareNetwork() {
    static bool s_warned = false;
    return makeOnce(m_pNetwork, m_pNetworkOwner, factories().network, s_warned, "notice client (HttpNetwork)");
}

// Goes through shareNetwork because that call fills m_pNetworkOwner; reading the owner directly
// would give null before the first use.
HttpBase* Sharer::shareNetworkBase() { return shareNetwork() ? m_pNetworkOwner : nullptr; }

VAds* Sharer::shareVAds() {
    static bool s_warned = false;
    return makeOnce(m_pVAds, m_pVAdsOwner, factories().vads, s_warned, "own interstitials (VAds)");
}

LocalizedString* Sharer::shareLocalizedString() {
    if (!m_pLocalizedString) m_pLocalizedString = new LocalizedString(LocalizedString::kEnglish);
    return m_pLocalizedString;
}

// The reference taken here balances the release in the destructor; without it, a purge would take
// away the reference that getInstance relies on for the whole run.
UniqueNotificationCenter* Sharer::shareUniqueNotificationCenter() {
    // The host natives post on the process-wide centre, so the registry hands out that one.
    if (!m_pNotificationCenter) engine::assignRetained(m_pNotificationCenter, UniqueNotificationCenter::getInstance());
    return m_pNotificationCenter;
}

FileGetter* Sharer::shareFileGetter() {
    if (!m_pFileGetter) engine::assignRetained(m_pFileGetter, FileGetter::create());
    return m_pFileGetter;
}

UserData* Sharer::shareUserData() {
    if (!m_pUserData) m_pUserData = new UserData();
    return m_pUserData;
}

// ---- settings ---------------------------------------------------------------------------

void Sharer::setMusicSettingType(int type) {
    // An unchanged type returns early and spares a write and a flush, so choosing the current
    // default again stores nothing.
    if (type == m_nMusicSettingType) return;
    m_nMusicSettingType = type;
    UserDefault::getInstance()->setIntegerForKey(kMusicKey, type);
    UserDefault::getInstance()->flush();
}

void Sharer::setSoundSettingType(int type) {
    if (type == m_nSoundSettingType) return;
    m_nSoundSettingType = type;
    UserDefault::getInstance()->setIntegerForKey(kSoundKey, type);
    UserDefault::getInstance()->flush();
}

// ---- start-up, background, foreground ---------------------------------------------------

void Sharer::startSchedule() {
    shareHelper();
    // The hook wins when it is set. Otherwise the host is asked, and a host without the method
    // answers false, which leaves the sound type alone.
    const bool newerSystem = hooks().isOverAndroid5 ? hooks().isOverAndroid5() : NativeUtils::isOverAndroid5();
    UserDefault* store = UserDefault::getInstance();
    // Newer systems start on the typewriter sound, once per installation.
    if (newerSystem && m_nSoundSettingType == kSoundPiano && !store->getBoolForKey(kModifySoundKey, false)) {
        // The setter updates both the member and the store. The flag written after it keeps a
        // player who later goes back to piano from being moved again at the next start; it is set
        // only when this switch happens.
        setSoundSettingType(kSoundTypewriter);
        store->setBoolForKey(kModifySoundKey, true);
        store->flush();
    }
    engine::Director::getInstance()->getScheduler()->scheduleSelector(schedule_selector(Sharer::onTimeOfSchedule), this,
                                                                      0.f, 0, kWarmUpDelay, false);
}

void Sharer::onTimeOfSchedule(float) {
    if (hooks().preloadEffects) {
        hooks().preloadEffects();
    } else {
        waitsFor("sound effects preloading");
    }
    engine::TextureCache::getInstance()->addImage(kWhiteBlockTexture);
    if (hooks().preloadScoreFont) {
        hooks().preloadScoreFont();
    } else {
        // Loads the font's configuration and page before the first game; the label is dropped.
        engine::LabelBMFont::create("", kScoreFontFile);
    }
    staticSetting();
    if (shareUserData()->autoLogined()) {
        if (hooks().gameCenterSignIn) {
            hooks().gameCenterSignIn(false);
        } else {
            waitsFor("silent sign-in (Helper)");
        }
    }
}

void Sharer::staticSetting() {
    Analytics::startWithAppkey(analyticsAppKey(), kAnalyticsChannel);
    Analytics::setLogEnabled(false);
}

void Sharer::enterBackground() {
    // The system may end a process in the background without a word: commit the store now.
    engine::UserDefault::getInstance()->flush();
    engine::SoundEngine::getInstance()->pauseAllEffects();
    engine::NotificationCenter::getInstance()->postNotification(kNotificationDidEnterBackground);
}

void Sharer::enterForeground() {
    // Type 0 means the music is not resumed; the other types resume it.
    if (m_nMusicSettingType != 0) engine::SoundEngine::getInstance()->resumeBackgroundMusic();
    engine::NotificationCenter::getInstance()->postNotification(kNotificationDidEnterForeground);
    // One hook tells when the counters were last reset, the other resets them, so both are needed.
    // With either unset the method ends here; foreground work unrelated to ads has to stand above
    // this check.
    if (!hooks().adCountersResetTime || !hooks().resetAdCounters) {
        waitsFor("ad counter reset (AdSetting)");
        return;
    }
    // The comparison is strict: exactly 1800 seconds after the last reset the counters stay, at
    // 1801 they are cleared.
    if (engine::Clock::nowSeconds() - hooks().adCountersResetTime() > kAdCounterResetSeconds) hooks().resetAdCounters();
}

// ---- the video gift ---------------------------------------------------------------------

void Sharer::showVideo() {
    // The dialog appears 0.3 seconds later on whichever scene is running by then, which may not be
    // the one running at this call.
    engine::Director::getInstance()->getScheduler()->scheduleSelector(schedule_selector(Sharer::doShow), this, 0.f, 0,
                                                                      kVideoDialogDelay, false);
}

void Sharer::doShow(float) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Without a running scene this request is dropped, not tried again.
    if (!scene) return;
    if (!hooks().createGiftDialog) return waitsFor("gift dialog");
    // A null dialog is ignored. A created one is autoreleased, so the scene's reference is what
    // keeps it alive.
    if (engine::Node* dialog = hooks().createGiftDialog(kGiftDialogVideoKind)) scene->addChild(dialog, kGiftDialogZOrder);
}

// ---- rounds -----------------------------------------------------------------------------

std::string Sharer::retryKey(const GameOverDef& record) {
    // Records with skipPlayOn share one counter whatever their mode. Counting and reporting must
    // both take the key from here, or the reset would miss the counter that was raised.
    if (record.skipPlayOn) return kDressModeKey;
    return GameDelegate::getInstance()->getKeyTryTime(record.mode, record.subMode);
}

void Sharer::saveRetryTime(const GameOverDef& record) {
    UserDefault* store = UserDefault::getInstance();
    const std::string key = retryKey(record);
    const int count = store->getIntegerForKey(key, 0);
    // The count stops at INT_MAX, since adding one there would overflow a signed int, which is
    // undefined.
    store->setIntegerForKey(key, count < INT_MAX ? count + 1 : count);
}

void Sharer::reportUmengNewBest(const GameOverDef& record) {
    // Classic and rush scores are held in thousandths: 12345 becomes 12.345 and is sent as
    // "12.345000". Other modes send the number undivided.
    const bool thousandths = record.mode == kGameModeClassic || record.mode == kGameModeRush;
    const double score = thousandths ? record.score / 1000.0 : static_cast<double>(record.score);
    const std::string key = retryKey(record);
    std::string mode = kDressModeKey;
    if (!record.skipPlayOn) {
        mode = GameDelegate::getHomeMenuLabel(record.mode) + "-" +
               GameDelegate::getInstance()->getSubModeName(record.mode, record.subMode);
    }
    UserDefault* store = UserDefault::getInstance();
    const int tries = store->getIntegerForKey(key, 0);
    // Reset only after the value has been read: with 4 stored, the event reports 5 tries and the
    // next count starts from 0.
    store->setIntegerForKey(key, 0);

    char scoreText[64];
    std::snprintf(scoreText, sizeof scoreText, "%f", score);
    char triesText[24];
    std::snprintf(triesText, sizeof triesText, "%d", tries < INT_MAX ? tries + 1 : tries);
    Analytics::event(kNewBestEvent, std::map<std::string, std::string>{
                                        {"score", scoreText},
                                        {"try_time", triesText},
                                        {"is_used_play_on", record.playedOn ? "1" : "0"},
                                        {"mode", mode},
                                    });
}

// ---- text helpers -----------------------------------------------------------------------

engine::Color3B Sharer::parseColor(const std::string& text, const engine::Color3B& fallback) {
    // Only a wrong length leads to the fallback; a wrong character does not.
    if (text.size() != 6) return fallback;
    // Reads two hex digits from the given offset. Any other character ends the pair with what was
    // read so far: "1g" gives 1 and "g1" gives 0.
    auto pair = [&](size_t at) {
        int value = 0;
        for (size_t i = at; i < at + 2; ++i) {
            const char c = text[i];
            int digit;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                break;
            }
            value = value * 16 + digit;
        }
        return static_cast<uint8_t>(value);
    };
    // "ff8000" gives 255, 128 and 0.
    return engine::Color3B(pair(0), pair(2), pair(4));
}

// Empty pieces are kept, so "a,,b" split at "," gives "a", "" and "b", yet an empty text gives no
// piece at all.
std::vector<std::string> Sharer::split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    // An empty separator would be found at every position without moving the search forward, so
    // the loop below would never end.
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    // With the separator appended, the last piece ends like the others and needs no code of its
    // own: "a,b" is searched as "a,b,".
    const std::string whole = text + separator;
    size_t from = 0;
    for (size_t at = whole.find(separator); at != std::string::npos; at = whole.find(separator, from)) {
        pieces.push_back(whole.substr(from, at - from));
        from = at + separator.size();
    }
    return pieces;
}
