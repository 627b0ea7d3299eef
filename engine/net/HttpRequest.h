// One HTTP exchange to make: method, address, headers, body, and whom to tell about the answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// Answer handler as a member function of a Ref, so a node can receive its own answers.
using SEL_HttpResponse = void (Ref::*)(HttpClient*, HttpResponse*);

// A request is filled on the main thread, handed to HttpClient::send, and left alone afterwards:
// the client copies what the transfer needs at send time, so later changes touch only later sends.
//
// Ownership: the request does not retain its callback target. From send until the answer has
// been delivered (or the request is dropped) the client retains both the request and the target,
// so a node that is removed from its scene while its request is pending stays alive until the
// answer arrives; nothing is ever delivered to a freed object.
class HttpRequest : public Ref {
public:
    enum class Type { Get, Post, Put, Delete };
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    // Autoreleased, a GET with no address yet.
    static HttpRequest* create();
    HttpRequest();
    ~HttpRequest() override;

    void setRequestType(Type type) { m_eType = type; }
    Type getRequestType() const { return m_eType; }

    // Only http and https addresses are ever fetched; anything else fails with an error answer.
    void setUrl(const std::string& url) { m_sUrl = url; }
    const std::string& getUrl() const { return m_sUrl; }

    // Each entry is one "Name: value" line; lines holding CR or LF are left out when sent.
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    const std::vector<std::string>& getHeaders() const { return m_headers; }

    // The body of a POST or PUT (also sent with DELETE when not empty). Copied.
    void setRequestData(const char* data, size_t length);
    const std::vector<char>& getRequestData() const { return m_requestData; }
    size_t getRequestDataSize() const { return m_requestData.size(); }

    void setTag(const std::string& tag) { m_sTag = tag; }
    const std::string& getTag() const { return m_sTag; }

    // Opaque to the client: never read, freed or retained.
    void setUserData(void* userData) { m_pUserData = userData; }
    void* getUserData() const { return m_pUserData; }

    // Both kinds of handler may be set; the member one runs first. A null target or selector
    // clears the member handler, an empty function clears the other.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector);
    void setResponseCallback(ResponseCallback callback) { m_callback = std::move(callback); }
    Ref* getTarget() const { return m_pTarget; }
    SEL_HttpResponse getSelector() const { return m_pSelector; }
    const ResponseCallback& getCallback() const { return m_callback; }

private:
    Type m_eType = Type::Get;
    std::string m_sUrl;
    std::vector<std::string> m_headers;
    std::vector<char> m_requestData;
    std::string m_sTag;
    void* m_pUserData = nullptr;
    Ref* m_pTarget = nullptr;              // weak here; the client retains it while pending
    SEL_HttpResponse m_pSelector = nullptr;
    ResponseCallback m_callback;
};

}  // namespace engine

#define httpresponse_selector(_SELECTOR) static_cast<engine::SEL_HttpResponse>(&_SELECTOR)
