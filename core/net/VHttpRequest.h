// One HTTP transfer on libcurl's easy interface, run by a detached worker thread of its own.
//
// The main thread sets the request up, starts it and polls it once per frame (pollFrame); the
// delegate hears of the end on the main thread. Everything the worker touches lives in a shared
// block that the worker co-owns, so a request that is cancelled, cleaned up or destroyed while
// its worker runs is never touched by that worker. The block's state word and worker flag are
// the only data both threads use: the worker publishes them with release order after all its
// other writes, the main thread reads them with acquire order, and the answer (status, error,
// headers, body, cookies) is read only once the worker's final state has been seen.
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

class VHttpExtraInfo;
class VHttpRequestDelegate;

class VHttpRequest : public engine::Ref {
public:
    enum State {
        kStateCreated = 0,
        kStateCleanedUp = 1,
        kStateRunning = 2,
        kStateDone = 3,
        kStateCanceled = 4,
        kStateFailed = 5,
    };
    enum WorkerState { kWorkerNotStarted = 0, kWorkerRunning = 1, kWorkerFinished = 2 };
    static constexpr int kMethodGet = 0;
    static constexpr int kMethodPost = 1;
    static constexpr int kDefaultTimeoutSeconds = 20;
    static constexpr size_t kBufferStep = 32768;
    // A larger answer ends the transfer as failed instead of exhausting memory.
    static constexpr size_t kMaxBodyBytes = 64u * 1024u * 1024u;

    // Autoreleased; method 1 is POST, any other value GET. nullptr when libcurl cannot make a handle.
    static VHttpRequest* createWithUrl(VHttpRequestDelegate* delegate, const std::string& url, int method);
    bool initWithDelegate(VHttpRequestDelegate* delegate, const std::string& url, int method);
    bool initWithUrl(const std::string& url, int method);
    ~VHttpRequest() override;

    // Set-up; refused with a log line once the request has started.
    void setRequestUrl(const std::string& url);
    const std::string& getRequestUrl() const { return m_sUrl; }
    // Connect and total time-out alike.
    void setTimeout(int seconds);
    // 1 "gzip", 2 "deflate", anything else "identity"; compressed answers arrive decoded.
    void setAcceptEncoding(int encoding);
    void setCookieString(const std::string& cookies);
    // Drops every POST value; the request becomes a POST of this raw body.
    void setPOSTData(const std::string& body);
    // A form field; a second value for a key replaces the first. Sent in key order.
    void addPOSTValue(const std::string& key, const std::string& value);
    bool hasPOSTValues() const { return !m_postValues.empty(); }
    // A header line such as "X-Name: value"; a line holding CR or LF is refused (logged).
    void addRequestHeader(const std::string& line);

    // Starts the worker. False (logged) when the request was already started, cancelled or
    // cleaned up, or when no thread could be made (the request then ends as failed).
    bool start();
    // Forgets the delegate; a created or running request becomes cancelled, and a result the
    // worker delivers later never replaces that.
    void cancel();
    // Frees the body and the handle (the worker frees what it still holds when it ends).
    void cleanup();

    int getState() const;
    int getWorkerState() const;
    int getRequestNumber() const { return m_nRequestNumber; }
    VHttpRequestDelegate* getDelegate() const { return m_pDelegate; }
    VHttpExtraInfo* getExtraInfo() const { return m_pExtraInfo; }
    void setExtraInfo(VHttpExtraInfo* info);
    bool isCanceled() const { return getState() == kStateCanceled; }
    bool isSucceed() const;
    // Same address and neither request has POST values.
    bool isSameRequest(const VHttpRequest* other) const;

    // The answer: zero or empty until the worker has delivered it, and after cleanup.
    int getResponseStatusCode() const;
    int getErrorCode() const;
    std::string getErrorMessage() const;
    std::string getCookieString() const;
    // NUL-terminated body, "" when nothing arrived.
    const char* getResponseData() const;
    size_t getResponseDataLength() const;
    std::string getResponseString() const;
    std::vector<std::string> getResponseHeaders() const;
    std::string getResponseHeadersString() const;
    // Writes the body (replacing the file; temporary file, then rename) and answers its size;
    // an empty body removes the file and answers 0, as does a failed write.
    size_t saveResponseData(const std::string& path) const;

    // --- The frame -------------------------------------------------------------------------
    // Main thread, once per frame (start puts it on the director's scheduler, key "VHttpLib"):
    // reports finished requests to their delegates and lets go of requests whose worker has ended.
    static void pollFrame(float dt);
    // Requests still watched by the poll (running, or waiting for their worker to end).
    static size_t polledRequestCount();
    // Worker threads that have not yet returned; tests wait for 0.
    static int liveWorkerCount();
    // A certificate authority file trusted instead of the system's ("" = the system's).
    static void setCertificateAuthorityFile(const std::string& path);
    static const std::string& getCertificateAuthorityFile();

private:
    struct Transfer;

    VHttpRequest();
    void update(float dt);                   // per frame while running
    void checkWorker(float dt);              // per frame until the worker has ended
    bool answerVisible() const;              // the worker's answer may be read
    bool setUpAllowed(const char* what) const;
    static void runTransfer(std::shared_ptr<Transfer> transfer);

    std::shared_ptr<Transfer> m_pTransfer;
    VHttpRequestDelegate* m_pDelegate = nullptr;
    VHttpExtraInfo* m_pExtraInfo = nullptr;   // retained
    std::string m_sUrl;
    int m_nRequestNumber = 0;
    int m_nMethod = kMethodGet;
    std::map<std::string, std::string> m_postValues;
    std::vector<std::string> m_requestHeaders;
    bool m_bUpdating = false;                 // the per-frame update is on
    bool m_bWatchingWorker = false;           // the worker check is on
};
