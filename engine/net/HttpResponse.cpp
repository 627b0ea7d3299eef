// The answer object; it keeps its request alive so a handler can read the tag and user data.
#include "engine/net/HttpResponse.h"

#include <strings.h>

#include "engine/net/HttpRequest.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : m_pRequest(request) {
    if (m_pRequest) m_pRequest->retain();
}

HttpResponse::~HttpResponse() { safeRelease(m_pRequest); }

std::string HttpResponse::getResponseDataString() const {
    return std::string(m_responseData.begin(), m_responseData.end());
}

std::string HttpResponse::getResponseHeader(const std::string& name) const {
    for (const std::string& line : m_responseHeaders) {
        size_t colon = line.find(':');
        if (colon != name.size() || strncasecmp(line.c_str(), name.c_str(), colon) != 0) continue;
        size_t start = line.find_first_not_of(" \t", colon + 1);
        if (start == std::string::npos) return std::string();
        size_t end = line.find_last_not_of(" \t");
        return line.substr(start, end - start + 1);
    }
    return std::string();
}

}  // namespace engine
