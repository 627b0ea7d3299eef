// Query texts of the statistics reports, handed to the host with their channel code. Texts
// that came from a server or the host are percent-encoded, so they cannot add parameters.
#pragma once

#include <functional>
#include <string>

class ReportUtil {
public:
    using Sender = std::function<void(int channel, const std::string& query)>;
    using EventSender = std::function<void(const std::string& eventId, const std::string& value)>;

    static constexpr int kChannelVideoAd = 13;
    static constexpr int kChannelRecommendApp = 14;
    static constexpr int kChannelRecommendInstalls = 15;
    static constexpr int kChannelRecommendCloud = 16;
    static constexpr int kChannelFlashFailure = 17;

    // Where reports go (the host's report call); an empty sender logs them at debug level.
    static void setSender(Sender sender);
    // Where analytics events go; an empty sender logs them at debug level.
    static void setEventSender(EventSender sender);

    // Each sends its query and answers it.
    // "&area=%d&action=%d&ad_video=%d"; action 2 also sends the event "video_ad_show" "2".
    static std::string reportVidioAD(int area, int ad_video, int action);
    // "&source=%d&style=%d&action=%d&card_id=%d&pkgname=%s"
    static std::string reportneitui_app(int source, int style, int action, int card_id,
                                        const std::string& pkgname);
    // "&install_states=%d&pkgname=%s"
    static std::string reportneitui_installs(int install_states, const std::string& pkgname);
    // "&section=%d&card_id=%d&err_code=%d&pkgname=%s&err_info=%s&request_time=%d&ip_info=%s"
    static std::string reportneitui_yun(int section, int card_id, int err_code, const std::string& pkgname,
                                        const std::string& err_info, int request_time,
                                        const std::string& ip_info);
    // "&pkgname=%s&action=%d&err_code=%d"
    static std::string reportFlashFaileReasons(const std::string& pkgname, int action, int err_code);
};
