// The engine's HTTP client: requests run on one network thread, answers come back on the main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class HttpRequest;

// One network thread drives every transfer through a libcurl multi handle, so up to
// getMaxConcurrentRequests() transfers are under way at once and the rest wait in a queue in
// the order sent. The main thread never blocks on a transfer: each answer is posted to
// MainThread and delivered at its next drain (once per frame), with the response callback
// called as (client, response). Every operation here is for the main thread only.
//
// Settings (time-outs, CA file, body cap) are taken by each request when it is sent and stay
// in force for later sends. Only http and https are fetched, including across redirects (at
// most kMaxRedirects), and certificate and host-name checks are always on.
class HttpClient {
public:
    static constexpr int kDefaultConnectTimeout = 30;          // seconds
    static constexpr int kDefaultReadTimeout = 60;             // seconds, the whole transfer
    static constexpr size_t kDefaultMaxResponseSize = 8u << 20;
    static constexpr int kDefaultMaxConcurrentRequests = 4;
    static constexpr int kMaxRedirects = 5;

    static HttpClient* getInstance();
    // Stops the network thread at once (transfers under way are aborted) and drops every
    // request not yet delivered: their callbacks never run, requests and targets are released.
    static void destroyInstance();

    // Queues the request; retains it and its callback target until the answer is delivered.
    void send(HttpRequest* request);
    // Drops every request still waiting in the queue; transfers already started go on.
    // Dropped requests get no callback. Returns how many were dropped.
    size_t dropUnsentRequests();
    // Requests sent and not yet delivered or dropped (waiting, under way, or answered and
    // awaiting the next drain); 0 once every request has been let go.
    size_t getPendingRequestCount() const;

    // Values below 1 are refused with a log line and leave the setting as it was.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const { return m_nConnectTimeout; }
    // Limit on the whole transfer, connection included.
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const { return m_nReadTimeout; }

    // A PEM bundle of the authorities to trust instead of the system's; empty restores the
    // system's. Verification itself cannot be turned off.
    void setSSLVerification(const std::string& caFile) { m_sCAFile = caFile; }
    const std::string& getSSLVerification() const { return m_sCAFile; }

    // Bodies longer than this abort the transfer and fail with "Response too large".
    void setMaxResponseSize(size_t bytes);
    size_t getMaxResponseSize() const { return m_nMaxResponseSize; }

    // How many transfers may run at once (1 makes the queue strictly one after another).
    void setMaxConcurrentRequests(int count);
    int getMaxConcurrentRequests() const { return m_nMaxConcurrent; }

private:
    struct Job;
    struct Shared;   // the queue and state shared with the network thread

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<Shared> m_pShared;  // also held by answers posted to the main thread
    std::thread m_worker;               // started by the first send
    int m_nConnectTimeout = kDefaultConnectTimeout;
    int m_nReadTimeout = kDefaultReadTimeout;
    std::string m_sCAFile;
    size_t m_nMaxResponseSize = kDefaultMaxResponseSize;
    int m_nMaxConcurrent = kDefaultMaxConcurrentRequests;
};

}  // namespace engine
