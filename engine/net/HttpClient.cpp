// Transfers on one network thread through a curl multi handle; results cross back via MainThread.
#include "engine/net/HttpClient.h"
#include "engine/net/UrlText.h"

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

// Sends HTTP requests without blocking the main thread. send() copies a request into a Job and
// queues it in Shared; run(), on the worker thread, starts queued jobs up to the concurrency
// limit, drives them through one multi handle and passes finished ones to handOver(), which posts
// deliver() to the main thread. There the handlers are called and the job is released. Shared is
// held by shared_ptr from the client, the worker and posted deliveries, so a late delivery still
// finds valid state after the client is gone.
HttpClient* s_pInstance = nullptr;
// Outlives the instance, so a client created after destroyInstance() does not initialise libcurl
// again.
std::once_flag s_curlOnce;

const char* const kAllowedProtocols = "http,https";

const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::Get: return "GET";
        case HttpRequest::Type::Post: return "POST";
        case HttpRequest::Type::Put: return "PUT";
        case HttpRequest::Type::Delete: return "DELETE";
    }
    // Reached only by a value outside the enumeration.
    return "GET";
}


}  // namespace

// One sent request. The Ref pointers are touched on the main thread only; the network thread
// works on the copies and fills the result fields, which the main thread reads after the hand-over
// through the shared mutex.
struct HttpClient::Job {
    HttpRequest* m_pRequest = nullptr;    // retained from send to delivery or drop
    Ref* m_pTarget = nullptr;             // retained likewise
    // Set only together with m_pTarget; send() leaves both null if either is absent.
    SEL_HttpResponse m_pSelector = nullptr;
    HttpRequest::ResponseCallback m_callback;

    // From here to m_sCAFile are the copies made by send(), so changing the request or the
    // client's settings afterwards does not touch a job under way.
    HttpRequest::Type m_eType = HttpRequest::Type::Get;
    std::string m_sUrl;
    std::vector<std::string> m_headers;
    std::vector<char> m_body;
    long m_nConnectTimeout = 0;
    long m_nReadTimeout = 0;
    // In bytes; a body of exactly this size is still accepted.
    size_t m_nMaxBody = 0;
    std::string m_sCAFile;

    bool m_bSucceeded = false;
    // Stays 0 if no response arrived.
    long m_nCode = 0;
    std::vector<char> m_data;
    std::vector<std::string> m_responseHeaders;
    // Also a marker: text set before a transfer began tells finish() to keep that reason.
    std::string m_sError;
    double m_fSeconds = 0.0;

    // This handle, the URL and the header list are created by start() and freed by finish(), which
    // copes with any of them being null.
    CURL* m_pEasy = nullptr;
    CURLU* m_pUrl = nullptr;
    curl_slist* m_pHeaderList = nullptr;
    // Tells finish() that the write error libcurl reports came from the size cap.
    bool m_bTooLarge = false;
    // libcurl writes here during the transfer, so the buffer has to live as long as the easy
    // handle; an empty first byte means no detail was given.
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
};

struct HttpClient::Shared : std::enable_shared_from_this<HttpClient::Shared> {
    // Guards m_queue, m_finished, m_bStopping and m_nMaxConcurrent.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job*> m_queue;             // sent, not yet started
    std::vector<Job*> m_finished;         // done on the network thread, awaiting the main thread
    bool m_bStopping = false;
    int m_nMaxConcurrent = kDefaultMaxConcurrentRequests;
    // Created before the worker starts and cleaned up after it is joined. In between, the main
    // thread only calls curl_multi_wakeup on it, the one multi function libcurl allows from
    // another thread.
    CURLM* m_pMulti = nullptr;

    // Main-thread only.
    HttpClient* m_pClient = nullptr;
    // Set by the client's destructor and read by deliver() between handlers, to stop further
    // calls.
    bool m_bClosed = false;
    size_t m_nPending = 0;                // sent, not yet released

    void run();
    bool start(Job* job);
    void finish(Job* job, CURLcode code);
    void handOver(Job* job);
    void deliver();
    void release(Job* job);
    // Static because libcurl takes plain function pointers; user carries the Job.
    static size_t onBody(char* data, size_t size, size_t count, void* user);
    static size_t onHeader(char* data, size_t size, size_t count, void* user);
};

// --- network thread ---------------------------------------------------------------------------

size_t HttpClient::Shared::onBody(char* data, size_t size, size_t count, void* user) {
    Job* job = static_cast<Job*>(user);
    size_t length = size * count;
    // Tested before anything is stored, so m_data never exceeds the cap: with a cap of 100 and 90
    // bytes held, 10 more are taken and 11 abort the transfer.
    if (job->m_data.size() + length > job->m_nMaxBody) {
        job->m_bTooLarge = true;
        return 0;  // anything but length aborts the transfer
    }
    job->m_data.insert(job->m_data.end(), data, data + length);
    return length;
}

size_t HttpClient::Shared::onHeader(char* data, size_t size, size_t count, void* user) {
    Job* job = static_cast<Job*>(user);
    size_t length = size * count;
    // libcurl passes one header line at a time, without a terminating null, so the length has to
    // be given.
    std::string line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // A status line opens a new answer (after a redirect or an interim 100): keep only the last.
    if (line.compare(0, 5, "HTTP/") == 0) {
        // After a 302 that leads to a 200, the fields of the 302 are dropped here and those of the
        // 200 remain. The status line itself is not kept.
        job->m_responseHeaders.clear();
    } else if (!line.empty()) {
        job->m_responseHeaders.push_back(std::move(line));
    }
    return length;
}

// Sets up and adds one transfer. On false the job may be half built, with m_sError giving the
// reason; run() then sends it through finish(), which frees whatever exists.
bool HttpClient::Shared::start(Job* job) {
    if (job->m_sUrl.empty()) {
        job->m_sError = "Empty URL";
        return false;
    }
    // Parsed up front without guessing a scheme, so a bare word never turns into a lookup.
    job->m_pUrl = curl_url();
    if (!job->m_pUrl) {
        job->m_sError = "Out of memory";
        return false;
    }
    CURLUcode parsed = curl_url_set(job->m_pUrl, CURLUPART_URL, job->m_sUrl.c_str(), 0);
    if (parsed != CURLUE_OK) {
        job->m_sError = std::string("Malformed URL: ") + curl_url_strerror(parsed);
        return false;
    }
    char* scheme = nullptr;
    // Schemes are compared without regard to case. The text belongs to libcurl's allocator, so
    // both ways out hand it to curl_free, which accepts null.
    if (curl_url_get(job->m_pUrl, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme ||
        (strcasecmp(scheme, "http") != 0 && strcasecmp(scheme, "https") != 0)) {
        job->m_sError = std::string("Unsupported protocol: ") + (scheme ? scheme : "(none)");
        curl_free(scheme);
        return false;
    }
    curl_free(scheme);

    CURL* easy = curl_easy_init();
    if (!easy) {
        job->m_sError = "Could not start a transfer";
        return false;
    }
    job->m_pEasy = easy;
    // Lets run() get from a finished easy handle back to its job.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, job);
    // The easy handle refers to this URL object and does not take it over, so it must stay until
    // the easy handle is cleaned up.
    curl_easy_setopt(easy, CURLOPT_CURLU, job->m_pUrl);
    // Keeps libcurl from using signals for time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    // The scheme test above sees only the first address; this list applies to the ones redirects
    // lead to.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate match the host name, in addition to the chain check of the
    // line above.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!job->m_sCAFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, job->m_sCAFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, job->m_nConnectTimeout);
    // Limits the whole transfer, connecting included, so a steady but long download can also run
    // into it.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, job->m_nReadTimeout);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Refuses a body whose announced length is over the cap before it is read; onBody() covers
    // lengths that were not announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->m_nMaxBody));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->m_errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Shared::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, job);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Shared::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, job);

    for (const std::string& header : job->m_headers) {
        // Append returns null on failure and leaves the old list intact, so the old head is kept
        // for finish() to free.
        curl_slist* grown = curl_slist_append(job->m_pHeaderList, header.c_str());
        if (grown) job->m_pHeaderList = grown;
    }
    if (job->m_pHeaderList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->m_pHeaderList);

    // POST and PUT carry a body even when it is empty, DELETE only when there is one.
    bool withBody = job->m_eType == HttpRequest::Type::Post || job->m_eType == HttpRequest::Type::Put ||
                    (job->m_eType == HttpRequest::Type::Delete && !job->m_body.empty());
    if (job->m_eType == HttpRequest::Type::Post) curl_easy_setopt(easy, CURLOPT_POST, 1L);
    if (job->m_eType == HttpRequest::Type::Put || job->m_eType == HttpRequest::Type::Delete) {
        // Changes just the method word. With POSTFIELDS set below, libcurl performs a POST that is
        // named PUT or DELETE on the wire.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, methodName(job->m_eType));
    }
    if (withBody) {
        // The explicit size lets a body contain null bytes. libcurl does not copy POSTFIELDS, so
        // m_body must stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job->m_body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job->m_body.empty() ? "" : job->m_body.data());
    }

    if (curl_multi_add_handle(m_pMulti, easy) != CURLM_OK) {
        job->m_sError = "Could not start a transfer";
        return false;
    }
    return true;
}

// Ends a job on the network thread, whether it was refused, completed or abandoned: reads the
// figures, frees the curl objects and settles success or error text.
void HttpClient::Shared::finish(Job* job, CURLcode code) {
    if (job->m_pEasy) {
        // The figures live in the easy handle and have to be read before it is cleaned up.
        curl_easy_getinfo(job->m_pEasy, CURLINFO_RESPONSE_CODE, &job->m_nCode);
        curl_off_t micros = 0;
        if (curl_easy_getinfo(job->m_pEasy, CURLINFO_TOTAL_TIME_T, &micros) == CURLE_OK) {
            // Microseconds to seconds: 1500000 becomes 1.5.
            job->m_fSeconds = static_cast<double>(micros) / 1e6;
        }
        // libcurl wants the handle taken out of the multi handle before cleanup. The header list
        // and URL it refers to are freed after it.
        curl_multi_remove_handle(m_pMulti, job->m_pEasy);
        curl_easy_cleanup(job->m_pEasy);
        job->m_pEasy = nullptr;
    }
    curl_slist_free_all(job->m_pHeaderList);
    job->m_pHeaderList = nullptr;
    curl_url_cleanup(job->m_pUrl);
    job->m_pUrl = nullptr;

    if (!job->m_sError.empty()) return;  // refused before any transfer began
    // Comes before the general failure test, because an abort by onBody() arrives as a mere write
    // error.
    if (job->m_bTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        job->m_sError = "Response too large (over " + std::to_string(job->m_nMaxBody) + " bytes)";
        job->m_data.clear();  // a cut-off body must never pass for a whole one
    } else if (code != CURLE_OK) {
        job->m_sError = job->m_errorBuffer[0] ? job->m_errorBuffer : curl_easy_strerror(code);
        job->m_data.clear();
    } else if (job->m_nCode >= 400) {
        // The body is kept here, unlike in the cases above, so a handler can read the server's
        // error page.
        job->m_sError = "HTTP status " + std::to_string(job->m_nCode);
    } else {
        job->m_bSucceeded = true;
    }
}

// Also called on the main thread by send(). The job is listed before deliver() is posted, and the
// lock is dropped first because deliver() takes it too.
void HttpClient::Shared::handOver(Job* job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished.push_back(job);
    }
    MainThread::post([self = shared_from_this()] { self->deliver(); });
}

// The worker's loop: take new jobs, let libcurl work, collect finished transfers, then wait. It
// sleeps on m_wake while nothing is active and in curl_multi_poll otherwise.
void HttpClient::Shared::run() {
    std::vector<Job*> active;
    for (;;) {
        std::vector<Job*> starting;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The condition is tested before sleeping, so a job queued before the thread got here
            // is not missed.
            if (active.empty()) m_wake.wait(lock, [this] { return m_bStopping || !m_queue.empty(); });
            if (m_bStopping) break;
            // With a limit of 4, three active and three queued, one job starts and two stay in the
            // queue.
            while (!m_queue.empty() && static_cast<int>(active.size() + starting.size()) < m_nMaxConcurrent) {
                starting.push_back(m_queue.front());
                m_queue.pop_front();
            }
        }
        for (Job* job : starting) {
            if (start(job)) {
                active.push_back(job);
            } else {
                // The code passed does not matter, since start() has set m_sError and finish()
                // returns before looking at it.
                finish(job, CURLE_OK);
                handOver(job);
            }
        }
        // If every new job was refused there is nothing to drive, so it goes back to waiting on
        // m_wake.
        if (active.empty()) continue;

        int running = 0;
        curl_multi_perform(m_pMulti, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_pMulti, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Job* job = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
            CURLcode result = message->data.result;  // read before the handle goes away
            for (size_t i = 0; i < active.size(); ++i) {
                if (active[i] == job) {
                    // Removed before the hand-over, as the main thread may delete the job at any
                    // time after it.
                    active.erase(active.begin() + static_cast<long>(i));
                    break;
                }
            }
            finish(job, result);
            handOver(job);
        }
        // Woken early by new sends and by the stop (curl_multi_wakeup).
        if (!active.empty()) curl_multi_poll(m_pMulti, nullptr, 0, 1000, nullptr);
    }
    // Stopping: transfers under way are abandoned; the main thread releases their requests.
    for (Job* job : active) finish(job, CURLE_ABORTED_BY_CALLBACK);
    // No deliver() is posted for these; the destructor collects them from m_finished once it has
    // joined this thread.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_finished.insert(m_finished.end(), active.begin(), active.end());
}

// --- main thread ------------------------------------------------------------------------------

void HttpClient::Shared::release(Job* job) {
    --m_nPending;
    safeRelease(job->m_pTarget);
    safeRelease(job->m_pRequest);
    delete job;
}

void HttpClient::Shared::deliver() {
    std::vector<Job*> done;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Takes the whole list and unlocks before any handler runs, since a handler may call
        // send(), which locks the same mutex. If two jobs finish before the first delivery runs,
        // it handles both and the second delivery finds nothing.
        done.swap(m_finished);
    }
    for (Job* job : done) {
        // A handler may destroy the client; what is left of this batch is then only released.
        if (!m_bClosed) {
            if (!job->m_bSucceeded) {
                log(LogLevel::Warning, "HttpClient: %s %s (tag '%s') failed: %s", methodName(job->m_eType),
                    loggableAddress(job->m_sUrl).c_str(), job->m_pRequest->getTag().c_str(), job->m_sError.c_str());
            }
            auto* response = new HttpResponse(job->m_pRequest);
            response->setSucceeded(job->m_bSucceeded);
            response->setResponseCode(job->m_nCode);
            // Moved rather than copied, as the job is deleted at the end of this pass.
            response->setResponseData(std::move(job->m_data));
            response->setResponseHeaders(std::move(job->m_responseHeaders));
            response->setErrorBuffer(job->m_sError);
            response->setTransferSeconds(job->m_fSeconds);
            HttpClient* client = m_pClient;
            // With both kinds of handler set, the selector runs first. It may destroy the client,
            // so m_bClosed is tested again before the callback.
            if (job->m_pTarget && job->m_pSelector) (job->m_pTarget->*job->m_pSelector)(client, response);
            if (job->m_callback && !m_bClosed) job->m_callback(client, response);
            // Drops this function's reference; a handler that wants the response later must retain
            // it.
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
    // Cleared before the delete, so the global never points to a client that is being destroyed.
    s_pInstance = nullptr;
    delete client;
}

HttpClient::HttpClient() : m_pShared(std::make_shared<Shared>()) {
    std::call_once(s_curlOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_pShared->m_pClient = this;
    m_pShared->m_pMulti = curl_multi_init();
    if (!m_pShared->m_pMulti) log(LogLevel::Error, "HttpClient: could not set up libcurl; requests will fail");
}

// Stops and joins the worker, then releases what is left without calling handlers. The join comes
// first because the worker uses the multi handle and the jobs.
HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(m_pShared->m_mutex);
        m_pShared->m_bStopping = true;
    }
    m_pShared->m_wake.notify_all();
    // The notify above reaches a worker waiting for jobs, this one a worker inside
    // curl_multi_poll.
    if (m_pShared->m_pMulti) curl_multi_wakeup(m_pShared->m_pMulti);
    if (m_worker.joinable()) m_worker.join();

    std::vector<Job*> leftovers;
    {
        std::lock_guard<std::mutex> lock(m_pShared->m_mutex);
        // Jobs never started are in m_queue; finished and abandoned ones are in m_finished.
        leftovers.assign(m_pShared->m_queue.begin(), m_pShared->m_queue.end());
        m_pShared->m_queue.clear();
        leftovers.insert(leftovers.end(), m_pShared->m_finished.begin(), m_pShared->m_finished.end());
        m_pShared->m_finished.clear();
    }
    // Answers already posted find the client closed and an empty list.
    m_pShared->m_bClosed = true;
    m_pShared->m_pClient = nullptr;
    for (Job* job : leftovers) m_pShared->release(job);
    // By now finish() has removed the easy handles that were added, so the multi handle is empty.
    if (m_pShared->m_pMulti) curl_multi_cleanup(m_pShared->m_pMulti);
    m_pShared->m_pMulti = nullptr;
}

// Runs on the main thread. Counts and retains first, so that release() can undo both on whichever
// path the job takes.
void HttpClient::send(HttpRequest* request) {
    if (!request) {
        log(LogLevel::Warning, "HttpClient: send without a request ignored");
        return;
    }
    auto* job = new Job();
    ++m_pShared->m_nPending;
    request->retain();
    job->m_pRequest = request;
    if (request->getTarget() && request->getSelector()) {
        job->m_pTarget = request->getTarget();
        job->m_pTarget->retain();
        job->m_pSelector = request->getSelector();
    }
    job->m_callback = request->getCallback();
    job->m_eType = request->getRequestType();
    job->m_sUrl = request->getUrl();
    for (const std::string& header : request->getHeaders()) {
        // A line break would smuggle further headers or a second request onto the wire.
        if (header.find_first_of("\r\n") != std::string::npos) {
            log(LogLevel::Warning, "HttpClient: header '%s' holds a line break and is left out",
                header.substr(0, header.find_first_of(":\r\n")).c_str());
            continue;
        }
        job->m_headers.push_back(header);
    }
    job->m_body = request->getRequestData();
    // Later changes to these settings apply to later sends only.
    job->m_nConnectTimeout = m_nConnectTimeout;
    job->m_nReadTimeout = m_nReadTimeout;
    job->m_nMaxBody = m_nMaxResponseSize;
    job->m_sCAFile = m_sCAFile;

    if (!m_pShared->m_pMulti) {
        job->m_sError = "HTTP client unavailable";
        // No worker is needed for this failure; the handlers still hear of it through deliver(),
        // not from inside send().
        m_pShared->handOver(job);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_pShared->m_mutex);
        m_pShared->m_queue.push_back(job);
    }
    // The thread is started by the first request and stays until the destructor, so a client that
    // sends nothing has none. It holds its own reference to Shared.
    if (!m_worker.joinable()) {
        m_worker = std::thread([shared = m_pShared] { shared->run(); });
    }
    m_pShared->m_wake.notify_one();
    // A wakeup that comes just before curl_multi_poll makes that poll return at once, so the new
    // job does not wait out the one-second time-out.
    curl_multi_wakeup(m_pShared->m_pMulti);
}

// Drops only jobs still in the queue: their handlers are not called, and transfers already started
// go on.
size_t HttpClient::dropUnsentRequests() {
    std::deque<Job*> dropped;
    {
        std::lock_guard<std::mutex> lock(m_pShared->m_mutex);
        dropped.swap(m_pShared->m_queue);
    }
    for (Job* job : dropped) m_pShared->release(job);
    return dropped.size();
}

// Counts queued, running and finished jobs up to their release, so a handler still finds its own
// request included.
size_t HttpClient::getPendingRequestCount() const { return m_pShared->m_nPending; }

void HttpClient::setTimeoutForConnect(int seconds) {
    // To libcurl, 0 would mean its own default rather than no waiting.
    if (seconds < 1) {
        log(LogLevel::Warning, "HttpClient: connect time-out %d s refused, keeping %d s", seconds, m_nConnectTimeout);
        return;
    }
    m_nConnectTimeout = seconds;
}

void HttpClient::setTimeoutForRead(int seconds) {
    // 0 would switch libcurl's time-out off.
    if (seconds < 1) {
        log(LogLevel::Warning, "HttpClient: read time-out %d s refused, keeping %d s", seconds, m_nReadTimeout);
        return;
    }
    m_nReadTimeout = seconds;
}

void HttpClient::setMaxResponseSize(size_t bytes) {
    // The two checks would disagree on 0: libcurl takes it as no limit, while onBody() would
    // refuse the first byte.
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
        std::lock_guard<std::mutex> lock(m_pShared->m_mutex);
        // Copied to Shared for the worker, which reads it under the lock. A lower limit does not
        // stop running transfers; new ones wait until enough have ended.
        m_pShared->m_nMaxConcurrent = count;
    }
    // Wakes the worker so that a higher limit lets queued jobs start at once.
    m_pShared->m_wake.notify_one();
    if (m_pShared->m_pMulti) curl_multi_wakeup(m_pShared->m_pMulti);
}

}  // namespace engine
