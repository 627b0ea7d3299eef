// The outcome of one HttpRequest, handed to its callback on the main thread.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpRequest;

// Succeeded means the transfer completed and the server answered with a status below 400.
// An answer of 400 or more keeps its code, headers and body but is not a success; a failed
// transfer (no connection, time-out, refused address, body over the cap) has no body, and
// the code that was received before the failure if any, else 0.
class HttpResponse : public Ref {
public:
    // Retains the request for the life of the response.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return m_pRequest; }

    bool isSucceeded() const { return m_bSucceeded; }
    long getResponseCode() const { return m_nResponseCode; }
    const std::vector<char>& getResponseData() const { return m_responseData; }
    std::string getResponseDataString() const;
    // "Name: value" lines of the final answer (headers of redirects on the way are dropped).
    const std::vector<std::string>& getResponseHeaders() const { return m_responseHeaders; }
    // Value of the first header of that name, compared without case; empty when absent.
    std::string getResponseHeader(const std::string& name) const;
    // Why the request failed, for logs; empty on success.
    const std::string& getErrorBuffer() const { return m_sErrorBuffer; }
    // Wall time of the transfer in seconds, 0 when it never started.
    double getTransferSeconds() const { return m_fTransferSeconds; }

    void setSucceeded(bool succeeded) { m_bSucceeded = succeeded; }
    void setResponseCode(long code) { m_nResponseCode = code; }
    void setResponseData(std::vector<char> data) { m_responseData = std::move(data); }
    void setResponseHeaders(std::vector<std::string> headers) { m_responseHeaders = std::move(headers); }
    void setErrorBuffer(const std::string& text) { m_sErrorBuffer = text; }
    void setTransferSeconds(double seconds) { m_fTransferSeconds = seconds; }

private:
    HttpRequest* m_pRequest = nullptr;
    bool m_bSucceeded = false;
    long m_nResponseCode = 0;
    std::vector<char> m_responseData;
    std::vector<std::string> m_responseHeaders;
    std::string m_sErrorBuffer;
    double m_fTransferSeconds = 0.0;
};

}  // namespace engine
