// The request, its worker thread and the per-frame poll that brings results back.
#include "core/net/VHttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "core/net/VHttpExtraInfo.h"
#include "core/net/VHttpRequestDelegate.h"
#include "engine/base/Log.h"
#include "engine/net/UrlText.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/storage/FileUtils.h"

namespace {

// Runs each HTTP transfer on a detached thread and brings its result back to the main thread. The
// set-up calls fill a curl handle inside a shared Transfer; start() adds the callbacks, form body
// and headers, hands the block to runTransfer and puts the request on a static poll list. The
// worker writes the answer, then publishes the state, then the worker flag. pollFrame sees the
// state leave running and lets update() tell the delegate, and on later frames checkWorker() waits
// for the flag before the list drops its reference.
const char* const kAllowedProtocols = "http,https";
// Headers beyond this are a broken or hostile server; the transfer ends as failed.
constexpr size_t kMaxHeaderBytes = 1024u * 1024u;

// libcurl's global set-up has to come before the first handle, so initWithUrl runs it through this
// flag and later requests pass straight by.
std::once_flag s_curlOnce;
int s_nNextRequestNumber = 1;           // main thread only
// Raised before a thread is made and lowered as that thread's last step, so it never reads 0 while
// a worker still holds its block.
std::atomic<int> s_nLiveWorkers{0};
// Read in initWithUrl, so a new path affects only requests made after it was set.
std::string s_sCertificateAuthorityFile;

// Requests the poll watches, each holding the reference kept for its worker.
std::vector<engine::RefPtr<VHttpRequest>>& polledRequests() {
    static std::vector<engine::RefPtr<VHttpRequest>> s_requests;
    return s_requests;
}

// The scheduler's target for the poll; lives for the process.
struct Poller : engine::Ref {};
// The key and pollTarget() together identify the schedule, so isScheduled and schedule must be
// given the same pair.
const char* const kPollKey = "VHttpLib";

engine::Ref* pollTarget() {
    static Poller* s_pPoller = new Poller();
    return s_pPoller;
}

// Checked at every start, since a reset of the director drops every schedule.
void ensurePollScheduled() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // With no scheduler the request just stays on the list; a later start that finds one gets it
    // polled along with the rest.
    if (!scheduler || scheduler->isScheduled(kPollKey, pollTarget())) return;
    scheduler->schedule(&VHttpRequest::pollFrame, pollTarget(), 0.f, engine::kRepeatForever, 0.f, false, kPollKey);
}


}  // namespace

// Everything the worker touches. Before start the main thread owns it all; from start until the
// worker publishes its final state and flag, everything but the two atomics is the worker's.
struct VHttpRequest::Transfer {
    // Both threads change this. The worker moves it only away from running, by compare-exchange,
    // so a cancel or clean-up that came first stands.
    std::atomic<int> m_nState{kStateCreated};
    // Tells who owns the fields below. While it reads running, cleanup() must leave them alone
    // even if the state already says done.
    std::atomic<int> m_nWorker{kWorkerNotStarted};

    CURL* m_pHandle = nullptr;
    curl_slist* m_pHeaderList = nullptr;
    std::vector<char> m_body;               // capacity in kBufferStep steps, NUL after the data
    size_t m_nLength = 0;
    std::vector<std::string> m_responseHeaders;
    size_t m_nHeaderBytes = 0;
    std::string m_sCookies;
    long m_nStatusCode = 0;
    int m_nErrorCode = 0;
    std::string m_sErrorMessage;

    // Runs on whichever thread drops the last reference. Code that frees either pointer earlier
    // also nulls it, so nothing is freed twice.
    ~Transfer() {
        if (m_pHeaderList) curl_slist_free_all(m_pHeaderList);
        if (m_pHandle) curl_easy_cleanup(m_pHandle);
    }

    // Grows in whole steps until the piece and the closing NUL fit.
    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t piece = size * count;
        // For an empty piece 0 is the full count, which libcurl takes as success. For the pieces
        // below, 0 is a short count and ends the transfer with a write error.
        if (piece == 0) return 0;
        // Testing the piece alone first keeps the sum from wrapping. The bytes counted are already
        // decompressed, so a small compressed answer that unpacks past the cap is stopped here.
        if (piece > kMaxBodyBytes || t->m_nLength + piece > kMaxBodyBytes) return 0;
        // One byte more than the data, for the NUL. From an empty buffer, 32767 bytes need 32768
        // and take one step; 32768 bytes need 32769 and take two, 65536.
        size_t need = t->m_nLength + piece + 1;
        if (need > t->m_body.size()) {
            size_t capacity = t->m_body.size();
            while (capacity < need) capacity += kBufferStep;
            // An exception must not pass through libcurl's C frames, so running out of memory is
            // turned into a refused piece.
            try {
                t->m_body.resize(capacity);
            } catch (const std::bad_alloc&) {
                return 0;
            }
        }
        std::copy(data, data + piece, t->m_body.data() + t->m_nLength);
        t->m_nLength += piece;
        // The NUL is not counted in m_nLength, so the next piece overwrites it and the data stays
        // contiguous.
        t->m_body[t->m_nLength] = '\0';
        return piece;
    }

    // libcurl delivers one complete header line per call. The line ending is kept, which is why
    // getResponseHeadersString can simply join the entries.
    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t piece = size * count;
        if (t->m_nHeaderBytes + piece > kMaxHeaderBytes) return 0;
        t->m_nHeaderBytes += piece;
        t->m_responseHeaders.emplace_back(data, piece);
        return piece;
    }

    // Only called when progress reporting is switched on: ends a transfer nobody waits for.
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        int state = t->m_nState.load(std::memory_order_acquire);
        return (state == kStateCanceled || state == kStateCleanedUp) ? 1 : 0;
    }
};

// The block exists as soon as the request does, so the state getters never meet a null pointer,
// even before init.
VHttpRequest::VHttpRequest() : m_pTransfer(std::make_shared<Transfer>()) {}

// If the worker is still running, cleanup() only marks the state, and the block lives on through
// the worker's own shared pointer.
VHttpRequest::~VHttpRequest() {
    cleanup();
    engine::safeRelease(m_pExtraInfo);
}

// The reference from new is dropped at once when init fails, or else left to the autorelease pool.
// A caller that keeps the request without starting it must retain it.
VHttpRequest* VHttpRequest::createWithUrl(VHttpRequestDelegate* delegate, const std::string& url, int method) {
    auto* request = new VHttpRequest();
    if (!request->initWithDelegate(delegate, url, method)) {
        request->release();
        return nullptr;
    }
    request->autorelease();
    return request;
}

bool VHttpRequest::initWithDelegate(VHttpRequestDelegate* delegate, const std::string& url, int method) {
    // A plain pointer, not retained: a delegate that goes away first must cancel its requests, or
    // update() would call a dead object.
    m_pDelegate = delegate;
    return initWithUrl(url, method);
}

// The handle has to be made before setRequestUrl and setTimeout are called, because setUpAllowed
// refuses without one.
bool VHttpRequest::initWithUrl(const std::string& url, int method) {
    std::call_once(s_curlOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Transfer* t = m_pTransfer.get();
    if (getWorkerState() != kWorkerNotStarted || t->m_pHandle) return false;  // made once
    t->m_pHandle = curl_easy_init();
    if (!t->m_pHandle) {
        engine::log(engine::LogLevel::Error, "VHttpRequest: libcurl could not make a transfer handle");
        return false;
    }
    CURL* h = t->m_pHandle;
    m_nMethod = method == kMethodPost ? kMethodPost : kMethodGet;
    setRequestUrl(url);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "libcurl");
    setTimeout(kDefaultTimeoutSeconds);
    // Stops libcurl from using signals for its time-outs, which are process-wide and do not work
    // with transfers on several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Covers the address itself and redirect targets, so a file: address, for example, fails
    // instead of reading a local file.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    // The peer check follows the certificate's chain to a trusted authority; the host check, at 2,
    // requires the certificate to name the server asked for. Each catches what the other lets
    // through.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s_sCertificateAuthorityFile.empty()) {
        curl_easy_setopt(h, CURLOPT_CAINFO, s_sCertificateAuthorityFile.c_str());
    }
    // Ends a transfer early when the announced length is over the cap; onBody enforces the same
    // cap on the bytes that really arrive.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    // Gives the POST an explicit body of length 0. Without one libcurl would ask its read callback
    // for data, by default standard input. setPOSTData or the form in start() replaces it.
    if (m_nMethod == kMethodPost) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
        curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, "");
    }
    m_nRequestNumber = s_nNextRequestNumber++;
    return true;
}

// The worker flag alone is not enough: a request cancelled before start still reads not started,
// but its state has changed. After start the handle belongs to the worker, and libcurl forbids
// using one handle from two threads at once.
bool VHttpRequest::setUpAllowed(const char* what) const {
    if (getWorkerState() == kWorkerNotStarted && getState() == kStateCreated && m_pTransfer->m_pHandle) {
        return true;
    }
    engine::log(engine::LogLevel::Warning, "VHttpRequest #%d: %s refused once the request has started",
                m_nRequestNumber, what);
    return false;
}

void VHttpRequest::setRequestUrl(const std::string& url) {
    if (!setUpAllowed("a new address")) return;
    m_sUrl = url;
    curl_easy_setopt(m_pTransfer->m_pHandle, CURLOPT_URL, m_sUrl.c_str());
}

void VHttpRequest::setTimeout(int seconds) {
    if (!setUpAllowed("a time-out")) return;
    // Negative values become 0, which libcurl reads as no total limit and its built-in default for
    // connecting. The total runs from the beginning: with 20, a connect that takes 15 seconds
    // leaves 5 for the rest.
    long value = std::max(0, seconds);
    curl_easy_setopt(m_pTransfer->m_pHandle, CURLOPT_CONNECTTIMEOUT, value);
    curl_easy_setopt(m_pTransfer->m_pHandle, CURLOPT_TIMEOUT, value);
}

void VHttpRequest::setAcceptEncoding(int encoding) {
    if (!setUpAllowed("an encoding")) return;
    const char* name = encoding == 1 ? "gzip" : encoding == 2 ? "deflate" : "identity";
    curl_easy_setopt(m_pTransfer->m_pHandle, CURLOPT_ACCEPT_ENCODING, name);
}

void VHttpRequest::setCookieString(const std::string& cookies) {
    if (!setUpAllowed("a cookie")) return;
    curl_easy_setopt(m_pTransfer->m_pHandle, CURLOPT_COOKIE, cookies.c_str());  // libcurl copies
}

void VHttpRequest::setPOSTData(const std::string& body) {
    if (!setUpAllowed("a POST body")) return;
    // Values left here would make start() build a form body over this one. For the same reason, a
    // value added after this call wins over the raw body.
    m_postValues.clear();
    m_nMethod = kMethodPost;
    CURL* h = m_pTransfer->m_pHandle;
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // The size must be set before COPYPOSTFIELDS, which copies that many bytes. Otherwise libcurl
    // would measure the text itself and stop at the first NUL.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, body.c_str());
}

// Only stores the pair; start() builds the body and switches the handle to POST, so a request
// created as GET is sent as POST once it has a value.
void VHttpRequest::addPOSTValue(const std::string& key, const std::string& value) {
    if (!setUpAllowed("a POST value")) return;
    m_postValues[key] = value;
}

void VHttpRequest::addRequestHeader(const std::string& line) {
    if (!setUpAllowed("a header")) return;
    // A line break would end this header and begin another one, and a NUL would cut the line short
    // in curl_slist_append, which reads a C string.
    if (line.find_first_of("\r\n") != std::string::npos || line.find('\0') != std::string::npos) {
        engine::log(engine::LogLevel::Warning, "VHttpRequest #%d: header line with a line break refused",
                    m_nRequestNumber);
        return;
    }
    m_requestHeaders.push_back(line);
}

bool VHttpRequest::start() {
    Transfer* t = m_pTransfer.get();
    if (getState() != kStateCreated || getWorkerState() != kWorkerNotStarted || !t->m_pHandle) {
        engine::log(engine::LogLevel::Warning, "VHttpRequest #%d: start refused in state %d",
                    m_nRequestNumber, getState());
        return false;
    }
    CURL* h = t->m_pHandle;
    curl_easy_setopt(h, CURLOPT_HTTP_CONTENT_DECODING, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    // The callbacks get a bare pointer to the block; it stays valid because the worker holds a
    // shared pointer throughout the transfer.
    curl_easy_setopt(h, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, t);
    // Turns on libcurl's cookie engine, without which runTransfer would find no cookies to
    // collect.
    curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, t);
    // With progress off, onProgress is not called: a cancelled transfer runs on until it ends or
    // times out, while its state stays cancelled.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 1L);

    // The form body is made here rather than on the worker, so the worker never reads the
    // request's own fields.
    if (!m_postValues.empty()) {
        // Every pair ends in '&', the last one too: a = "1 2" and b = "x&y" give
        // "a=1%202&b=x%26y&".
        std::string body;
        for (const auto& [key, value] : m_postValues) {
            char* k = curl_easy_escape(h, key.data(), static_cast<int>(key.size()));
            char* v = curl_easy_escape(h, value.data(), static_cast<int>(value.size()));
            body += k ? k : "";
            body += '=';
            body += v ? v : "";
            body += '&';
            curl_free(k);
            curl_free(v);
        }
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    for (const std::string& line : m_requestHeaders) {
        // A failed append returns null and leaves the old list intact, so the old head is kept and
        // only this line is lost.
        curl_slist* grown = curl_slist_append(t->m_pHeaderList, line.c_str());
        if (grown) t->m_pHeaderList = grown;
    }
    // libcurl keeps the pointer and does not copy the list, so it may be freed only after the
    // transfer, as runTransfer does.
    if (t->m_pHeaderList) curl_easy_setopt(h, CURLOPT_HTTPHEADER, t->m_pHeaderList);

    // Both words must be set before the thread exists. Set afterwards, they could overwrite the
    // result of a quick worker, whose own exchange also expects to find running.
    t->m_nState.store(kStateRunning, std::memory_order_release);
    t->m_nWorker.store(kWorkerRunning, std::memory_order_release);
    s_nLiveWorkers.fetch_add(1, std::memory_order_acq_rel);
    try {
        std::thread(&VHttpRequest::runTransfer, m_pTransfer).detach();
    } catch (const std::system_error& e) {
        // With no thread, the main thread publishes in the worker's place and order: error, state,
        // flag. The request still joins the poll list below, so its delegate hears of the failure
        // from the next poll.
        s_nLiveWorkers.fetch_sub(1, std::memory_order_acq_rel);
        t->m_nErrorCode = CURLE_FAILED_INIT;
        t->m_sErrorMessage = "no thread for the transfer";
        t->m_nState.store(kStateFailed, std::memory_order_release);
        t->m_nWorker.store(kWorkerFinished, std::memory_order_release);
        engine::log(engine::LogLevel::Error, "VHttpRequest #%d: no worker thread: %s", m_nRequestNumber, e.what());
    }
    // pollFrame drops requests with neither flag set, so this must be on even when a delegate
    // calls start() in the middle of a poll.
    m_bUpdating = true;
    polledRequests().emplace_back(this);
    ensurePollScheduled();
    return t->m_nState.load(std::memory_order_acquire) == kStateRunning;
}

// Worker thread: touches the shared block only, never the request.
void VHttpRequest::runTransfer(std::shared_ptr<Transfer> transfer) {
    {
        Transfer* t = transfer.get();
        CURLcode code = curl_easy_perform(t->m_pHandle);
        // Must be read before the handle is freed; it stays 0 when no response arrived.
        curl_easy_getinfo(t->m_pHandle, CURLINFO_RESPONSE_CODE, &t->m_nStatusCode);
        curl_slist* cookies = nullptr;
        if (curl_easy_getinfo(t->m_pHandle, CURLINFO_COOKIELIST, &cookies) == CURLE_OK) {
            for (curl_slist* c = cookies; c; c = c->next) {
                t->m_sCookies += c->data;
                t->m_sCookies += '\n';
            }
            curl_slist_free_all(cookies);
        }
        // The handle goes before the header list it points to, and both pointers are nulled so
        // that neither cleanup() nor the destructor frees them again.
        curl_easy_cleanup(t->m_pHandle);
        t->m_pHandle = nullptr;
        curl_slist_free_all(t->m_pHeaderList);
        t->m_pHeaderList = nullptr;
        t->m_nErrorCode = static_cast<int>(code);
        t->m_sErrorMessage = code == CURLE_OK ? "" : curl_easy_strerror(code);
        // A cancel or clean-up made meanwhile keeps its state.
        int expected = kStateRunning;
        // The release order makes all the fields written above visible to a thread that sees done
        // or failed, so no write to the answer may move below this.
        t->m_nState.compare_exchange_strong(expected, code == CURLE_OK ? kStateDone : kStateFailed,
                                            std::memory_order_release, std::memory_order_relaxed);
        // Set even when the exchange above changed nothing; after a cancel this is the only sign
        // that the worker is through with the block.
        t->m_nWorker.store(kWorkerFinished, std::memory_order_release);
        // Let go before the count drops, so a live count of 0 also means no worker still holds a
        // block.
        transfer.reset();
    }
    s_nLiveWorkers.fetch_sub(1, std::memory_order_release);
}

// Two compare-exchanges instead of a plain store, so a request already done, failed or cleaned up
// keeps its state. For a running one the next update() finds no delegate and only goes on to watch
// the worker.
void VHttpRequest::cancel() {
    m_pDelegate = nullptr;
    std::atomic<int>& state = m_pTransfer->m_nState;
    int expected = kStateCreated;
    if (state.compare_exchange_strong(expected, kStateCanceled, std::memory_order_acq_rel)) return;
    expected = kStateRunning;
    state.compare_exchange_strong(expected, kStateCanceled, std::memory_order_acq_rel);
}

void VHttpRequest::cleanup() {
    Transfer* t = m_pTransfer.get();
    // Comes before the worker check, so a worker finishing at this moment finds its state taken
    // and leaves it cleaned up.
    t->m_nState.exchange(kStateCleanedUp, std::memory_order_acq_rel);
    if (t->m_nWorker.load(std::memory_order_acquire) == kWorkerRunning) return;  // the worker frees its part
    // Swapping with an empty vector really gives the memory back; clear() would keep the capacity.
    std::vector<char>().swap(t->m_body);
    t->m_nLength = 0;
    if (t->m_pHeaderList) {
        curl_slist_free_all(t->m_pHeaderList);
        t->m_pHeaderList = nullptr;
    }
    if (t->m_pHandle) {
        curl_easy_cleanup(t->m_pHandle);
        t->m_pHandle = nullptr;
    }
}

int VHttpRequest::getState() const { return m_pTransfer->m_nState.load(std::memory_order_acquire); }

int VHttpRequest::getWorkerState() const { return m_pTransfer->m_nWorker.load(std::memory_order_acquire); }

void VHttpRequest::setExtraInfo(VHttpExtraInfo* info) { engine::assignRetained(m_pExtraInfo, info); }

// libcurl reports a 404 as a completed transfer too, so the status is checked as well. Only 200
// counts: 201 or 204 gives false.
bool VHttpRequest::isSucceed() const { return getState() == kStateDone && getResponseStatusCode() == 200; }

bool VHttpRequest::isSameRequest(const VHttpRequest* other) const {
    return other && other->m_sUrl == m_sUrl && m_postValues.empty() && other->m_postValues.empty();
}

// For a cancelled request the answer stays hidden while the worker runs and becomes readable once
// the flag says finished.
bool VHttpRequest::answerVisible() const {
    int worker = getWorkerState();
    int state = getState();
    if (state == kStateCleanedUp) return false;
    if (worker != kWorkerRunning) return true;
    return state == kStateDone || state == kStateFailed;  // published by the worker after its writes
}

int VHttpRequest::getResponseStatusCode() const {
    return answerVisible() ? static_cast<int>(m_pTransfer->m_nStatusCode) : 0;
}

int VHttpRequest::getErrorCode() const { return answerVisible() ? m_pTransfer->m_nErrorCode : 0; }

std::string VHttpRequest::getErrorMessage() const { return answerVisible() ? m_pTransfer->m_sErrorMessage : ""; }

std::string VHttpRequest::getCookieString() const { return answerVisible() ? m_pTransfer->m_sCookies : ""; }

// Points into the block, so it is valid only until cleanup() or the end of the request. A body may
// hold NULs of its own; use the length to read all of it.
const char* VHttpRequest::getResponseData() const {
    if (!answerVisible() || m_pTransfer->m_nLength == 0) return "";
    return m_pTransfer->m_body.data();
}

size_t VHttpRequest::getResponseDataLength() const { return answerVisible() ? m_pTransfer->m_nLength : 0; }

std::string VHttpRequest::getResponseString() const {
    return std::string(getResponseData(), getResponseDataLength());
}

std::vector<std::string> VHttpRequest::getResponseHeaders() const {
    return answerVisible() ? m_pTransfer->m_responseHeaders : std::vector<std::string>();
}

std::string VHttpRequest::getResponseHeadersString() const {
    std::string all;
    if (!answerVisible()) return all;
    for (const std::string& line : m_pTransfer->m_responseHeaders) all += line;
    return all;
}

size_t VHttpRequest::saveResponseData(const std::string& path) const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    size_t length = getResponseDataLength();
    // The length is also 0 while the answer is hidden, so calling this before the end or after
    // cleanup() removes an existing file too.
    if (length == 0) {
        if (files->isFileExist(path)) files->removeFile(path);
        return 0;
    }
    return files->writeDataToFile(getResponseData(), length, path) ? length : 0;
}

// --- The frame ---------------------------------------------------------------------------------

void VHttpRequest::update(float) {
    if (getState() == kStateRunning) return;
    // The flags change before the delegate is called, so each request is reported once and stays
    // on the list until its worker ends.
    m_bUpdating = false;
    if (getWorkerState() != kWorkerNotStarted) m_bWatchingWorker = true;
    if (m_pDelegate) {
        engine::log(engine::LogLevel::Debug, "VHttpRequest #%d: %s finished in state %d, status %d",
                    m_nRequestNumber, engine::loggableAddress(m_sUrl).c_str(), getState(), getResponseStatusCode());
        m_pDelegate->requestFinished(this);
    }
}

void VHttpRequest::checkWorker(float) {
    // A cancelled state can come long before the worker ends. Until then the request stays on the
    // list; afterwards pollFrame erases it in this same pass.
    if (getWorkerState() == kWorkerRunning) return;
    m_bWatchingWorker = false;
}

void VHttpRequest::pollFrame(float dt) {
    // A delegate may start or finish other requests, so walk a snapshot.
    std::vector<engine::RefPtr<VHttpRequest>> snapshot = polledRequests();
    for (const auto& request : snapshot) {
        // One step per poll: a request reported by update() now has its worker checked in the next
        // poll at the earliest.
        if (request->m_bWatchingWorker) {
            request->checkWorker(dt);
        } else if (request->m_bUpdating) {
            request->update(dt);
        }
    }
    auto& polled = polledRequests();
    // The snapshot still holds its references here, so a dropped request is destroyed only as this
    // function returns, not during the erase.
    polled.erase(std::remove_if(polled.begin(), polled.end(),
                                [](const engine::RefPtr<VHttpRequest>& r) {
                                    return !r->m_bUpdating && !r->m_bWatchingWorker;
                                }),
                 polled.end());
}

size_t VHttpRequest::polledRequestCount() { return polledRequests().size(); }

int VHttpRequest::liveWorkerCount() { return s_nLiveWorkers.load(std::memory_order_acquire); }

void VHttpRequest::setCertificateAuthorityFile(const std::string& path) { s_sCertificateAuthorityFile = path; }

const std::string& VHttpRequest::getCertificateAuthorityFile() { return s_sCertificateAuthorityFile; }
