// Service requests: form POSTs to the base address, GETs, and the server's maintenance pause.
#include <atomic>

#include "LocalServer.h"
#include "NetTestKit.h"
#include "core/net/HttpBase.h"
#include "core/net/VHttpLib.h"
#include "engine/base/Log.h"

using namespace corenettest;
using nettest::LocalServer;

namespace {

// Sends HttpBase requests to a local server and checks the posted fields, the answers and the
// pause that follows a maintenance answer. The base address, the popup function and the locator
// are static settings of HttpBase, so the fixture installs its own for each test and puts the
// address back afterwards. The popup function records its calls in s_popups, and the locator
// returns s_pNotice, which stays null unless a test names its notice client. The clock is fixed,
// which makes request times and the end of a pause exact.
HttpBase* s_pNotice = nullptr;

// Holds the arguments of one popup call. nTag starts at 0, so the -1 a test expects can only have
// come from the call.
struct PopupCall {
    std::string sTitle, sMessage, sButton;
    int nTag = 0;
};
// File-wide because recordPopup is a free function without an object to store into; SetUp empties
// it for each test.
std::vector<PopupCall> s_popups;

void recordPopup(const std::string& title, const std::string& message, const std::string& button, int tag) {
    s_popups.push_back({title, message, button, tag});
}

class HttpBaseTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        m_sOldBase = HttpBase::getServiceBaseUrl();
        s_popups.clear();
        HttpBase::setMaintenancePopup(&recordPopup);
        // The locator reads s_pNotice when it is called, so a test can choose its notice client
        // after SetUp has run.
        HttpBase::setNetworkLocator([]() { return s_pNotice; });
    }
    // The base teardown runs frames until no request is polled, so the popup and locator stay
    // installed until then and are cleared afterwards.
    void TearDown() override {
        NetTest::TearDown();
        HttpBase::setNetworkLocator(nullptr);
        HttpBase::setMaintenancePopup(nullptr);
        HttpBase::setServiceBaseUrl(m_sOldBase);
        s_pNotice = nullptr;
    }
    std::string m_sOldBase;
};

}  // namespace

TEST_F(HttpBaseTest, ServiceCallsPostTheirFieldsToTheBaseAddressAndGetsFetchTheirOwn) {
    LocalServer server;
    std::string body, method;
    server.routes().Post("/", [&](const httplib::Request& request, httplib::Response& response) {
        body = request.body;
        response.set_content(R"({"notice":"hello"})", "application/json");
    });
    server.routes().Get("/card", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"card":7})", "application/json");
    });
    ASSERT_TRUE(server.start());
    // The query after "?" is empty, so a POST to this address still matches the route "/".
    HttpBase::setServiceBaseUrl(server.url("/?"));
    {
        // An address with another scheme is refused with one log entry, and the base set just
        // before stays in force.
        engine::ScopedLogCapture logs;
        HttpBase::setServiceBaseUrl("ftp://127.0.0.1/?");
        EXPECT_EQ(logs.count(), 1u);
    }
    EXPECT_EQ(HttpBase::getServiceBaseUrl(), server.url("/?"));

    auto service = engine::RefPtr<HttpBase>(HttpBase::create());
    auto recorder = adopt(new Recorder());
    // The clock counts milliseconds and the request time seconds, so 1767225600000 is expected
    // back as 1767225600.
    engine::Clock::setFixedMillis(1767225600000);
    VHttpRequest* request = service->createRequest("notice", {{"route", "api/notice"}, {"lang", "en"}},
                                                   recorder.get(), httpsuccess_selector(Recorder::onAnswer));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->getExtraInfo()->getRequestTime(), 1767225600);
    EXPECT_EQ(request->getExtraInfo()->getTag(), "notice");
    ASSERT_TRUE(service->sendRequest(request));
    ASSERT_TRUE(service->sendGetRequest("card", server.url("/card"), recorder.get(),
                                        httpsuccess_selector(Recorder::onAnswer)));
    // The two requests run side by side and may end in either order, so the answers are looked up
    // by tag below.
    ASSERT_TRUE(pumpUntil([&] { return recorder->m_answerTags.size() == 2; }));
    // The fields go out sorted by key, not in the order given, with the slash encoded as %2F and
    // an "&" after each pair, the last included.
    EXPECT_EQ(body, "lang=en&route=api%2Fnotice&");
    EXPECT_EQ(recorder->answerFor("notice")->stringForKey("notice"), "hello");
    EXPECT_EQ(VHttpLib::answerInt(recorder->answerFor("card"), "card", 0), 7);
    EXPECT_EQ(service->getHttpLib()->getLimit(), HttpBase::kQueueLimit);
}

// Counted in seconds from start: the first answer sets the end at 60, the other client's answer at
// 30 moves it to 90, a send at 89 is dropped and one at 90 goes out.
TEST_F(HttpBaseTest, MaintenanceAnswerPausesTheNoticeClientUntilItsReconnectTime) {
    LocalServer server;
    std::atomic<int> hits{0};
    std::atomic<bool> broken{true};
    server.routes().Post("/", [&](const httplib::Request&, httplib::Response& response) {
        ++hits;
        response.set_content(broken ? R"({"error":1000,"reconnect":60})" : R"({"error":0})", "application/json");
    });
    ASSERT_TRUE(server.start());
    HttpBase::setServiceBaseUrl(server.url("/?"));
    engine::RefPtr<HttpBase> notice(HttpBase::create());
    engine::RefPtr<HttpBase> other(HttpBase::create());
    s_pNotice = notice.get();
    auto recorder = adopt(new Recorder());
    const int64_t start = 1767225600000;
    engine::Clock::setFixedMillis(start);
    auto send = [&](HttpBase* service, const std::string& tag) {
        return service->sendRequest(tag, {{"route", "api/notice"}}, recorder.get(),
                                    httpsuccess_selector(Recorder::onAnswer));
    };

    ASSERT_TRUE(send(notice.get(), "first"));
    // Waits on the end time because a maintenance answer calls no handler that could be waited
    // for.
    ASSERT_TRUE(pumpUntil([&] { return notice->getMaintenanceEndTime() != 0; }));
    EXPECT_EQ(notice->getMaintenanceEndTime(), start / 1000 + 60);
    EXPECT_TRUE(recorder->m_answerTags.empty());  // a maintenance answer reaches no handler
    ASSERT_EQ(s_popups.size(), 1u);
    EXPECT_EQ(s_popups[0].sTitle, "Oops");
    EXPECT_EQ(s_popups[0].sMessage, "The server is under maintenance, we will be back soon!");
    EXPECT_EQ(s_popups[0].sButton, "OK");
    EXPECT_EQ(s_popups[0].nTag, -1);

    // During the pause sendRequest returns false and nothing reaches the server, which the hit
    // count of 2 further down confirms.
    EXPECT_FALSE(send(notice.get(), "dropped"));

    // Another client's maintenance answer moves the notice client's end, without a second popup.
    engine::Clock::advanceMillis(30000);
    ASSERT_TRUE(send(other.get(), "other"));
    // The new end counts from the clock at this answer: 30 seconds gone plus a reconnect of 60
    // gives 90.
    ASSERT_TRUE(pumpUntil([&] { return notice->getMaintenanceEndTime() == start / 1000 + 90; }));
    EXPECT_EQ(s_popups.size(), 1u);
    // Only the client the locator returns is paused; the one that received the answer keeps an end
    // time of 0.
    EXPECT_EQ(other->getMaintenanceEndTime(), 0);

    // 30 + 59 = 89 seconds, one short of the end.
    engine::Clock::advanceMillis(59000);
    EXPECT_FALSE(send(notice.get(), "still dropped"));
    EXPECT_EQ(hits.load(), 2);

    broken = false;
    // The clock now stands exactly on the end, which no longer belongs to the pause.
    engine::Clock::advanceMillis(1000);
    ASSERT_TRUE(send(notice.get(), "back"));
    // The end time is cleared by the send itself, before any answer has come.
    EXPECT_EQ(notice->getMaintenanceEndTime(), 0);
    ASSERT_TRUE(pumpUntil([&] { return recorder->answersFor("back") == 1; }));
    EXPECT_EQ(recorder->m_answerTags, std::vector<std::string>{"back"});
    EXPECT_EQ(hits.load(), 3);
}
