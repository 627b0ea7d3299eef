// The client of the maker's notice and ad-setting service: two requests, each at most once a
// calendar day, the day's boundary moved by a random offset drawn once per run so that devices
// do not all ask at midnight.
#pragma once

#include <string>

#include "core/net/HttpBase.h"
#include "core/ui/PopupDelegate.h"

namespace engine {
class Dictionary;
}
class PopupLayer;

class HttpNetwork : public HttpBase, public PopupDelegate {
public:
    static constexpr int kMaxDayOffset = 21600;
    static constexpr int kMoreNoticesCount = 10;
    static constexpr const char* kLastNoticeDayKey = "lastNoticeDay";
    static constexpr const char* kLastAdDayKey = "lastGetAdDay";
    static constexpr const char* kNextIdKey = "nextId";
    static constexpr const char* kVadsFrequencyKey = "VADS_FREQUENCE";
    static constexpr const char* kSaveTimeKey = "SAVE_TIME";
    static constexpr const char* kDeviceTokenKey = "IOS_DEVICE";
    static constexpr const char* kPictureNameFormat = "n%d.jpg";
    static constexpr const char* kNoticeTag = "sendGetNotice";
    static constexpr const char* kAdSettingTag = "sendGetAdSetting";

    // A new client with one reference (the registry keeps it); the offset drawn now.
    static HttpNetwork* create();
    // The registry's factory for the notice client.
    static void installHooks();
    // The launch's requests: the notices and the ad settings (for AdSetting), each sent only
    // when not yet answered today.
    static void sendDailyRequests();
    ~HttpNetwork() override;

    // The stored day of the year under the key is today, or yesterday while today's time of
    // day is below the offset. A key never written means never done.
    bool hasDoneSinceToday(const std::string& key, int offsetSeconds) const;
    void setNowAsLastTime(const std::string& key, bool flush);
    int getDayOffset() const { return m_nDayOffset; }
    void setDayOffset(int seconds) { m_nDayOffset = seconds; }

    // Already asked today: the unread count is posted and nothing is sent.
    void sendGetNotice(bool unused, int count);
    // The handler (tag, answer; null answer on a failure) receives the ad settings; nothing is
    // sent or called when they were fetched today.
    void sendGetAdSetting(engine::Ref* target, SEL_HttpFailureHandler handler);
    void sendUpdateRemoteNotficationDeviceToken(const std::string& token) { (void)token; }
    void onReachabilityChanged(engine::Ref* sender) { (void)sender; }

    void responseOfGetNotice(VHttpExtraInfo* info, engine::Dictionary* answer);
    void responseOfGetAdSetting(VHttpExtraInfo* info, engine::Dictionary* answer);
    void responseOfUpdateRemoteNotficationDeviceToken(VHttpExtraInfo* info, engine::Dictionary* answer);

    void popupLayerClickedButtonAtIndex(PopupLayer* popup, int index) override;

    // Only http(s) addresses are fetched for message pictures.
    static bool isPictureUrl(const std::string& url);
    // The name a message's picture is stored under.
    static std::string pictureName(int id);

private:
    HttpNetwork();
    void postUnreadCount();

    int m_nDayOffset = 0;
};
