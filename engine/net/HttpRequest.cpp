// A request description; the client takes its own copy of everything at send time.
#include "engine/net/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

HttpRequest::HttpRequest() = default;

HttpRequest::~HttpRequest() = default;

void HttpRequest::setRequestData(const char* data, size_t length) {
    if (!data) length = 0;
    m_requestData.assign(data, data + length);
}

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
    if (!target || !selector) {
        m_pTarget = nullptr;
        m_pSelector = nullptr;
        return;
    }
    m_pTarget = target;
    m_pSelector = selector;
}

}  // namespace engine
