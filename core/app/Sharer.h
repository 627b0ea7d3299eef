// The process-wide registry of long-lived services, each made on first use and kept until
// purge; also the sound settings, the low-memory flag, the start-up warm-up, the background
// and foreground hooks, the retry counters and the "new_best" event.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

class AdSetting;
class FileGetter;
class Helper;
class HttpBase;
class HttpNetwork;
class LocalizedString;
class UniqueNotificationCenter;
class UserData;
class VAds;
struct GameOverDef;

class Sharer : public engine::Ref {
public:
    static constexpr long kLowDeviceMemoryKb = 1048576;
    static constexpr time_t kAdCounterResetSeconds = 1800;
    static constexpr float kWarmUpDelay = 0.2f;
    static constexpr float kVideoDialogDelay = 0.3f;
    static constexpr int kGiftDialogVideoKind = 3;
    static constexpr int kGiftDialogZOrder = 10;

    // ---- services whose classes come with their own modules ----
    // A factory hands the registry a new service with one reference, which the registry keeps;
    // owner is the same object seen as the reference-counted base. Until a factory is set, the
    // accessor answers null (logged once).
    template <class T, class Owner = engine::Ref>
    struct ServiceSlot {
        T* service = nullptr;
        Owner* owner = nullptr;
    };
    template <class T, class Owner = engine::Ref>
    static ServiceSlot<T, Owner> own(T* service) { return {service, service}; }
    static void setHelperFactory(std::function<ServiceSlot<Helper>()> factory);
    static void setAdSettingFactory(std::function<ServiceSlot<AdSetting>()> factory);
    static void setNetworkFactory(std::function<ServiceSlot<HttpNetwork, HttpBase>()> factory);
    static void setVAdsFactory(std::function<ServiceSlot<VAds>()> factory);

    // Work that belongs to modules built elsewhere; an unset hook is skipped with a log line.
    struct Hooks {
        std::function<time_t()> adCountersResetTime;    // AdSetting's last reset of its counters
        std::function<void()> resetAdCounters;          // AdSetting::resetMutableData()
        std::function<void()> preloadEffects;           // Sound::preloadEffects()
        std::function<void()> preloadScoreFont;         // replaces the default: an empty "score_font.fnt" label, dropped
        std::function<void(bool)> gameCenterSignIn;     // Helper::gameCenterSignIn (user asked)
        std::function<bool()> isOverAndroid5;           // Helper::isOverAndroid5(); host when unset
        std::function<engine::Node*(int)> createGiftDialog;  // GiftDialog::create (kind), autoreleased
    };
    static Hooks& hooks();
    // Clears the hooks and the service factories, so nothing a module plugged in stays behind.
    static void resetHooks();

    // Points the report, event, network-locator and host-native hooks of other modules here.
    static void installHooks();

    // ---- the registry ----
    static Sharer* shareApp();
    // Releases the registry and every service it made.
    static void purge();
    static bool hasInstance();

    Helper* shareHelper();
    LocalizedString* shareLocalizedString();
    AdSetting* shareAdSetting();
    UniqueNotificationCenter* shareUniqueNotificationCenter();
    HttpNetwork* shareNetwork();
    // The notice client seen as its request base (what maintenance answers pause).
    HttpBase* shareNetworkBase();
    FileGetter* shareFileGetter();
    VAds* shareVAds();
    UserData* shareUserData();

    // ---- settings ----
    int getMusicSettingType() const { return m_nMusicSettingType; }
    void setMusicSettingType(int type);
    // 0 off, 1 piano, 2 click, 3 typewriter, 4 piano.
    int getSoundSettingType() const { return m_nSoundSettingType; }
    void setSoundSettingType(int type);
    // Set when the registry is made: at most 1,048,576 kB of memory, or unknown.
    static bool isLowDevice;
    static bool isLowMemory(long totalKb) { return totalKb <= kLowDeviceMemoryKb; }

    // The analytics application key (24 hex digits); a setting, never logged.
    static void setAnalyticsAppKey(const std::string& key);

    // ---- start-up, background, foreground ----
    void startSchedule();
    void onTimeOfSchedule(float dt);
    void staticSetting();
    void enterBackground();
    void enterForeground();

    // ---- the video gift ----
    void showVideo();
    void doShow(float dt);

    // ---- rounds ----
    void saveRetryTime(const GameOverDef& record);
    void reportUmengNewBest(const GameOverDef& record);
    // The retry counter's key of a record.
    static std::string retryKey(const GameOverDef& record);

    // ---- text helpers ----
    static engine::Color3B parseColor(const std::string& text, const engine::Color3B& fallback);
    static std::vector<std::string> split(const std::string& text, const std::string& separator);

    ~Sharer() override;

private:
    Sharer();

    Helper* m_pHelper = nullptr;
    LocalizedString* m_pLocalizedString = nullptr;
    AdSetting* m_pAdSetting = nullptr;
    UniqueNotificationCenter* m_pNotificationCenter = nullptr;
    HttpNetwork* m_pNetwork = nullptr;
    FileGetter* m_pFileGetter = nullptr;
    UserData* m_pUserData = nullptr;
    VAds* m_pVAds = nullptr;
    int m_nMusicSettingType = 0;
    int m_nSoundSettingType = 1;

    // The reference-counted side of the services made by factories, released with the registry.
    engine::Ref* m_pHelperOwner = nullptr;
    engine::Ref* m_pAdSettingOwner = nullptr;
    HttpBase* m_pNetworkOwner = nullptr;
    engine::Ref* m_pVAdsOwner = nullptr;
};
