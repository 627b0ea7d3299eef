// Service requests and the maintenance pause.
#include "core/net/HttpBase.h"

#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "core/net/VHttpLib.h"
#include "core/net/VHttpRequest.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"

namespace {

// None until the deployment (or the desktop runner) sets it: a build that was never told
// where the service is asks nobody.
const char* const kDefaultServiceBaseUrl = "";

// Builds service requests, sends them through a queue owned by each object, and holds them back
// while the server is under maintenance. The tag and parameter forms build a request and pass it
// to the sendRequest that takes a VHttpRequest, where the pause is checked. The service address,
// the network accessor and the popup are shared by the whole process, while the pause belongs to
// one object. VHttpLib reports a maintenance answer to the object shareNetwork gives, so that
// object's requests are the ones paused.
std::string& serviceBaseUrl() {
    static std::string s_url = kDefaultServiceBaseUrl;
    return s_url;
}

HttpBase::NetworkLocator s_networkLocator = nullptr;
HttpBase::MaintenancePopup s_maintenancePopup = nullptr;

// The active language's text; a missing key reads as the key itself.
std::string localizedText(const std::string& key) {
    return Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key);
}

}  // namespace

HttpBase* HttpBase::create() {
    auto* base = new HttpBase();
    if (!base->init()) {
        base->release();
        return nullptr;
    }
    base->autorelease();
    return base;
}

HttpBase::HttpBase() = default;

HttpBase::~HttpBase() = default;

bool HttpBase::init() {
    m_pHttpLib = std::make_unique<VHttpLib>(kQueueLimit);
    return true;
}

VHttpRequest* HttpBase::createRequest(const std::string& tag, const std::map<std::string, std::string>& parameters,
                                      engine::Ref* target, SEL_HttpSuccessHandler success,
                                      engine::Ref* failureTarget, SEL_HttpFailureHandler failure) {
    // Checked before anything is built, so without an address the caller gets nullptr and no
    // handler is told.
    if (getServiceBaseUrl().empty()) {
        engine::log(engine::LogLevel::Info, "HttpBase: no service address is set; \"%s\" not sent", tag.c_str());
        return nullptr;
    }
    VHttpRequest* request = m_pHttpLib->createHttpRequest(getServiceBaseUrl(), VHttpRequest::kMethodPost);
    if (!request) return nullptr;
    for (const auto& [key, value] : parameters) request->addPOSTValue(key, value);
    VHttpExtraInfo* info = VHttpExtraInfo::create();
    info->setTag(tag);
    info->setRequestTime(engine::Clock::nowSeconds());
    info->setSuccessHandler(target, success);
    info->setFailureHandler(failureTarget, failure);
    // The info must be on the request before it is sent, because the queue reads the tag and the
    // handlers from it.
    request->setExtraInfo(info);
    return request;
}

bool HttpBase::sendRequest(const std::string& tag, const std::map<std::string, std::string>& parameters,
                           engine::Ref* target, SEL_HttpSuccessHandler success, engine::Ref* failureTarget,
                           SEL_HttpFailureHandler failure) {
    // A nullptr from createRequest passes straight through and comes back as false.
    return sendRequest(createRequest(tag, parameters, target, success, failureTarget, failure));
}

// Takes a whole address, so it works even when no service address is set.
VHttpRequest* HttpBase::createGetRequest(const std::string& tag, const std::string& url, engine::Ref* target,
                                         SEL_HttpSuccessHandler success) {
    VHttpRequest* request = m_pHttpLib->createHttpRequest(url, VHttpRequest::kMethodGet);
    if (!request) return nullptr;
    VHttpExtraInfo* info = VHttpExtraInfo::create();
    info->setTag(tag);
    info->setRequestTime(engine::Clock::nowSeconds());
    info->setSuccessHandler(target, success);
    request->setExtraInfo(info);
    return request;
}

bool HttpBase::sendGetRequest(const std::string& tag, const std::string& url, engine::Ref* target,
                              SEL_HttpSuccessHandler success) {
    return sendRequest(createGetRequest(tag, url, target, success));
}

bool HttpBase::sendRequest(VHttpRequest* request) {
    if (!request) return false;
    if (m_nMaintenanceEnd != 0) {
        // With an end of 1000, a request at 999 is dropped and one at 1000 goes out.
        if (engine::Clock::nowSeconds() < m_nMaintenanceEnd) {
            engine::log(engine::LogLevel::Info, "HttpBase: request dropped during the maintenance pause");
            return false;
        }
        // Back to 0, which also lets the next maintenance answer show its popup again.
        m_nMaintenanceEnd = 0;
    }
    return m_pHttpLib->sendRequest(request);
}

void HttpBase::onServerBroken(engine::Dictionary* answer) {
    // A server's pause longer than a day is taken as a day, so one bad answer cannot silence
    // the client for good.
    int seconds = VHttpLib::answerInt(answer, "reconnect", 0);
    // A missing or negative "reconnect" gives 0, a pause that is already over when the next
    // request is sent; 200000 is cut to 86400.
    if (seconds < 0) seconds = 0;
    if (seconds > kMaxPauseSeconds) seconds = kMaxPauseSeconds;
    // Several requests may get the same maintenance answer, and only the first shows the popup. A
    // pause that has run out still counts here until a request clears it.
    if (m_nMaintenanceEnd == 0) {
        std::string title = localizedText("Oops");
        std::string message = localizedText("The server is under maintenance, we will be back soon!");
        std::string button = localizedText("OK");
        if (s_maintenancePopup) {
            s_maintenancePopup(title, message, button, kPopupTag);
        } else {
            engine::log(engine::LogLevel::Warning, "HttpBase: %s (no popup layer to show it)", message.c_str());
        }
    }
    // Counted from now on every answer, so a later one replaces the earlier end and may move it
    // either way.
    m_nMaintenanceEnd = engine::Clock::nowSeconds() + seconds;
}

void HttpBase::setServiceBaseUrl(const std::string& url) {
    // rfind with position 0 matches only at the start of the text. A refused address leaves the
    // former one in place, while an empty one is accepted and switches form POSTs off.
    if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        engine::log(engine::LogLevel::Warning, "HttpBase: service address refused: not http or https");
        return;
    }
    serviceBaseUrl() = url;
}

const std::string& HttpBase::getServiceBaseUrl() { return serviceBaseUrl(); }

void HttpBase::setNetworkLocator(NetworkLocator locator) { s_networkLocator = locator; }

// Null until an accessor is installed, so callers must test the result, as
// VHttpLib::requestFinished does.
HttpBase* HttpBase::shareNetwork() { return s_networkLocator ? s_networkLocator() : nullptr; }

void HttpBase::setMaintenancePopup(MaintenancePopup popup) { s_maintenancePopup = popup; }
