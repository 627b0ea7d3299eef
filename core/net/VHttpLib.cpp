// The request queue: limit, waiting order, identical GETs, answers decoded into dictionaries.
#include "core/net/VHttpLib.h"

#include <strings.h>

#include <vector>

#include "core/net/HttpBase.h"
#include "core/net/VHttpExtraInfo.h"
#include "core/net/VHttpRequest.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/storage/JsonValues.h"

namespace {

// Runs a limited number of requests at once and turns each result into a dictionary for its
// handler. sendRequest starts a request or puts it in the waiting list; when one ends,
// requestFinished decodes the answer, tells the handler and calls finishRequest, which frees the
// place and lets doNextAction fill it. Cancelling goes through requestFinished too, so cancelled
// requests are also answered. Handlers may send or cancel requests while the queue is working, so
// loops that call out go over retained copies of the lists.
constexpr int kMaintenanceError = 1000;
constexpr size_t kMaxHeaderValue = 100;

engine::RefPtr<engine::Array> newArray() {
    engine::RefPtr<engine::Array> array(engine::Array::create());
    return array;
}

// Each entry holds a reference, so the copy stays valid when the list itself changes.
std::vector<engine::RefPtr<VHttpRequest>> snapshotOf(const engine::Array* array) {
    std::vector<engine::RefPtr<VHttpRequest>> out;
    for (engine::Ref* object : *array) out.emplace_back(static_cast<VHttpRequest*>(object));
    return out;
}

}  // namespace

// At least one place, since with a limit of 0 every request would wait for ever.
VHttpLib::VHttpLib(int limit) : m_pRunning(newArray()), m_pWaiting(newArray()), m_nLimit(limit < 1 ? 1 : limit) {}

// Requests keep this queue as their delegate, so they are cancelled before it goes.
// requestFinished is not called here, so this loop itself answers no handler.
VHttpLib::~VHttpLib() {
    for (const auto& request : snapshotOf(m_pWaiting.get())) request->cancel();
    for (const auto& request : snapshotOf(m_pRunning.get())) request->cancel();
}

VHttpRequest* VHttpLib::createHttpRequest(const std::string& url, int method) {
    return VHttpRequest::createWithUrl(this, url, method);
}

size_t VHttpLib::getRunningCount() const { return m_pRunning->count(); }

size_t VHttpLib::getWaitingCount() const { return m_pWaiting->count(); }

// True means accepted, not started: the request may be waiting. A request made for another queue,
// or sent before, is refused.
bool VHttpLib::sendRequest(VHttpRequest* request) {
    if (!request || request->getDelegate() != this) return false;
    if (request->getState() != VHttpRequest::kStateCreated || m_pRunning->containsObject(request) ||
        m_pWaiting->containsObject(request)) {
        engine::log(engine::LogLevel::Warning, "VHttpLib: request #%d was already sent", request->getRequestNumber());
        return false;
    }
    if (static_cast<int>(m_pRunning->count()) >= m_nLimit) {
        m_pWaiting->addObject(request);
        return true;
    }
    // An identical request waits even when places are free, so that the first one's result may
    // serve both.
    for (engine::Ref* object : *m_pRunning) {
        if (static_cast<VHttpRequest*>(object)->isSameRequest(request)) {
            m_pWaiting->addObject(request);
            return true;
        }
    }
    // Listed before start, so a result that arrives during start finds the request among the
    // running ones.
    m_pRunning->addObject(request);
    request->start();
    return true;
}

void VHttpLib::doNextAction() {
    while (static_cast<int>(m_pRunning->count()) < m_nLimit) {
        // The newest waiting request that is not the same as a running one: an identical GET
        // keeps waiting for the first even when another request freed a place.
        engine::RefPtr<VHttpRequest> next;
        const auto& waiting = m_pWaiting->data();
        // The last added goes first: with A, B and C waiting and C identical to a running request,
        // B is started.
        for (auto it = waiting.rbegin(); it != waiting.rend() && !next; ++it) {
            auto* candidate = static_cast<VHttpRequest*>(*it);
            bool same = false;
            for (engine::Ref* object : *m_pRunning) same = same || static_cast<VHttpRequest*>(object)->isSameRequest(candidate);
            if (!same) next = candidate;
        }
        // Everything still waiting duplicates a running request, so the loop must stop here or it
        // would never end.
        if (!next) return;
        m_pWaiting->removeObject(next.get());
        // A request cancelled while it waited is dropped rather than run without a delegate.
        if (next->getState() != VHttpRequest::kStateCreated) continue;
        m_pRunning->addObject(next.get());
        next->start();
    }
}

void VHttpLib::cancelRequestByTag(const std::string& tag, bool alsoRunning) {
    // An empty tag would otherwise match every request that was never given one.
    if (tag.empty()) return;
    auto matches = [&tag](const engine::Array* list) {
        std::vector<engine::RefPtr<VHttpRequest>> found;
        for (auto it = list->data().rbegin(); it != list->data().rend(); ++it) {
            auto* request = static_cast<VHttpRequest*>(*it);
            if (request->getExtraInfo() && request->getExtraInfo()->getTag() == tag) found.emplace_back(request);
        }
        return found;
    };
    // Taken off the list before any handler runs, so handlers and doNextAction see the result.
    std::vector<engine::RefPtr<VHttpRequest>> waiting = matches(m_pWaiting.get());
    for (const auto& request : waiting) m_pWaiting->removeObject(request.get());
    for (const auto& request : waiting) {
        // Cancelled first, so that requestFinished decodes it as cancelled.
        request->cancel();
        requestFinished(request.get());
    }
    if (!alsoRunning) return;
    // The matches are collected once, so requests that start in the freed places during the loop
    // are left alone.
    for (const auto& request : matches(m_pRunning.get())) {
        if (!m_pRunning->containsObject(request.get())) continue;  // a handler finished it already
        request->cancel();
        requestFinished(request.get());
    }
}

void VHttpLib::requestFinished(VHttpRequest* request) {
    if (!request) return;
    engine::RefPtr<VHttpRequest> held(request);
    if (VHttpExtraInfo* info = request->getExtraInfo()) {
        engine::Dictionary* answer = decodeResponse(request);
        // A maintenance answer goes to the network object and the request's own handler is not
        // called. An answer without "error" reads as -1 here and takes the other branch.
        if (answerInt(answer, "error", -1) == kMaintenanceError) {
            if (HttpBase* network = HttpBase::shareNetwork()) {
                network->onServerBroken(answer);
            } else {
                engine::log(engine::LogLevel::Warning, "VHttpLib: maintenance answer but no notice client to pause");
            }
        } else {
            // Failed and cancelled requests arrive here as well, so a handler must look at "error"
            // before it uses the answer.
            info->callSuccessHandler(answer);
        }
    }
    // The request keeps its place while its handler runs. With a limit of 1, a request sent by the
    // handler waits and is started from here.
    finishRequest(request);
}

void VHttpLib::finishRequest(VHttpRequest* request) {
    // The running list may hold the last reference, which removeObject would drop.
    engine::RefPtr<VHttpRequest> held(request);
    m_pRunning->removeObject(request);
    doNextAction();
}

engine::Dictionary* VHttpLib::decodeResponse(VHttpRequest* request) {
    Answer answer;
    answer.canceled = request->isCanceled();
    if (!answer.canceled) {
        answer.succeeded = request->isSucceed();
        // The body is read only after a success; a failure is described by its code and message
        // instead.
        if (answer.succeeded) answer.body = request->getResponseString();
        answer.status = request->getResponseStatusCode();
        answer.errorCode = request->getErrorCode();
        answer.errorMessage = request->getErrorMessage();
        answer.headers = request->getResponseHeadersString();
    }
    return decodeAnswer(answer);
}

engine::Dictionary* VHttpLib::decodeAnswer(const Answer& in) {
    using engine::String;
    engine::Dictionary* answer = nullptr;
    if (!in.canceled && in.succeeded) {
        // Only a JSON object is accepted: a body that starts with '[' or a space gets error -2, as
        // does one that fails to parse. Cancelled and failed requests get -1.
        if (!in.body.empty() && in.body[0] == '{') answer = engine::JsonValues::dictionaryFromJson(in.body);
        if (!answer) {
            answer = engine::Dictionary::create();
            answer->setObject(String::create("error json format"), "error_info");
            answer->setObject(String::createWithFormat("%d", -2), "error");
        }
    } else if (in.canceled) {
        answer = engine::Dictionary::create();
        answer->setObject(String::create("canceled request manuly"), "error_info");
        answer->setObject(String::createWithFormat("%d", -1), "error");
    } else {
        answer = engine::Dictionary::create();
        answer->setObject(String::createWithFormat("error_buffer is %s, error code = %d.", in.errorMessage.c_str(),
                                                   in.errorCode),
                          "error_info");
        answer->setObject(String::createWithFormat("%d", -1), "error");
    }
    // A cancelled request reports status 0 and empty texts, whatever the Answer holds.
    const int status = in.canceled ? 0 : in.status;
    const std::string message = in.canceled ? "" : in.errorMessage;
    const std::string headers = in.canceled ? "" : in.headers;
    answer->setObject(String::createWithFormat("%d", status), "error_code_base");
    answer->setObject(String::create(message), "error_message_base");
    answer->setObject(String::create(headers), "response_headers");
    answer->setObject(String::create(getHeaderStr(headers, "Location")), "header_Location");
    return answer;
}

// Finds a header by name, ignoring case. No headers at all give "", while an empty name or a
// header that is not there gives "1111", so callers must tell that text from a real value.
std::string VHttpLib::getHeaderStr(const std::string& headers, const std::string& name) {
    if (headers.empty()) return "";
    if (name.empty()) return "1111";
    size_t lineStart = 0;
    while (lineStart < headers.size()) {
        size_t lineEnd = headers.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = headers.size();
        size_t valueStart = lineStart + name.size() + 1;
        // The first test keeps the colon's position inside the line. Requiring the colon right
        // after the name stops "Location" from matching "Location-Id: 5".
        if (valueStart <= lineEnd && headers[lineStart + name.size()] == ':' &&
            strncasecmp(headers.c_str() + lineStart, name.c_str(), name.size()) == 0) {
            size_t length = lineEnd - valueStart;
            // For "Location: /a" the value starts at index 9 and is " /a", with its space; a '\r'
            // before the line break stays as well. At most 100 characters are returned.
            return headers.substr(valueStart, length < kMaxHeaderValue ? length : kMaxHeaderValue);
        }
        lineStart = lineEnd + 1;
    }
    return "1111";
}

int VHttpLib::answerInt(const engine::Dictionary* answer, const std::string& key, int fallback) {
    if (!answer) return fallback;
    // decodeAnswer stores its numbers as text, so "-2" is read as -2 here; other kinds of value
    // are left to intForKey.
    if (auto* text = dynamic_cast<const engine::String*>(answer->objectForKey(key))) return text->intValue();
    return answer->intForKey(key, fallback);
}
