// Transfers on one network thread through a curl multi handle; results cross back via MainThread.
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <strings.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

namespace {

HttpClient* s_pInstance = nullptr;
std::once_flag s_curlOnce;

const char* const kAllowedProtocols = "http,https";

const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::Get: return "GET";
        case HttpRequest::Type::Post: return "POST";
        case HttpRequest::Type::Put: return "PUT";
        case HttpRequest::Type::Delete: return "DELETE";
    }
    return "GET";
}

// Scheme and host only: query strings may carry keys that must stay out of the log.
std::string loggableAddress(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "(no address)";
    size_t end = url.find_first_of("/?#", scheme + 3);
    return url.substr(0, end);
}

}  // namespace

// One sent request. The Ref pointers are touched on the main thread only; the network thread
// works on the copies and fills the result fields, which the main thread reads after the hand-over
// through the shared mutex.
struct HttpClient::Job {
    HttpRequest* pRequest = nullptr;    // retained from send to delivery or drop
    Ref* pTarget = nullptr;             // retained likewise
    SEL_HttpResponse pSelector = nullptr;
    HttpRequest::ResponseCallback callback;

    HttpRequest::Type eType = HttpRequest::Type::Get;
    std::string sUrl;
    std::vector<std::string> headers;
    std::vector<char> body;
    long nConnectTimeout = 0;
    long nReadTimeout = 0;
    size_t nMaxBody = 0;
    std::string sCAFile;

    bool bSucceeded = false;
    long nCode = 0;
    std::vector<char> data;
    std::vector<std::string> responseHeaders;
    std::string sError;
    double fSeconds = 0.0;

    CURL* pEasy = nullptr;
    CURLU* pUrl = nullptr;
    curl_slist* pHeaderList = nullptr;
    bool bTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct HttpClient::Shared : std::enable_shared_from_this<HttpClient::Shared> {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job*> queue;             // sent, not yet started
    std::vector<Job*> finished;         // done on the network thread, awaiting the main thread
    bool bStopping = false;
    int nMaxConcurrent = kDefaultMaxConcurrentRequests;
    CURLM* pMulti = nullptr;

    // Main-thread only.
    HttpClient* pClient = nullptr;
    bool bClosed = false;

    void run();
    bool start(Job* job);
    void finish(Job* job, CURLcode code);
    void handOver(Job* job);
    void deliver();
    static void release(Job* job);
    static size_t onBody(char* data, size_t size, size_t count, void* user);
    static size_t onHeader(char* data, size_t size, size_t count, void* user);
};

// --- network thread ---------------------------------------------------------------------------

size_t HttpClient::Shared::onBody(char* data, size_t size, size_t count, void* user) {
    Job* job = static_cast<Job*>(user);
    size_t length = size * count;
    if (job->data.size() + length > job->nMaxBody) {
        job->bTooLarge = true;
        return 0;  // anything but length aborts the transfer
    }
    job->data.insert(job->data.end(), data, data + length);
    return length;
}

size_t HttpClient::Shared::onHeader(char* data, size_t size, size_t count, void* user) {
    Job* job = static_cast<Job*>(user);
    size_t length = size * count;
    std::string line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // A status line opens a new answer (after a redirect or an interim 100): keep only the last.
    if (line.compare(0, 5, "HTTP/") == 0) {
        job->responseHeaders.clear();
    } else if (!line.empty()) {
        job->responseHeaders.push_back(std::move(line));
    }
    return length;
}

bool HttpClient::Shared::start(Job* job) {
    if (job->sUrl.empty()) {
        job->sError = "Empty URL";
        return false;
    }
    // Parsed up front without guessing a scheme, so a bare word never turns into a lookup.
    job->pUrl = curl_url();
    if (!job->pUrl) {
        job->sError = "Out of memory";
        return false;
    }
    CURLUcode parsed = curl_url_set(job->pUrl, CURLUPART_URL, job->sUrl.c_str(), 0);
    if (parsed != CURLUE_OK) {
        job->sError = std::string("Malformed URL: ") + curl_url_strerror(parsed);
        return false;
    }
    char* scheme = nullptr;
    if (curl_url_get(job->pUrl, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme ||
        (strcasecmp(scheme, "http") != 0 && strcasecmp(scheme, "https") != 0)) {
        job->sError = std::string("Unsupported protocol: ") + (scheme ? scheme : "(none)");
        curl_free(scheme);
        return false;
    }
    curl_free(scheme);

    CURL* easy = curl_easy_init();
    if (!easy) {
        job->sError = "Could not start a transfer";
        return false;
    }
    job->pEasy = easy;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, job);
    curl_easy_setopt(easy, CURLOPT_CURLU, job->pUrl);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!job->sCAFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, job->sCAFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, job->nConnectTimeout);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, job->nReadTimeout);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->nMaxBody));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Shared::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, job);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Shared::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, job);

    for (const std::string& header : job->headers) {
        if (header.find_first_of("\r\n") != std::string::npos) continue;  // no header smuggling
        curl_slist* grown = curl_slist_append(job->pHeaderList, header.c_str());
        if (grown) job->pHeaderList = grown;
    }
    if (job->pHeaderList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->pHeaderList);

    bool withBody = job->eType == HttpRequest::Type::Post || job->eType == HttpRequest::Type::Put ||
                    (job->eType == HttpRequest::Type::Delete && !job->body.empty());
    if (job->eType == HttpRequest::Type::Post) curl_easy_setopt(easy, CURLOPT_POST, 1L);
    if (job->eType == HttpRequest::Type::Put || job->eType == HttpRequest::Type::Delete) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, methodName(job->eType));
    }
    if (withBody) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job->body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job->body.empty() ? "" : job->body.data());
    }

    if (curl_multi_add_handle(pMulti, easy) != CURLM_OK) {
        job->sError = "Could not start a transfer";
        return false;
    }
    return true;
}

void HttpClient::Shared::finish(Job* job, CURLcode code) {
    if (job->pEasy) {
        curl_easy_getinfo(job->pEasy, CURLINFO_RESPONSE_CODE, &job->nCode);
        curl_off_t micros = 0;
        if (curl_easy_getinfo(job->pEasy, CURLINFO_TOTAL_TIME_T, &micros) == CURLE_OK) {
            job->fSeconds = static_cast<double>(micros) / 1e6;
        }
        curl_multi_remove_handle(pMulti, job->pEasy);
        curl_easy_cleanup(job->pEasy);
        job->pEasy = nullptr;
    }
    curl_slist_free_all(job->pHeaderList);
    job->pHeaderList = nullptr;
    curl_url_cleanup(job->pUrl);
    job->pUrl = nullptr;

    if (!job->sError.empty()) return;  // refused before any transfer began
    if (job->bTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        job->sError = "Response too large (over " + std::to_string(job->nMaxBody) + " bytes)";
        job->data.clear();  // a cut-off body must never pass for a whole one
    } else if (code != CURLE_OK) {
        job->sError = job->errorBuffer[0] ? job->errorBuffer : curl_easy_strerror(code);
        job->data.clear();
    } else if (job->nCode >= 400) {
        job->sError = "HTTP status " + std::to_string(job->nCode);
    } else {
        job->bSucceeded = true;
    }
}

void HttpClient::Shared::handOver(Job* job) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished.push_back(job);
    }
    MainThread::post([self = shared_from_this()] { self->deliver(); });
}

void HttpClient::Shared::run() {
    std::vector<Job*> active;
    for (;;) {
        std::vector<Job*> starting;
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (active.empty()) wake.wait(lock, [this] { return bStopping || !queue.empty(); });
            if (bStopping) break;
            while (!queue.empty() && static_cast<int>(active.size() + starting.size()) < nMaxConcurrent) {
                starting.push_back(queue.front());
                queue.pop_front();
            }
        }
        for (Job* job : starting) {
            if (start(job)) {
                active.push_back(job);
            } else {
                finish(job, CURLE_OK);
                handOver(job);
            }
        }
        if (active.empty()) continue;

        int running = 0;
        curl_multi_perform(pMulti, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(pMulti, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Job* job = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
            CURLcode result = message->data.result;  // read before the handle goes away
            for (size_t i = 0; i < active.size(); ++i) {
                if (active[i] == job) {
                    active.erase(active.begin() + static_cast<long>(i));
                    break;
                }
            }
            finish(job, result);
            handOver(job);
        }
        // Woken early by new sends and by the stop (curl_multi_wakeup).
        if (!active.empty()) curl_multi_poll(pMulti, nullptr, 0, 1000, nullptr);
    }
    // Stopping: transfers under way are abandoned; the main thread releases their requests.
    for (Job* job : active) finish(job, CURLE_ABORTED_BY_CALLBACK);
    std::lock_guard<std::mutex> lock(mutex);
    finished.insert(finished.end(), active.begin(), active.end());
}

// --- main thread ------------------------------------------------------------------------------

void HttpClient::Shared::release(Job* job) {
    safeRelease(job->pTarget);
    safeRelease(job->pRequest);
    delete job;
}

void HttpClient::Shared::deliver() {
    std::vector<Job*> done;
    {
        std::lock_guard<std::mutex> lock(mutex);
        done.swap(finished);
    }
    for (Job* job : done) {
        // A handler may destroy the client; what is left of this batch is then only released.
        if (!bClosed) {
            if (!job->bSucceeded) {
                log(LogLevel::Warning, "HttpClient: %s %s (tag '%s') failed: %s", methodName(job->eType),
                    loggableAddress(job->sUrl).c_str(), job->pRequest->getTag().c_str(), job->sError.c_str());
            }
            auto* response = new HttpResponse(job->pRequest);
            response->setSucceeded(job->bSucceeded);
            response->setResponseCode(job->nCode);
            response->setResponseData(std::move(job->data));
            response->setResponseHeaders(std::move(job->responseHeaders));
            response->setErrorBuffer(job->sError);
            response->setTransferSeconds(job->fSeconds);
            HttpClient* client = pClient;
            if (job->pTarget && job->pSelector) (job->pTarget->*job->pSelector)(client, response);
            if (job->callback && !bClosed) job->callback(client, response);
            response->release();
        }
        release(job);
    }
}

HttpClient* HttpClient::getInstance() {
    if (!s_pInstance) s_pInstance = new HttpClient();
    return s_pInstance;
}

void HttpClient::destroyInstance() {
    HttpClient* client = s_pInstance;
    s_pInstance = nullptr;
    delete client;
}

HttpClient::HttpClient() : m_pShared(std::make_shared<Shared>()) {
    std::call_once(s_curlOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_pShared->pClient = this;
    m_pShared->pMulti = curl_multi_init();
    if (!m_pShared->pMulti) log(LogLevel::Error, "HttpClient: could not set up libcurl; requests will fail");
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(m_pShared->mutex);
        m_pShared->bStopping = true;
    }
    m_pShared->wake.notify_all();
    if (m_pShared->pMulti) curl_multi_wakeup(m_pShared->pMulti);
    if (m_worker.joinable()) m_worker.join();

    std::vector<Job*> leftovers;
    {
        std::lock_guard<std::mutex> lock(m_pShared->mutex);
        leftovers.assign(m_pShared->queue.begin(), m_pShared->queue.end());
        m_pShared->queue.clear();
        leftovers.insert(leftovers.end(), m_pShared->finished.begin(), m_pShared->finished.end());
        m_pShared->finished.clear();
    }
    // Answers already posted find the client closed and an empty list.
    m_pShared->bClosed = true;
    m_pShared->pClient = nullptr;
    for (Job* job : leftovers) Shared::release(job);
    if (m_pShared->pMulti) curl_multi_cleanup(m_pShared->pMulti);
    m_pShared->pMulti = nullptr;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        log(LogLevel::Warning, "HttpClient: send without a request ignored");
        return;
    }
    auto* job = new Job();
    request->retain();
    job->pRequest = request;
    if (request->getTarget() && request->getSelector()) {
        job->pTarget = request->getTarget();
        job->pTarget->retain();
        job->pSelector = request->getSelector();
    }
    job->callback = request->getCallback();
    job->eType = request->getRequestType();
    job->sUrl = request->getUrl();
    job->headers = request->getHeaders();
    job->body = request->getRequestData();
    job->nConnectTimeout = m_nConnectTimeout;
    job->nReadTimeout = m_nReadTimeout;
    job->nMaxBody = m_nMaxResponseSize;
    job->sCAFile = m_sCAFile;

    if (!m_pShared->pMulti) {
        job->sError = "HTTP client unavailable";
        m_pShared->handOver(job);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_pShared->mutex);
        m_pShared->queue.push_back(job);
    }
    if (!m_worker.joinable()) {
        m_worker = std::thread([shared = m_pShared] { shared->run(); });
    }
    m_pShared->wake.notify_one();
    curl_multi_wakeup(m_pShared->pMulti);
}

size_t HttpClient::dropUnsentRequests() {
    std::deque<Job*> dropped;
    {
        std::lock_guard<std::mutex> lock(m_pShared->mutex);
        dropped.swap(m_pShared->queue);
    }
    for (Job* job : dropped) Shared::release(job);
    return dropped.size();
}

void HttpClient::setTimeoutForConnect(int seconds) {
    if (seconds < 1) {
        log(LogLevel::Warning, "HttpClient: connect time-out %d s refused, keeping %d s", seconds, m_nConnectTimeout);
        return;
    }
    m_nConnectTimeout = seconds;
}

void HttpClient::setTimeoutForRead(int seconds) {
    if (seconds < 1) {
        log(LogLevel::Warning, "HttpClient: read time-out %d s refused, keeping %d s", seconds, m_nReadTimeout);
        return;
    }
    m_nReadTimeout = seconds;
}

void HttpClient::setMaxResponseSize(size_t bytes) {
    if (bytes == 0) {
        log(LogLevel::Warning, "HttpClient: a body cap of 0 refused, keeping %zu bytes", m_nMaxResponseSize);
        return;
    }
    m_nMaxResponseSize = bytes;
}

void HttpClient::setMaxConcurrentRequests(int count) {
    if (count < 1) {
        log(LogLevel::Warning, "HttpClient: %d concurrent requests refused, keeping %d", count, m_nMaxConcurrent);
        return;
    }
    m_nMaxConcurrent = count;
    {
        std::lock_guard<std::mutex> lock(m_pShared->mutex);
        m_pShared->nMaxConcurrent = count;
    }
    m_pShared->wake.notify_one();
    if (m_pShared->pMulti) curl_multi_wakeup(m_pShared->pMulti);
}

}  // namespace engine
