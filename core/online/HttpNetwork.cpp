// Answers are read with a default for every member, so a short or odd answer still marks the
// day and stores what it has; a failure marks nothing, so the next call asks again.
#include "core/online/HttpNetwork.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/app/Analytics.h"
#include "core/app/LocalizedString.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/net/FileGetter.h"
#include "core/online/AdSetting.h"
#include "core/ui/PopupLayer.h"
#include "core/util/OBTimeUtil.h"
#include "core/util/ObjectTools.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/Random.h"
#include "engine/storage/UserDefault.h"

using engine::LogLevel;
using engine::UserDefault;

namespace {

// Fetches notices and ad settings from the server, each behind its own once-a-day gate kept in the
// user defaults. sendDailyRequests starts both; each send method asks hasDoneSinceToday first, and
// the matching response method marks the day only after an answer whose error is 0. Notice answers
// update stored settings and the inbox, while ad settings are passed on to the handler the caller
// supplied. The unread count is posted to listeners even when no request goes out or the answer is
// an error.
constexpr const char* kPlatformId = "gle";
constexpr const char* kProtocolVersion = "2";
constexpr const char* kNoticeRoute = "api/notice";
constexpr const char* kAdSettingRoute = "api/adset";
constexpr const char* kAdSettingMode = "6";
constexpr const char* kNetworkEvent = "network";
constexpr int kNeverDone = -1;

int answerInt(engine::Dictionary* answer, const char* key, int fallback) {
    // A missing answer yields the fallback too. The response methods use -1 for "error", so a null
    // answer counts as a failure and they may use the pointer freely after that check.
    return answer ? ObjectTools::toInt(answer->objectForKey(key), fallback) : fallback;
}

std::string languageCode() { return Sharer::shareApp()->shareLocalizedString()->getLanguageString(); }

std::string decimal(int value) { return std::to_string(value); }

}  // namespace

HttpNetwork* HttpNetwork::create() {
    auto* network = new HttpNetwork();
    if (!network->init()) {
        network->release();
        return nullptr;
    }
    // Not autoreleased: whoever calls create owns the reference.
    return network;
}

void HttpNetwork::installHooks() {
    Sharer::setNetworkFactory([]() -> Sharer::ServiceSlot<HttpNetwork, HttpBase> {
        // One object fills both places of the slot, once under each of its two types.
        HttpNetwork* network = create();
        return {network, network};
    });
}

void HttpNetwork::sendDailyRequests() {
    HttpNetwork* network = Sharer::shareApp()->shareNetwork();
    if (!network) return;
    network->sendGetNotice(true, kMoreNoticesCount);
    if (AdSetting* ads = Sharer::shareApp()->shareAdSetting()) {
        network->sendGetAdSetting(ads, httpfailure_selector(AdSetting::onRefreshCallBack));
    }
}

// Drawn once per object and shared by both gates: the number of seconds past midnight during which
// yesterday's request still counts as today's.
HttpNetwork::HttpNetwork() : m_nDayOffset(static_cast<int>(engine::Random::next() % kMaxDayOffset)) {}

// Removes this object as a popup's delegate, so no popup calls it after it is gone.
HttpNetwork::~HttpNetwork() { PopupLayer::cleanDelegate(this); }

void HttpNetwork::popupLayerClickedButtonAtIndex(PopupLayer*, int) {}

// ---- the daily gate -----------------------------------------------------------------------

bool HttpNetwork::hasDoneSinceToday(const std::string& key, int offsetSeconds) const {
    const int stored = UserDefault::getInstance()->getIntegerForKey(key, kNeverDone);
    if (stored == kNeverDone) return false;
    const struct tm* now = OBTimeUtil::get_tm(engine::Clock::nowSeconds(), true);
    // Days are compared by their number in the year. With an offset of 7200 and day 99 stored, day
    // 100 at 01:30 (5400 s) still counts as done, but at 02:00 it no longer does. From 31 December
    // to 1 January the difference is over 300, so the request is due at once, whatever the offset.
    const int days = std::abs(stored - now->tm_yday);
    if (days == 0) return true;
    if (days > 1) return false;
    const int timeOfDay = now->tm_hour * 3600 + now->tm_min * 60 + now->tm_sec;
    return timeOfDay < offsetSeconds;
}

void HttpNetwork::setNowAsLastTime(const std::string& key, bool flush) {
    UserDefault* store = UserDefault::getInstance();
    // Takes the day with the same get_tm argument as the gate; the two must agree or the
    // comparison shifts.
    store->setIntegerForKey(key, OBTimeUtil::get_tm(engine::Clock::nowSeconds(), true)->tm_yday);
    // Callers with more values to store pass false and flush once themselves.
    if (flush) store->flush();
}

// ---- notices ------------------------------------------------------------------------------

void HttpNetwork::postUnreadCount() {
    const int unread = Sharer::shareApp()->shareUserData()->getUnCheckMessageCount();
    engine::NotificationCenter::getInstance()->postNotification(kNotificationMessageUpdate,
                                                                engine::Integer::create(unread));
}

void HttpNetwork::sendGetNotice(bool, int count) {
    if (hasDoneSinceToday(kLastNoticeDayKey, m_nDayOffset)) {
        // Listeners still get their count on a day whose notices are already fetched.
        postUnreadCount();
        return;
    }
    const std::map<std::string, std::string> fields = {
        {"platformId", kPlatformId},
        {"version", decimal(UserData::kVersionCode)},
        {"lang", languageCode()},
        {"beginId", decimal(UserDefault::getInstance()->getIntegerForKey(kNextIdKey, 0))},
        {"count", decimal(count)},
        {"pv", kProtocolVersion},
        {"r", kNoticeRoute},
    };
    sendRequest(kNoticeTag, fields, this, httpsuccess_selector(HttpNetwork::responseOfGetNotice));
}

bool HttpNetwork::isPictureUrl(const std::string& url) {
    auto startsWith = [&url](const char* scheme) {
        const size_t n = std::char_traits<char>::length(scheme);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

std::string HttpNetwork::pictureName(int id) {
    char name[32];
    std::snprintf(name, sizeof name, kPictureNameFormat, id);
    return name;
}

void HttpNetwork::responseOfGetNotice(VHttpExtraInfo*, engine::Dictionary* answer) {
    // An answer without an "error" member is treated as failed.
    if (answerInt(answer, "error", -1) != 0) {
        postUnreadCount();
        Analytics::event(kNetworkEvent, "notice_failed");
        return;
    }
    UserDefault* store = UserDefault::getInstance();
    UserData* user = Sharer::shareApp()->shareUserData();
    const int newest = answerInt(answer, "newVersion", 0);
    // The known version is only ever raised here, so an answer with an older or missing number
    // leaves it alone.
    if (newest > user->getNewestVersion()) user->setNewestVersion(newest, false);
    store->setIntegerForKey(kVadsFrequencyKey, answerInt(answer, "af", 1));
    store->setIntegerForKey(kSaveTimeKey, answerInt(answer, "st", 3));
    user->setPopAdQuickly(ObjectTools::toBool(answer->objectForKey("adqucik"), true), false);
    // Sent back as "beginId" by the next notice request.
    store->setIntegerForKey(kNextIdKey, answerInt(answer, "nextId", 0));
    setNowAsLastTime(kLastNoticeDayKey, false);

    engine::Array* list = ObjectTools::toArray(answer->objectForKey("list"));
    if (list && list->count() > 0) {
        engine::Array* messages = user->getLocalMessgaes();
        FileGetter* files = Sharer::shareApp()->shareFileGetter();
        for (engine::Ref* entry : *list) {
            auto* message = ObjectTools::toDictionary(entry);
            // Only records reach the inbox: anything else would end its unread count early.
            if (!message) continue;
            // Added before the picture is looked at, so a message with no picture, or one that is
            // refused, still reaches the inbox.
            messages->addObject(message);
            auto* url = dynamic_cast<engine::String*>(message->objectForKey("imageUrl"));
            if (!url) continue;
            if (!isPictureUrl(url->getString())) {
                engine::log(LogLevel::Warning, "HttpNetwork: a message picture that is not http(s) is not fetched");
                continue;
            }
            // Named after the message's id alone, so the name can be worked out again from the
            // record; a message without an id uses 0.
            const std::string name = pictureName(ObjectTools::toInt(message->objectForKey("id"), 0));
            files->downloadImage(url->getString(), name, nullptr, nullptr, false);
        }
        // Saved now, trimmed to the newest, and counted unread at once.
        user->setLocalMessages(messages, true);
    }

    if (answerInt(answer, "hasMore", -1) < 1) {
        // Comes after the new messages are saved, so the posted number includes them.
        postUnreadCount();
    } else {
        sendGetNotice(true, kMoreNoticesCount);
    }
    // Writes out everything stored above in one go, including the day mark, which was set without
    // a flush.
    store->flush();
    Analytics::event(kNetworkEvent, "notice_good");
}

// ---- ad settings --------------------------------------------------------------------------

void HttpNetwork::sendGetAdSetting(engine::Ref* target, SEL_HttpFailureHandler handler) {
    // When the day is already done the handler is not called at all.
    if (hasDoneSinceToday(kLastAdDayKey, m_nDayOffset)) return;
    const std::map<std::string, std::string> fields = {
        {"platformId", kPlatformId},
        {"r", kAdSettingRoute},
        {"mode", kAdSettingMode},
        {"version", decimal(UserData::kVersionCode)},
        {"pv", kProtocolVersion},
        {"lang", languageCode()},
    };
    // The caller's handler rides as the request's failure handler; the answer comes here first.
    sendRequest(kAdSettingTag, fields, this, httpsuccess_selector(HttpNetwork::responseOfGetAdSetting), target, handler);
}

void HttpNetwork::responseOfGetAdSetting(VHttpExtraInfo* info, engine::Dictionary* answer) {
    if (answerInt(answer, "error", -1) != 0) {
        // The same handler serves both outcomes: it receives null for a failed answer and the
        // answer itself for a good one.
        if (info) info->callFailureHandler(nullptr);
        Analytics::event(kNetworkEvent, "adsetting_error");
        return;
    }
    // Marked and flushed before the handler runs, so a request started from within it finds the
    // gate closed.
    setNowAsLastTime(kLastAdDayKey, true);
    if (info) info->callFailureHandler(answer);
    Analytics::event(kNetworkEvent, "adsetting_good");
}

void HttpNetwork::responseOfUpdateRemoteNotficationDeviceToken(VHttpExtraInfo*, engine::Dictionary* answer) {
    if (answerInt(answer, "error", -1) != 0) return;
    auto* token = dynamic_cast<engine::String*>(answer->objectForKey("token"));
    if (!token || token->getString().empty()) return;
    UserDefault* store = UserDefault::getInstance();
    // An unchanged token ends here, which saves a write and a flush.
    if (store->getStringForKey(kDeviceTokenKey, "") == token->getString()) return;
    store->setStringForKey(kDeviceTokenKey, token->getString());
    store->flush();
}
