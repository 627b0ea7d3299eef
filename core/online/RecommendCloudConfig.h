// Fetches the recommendation configuration from the cloud-configuration service, stores it for
// the cards and switches, and preloads the card pictures.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/net/HttpBase.h"

class RecommendCloudConfig : public HttpBase {
public:
    static constexpr const char* kNetworkErrorKey = "recommend_network_error";
    static constexpr const char* kRequestTag = "sendGetNotice";
    static constexpr int kRetryLimit = 3;
    static constexpr int kReportSection = 5;
    static constexpr const char* kResolveFailure = "Couldn't resolve host name";

    static RecommendCloudConfig* getInstance();

    // 0 when a request is under way (nothing sent) or no address is set (offline); else what
    // the first attempt's send answered (1 sent, 0 refused).
    int sendGetRecommendConfigInfo();
    std::string buildGetUrl() const;
    void responseOfGetRecommendConfigInfo(VHttpExtraInfo* info, engine::Dictionary* answer);
    void loadCardImage();
    void responseOfimageDownloaded(const std::string& name, const std::string& path);
    void onGetHttpSuccess() {}

    bool isRequesting() const { return m_bRequesting; }
    bool isUsingFallback() const { return m_bUseFallback; }
    int getRetryCount() const { return m_nRetryCount; }
    // The language code as the service knows it ("jp" -> "ja", "cns" -> "zh-CN", "cnt" -> "zh-TW").
    static std::string serviceLanguage(const std::string& code);
    // The configuration as it is stored and logged: the transport's header members left out.
    static std::string storedCopy(engine::Dictionary* answer);

    ~RecommendCloudConfig() override;

private:
    RecommendCloudConfig() = default;
    int startRequest();
    void finishRequest();
    void fail(int code, const std::string& message);
    int elapsedMillis() const;

    std::map<std::string, int> m_sectionOfImage;
    std::map<std::string, std::string> m_pkgOfImage;
    std::map<std::string, int> m_cardIdOfImage;
    int64_t m_lRequestStart = 0;
    int m_nRetryCount = 0;
    int m_nRetryLimit = kRetryLimit;
    bool m_bUseFallback = false;
    bool m_bRequesting = false;
};
