// The answer handler is a member selector, so the engine's HTTP client retains the loader from
// the send until the answer is delivered, or releases it when the request is dropped unsent.
#include "core/battle/JRPCLoader.h"

#include <cstdio>

#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/battle/JRPC.h"
#include "core/battle/JRPCRequest.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/PromptTips.h"
#include "core/util/ObjectTools.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace {

// Carries one call from network check to callback. load() takes the request and registers its
// lock, sendJRPC() picks the end point and timeout and queues the GET, and handleReponse() has the
// body judged by classify() before it runs the callback. All loaders share the count of pending
// locked calls, which a loader leaves once, either on its answer or in its destructor.
constexpr const char* kOperationPath = "qxbattle/operation?";
constexpr const char* kChannelPath = "channel.php?";
constexpr const char* kRedacted = "<redacted>";
constexpr const char* kMaintainedText = "Server is being maintained.";

int s_nLive = 0;
int s_nLockedPending = 0;   // locked calls sent and neither answered nor let go

bool isOffline(const std::string& state) { return state == "0" || state == "4"; }

}  // namespace

JRPCLoader* JRPCLoader::create() {
    auto* loader = new JRPCLoader();
    const int64_t id = PlayerManager::getInstance()->getUserId();
    loader->m_strUserId = id == PlayerManager::kNoUserId ? "0" : std::to_string(id);
    ++s_nLive;
    loader->autorelease();
    return loader;
}

JRPCLoader::~JRPCLoader() {
    --s_nLive;
    // Dropped unsent: the spinner goes with the last locked call still pending, not before, as
    // the newer call that replaced this one may be a locked one too.
    if (m_bCountedLock) {
        m_bCountedLock = false;
        // With locked call A still queued, locked call B raises the count to 2 in load(). Sending
        // B drops A, which brings it to 1, so the spinner stays up for B.
        if (--s_nLockedPending == 0) JRPC::hideLock();
    }
    if (m_pRequest) m_pRequest->release();
}

int JRPCLoader::liveCount() { return s_nLive; }

void JRPCLoader::load(JRPCRequest* request) {
    if (!request) return;
    // Checked before anything is retained, counted or shown, so this return has nothing to undo.
    if (isOffline(NativeUtils::doAction2(NativeQueryCode::kNetworkState))) {
        PromptTips::show(kTipsNoNetwork, "");
        return;
    }
    // Retained before the old one is released, so loading the same request again cannot free it in
    // between.
    request->retain();
    if (m_pRequest) m_pRequest->release();
    m_pRequest = request;
    // The lock must be counted before sendJRPC(), which drops queued calls: otherwise a dropped
    // locked call could bring the count to 0 and hide the spinner this call needs. The flag keeps
    // a second load() on this loader from counting twice.
    if (m_pRequest->isLock()) {
        JRPC::showLock();
        if (!m_bCountedLock) ++s_nLockedPending;
        m_bCountedLock = true;
    }
    sendJRPC();
}

std::string JRPCLoader::createUrl() const {
    return JRPC::m_strServerUrl + kOperationPath + "user=" + m_strUserId + "&key=" +
           std::to_string(m_pRequest->getCommand()) + "&sver=2&content=" + m_pRequest->getRequestData() +
           "&checkout=" + JRPC::getSignature();
}

std::string JRPCLoader::createPhpUrl() const {
    char digits[8];
    // The double modulo keeps the result within 0 to 999 even for a negative clock: 1234567 gives
    // "567", 5 gives "005" and -1 gives "999".
    std::snprintf(digits, sizeof digits, "%03d", static_cast<int>((engine::Clock::nowMillis() % 1000 + 1000) % 1000));
    return JRPC::m_strServerUrl + kChannelPath + "user=" + std::to_string(PlayerManager::getInstance()->getUserId()) +
           "&key=" + std::to_string(m_pRequest->getCommand()) + "&sver=2&content=" + m_pRequest->getRequestData() +
           "&sign=" + JRPC::getSignature() + digits;
}

std::string JRPCLoader::loggable(int nCommand, const std::string& url) {
    std::string text = url;
    // The signature is the last parameter on both end points.
    for (const char* name : {"&checkout=", "&sign="}) {
        const size_t at = text.rfind(name);
        if (at != std::string::npos) {
            text = text.substr(0, at + std::char_traits<char>::length(name)) + kRedacted;
            break;
        }
    }
    // Registration and its look-up carry the device id.
    if (nCommand == kBattleCmdRegister || nCommand == kBattleCmdCheckRegister) {
        const size_t from = text.find("&content=");
        if (from != std::string::npos) {
            const size_t start = from + std::char_traits<char>::length("&content=");
            // The content is percent-encoded, so an "&" inside it reads "%26" and the next plain
            // "&" really ends the parameter. What follows the content is kept.
            const size_t end = text.find('&', start);
            text = text.substr(0, start) + kRedacted + (end == std::string::npos ? "" : text.substr(end));
        }
    }
    return text;
}

void JRPCLoader::sendJRPC() {
    if (!m_pRequest) return;
    const int command = m_pRequest->getCommand();
    engine::HttpRequest* http = engine::HttpRequest::create();
    http->setRequestType(engine::HttpRequest::Type::Get);
    const std::string url = command == kBattleCmdSyncRoom ? createPhpUrl() : createUrl();
    http->setUrl(url);
    engine::HttpClient* client = engine::HttpClient::getInstance();
    const int timeout = command == kBattleCmdSyncRoom ? JRPC::kChannelTimeoutSeconds : JRPC::kTimeoutSeconds;
    // The timeouts belong to the shared client, not to the request, so every send sets them again:
    // 1 second for command 15, 5 for the others.
    client->setTimeoutForConnect(timeout);
    client->setTimeoutForRead(timeout);
    engine::log(engine::LogLevel::Info, "url is %s", loggable(command, url).c_str());
    http->setResponseCallback(this, httpresponse_selector(JRPCLoader::handleReponse));
    // This has to come before send(); afterwards it would drop the new request along with the
    // older ones.
    JRPC::CleanNetCache();
    client->send(http);
}

// A body that is no JSON object fails without a notice, while an object with no numeric "code"
// counts as success. Code -9 yields the accident-exit notice for command 13, but for command 15
// the maintenance one, like any other non-zero code.
JRPCLoader::Verdict JRPCLoader::classify(int nCommand, const std::string& body) {
    Verdict verdict;
    rapidjson::Document document;
    if (!ObjectTools::parseObject(body, document)) return verdict;
    verdict.bSuccess = true;
    if (nCommand == kBattleCmdCheckRegister) return verdict;   // its caller reads the code
    if (!document.HasMember("code") || !document["code"].IsNumber()) return verdict;
    const double code = document["code"].GetDouble();
    if (code == 0) return verdict;
    verdict.bSuccess = false;
    verdict.nPrompt = nCommand == kBattleCmdBeginChallenge && code == JRPC::kNoUserCode ? kTipsAccidentExit
                                                                                        : kTipsServerMaintained;
    return verdict;
}

void JRPCLoader::handleReponse(engine::HttpClient*, engine::HttpResponse* response) {
    if (m_bHandled || !m_pRequest) return;
    m_bHandled = true;
    const int command = m_pRequest->getCommand();
    // Clearing the flag here stops the destructor from taking the same call off the count again.
    if (m_bCountedLock) {
        m_bCountedLock = false;
        --s_nLockedPending;
    }
    // Any locked call's answer takes the spinner down, even while another is under way.
    if (m_pRequest->isLock()) JRPC::hideLock();
    JRPC::Callback callback = m_pRequest->getCallback();
    // A call without a callback ends here, so its failure or refusal brings up no notice either.
    if (!callback) return;
    std::string body;
    if (!response || !response->isSucceeded()) {
        engine::log(engine::LogLevel::Warning, "JRPC: command %d failed (%ld)", command,
                    response ? response->getResponseCode() : 0L);
        // Only the request for a room tells the player of a failed transfer; other commands leave
        // that to their callback, which gets false and an empty body.
        if (command == kBattleCmdBeginChallenge) PromptTips::show(kTipsNoNetwork, "");
        callback(false, body);
        return;
    }
    body = response->getResponseDataString();
    // The answers carry ids and names: their size is enough for the log.
    engine::log(engine::LogLevel::Info, "server back is %s", ("(" + std::to_string(body.size()) + " bytes)").c_str());
    const Verdict verdict = classify(command, body);
    if (verdict.nPrompt == kTipsAccidentExit) {
        PromptTips::show(kTipsAccidentExit, "");
    } else if (verdict.nPrompt == kTipsServerMaintained) {
        PromptTips::show(kTipsServerMaintained,
                         Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(kMaintainedText));
    }
    // Runs after any notice is up, and a refused call still receives the body, so the caller can
    // read the server's code.
    callback(verdict.bSuccess, body);
}
