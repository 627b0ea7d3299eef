// Report builders. Texts are built whole, never cut to a buffer.
#include "core/util/ReportUtil.h"

#include <cstdio>

#include "core/util/Tools.h"
#include "engine/base/Log.h"

namespace {

// Empty until the host sets it. It is shared by all report builders, which reach it only through
// send().
ReportUtil::Sender s_sender;
ReportUtil::EventSender s_eventSender;

// Hands the query back unchanged, so a builder can send and answer in one return statement.
std::string send(int channel, const std::string& query) {
    // The test is needed because calling an empty std::function throws std::bad_function_call.
    if (s_sender) {
        s_sender(channel, query);
    } else {
        engine::log(engine::LogLevel::Debug, "ReportUtil: report %d: %s", channel, query.c_str());
    }
    return query;
}

void sendEvent(const std::string& eventId, const std::string& value) {
    if (s_eventSender) {
        s_eventSender(eventId, value);
    } else {
        engine::log(engine::LogLevel::Debug, "ReportUtil: event %s: %s", eventId.c_str(), value.c_str());
    }
}

// The format must take exactly three ints. The longest one used here has 28 fixed characters, and
// three ints of at most 11 characters make 61, so 128 bytes never cut it. Text of free length is
// appended outside this buffer.
std::string numbers(const char* format, int a, int b, int c) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

std::string number(int n) { return std::to_string(n); }

}  // namespace

void ReportUtil::setSender(Sender sender) { s_sender = std::move(sender); }

void ReportUtil::setEventSender(EventSender sender) { s_eventSender = std::move(sender); }

std::string ReportUtil::reportVidioAD(int area, int ad_video, int action) {
    // The text order differs from the parameter order: (1, 5, 2) gives
    // "&area=1&action=2&ad_video=5".
    const std::string query = numbers("&area=%d&action=%d&ad_video=%d", area, action, ad_video);
    send(kChannelVideoAd, query);
    if (action == 2) sendEvent("video_ad_show", "2");
    return query;
}

std::string ReportUtil::reportneitui_app(int source, int style, int action, int card_id,
                                         const std::string& pkgname) {
    return send(kChannelRecommendApp, numbers("&source=%d&style=%d&action=%d", source, style, action) +
                                          "&card_id=" + number(card_id) +
                                          "&pkgname=" + Tools::percentEncode(pkgname));
}

std::string ReportUtil::reportneitui_installs(int install_states, const std::string& pkgname) {
    return send(kChannelRecommendInstalls,
                "&install_states=" + number(install_states) + "&pkgname=" + Tools::percentEncode(pkgname));
}

// The three texts may hold any characters, so each is encoded on its own before joining: an
// err_info of "a&b=1" goes out as "a%26b%3D1" and stays one value.
std::string ReportUtil::reportneitui_yun(int section, int card_id, int err_code, const std::string& pkgname,
                                         const std::string& err_info, int request_time,
                                         const std::string& ip_info) {
    return send(kChannelRecommendCloud,
                numbers("&section=%d&card_id=%d&err_code=%d", section, card_id, err_code) +
                    "&pkgname=" + Tools::percentEncode(pkgname) + "&err_info=" + Tools::percentEncode(err_info) +
                    "&request_time=" + number(request_time) + "&ip_info=" + Tools::percentEncode(ip_info));
}

std::string ReportUtil::reportFlashFaileReasons(const std::string& pkgname, int action, int err_code) {
    // Here pkgname leads and the numbers follow, so numbers() with its three leading ints does not
    // fit.
    return send(kChannelFlashFailure, "&pkgname=" + Tools::percentEncode(pkgname) + "&action=" + number(action) +
                                          "&err_code=" + number(err_code));
}
