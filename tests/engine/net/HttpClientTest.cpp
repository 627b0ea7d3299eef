// The HTTP client against real servers on 127.0.0.1: answers, failures, limits and the queue.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "LocalServer.h"
#include "TestCertificates.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

using namespace engine;
using nettest::LocalServer;

namespace {

// Receives answers through the member-function handler and remembers the last one.
struct Receiver : Ref {
    // Holding the response in a RefPtr makes it outlive the callback, and with it the request it
    // refers to. A test that counts references to the request has to reset m_response first.
    void onResponse(HttpClient*, HttpResponse* response) {
        ++m_nCalls;
        m_thread = std::this_thread::get_id();
        m_response = response;
    }
    int m_nCalls = 0;
    std::thread::id m_thread;
    RefPtr<HttpResponse> m_response;
};

// new leaves one reference with the caller. The RefPtr takes its own before that one is given back
// (count 1, 2, 1), which makes the result the sole owner. Releasing first would destroy the
// object.
template <class T>
RefPtr<T> adopt(T* object) {
    RefPtr<T> held(object);
    object->release();
    return held;
}

RefPtr<HttpRequest> makeRequest(const std::string& url, Receiver* receiver,
                                HttpRequest::Type type = HttpRequest::Type::Get) {
    auto request = adopt(new HttpRequest());
    request->setRequestType(type);
    request->setUrl(url);
    request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
    return request;
}

// Pumps the main-thread queue the way the frame loop does, until `done` or ten seconds.
bool pumpUntil(const std::function<bool()>& done) {
    // The steady clock keeps the ten seconds independent of changes to the wall clock. done is
    // tested between drains, so the callbacks of a drain have finished when it is looked at.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        MainThread::drain();
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits without pumping, for a condition set by another thread.
bool waitFor(const std::function<bool()>& done) {
    // Without a drain, answers stay in the main-thread queue and no handler runs, which lets a
    // test look at the state before delivery.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Sends one request and pumps until its answer is in.
HttpResponse* fetch(HttpRequest* request, Receiver* receiver) {
    // Comparing with the earlier count lets one receiver serve several fetches. The returned
    // pointer is owned by the receiver: it is valid until another answer replaces it or the
    // receiver goes away. Null means that no answer came in time; a failed request still gives a
    // response.
    int before = receiver->m_nCalls;
    HttpClient::getInstance()->send(request);
    if (!pumpUntil([&] { return receiver->m_nCalls > before; })) return nullptr;
    return receiver->m_response.get();
}

// A port on 127.0.0.1 that nothing listens on.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address has port 0, so bind picks a free port and getsockname tells which one.
    // listen is not called, so nothing accepts connections there. sin_port is in network byte
    // order: port 8080 is 0x1F90 and would read as 36895 on a little-endian machine without ntohs.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "marivel-net-XXXXXX").string();
        // mkdtemp replaces the six X in place and creates the folder. If it fails, m_sPath stays
        // empty, which the test checks and the destructor takes as nothing to remove.
        if (mkdtemp(pattern.data())) m_sPath = pattern;
    }
    ~TempFolder() {
        // The overload with an error code reports trouble without throwing, which matters in a
        // destructor.
        std::error_code ignored;
        if (!m_sPath.empty()) std::filesystem::remove_all(m_sPath, ignored);
    }
    const std::string& path() const { return m_sPath; }

private:
    std::string m_sPath;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("no_proxy", "*", 1);  // the local servers only, whatever the machine's proxy
        m_testThread = std::this_thread::get_id();
    }
    // The locals of the test body, servers included, are gone by now. The client is destroyed
    // first so that the drain after it does not deliver answers still queued. That drain leaves
    // the queue empty for the next test, which may check pending(), and the autorelease pool comes
    // last to take in what the steps before it left there. Destroying the client also discards its
    // timeouts and limits.
    void TearDown() override {
        HttpClient::destroyInstance();
        MainThread::drain();
        PoolManager::drain();
    }
    std::thread::id m_testThread;
};

}  // namespace

TEST_F(HttpClientTest, AnswerArrivesOnTheMainThreadOnlyWhenTheQueueIsDrained) {
    LocalServer server;
    server.routes().Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
        // Sends X-Probe back as X-Echo, so the answer shows which value went over the wire.
        response.set_header("X-Echo", request.get_header_value("X-Probe"));
        response.set_content("hello there", "text/plain");
    });
    ASSERT_TRUE(server.start());
    auto receiver = adopt(new Receiver());
    auto request = makeRequest(server.url("/hello"), receiver.get());
    // The second entry has a line break inside its value. It is expected to be logged by name once
    // during send, while X-Probe still reaches the server, as the echoed 42 shows.
    request->setHeaders({"X-Probe: 42", "X-Bad: a\r\nX-Injected: 1"});
    request->setTag("greeting");
    int userData = 7;
    request->setUserData(&userData);

    {
        ScopedLogCapture logs;
        HttpClient::getInstance()->send(request.get());
        EXPECT_EQ(logs.count("X-Bad"), 1u);
    }
    EXPECT_EQ(receiver->getReferenceCount(), 2u);  // kept alive while pending
    // The answer is already waiting in the queue here and the handler has still not run: delivery
    // takes place inside drain, on the thread that calls it.
    ASSERT_TRUE(waitFor([] { return MainThread::pending() > 0; }));
    EXPECT_EQ(receiver->m_nCalls, 0);
    MainThread::drain();

    ASSERT_EQ(receiver->m_nCalls, 1);
    EXPECT_EQ(receiver->m_thread, m_testThread);
    HttpResponse* response = receiver->m_response.get();
    EXPECT_TRUE(response->isSucceeded());
    EXPECT_EQ(response->getResponseCode(), 200);
    EXPECT_EQ(response->getResponseDataString(), "hello there");
    // Header names are looked up without regard to case: the server sent X-Echo.
    EXPECT_EQ(response->getResponseHeader("x-echo"), "42");
    EXPECT_EQ(response->getResponseHeader("X-Injected"), "");
    EXPECT_TRUE(response->getErrorBuffer().empty());
    EXPECT_GT(response->getTransferSeconds(), 0.0);
    EXPECT_EQ(response->getHttpRequest(), request.get());
    EXPECT_EQ(response->getHttpRequest()->getTag(), "greeting");
    EXPECT_EQ(response->getHttpRequest()->getUserData(), &userData);
    EXPECT_EQ(receiver->getReferenceCount(), 1u);
    // The response refers to the request, so it has to go before the request is back to the one
    // reference held here.
    receiver->m_response.reset();
    EXPECT_EQ(request->getReferenceCount(), 1u);
}

TEST_F(HttpClientTest, MethodsCarryTheirBodyAndFunctionHandlersRunToo) {
    LocalServer server;
    // Returns method and body as one string. Percent signs and braces have to come back as sent,
    // with no encoding or decoding on the way.
    auto echo = [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.method + ":" + request.body, "text/plain");
    };
    server.routes().Post("/echo", echo).Put("/echo", echo).Delete("/echo", echo).Get("/echo", echo);
    ASSERT_TRUE(server.start());
    struct Case { HttpRequest::Type type; const char* body; const char* expected; };
    const Case cases[] = {
        {HttpRequest::Type::Get, "", "GET:"},
        {HttpRequest::Type::Post, "a=1&b=%7B", "POST:a=1&b=%7B"},
        {HttpRequest::Type::Post, "", "POST:"},
        {HttpRequest::Type::Put, "{\"k\":2}", "PUT:{\"k\":2}"},
        {HttpRequest::Type::Delete, "", "DELETE:"},
    };
    for (const Case& c : cases) {
        auto receiver = adopt(new Receiver());
        auto request = makeRequest(server.url("/echo"), receiver.get(), c.type);
        request->setRequestData(c.body, strlen(c.body));
        std::string seen;
        std::thread::id thread;
        // Adds a second handler and does not replace the member handler set by makeRequest. fetch
        // waits for the member handler's count but tests it after the drain is over, and by then
        // this handler has run too.
        request->setResponseCallback([&](HttpClient* client, HttpResponse* response) {
            EXPECT_EQ(client, HttpClient::getInstance());
            EXPECT_EQ(receiver->m_nCalls, 1);  // the member handler went first
            seen = response->getResponseDataString();
            thread = std::this_thread::get_id();
        });
        ASSERT_NE(fetch(request.get(), receiver.get()), nullptr) << c.expected;
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(thread, m_testThread);
    }
}

TEST_F(HttpClientTest, CompressedAnswersArriveDecoded) {
    LocalServer server;
    std::string text;
    // 2000 times 8 characters give 16000 bytes of repeating text, which compresses well.
    for (int i = 0; i < 2000; ++i) text += "tap tap ";
    server.routes().Get("/text", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(text, "text/plain");
    });
    ASSERT_TRUE(server.start());
    auto receiver = adopt(new Receiver());
    // The temporary request lives until the end of this statement and so through the whole fetch.
    HttpResponse* response = fetch(makeRequest(server.url("/text"), receiver.get()).get(), receiver.get());
    ASSERT_NE(response, nullptr);
    // The header still names the encoding used on the wire, although the data is already unpacked.
    EXPECT_NE(response->getResponseHeader("Content-Encoding"), "");  // gzip or br, as offered
    EXPECT_EQ(response->getResponseDataString(), text);
}

TEST_F(HttpClientTest, HttpErrorStatusKeepsCodeAndBodyButIsNoSuccess) {
    LocalServer server;
    server.routes().Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1]);
        response.set_content("said " + std::string(request.matches[1]), "text/plain");
    });
    ASSERT_TRUE(server.start());
    for (long code : {404L, 500L, 503L}) {
        auto receiver = adopt(new Receiver());
        auto request = makeRequest(server.url("/status/" + std::to_string(code)), receiver.get());
        HttpResponse* response = fetch(request.get(), receiver.get());
        ASSERT_NE(response, nullptr) << code;
        // The server did answer, so code and body are kept and the error text is made from the
        // status. A failure without an HTTP answer has code 0 instead, as with the closed port.
        EXPECT_FALSE(response->isSucceeded()) << code;
        EXPECT_EQ(response->getResponseCode(), code);
        EXPECT_EQ(response->getResponseDataString(), "said " + std::to_string(code));
        EXPECT_EQ(response->getErrorBuffer(), "HTTP status " + std::to_string(code));
    }
}

TEST_F(HttpClientTest, SlowAnswerFailsAtTheReadTimeout) {
    LocalServer server;
    server.routes().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        // The gate stays closed in this test, so the handler holds the answer back for longer than
        // the read timeout set below.
        server.gate().waitOpen(2000);
        response.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server.start());
    HttpClient::getInstance()->setTimeoutForRead(1);
    auto receiver = adopt(new Receiver());
    ScopedLogCapture logs;
    HttpResponse* response = fetch(makeRequest(server.url("/slow"), receiver.get()).get(), receiver.get());
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->isSucceeded());
    EXPECT_TRUE(response->getResponseData().empty());
    EXPECT_NE(response->getErrorBuffer().find("timed out"), std::string::npos) << response->getErrorBuffer();
    EXPECT_EQ(logs.count("failed"), 1u);
}

TEST_F(HttpClientTest, ClosedPortFailsWithAnErrorAnswer) {
    auto receiver = adopt(new Receiver());
    std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/x";
    HttpClient::getInstance()->setTimeoutForConnect(2);
    HttpResponse* response = fetch(makeRequest(url, receiver.get()).get(), receiver.get());
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->isSucceeded());
    EXPECT_EQ(response->getResponseCode(), 0);
    EXPECT_FALSE(response->getErrorBuffer().empty());
}

// Fills the transfer slots with answers held at the server; the rest wait in the queue.
TEST_F(HttpClientTest, DroppedRequestsNeverAnswerAndAreReleased) {
    // With {1, 3} one request is at the server and two wait in the queue; with {4, 6} it is four
    // and two.
    struct Case { int nMaxConcurrent; int nSent; };
    for (const Case& c : {Case{1, 3}, Case{4, 6}}) {
        LocalServer server;
        // Counted by handlers on the server's threads and read by the test thread, so it has to be
        // atomic.
        std::atomic<int> entered{0};
        server.routes().Get(R"(/held/(\d+))", [&](const httplib::Request&, httplib::Response& response) {
            ++entered;
            server.gate().waitOpen(10000);
            response.set_content("released", "text/plain");
        });
        ASSERT_TRUE(server.start());
        HttpClient* client = HttpClient::getInstance();
        client->setMaxConcurrentRequests(c.nMaxConcurrent);
        std::vector<RefPtr<Receiver>> receivers;
        std::vector<RefPtr<HttpRequest>> requests;
        for (int i = 0; i < c.nSent; ++i) {
            receivers.push_back(adopt(new Receiver()));
            requests.push_back(makeRequest(server.url("/held/" + std::to_string(i)), receivers.back().get()));
            client->send(requests.back().get());
        }
        // The number of dropped requests is fixed once the slots are full; dropping earlier could
        // catch requests that were about to start.
        ASSERT_TRUE(waitFor([&] { return entered.load() == c.nMaxConcurrent; }));

        EXPECT_EQ(client->dropUnsentRequests(), static_cast<size_t>(c.nSent - c.nMaxConcurrent));
        // The drop itself must give back the references to receiver and request: nothing has been
        // drained since.
        for (int i = c.nMaxConcurrent; i < c.nSent; ++i) {
            EXPECT_EQ(receivers[i]->getReferenceCount(), 1u) << i;
            EXPECT_EQ(requests[i]->getReferenceCount(), 1u) << i;
        }
        server.gate().open();
        ASSERT_TRUE(pumpUntil([&] {
            for (int i = 0; i < c.nMaxConcurrent; ++i) {
                if (receivers[i]->m_nCalls == 0) return false;
            }
            return true;
        }));
        MainThread::drain();
        for (int i = 0; i < c.nSent; ++i) {
            EXPECT_EQ(receivers[i]->m_nCalls, i < c.nMaxConcurrent ? 1 : 0) << i;
        }
        EXPECT_EQ(entered.load(), c.nMaxConcurrent);
        EXPECT_EQ(client->dropUnsentRequests(), 0u);
        HttpClient::destroyInstance();
    }
}

TEST_F(HttpClientTest, HttpsIsTrustedOnlyThroughTheConfiguredAuthorityAndMatchingName) {
    struct Case { const char* altNames; bool bTrustAuthority; bool bAccepted; };
    // The refused rows differ from the accepted one in a single point: the first does not
    // configure the authority, the last has a certificate for a name other than the one connected
    // to.
    const Case cases[] = {
        {"IP:127.0.0.1,DNS:localhost", false, false},
        {"IP:127.0.0.1,DNS:localhost", true, true},
        {"DNS:elsewhere.test", true, false},
    };
    for (const Case& c : cases) {
        // Declared before the server, so the folder with the certificate files is removed after
        // the server is gone.
        TempFolder folder;
        ASSERT_FALSE(folder.path().empty());
        nettest::CertificateFiles files;
        ASSERT_TRUE(nettest::makeCertificates(folder.path(), c.altNames, &files));
        LocalServer server(files.sCertFile, files.sKeyFile);
        server.routes().Get("/secret", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("over tls", "text/plain");
        });
        ASSERT_TRUE(server.start());
        HttpClient::getInstance()->setSSLVerification(c.bTrustAuthority ? files.sCAFile : "");
        auto receiver = adopt(new Receiver());
        HttpResponse* response = fetch(makeRequest(server.url("/secret"), receiver.get()).get(), receiver.get());
        ASSERT_NE(response, nullptr) << c.altNames;
        EXPECT_EQ(response->isSucceeded(), c.bAccepted) << c.altNames << " " << response->getErrorBuffer();
        EXPECT_EQ(response->getResponseDataString(), c.bAccepted ? "over tls" : "");
        // The next row gets a new client, with no verification setting or open connection carried
        // over.
        HttpClient::destroyInstance();
    }
}

TEST_F(HttpClientTest, BodyOverTheCapAbortsTheTransfer) {
    LocalServer server;
    server.routes().Get(R"(/fixed/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "application/octet-stream");
    });
    server.routes().Get("/endless", [](const httplib::Request&, httplib::Response& response) {
        // Chunked sending announces no length, so the client has to count what arrives: two blocks
        // of 500 make 1000 and stay within the cap, the third goes over it. The provider carries
        // on as long as write succeeds, so the stream ends when the client hangs up.
        response.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
            std::string block(500, 'y');
            return sink.write(block.data(), block.size());
        });
    });
    ASSERT_TRUE(server.start());
    HttpClient::getInstance()->setMaxResponseSize(1000);
    struct Case { const char* path; bool bAccepted; };
    // The cap is inclusive: 1000 bytes pass and 1001 do not. After a refusal none of the body is
    // kept, not even the part that fitted.
    for (const Case& c : {Case{"/fixed/1000", true}, Case{"/fixed/1001", false}, Case{"/endless", false}}) {
        auto receiver = adopt(new Receiver());
        HttpResponse* response = fetch(makeRequest(server.url(c.path), receiver.get()).get(), receiver.get());
        ASSERT_NE(response, nullptr) << c.path;
        EXPECT_EQ(response->isSucceeded(), c.bAccepted) << c.path;
        EXPECT_EQ(response->getResponseData().size(), c.bAccepted ? 1000u : 0u) << c.path;
        if (!c.bAccepted) {
            EXPECT_NE(response->getErrorBuffer().find("Response too large"), std::string::npos) << c.path;
        }
    }
}

TEST_F(HttpClientTest, AddressesOtherThanHttpAreRefusedWithAnErrorAnswer) {
    LocalServer server;
    std::atomic<int> hits{0};
    // Matches GET requests for any path, so hits shows whether one of the addresses got through to
    // the server.
    server.routes().Get(".*", [&](const httplib::Request&, httplib::Response& response) {
        ++hits;
        response.set_content("reached", "text/plain");
    });
    ASSERT_TRUE(server.start());
    std::string port = std::to_string(server.port());
    struct Case { std::string url; const char* error; };
    // An address without a scheme is refused and not taken for HTTP, and the scheme is matched
    // without regard to case, as file and FILE show. A refusal reaches the handler like other
    // answers, so a caller waiting for its callback is not left hanging.
    const Case cases[] = {
        {"", "Empty URL"},
        {"http://", "Malformed URL"},
        {"http://[::1", "Malformed URL"},
        {"127.0.0.1:" + port + "/no-scheme", "Malformed URL"},
        {"file:///etc/passwd", "Unsupported protocol"},
        {"FILE:///etc/passwd", "Unsupported protocol"},
        {"ftp://127.0.0.1:" + port + "/x", "Unsupported protocol"},
        {"gopher://127.0.0.1:" + port + "/", "Unsupported protocol"},
        {"javascript:alert(1)", ""},
    };
    ScopedLogCapture logs;
    for (const Case& c : cases) {
        auto receiver = adopt(new Receiver());
        HttpResponse* response = fetch(makeRequest(c.url, receiver.get()).get(), receiver.get());
        ASSERT_NE(response, nullptr) << c.url;
        EXPECT_FALSE(response->isSucceeded()) << c.url;
        EXPECT_EQ(response->getResponseCode(), 0) << c.url;
        EXPECT_NE(response->getErrorBuffer().find(c.error), std::string::npos)
            << c.url << ": " << response->getErrorBuffer();
        EXPECT_FALSE(response->getErrorBuffer().empty()) << c.url;
    }
    EXPECT_EQ(logs.count("failed"), std::size(cases));
    EXPECT_EQ(hits.load(), 0);
}

TEST_F(HttpClientTest, RedirectsAreFollowedWithinLimitsAndOnlyToHttp) {
    LocalServer server;
    server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello there", "text/plain");
    });
    server.routes().Get("/hop", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/hello");
    });
    // Points at itself, so the chain ends through the client's own limit on redirects.
    server.routes().Get("/loop", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/loop");
    });
    // The first address is plain HTTP and the change of scheme comes with the answer, so the
    // target of a redirect has to be judged as well as the address the caller gave.
    server.routes().Get("/tofile", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/passwd");
    });
    ASSERT_TRUE(server.start());
    struct Case { const char* path; bool bAccepted; const char* body; };
    const Case cases[] = {
        {"/hop", true, "hello there"},
        {"/loop", false, ""},
        {"/tofile", false, ""},
    };
    for (const Case& c : cases) {
        auto receiver = adopt(new Receiver());
        HttpResponse* response = fetch(makeRequest(server.url(c.path), receiver.get()).get(), receiver.get());
        ASSERT_NE(response, nullptr) << c.path;
        EXPECT_EQ(response->isSucceeded(), c.bAccepted) << c.path << " " << response->getErrorBuffer();
        EXPECT_EQ(response->getResponseDataString(), c.body) << c.path;
    }
}

TEST_F(HttpClientTest, DestroyingTheClientDropsAnswersNotYetDelivered) {
    LocalServer server;
    std::atomic<int> entered{0};
    server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello there", "text/plain");
    });
    server.routes().Get("/held", [&](const httplib::Request&, httplib::Response& response) {
        ++entered;
        server.gate().waitOpen(10000);
        response.set_content("released", "text/plain");
    });
    ASSERT_TRUE(server.start());
    // Three requests for three states: answered but not drained, held at the server, and waiting
    // for the single slot.
    auto answered = adopt(new Receiver());
    auto underWay = adopt(new Receiver());
    auto queued = adopt(new Receiver());
    auto answeredRequest = makeRequest(server.url("/hello"), answered.get());
    auto underWayRequest = makeRequest(server.url("/held"), underWay.get());
    auto queuedRequest = makeRequest(server.url("/hello"), queued.get());
    HttpClient* client = HttpClient::getInstance();
    client->setMaxConcurrentRequests(1);
    client->send(answeredRequest.get());
    // The first answer must be in the main-thread queue before the next request goes out; with one
    // slot, the other two then settle into their states in a fixed order.
    ASSERT_TRUE(waitFor([] { return MainThread::pending() > 0; }));
    client->send(underWayRequest.get());
    client->send(queuedRequest.get());
    ASSERT_TRUE(waitFor([&] { return entered.load() == 1; }));

    HttpClient::destroyInstance();  // returns with the held answer still at the server
    // An entry for the first answer may still be in the queue, but it must not reach its receiver
    // now that the client is gone. The requests that got no answer have to give back their
    // references too.
    MainThread::drain();
    for (Receiver* receiver : {answered.get(), underWay.get(), queued.get()}) {
        EXPECT_EQ(receiver->m_nCalls, 0);
        EXPECT_EQ(receiver->getReferenceCount(), 1u);
    }
    for (HttpRequest* request : {answeredRequest.get(), underWayRequest.get(), queuedRequest.get()}) {
        EXPECT_EQ(request->getReferenceCount(), 1u);
    }
}

TEST_F(HttpClientTest, OutOfRangeSettingsAreRefusedAndKeepTheirValue) {
    HttpClient* client = HttpClient::getInstance();
    // Valid values come first, so a refused call that changed a setting would be noticed. They
    // precede the log capture, which therefore sees the refusals alone.
    client->setTimeoutForConnect(5);
    client->setTimeoutForRead(7);
    client->setMaxResponseSize(4096);
    client->setMaxConcurrentRequests(2);
    ScopedLogCapture logs;
    client->setTimeoutForConnect(0);
    client->setTimeoutForRead(-3);
    client->setMaxResponseSize(0);
    client->setMaxConcurrentRequests(0);
    client->send(nullptr);
    // Four refused settings and the null request make five lines.
    EXPECT_EQ(logs.count(), 5u);
    EXPECT_EQ(client->getTimeoutForConnect(), 5);
    EXPECT_EQ(client->getTimeoutForRead(), 7);
    EXPECT_EQ(client->getMaxResponseSize(), 4096u);
    EXPECT_EQ(client->getMaxConcurrentRequests(), 2);
    // A null request puts no answer in the queue, unlike a request with a bad address, whose
    // handler is called with an error.
    EXPECT_EQ(MainThread::pending(), 0u);
}
