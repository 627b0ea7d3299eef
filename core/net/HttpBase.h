// Base of the service clients: a queue of eight, form POSTs to the service, plain GETs, and the
// maintenance pause the server can order.
#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "core/net/VHttpExtraInfo.h"
#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

class VHttpLib;
class VHttpRequest;

class HttpBase : public engine::Ref {
public:
    static constexpr int kQueueLimit = 8;
    static constexpr int kPopupTag = -1;
    static constexpr int kMaxPauseSeconds = 86400;

    using NetworkLocator = HttpBase* (*)();
    using MaintenancePopup = void (*)(const std::string& title, const std::string& message,
                                      const std::string& button, int tag);

    // Autoreleased.
    static HttpBase* create();
    ~HttpBase() override;

    // A POST (form fields = parameters, sent in key order) to the service's base address.
    VHttpRequest* createRequest(const std::string& tag, const std::map<std::string, std::string>& parameters,
                                engine::Ref* target, SEL_HttpSuccessHandler success,
                                engine::Ref* failureTarget = nullptr, SEL_HttpFailureHandler failure = nullptr);
    bool sendRequest(const std::string& tag, const std::map<std::string, std::string>& parameters,
                     engine::Ref* target, SEL_HttpSuccessHandler success, engine::Ref* failureTarget = nullptr,
                     SEL_HttpFailureHandler failure = nullptr);
    // A GET of the full address.
    VHttpRequest* createGetRequest(const std::string& tag, const std::string& url, engine::Ref* target,
                                   SEL_HttpSuccessHandler success);
    bool sendGetRequest(const std::string& tag, const std::string& url, engine::Ref* target,
                        SEL_HttpSuccessHandler success);
    // Dropped (false, no handler ever called) while a maintenance pause lasts; the first request
    // after its end clears it.
    bool sendRequest(VHttpRequest* request);

    // The server's error 1000: pause for its "reconnect" seconds; the popup only when no pause was set.
    void onServerBroken(engine::Dictionary* answer);
    time_t getMaintenanceEndTime() const { return m_nMaintenanceEnd; }
    VHttpLib* getHttpLib() const { return m_pHttpLib.get(); }

    // The service's base address (http or https, ending in "/?"); a setting, not a constant.
    // Empty (the default): no service, and every form POST is refused.
    static void setServiceBaseUrl(const std::string& url);
    static const std::string& getServiceBaseUrl();

    // The notice client that maintenance answers pause; the registry installs its accessor.
    static void setNetworkLocator(NetworkLocator locator);
    static HttpBase* shareNetwork();
    // Shows the maintenance message; the popup layer installs itself here (null: log only).
    static void setMaintenancePopup(MaintenancePopup popup);

protected:
    HttpBase();
    virtual bool init();

private:
    std::unique_ptr<VHttpLib> m_pHttpLib;
    time_t m_nMaintenanceEnd = 0;   // seconds since 1970, 0 = no pause
};
