// One request against real servers on 127.0.0.1: what goes out, what comes back, what is refused.
#include <curl/curl.h>

#include "LocalServer.h"
#include "NetTestKit.h"
#include "TestCertificates.h"
#include "engine/base/Log.h"

using namespace corenettest;
using nettest::LocalServer;

namespace {

// Starts a request without a queue and runs frames until its delegate heard of it.
bool runAlone(VHttpRequest* request, CountingDelegate& delegate) {
    // The count is taken before the start, so a delegate shared by several requests waits for a
    // new call: the second request in a test begins at 1 and ends the wait at 2.
    int before = delegate.m_nCalls;
    request->start();
    return pumpUntil([&] { return delegate.m_nCalls > before; });
}

}  // namespace

// The handler writes into these locals by reference, so each holds what the latest POST to /echo
// carried. They are read only after runAlone has seen the delegate called, when the answer is
// already back.
TEST_F(NetTest, FormFieldsGoOutSortedEscapedAndEndWithAnAmpersand) {
    LocalServer server;
    std::string body, agent, cookie, probe, injected;
    server.routes().Post("/echo", [&](const httplib::Request& request, httplib::Response& response) {
        body = request.body;
        agent = request.get_header_value("User-Agent");
        cookie = request.get_header_value("Cookie");
        probe = request.get_header_value("X-Probe");
        injected = request.get_header_value("X-Injected");
        response.set_header("Set-Cookie", "session=abc; Path=/");
        response.set_content("ok", "text/plain");
    });
    ASSERT_TRUE(server.start());
    CountingDelegate delegate;

    VHttpRequest* first = VHttpRequest::createWithUrl(&delegate, server.url("/echo"), VHttpRequest::kMethodPost);
    ASSERT_NE(first, nullptr);
    first->addPOSTValue("b", "2");
    first->addPOSTValue("a", "1");
    first->addPOSTValue("sp ace", "x&y=z");
    first->addPOSTValue("a", "one");  // replaces
    first->addRequestHeader("X-Probe: 7");
    first->setCookieString("k=v");
    {
        // The capture covers only this block, so the single entry counted must come from the
        // header call below.
        engine::ScopedLogCapture logs;
        // A CR LF inside the value would end this header line and begin a second one, X-Injected.
        // The call has to log its refusal, and the server must not see that second header.
        first->addRequestHeader("X-Bad: 1\r\nX-Injected: 1");
        EXPECT_EQ(logs.count(), 1u);
    }
    ASSERT_TRUE(runAlone(first, delegate));
    EXPECT_EQ(first->getState(), VHttpRequest::kStateDone);
    EXPECT_TRUE(first->isSucceed());
    // The second "a" took the place of "1", and the keys come out in the order a, b, "sp ace". The
    // space becomes %20, & becomes %26 and = becomes %3D. Each pair is followed by &, which leaves
    // one at the end.
    EXPECT_EQ(body, "a=one&b=2&sp%20ace=x%26y%3Dz&");
    EXPECT_EQ(agent, "libcurl");
    EXPECT_EQ(cookie, "k=v");
    EXPECT_EQ(probe, "7");
    // httplib returns an empty string for a header that is not there, so this means X-Injected
    // never arrived.
    EXPECT_EQ(injected, "");
    EXPECT_EQ(first->getResponseString(), "ok");
    // libcurl lists cookies as tab-separated lines with the name and the value last, hence the
    // tabs around the name and the newline after the value.
    EXPECT_NE(first->getCookieString().find("\tsession\tabc\n"), std::string::npos) << first->getCookieString();
    EXPECT_EQ(first->getErrorCode(), 0);
    EXPECT_EQ(first->getErrorMessage(), "");

    // Created as a GET on purpose: /echo is routed for POST only, so the body can reach the
    // handler only if setPOSTData turned the request into a POST. Otherwise `body` would still
    // hold the first request's form.
    VHttpRequest* raw = VHttpRequest::createWithUrl(&delegate, server.url("/echo"), VHttpRequest::kMethodGet);
    raw->addPOSTValue("dropped", "1");
    raw->setPOSTData("{\"raw\":true}");
    EXPECT_FALSE(raw->hasPOSTValues());
    // Numbers follow creation, so two requests created one after the other differ by exactly 1.
    EXPECT_EQ(raw->getRequestNumber(), first->getRequestNumber() + 1);
    ASSERT_TRUE(runAlone(raw, delegate));
    EXPECT_EQ(body, "{\"raw\":true}");

    // Once started, the set-up stays as it was and a second start is refused.
    engine::ScopedLogCapture logs;
    raw->setRequestUrl(server.url("/elsewhere"));
    EXPECT_FALSE(raw->start());
    EXPECT_EQ(raw->getRequestUrl(), server.url("/echo"));
    // One entry for the refused setRequestUrl and one for the refused start.
    EXPECT_EQ(logs.count(), 2u);
}

TEST_F(NetTest, AnswersComeBackDecodedWhole) {
    LocalServer server;
    std::string big;
    // 300000 bytes are more than libcurl hands over in one write, so the answer has to be put
    // together from many pieces. The repeating alphabet compresses well and would show a lost or
    // swapped piece.
    for (int i = 0; i < 300000; ++i) big += static_cast<char>('a' + i % 26);
    std::string offered;
    server.routes().Get("/big", [&](const httplib::Request& request, httplib::Response& response) {
        offered = request.get_header_value("Accept-Encoding");
        response.set_content(big, "text/plain");
    });
    ASSERT_TRUE(server.start());
    CountingDelegate delegate;
    struct Case { int nEncoding; const char* offered; bool bCompressed; };
    // The number picks the Accept-Encoding sent: 1 gives gzip, 2 deflate, 0 identity. This server
    // compresses only for gzip, so the deflate case checks that a plain answer to a compressed
    // offer is still read correctly.
    for (const Case& c : {Case{1, "gzip", true}, Case{2, "deflate", false}, Case{0, "identity", false}}) {
        VHttpRequest* request = VHttpRequest::createWithUrl(&delegate, server.url("/big"), VHttpRequest::kMethodGet);
        request->setAcceptEncoding(c.nEncoding);
        ASSERT_TRUE(runAlone(request, delegate));
        EXPECT_EQ(offered, c.offered);
        // The header stays in the recorded response even though the body has been decoded, so it
        // tells whether compression really took place.
        EXPECT_EQ(request->getResponseHeadersString().find("Content-Encoding") != std::string::npos, c.bCompressed)
            << c.offered;
        // This has to be an ASSERT: the index big.size() used below is within reach only when the
        // length is right.
        ASSERT_EQ(request->getResponseDataLength(), big.size()) << c.offered;
        EXPECT_EQ(request->getResponseString(), big);
        // A zero byte follows the data and is not counted in its length, so the buffer can be read
        // as a C string.
        EXPECT_EQ(request->getResponseData()[big.size()], '\0');
    }
}

TEST_F(NetTest, HttpsIsTrustedOnlyThroughAKnownAuthorityAndMatchingName) {
    struct Case { const char* altNames; bool bTrustAuthority; bool bAccepted; };
    // Each refused case differs from the accepted one in a single condition: the first has the
    // right name but an unknown authority, the third a known authority but the wrong name.
    const Case cases[] = {
        {"IP:127.0.0.1,DNS:localhost", false, false},
        {"IP:127.0.0.1,DNS:localhost", true, true},
        {"DNS:elsewhere.test", true, false},
    };
    for (const Case& c : cases) {
        nettest::CertificateFiles files;
        ASSERT_TRUE(nettest::makeCertificates(m_sFolder, c.altNames, &files));
        LocalServer server(files.sCertFile, files.sKeyFile);
        server.routes().Get("/secret", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("over tls", "text/plain");
        });
        ASSERT_TRUE(server.start());
        // The setting is static and outlives a request, so every pass sets it, also when no
        // authority is to be trusted. It has to be in place before the request starts.
        VHttpRequest::setCertificateAuthorityFile(c.bTrustAuthority ? files.sCAFile : "");
        CountingDelegate delegate;
        VHttpRequest* request = VHttpRequest::createWithUrl(&delegate, server.url("/secret"), VHttpRequest::kMethodGet);
        ASSERT_TRUE(runAlone(request, delegate));
        EXPECT_EQ(request->isSucceed(), c.bAccepted) << c.altNames << " " << request->getErrorMessage();
        // A refused certificate ends the transfer during the handshake, so not a byte of the
        // answer may show up.
        EXPECT_EQ(request->getResponseString(), c.bAccepted ? "over tls" : "");
        if (!c.bAccepted) {
            EXPECT_EQ(request->getState(), VHttpRequest::kStateFailed);
        }
    }
    VHttpRequest::setCertificateAuthorityFile("");
}

// No server is needed, since the scheme alone decides. The refusal still comes through the
// delegate like any other failed transfer, which is what runAlone waits for.
TEST_F(NetTest, OnlyHttpAndHttpsAreFetched) {
    CountingDelegate delegate;
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        VHttpRequest* request = VHttpRequest::createWithUrl(&delegate, url, VHttpRequest::kMethodGet);
        ASSERT_TRUE(runAlone(request, delegate)) << url;
        EXPECT_EQ(request->getState(), VHttpRequest::kStateFailed) << url;
        EXPECT_EQ(request->getErrorCode(), CURLE_UNSUPPORTED_PROTOCOL) << url;
        // For the file URL this shows that nothing was read from the local disk.
        EXPECT_EQ(request->getResponseDataLength(), 0u) << url;
    }
}
