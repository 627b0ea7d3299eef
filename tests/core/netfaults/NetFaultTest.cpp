// Network faults played by a local server against both HTTP clients: each ends in its documented
// error, lets go of its request, and never holds up a frame while it plays.
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "FaultServer.h"
#include "LocalServer.h"
#include "NetTestKit.h"
#include "TestCertificates.h"
#include "core/net/VHttpFileLib.h"
#include "core/net/VHttpLib.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

using namespace corenettest;
using faulttest::Fault;
using faulttest::FaultServer;

namespace {

// Far below the length of every fault (the 1 s time-outs, the server's 400 ms holds): a frame
// that waited on the network would last at least that long.
constexpr double kFrameBoundMs = 250.0;
// What loopback socket buffers may hold beyond what a client kept before it hung up.
constexpr size_t kSocketSlack = 16u << 20;
constexpr size_t kGameHeaderCap = 1u << 20;

struct FrameLog {
    double fLongestMs = 0.0;
    int nFrames = 0;
};

// Steps the director frame by frame until done (or 20 s), timing each frame.
bool playFrames(const std::function<bool()>& done, FrameLog* log) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        auto before = std::chrono::steady_clock::now();
        frame();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - before;
        log->fLongestMs = std::max(log->fLongestMs, took.count());
        ++log->nFrames;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void report(const char* fault, const char* client, const FrameLog& log) {
    std::printf("[ frames   ] %-16s %-12s longest frame %7.3f ms over %4d frames\n", fault, client, log.fLongestMs,
                log.nFrames);
}

// How a case is served: by the fault server in plain HTTP, by a TLS server whose certificate
// names another host, or by the fault server to a client that speaks TLS (a handshake that
// never gets an answer).
enum class Served { Plain, WrongHostTls, SilentTls };

struct FaultCase {
    const char* name;
    Fault fault;
    Served served;
    // The game's client: its answer dictionary.
    const char* error;        // "error"
    int nCurlCode;            // the code in "error_info" and "error_message_base"'s text
    const char* status;       // "error_code_base"
    const char* location;     // "header_Location"
    size_t nGameCap;          // for endless faults: what the game keeps at most, else 0
    // The engine's client: its response.
    bool bEngineSucceeded;
    long nEngineCode;
    const char* engineError;  // part of the error text
    bool bEngineKeepsBody;
};

const char* const kNoHeaders = "";   // nothing arrived, so no header line to search
const char* const kNotFound = "1111";

const FaultCase kCases[] = {
    {"slow answer", Fault::Stall, Served::Plain, "-1", CURLE_OPERATION_TIMEDOUT, "0", kNoHeaders, 0,
     false, 0, "timed out", false},
    // A time-out bounds the whole transfer, not only silence.
    {"trickling body", Fault::Trickle, Served::Plain, "-1", CURLE_OPERATION_TIMEDOUT, "200", kNotFound, 0,
     false, 200, "timed out", false},
    {"reset mid-body", Fault::ResetMidBody, Served::Plain, "-1", CURLE_RECV_ERROR, "200", kNotFound, 0,
     false, 200, "reset", false},
    {"truncated body", Fault::TruncatedBody, Served::Plain, "-1", CURLE_PARTIAL_FILE, "200", kNotFound, 0,
     false, 200, "transfer closed with 500 bytes remaining", false},
    {"endless body", Fault::EndlessBody, Served::Plain, "-1", CURLE_WRITE_ERROR, "200", kNotFound, VHttpRequest::kMaxBodyBytes,
     false, 200, "Response too large", false},
    // libcurl's own limit on the header block (300 KB) strikes before the game's 1 MB.
    {"endless headers", Fault::EndlessHeaders, Served::Plain, "-1", CURLE_RECV_ERROR, "200", kNotFound, kGameHeaderCap,
     false, 200, "Too large response headers", false},
    // The game's client follows no redirect: the caller reads where it points.
    {"redirect loop", Fault::RedirectLoop, Served::Plain, "-1", CURLE_OK, "302", " /loop/game\r", 0,
     false, 302, "Maximum (5) redirects followed", false},
    {"server error", Fault::ServerError, Served::Plain, "-1", CURLE_OK, "500", kNotFound, 0,
     false, 500, "HTTP status 500", true},
    {"html page", Fault::HtmlPage, Served::Plain, "-2", CURLE_OK, "200", kNotFound, 0,
     true, 200, "", true},
    {"empty reply", Fault::EmptyReply, Served::Plain, "-1", CURLE_GOT_NOTHING, "0", kNoHeaders, 0,
     false, 0, "Empty reply", false},
    {"wrong tls host", Fault::Answer, Served::WrongHostTls, "-1", CURLE_PEER_FAILED_VERIFICATION, "0", kNoHeaders, 0,
     false, 0, "no alternative certificate subject name matches", false},
    {"silent tls", Fault::Stall, Served::SilentTls, "-1", CURLE_OPERATION_TIMEDOUT, "0", kNoHeaders, 0,
     false, 0, "timed out", false},
};

// The game's error text for a failed transfer.
std::string failureInfo(int code) {
    return std::string("error_buffer is ") + (code ? curl_easy_strerror(static_cast<CURLcode>(code)) : "") +
           ", error code = " + std::to_string(code) + ".";
}

struct EngineReceiver : engine::Ref {
    void onResponse(engine::HttpClient*, engine::HttpResponse* response) {
        ++m_nCalls;
        m_response = response;
    }
    int m_nCalls = 0;
    engine::RefPtr<engine::HttpResponse> m_response;
};

// Both servers: the fault server, and a TLS server whose certificate names another host but is
// signed by an authority both clients trust.
class NetFaultTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_faults.start());
        ASSERT_TRUE(nettest::makeCertificates(m_sFolder, "DNS:elsewhere.test", &m_certificates));
        m_pTls = std::make_unique<nettest::LocalServer>(m_certificates.sCertFile, m_certificates.sKeyFile);
        m_pTls->routes().Get(R"(/answer.*)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"path\":\"tls\"}", "application/json");
        });
        ASSERT_TRUE(m_pTls->start());
        VHttpRequest::setCertificateAuthorityFile(m_certificates.sCAFile);
        engine::HttpClient::getInstance()->setSSLVerification(m_certificates.sCAFile);
        engine::HttpClient::getInstance()->setTimeoutForRead(1);
    }
    void TearDown() override {
        engine::HttpClient::destroyInstance();
        VHttpRequest::setCertificateAuthorityFile("");
        NetTest::TearDown();
    }
    std::string urlOf(const FaultCase& c, const std::string& suffix) const {
        switch (c.served) {
            case Served::Plain: return m_faults.url(c.fault, suffix);
            case Served::WrongHostTls: return m_pTls->url("/answer" + suffix);
            case Served::SilentTls: return "https" + m_faults.url(c.fault, suffix).substr(4);
        }
        return "";
    }

    FaultServer m_faults;
    nettest::CertificateFiles m_certificates;
    std::unique_ptr<nettest::LocalServer> m_pTls;
};

}  // namespace

TEST_F(NetFaultTest, GameClientAnswersEachFaultWithItsErrorDictionaryAndLetsGo) {
    auto recorder = adopt(new Recorder());
    VHttpLib lib(8);
    for (const FaultCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string url = urlOf(c, "/game");
        engine::RefPtr<VHttpRequest> request(lib.createHttpRequest(url, VHttpRequest::kMethodGet));
        ASSERT_TRUE(request);
        if (c.fault == Fault::Stall || c.fault == Fault::Trickle) request->setTimeout(1);
        VHttpExtraInfo* info = VHttpExtraInfo::create();
        info->setTag(c.name);
        info->setSuccessHandler(recorder.get(), httpsuccess_selector(Recorder::onAnswer));
        request->setExtraInfo(info);
        size_t endlessBefore = m_faults.endlessBytesSent();
        ASSERT_TRUE(lib.sendRequest(request.get()));

        FrameLog frames;
        ASSERT_TRUE(playFrames([&] { return recorder->answersFor(c.name) == 1; }, &frames));
        report(c.name, "game", frames);
        EXPECT_LT(frames.fLongestMs, kFrameBoundMs);

        engine::Dictionary* answer = recorder->answerFor(c.name);
        EXPECT_EQ(answer->stringForKey("error"), c.error);
        EXPECT_EQ(answer->stringForKey("error_info"),
                  std::string(c.error) == "-2" ? "error json format" : failureInfo(c.nCurlCode));
        EXPECT_EQ(answer->stringForKey("error_code_base"), c.status);
        EXPECT_EQ(answer->stringForKey("error_message_base"),
                  c.nCurlCode ? curl_easy_strerror(static_cast<CURLcode>(c.nCurlCode)) : "");
        EXPECT_EQ(answer->stringForKey("header_Location"), c.location);
        EXPECT_FALSE(answer->hasKey("path"));   // no part of a broken answer passes for the server's
        EXPECT_FALSE(answer->hasKey("a"));
        if (c.nGameCap) {
            size_t sent = m_faults.endlessBytesSent() - endlessBefore;
            EXPECT_LT(sent, c.nGameCap + kSocketSlack) << "the client kept reading past its cap";
        }
        EXPECT_LE(request->getResponseDataLength(), VHttpRequest::kMaxBodyBytes);
        EXPECT_LE(request->getResponseHeadersString().size(), kGameHeaderCap);

        EXPECT_TRUE(settle());
        EXPECT_EQ(lib.getRunningCount(), 0u);
        EXPECT_EQ(lib.getWaitingCount(), 0u);
        EXPECT_EQ(VHttpRequest::liveWorkerCount(), 0);
        EXPECT_EQ(VHttpRequest::polledRequestCount(), 0u);
        engine::PoolManager::drain();
        EXPECT_EQ(request->getReferenceCount(), 1u) << "the queue or the poll still holds the request";
    }
}

TEST_F(NetFaultTest, EngineClientReportsEachFaultAsAFailureAndLetsGo) {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    for (const FaultCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto receiver = adopt(new EngineReceiver());
        auto request = adopt(new engine::HttpRequest());
        request->setUrl(urlOf(c, "/engine"));
        request->setResponseCallback(receiver.get(), httpresponse_selector(EngineReceiver::onResponse));
        size_t endlessBefore = m_faults.endlessBytesSent();
        int requestsBefore = m_faults.requestCount();
        client->send(request.get());

        FrameLog frames;
        ASSERT_TRUE(playFrames([&] { return receiver->m_nCalls == 1; }, &frames));
        report(c.name, "engine", frames);
        EXPECT_LT(frames.fLongestMs, kFrameBoundMs);

        engine::HttpResponse* response = receiver->m_response.get();
        EXPECT_EQ(response->isSucceeded(), c.bEngineSucceeded);
        EXPECT_EQ(response->getResponseCode(), c.nEngineCode);
        EXPECT_NE(response->getErrorBuffer().find(c.engineError), std::string::npos) << response->getErrorBuffer();
        EXPECT_EQ(response->getErrorBuffer().empty(), c.bEngineSucceeded);
        EXPECT_EQ(response->getResponseData().empty(), !c.bEngineKeepsBody);
        if (c.fault == Fault::EndlessBody) {
            size_t sent = m_faults.endlessBytesSent() - endlessBefore;
            EXPECT_LT(sent, client->getMaxResponseSize() + kSocketSlack) << "the client kept reading past its cap";
        }
        if (c.fault == Fault::EndlessHeaders) {
            EXPECT_LT(m_faults.endlessBytesSent() - endlessBefore, kSocketSlack + kSocketSlack);
        }
        if (c.fault == Fault::RedirectLoop) {
            EXPECT_EQ(m_faults.requestCount() - requestsBefore, engine::HttpClient::kMaxRedirects + 1);
        }

        receiver->m_response.reset();
        engine::MainThread::drain();
        EXPECT_EQ(client->getPendingRequestCount(), 0u);
        EXPECT_EQ(client->dropUnsentRequests(), 0u);
        EXPECT_EQ(request->getReferenceCount(), 1u) << "the client still holds the request";
        EXPECT_EQ(receiver->getReferenceCount(), 1u) << "the client still holds the target";
    }
}

// A failed download leaves neither a file nor the store's record under its tag, and says so with
// an empty path. (The slow answers are left out: downloads wait a whole minute by design.)
TEST_F(NetFaultTest, FailedDownloadsLeaveNoFileAndNoRecord) {
    auto recorder = adopt(new Recorder());
    VHttpFileLib files(4);
    int tagNumber = 0;
    for (const FaultCase& c : kCases) {
        if (c.fault == Fault::Stall || c.fault == Fault::Trickle || std::string(c.error) != "-1") continue;
        SCOPED_TRACE(c.name);
        std::string tag = "fault" + std::to_string(++tagNumber) + ".png";
        files.requestFile(urlOf(c, "/file"), tag, recorder.get(), httpfile_selector(Recorder::onFile));
        FrameLog frames;
        ASSERT_TRUE(playFrames([&] { return recorder->m_files.size() == static_cast<size_t>(tagNumber); }, &frames));
        report(c.name, "download", frames);
        EXPECT_LT(frames.fLongestMs, kFrameBoundMs);
        EXPECT_EQ(recorder->m_files.back(), std::make_pair(tag, std::string()));
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(m_sFolder + tag));
        EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(tag.c_str()), "");
        EXPECT_TRUE(settle());
        EXPECT_EQ(files.getRunningCount(), 0u);
    }
    std::error_code ignored;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(m_sFolder, ignored)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("fault", 0) == 0) left.push_back(name);
    }
    EXPECT_TRUE(left.empty()) << left.front();
}
