// The request queue: answer dictionaries, the limit and waiting order, identical GETs, cancels.
#include <algorithm>
#include <atomic>
#include <climits>
#include <map>
#include <memory>
#include <mutex>

#include "LocalServer.h"
#include "NetTestKit.h"
#include "core/net/VHttpLib.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

using namespace corenettest;
using nettest::LocalServer;

namespace {

// Records the order requests reach the server and how many it holds at once, in all and of
// each name.
struct Arrivals {
    // Called on the server's threads, several at a time, so one lock covers the order and all
    // counts. The current count is raised before it is compared: if one request is held and
    // another arrives, m_nNow becomes 2 and so does m_nMax. A name seen for the first time starts
    // at 0 in both maps.
    void enter(const std::string& name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_order.push_back(name);
        m_nMax = std::max(m_nMax, ++m_nNow);
        int& held = m_heldByName[name];
        m_maxByName[name] = std::max(m_maxByName[name], ++held);
    }
    // Lowers only the current counts; the order and the maxima stay for the test to read
    // afterwards. Each call must follow an enter with the same name.
    void leave(const std::string& name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_nNow;
        --m_heldByName[name];
    }
    // Looking up an unknown name inserts it with 0, so a name that never arrived reads as 0 and
    // the method cannot be const.
    int maxHeldOf(const std::string& name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_maxByName[name];
    }
    size_t count() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_order.size();
    }
    // Returns a copy, so the caller can compare it without holding the lock.
    std::vector<std::string> order() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_order;
    }
    std::mutex m_mutex;
    std::vector<std::string> m_order;
    std::map<std::string, int> m_heldByName;
    std::map<std::string, int> m_maxByName;
    int m_nNow = 0;
    int m_nMax = 0;
};

// /held/<name> answers {"held":"<name>"} once the gate opens.
void addHeldRoute(LocalServer& server, Arrivals& arrivals) {
    // The handler keeps references to the server and the arrivals, so both must live as long as
    // requests can come in. While the gate is closed a request stays in flight, which gives a test
    // time to look at the queue.
    server.routes().Get(R"(/held/(\w+))", [&](const httplib::Request& request, httplib::Response& response) {
        arrivals.enter(request.matches[1]);
        server.gate().waitOpen(10000);
        // Leaving comes before the answer is filled in. The client cannot start its next request
        // until it has the answer, so two requests run one after the other are not counted as held
        // together.
        arrivals.leave(request.matches[1]);
        response.set_content("{\"held\":\"" + std::string(request.matches[1]) + "\"}", "application/json");
    });
}

// Sends a GET whose answer is recorded under the tag. The extra info, with tag and handler, is
// attached before the request is sent. A test that looks at the request after it has ended or been
// cancelled holds the result in a RefPtr.
VHttpRequest* sendTagged(VHttpLib& lib, const std::string& url, const std::string& tag, Recorder* recorder) {
    VHttpRequest* request = lib.createHttpRequest(url, VHttpRequest::kMethodGet);
    VHttpExtraInfo* info = VHttpExtraInfo::create();
    info->setTag(tag);
    info->setSuccessHandler(recorder, httpsuccess_selector(Recorder::onAnswer));
    request->setExtraInfo(info);
    EXPECT_TRUE(lib.sendRequest(request));
    return request;
}

}  // namespace

TEST_F(NetTest, AnswersBecomeDictionariesThatAlwaysCarryTheBaseMembers) {
    LocalServer server;
    server.routes().Get("/json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"name":"tap","n":3,"list":[1,2]})", "application/json");
    });
    // The status stays 200, so this Location is a plain header to be copied into the answer and
    // not a redirect to follow.
    server.routes().Get("/moved", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Location", "/elsewhere");
        response.set_content("{}", "application/json");
    });
    server.routes().Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1]);
        // A readable object is sent with the error status on purpose: the check for the key "not"
        // shows that such a body is left out of the answer.
        response.set_content(R"({"not":"read"})", "application/json");
    });
    server.routes().Get("/garbage", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{garbage", "application/json");
    });
    server.routes().Get("/array", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("[1,2]", "application/json");
    });
    // This test does not open the gate, so the handler outlasts the timeout of 1 set on each
    // request.
    server.routes().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        server.gate().waitOpen(3000);
        response.set_content("{}", "application/json");
    });
    ASSERT_TRUE(server.start());

    struct Case {
        const char* path;
        const char* error;        // "" when the answer is the server's own object
        const char* errorInfo;
        const char* statusText;
        const char* location;
    };
    // Error -1 stands for a failed transfer or an error status, and -2 for a body that is not a
    // JSON object; "[1,2]" is valid JSON and still gives -2. The location reads "1111" when
    // headers came without that name, and is empty when no headers came at all, as for /slow. A
    // found value keeps its leading space and the carriage return.
    const Case cases[] = {
        {"/json", "", "", "200", "1111"},
        {"/moved", "", "", "200", " /elsewhere\r"},
        {"/status/500", "-1", "error_buffer is , error code = 0.", "500", "1111"},
        {"/status/404", "-1", "error_buffer is , error code = 0.", "404", "1111"},
        {"/garbage", "-2", "error json format", "200", "1111"},
        {"/array", "-2", "error json format", "200", "1111"},
        {"/slow", "-1", "error_buffer is Timeout was reached, error code = 28.", "0", ""},
    };
    auto recorder = adopt(new Recorder());
    VHttpLib lib(8);
    for (const Case& c : cases) {
        VHttpRequest* request = lib.createHttpRequest(server.url(c.path), VHttpRequest::kMethodGet);
        request->setTimeout(1);
        VHttpExtraInfo* info = VHttpExtraInfo::create();
        info->setTag(c.path);
        info->setSuccessHandler(recorder.get(), httpsuccess_selector(Recorder::onAnswer));
        request->setExtraInfo(info);
        ASSERT_TRUE(lib.sendRequest(request));
        // Each case is finished before the next is sent, so the limit of 8 plays no part. The path
        // doubles as the tag, which makes each answer easy to find.
        ASSERT_TRUE(pumpUntil([&] { return recorder->answersFor(c.path) == 1; })) << c.path;
        engine::Dictionary* answer = recorder->answerFor(c.path);
        EXPECT_EQ(answer->stringForKey("error"), c.error) << c.path;
        EXPECT_EQ(answer->stringForKey("error_info"), c.errorInfo) << c.path;
        EXPECT_EQ(answer->stringForKey("error_code_base"), c.statusText) << c.path;
        EXPECT_EQ(answer->stringForKey("header_Location"), c.location) << c.path;
        EXPECT_EQ(answer->stringForKey("error_message_base"), request->getErrorMessage()) << c.path;
        EXPECT_EQ(answer->stringForKey("response_headers"), request->getResponseHeadersString()) << c.path;
        EXPECT_FALSE(answer->hasKey("not")) << c.path;
        // Status "0" means that no response arrived, so there is no status line to look for.
        if (std::string(c.statusText) != "0") {
            EXPECT_EQ(answer->stringForKey("response_headers").rfind("HTTP/1.1 ", 0), 0u) << c.path;
        }
    }
    engine::Dictionary* json = recorder->answerFor("/json");
    EXPECT_EQ(json->stringForKey("name"), "tap");
    // The number in the body becomes an Integer object in the dictionary; answerInt turns it back
    // into a plain int.
    EXPECT_NE(dynamic_cast<engine::Integer*>(json->objectForKey("n")), nullptr);
    EXPECT_EQ(VHttpLib::answerInt(json, "n", 0), 3);
    EXPECT_EQ(VHttpLib::answerInt(recorder->answerFor("/garbage"), "error", 0), -2);
    EXPECT_EQ(lib.getRunningCount(), 0u);
}

TEST_F(NetTest, HeaderValuesAreFoundOnlyAtALineStart) {
    struct Case { const char* headers; const char* name; const char* value; };
    const std::string longValue(150, 'v');
    const std::string longHeaders = "Location: " + longValue + "\r\n";
    // A name counts only at the start of a line and directly before a colon, in upper or lower
    // case. "X-Location" and "LocationX" therefore give "1111", as does a name at the end without
    // its colon. With the colon but nothing after it the value is empty, and so is the result for
    // an empty header text.
    const Case cases[] = {
        {"", "Location", ""},
        {"HTTP/1.1 302 Found\r\nLocation: /next\r\n\r\n", "Location", " /next\r"},
        {"HTTP/1.1 302 Found\r\nlocation: /lower\r\n", "Location", " /lower\r"},
        {"HTTP/1.1 200 OK\r\nX-Location: /no\r\n", "Location", "1111"},
        {"HTTP/1.1 200 OK\r\nLocationX: /no\r\n", "Location", "1111"},
        {"HTTP/1.1 200 OK\r\nLocation", "Location", "1111"},
        {"HTTP/1.1 200 OK\r\nLocation:", "Location", ""},
        {"HTTP/1.1 200 OK\r\n", "Location", "1111"},
    };
    for (const Case& c : cases) EXPECT_EQ(VHttpLib::getHeaderStr(c.headers, c.name), c.value) << c.headers;
    // The value is cut after 100 characters, and the leading space is one of them: of the 150
    // letters, 99 remain.
    EXPECT_EQ(VHttpLib::getHeaderStr(longHeaders, "Location"), " " + longValue.substr(0, 99));
}

// Calls the decoder directly with a filled-in Answer, so it needs neither a server nor the NetTest
// fixture.
TEST(VHttpLibAnswer, MembersOfAnySizeReadAsIntsAndACancelReadsNothingOfTheAnswer) {
    struct Case { const char* body; int error; };
    // Numbers beyond the int range are clamped to its ends, a numeric string is parsed, and 2.9
    // loses its fraction and becomes 2. An array is no number, so the fallback -1 passed to
    // answerInt comes back.
    const Case cases[] = {
        {R"({"error":1e20})", INT_MAX},        {R"({"error":-5.11111e16})", INT_MIN},
        {R"({"error":"-500"})", -500},         {R"({"error":-500.0})", -500},
        {R"({"error":2.9})", 2},               {R"({"error":[1]})", -1},
    };
    VHttpLib::Answer answer;
    answer.succeeded = true;
    answer.status = 302;
    answer.headers = "HTTP/1.1 302 Found\r\nLocation: https://127.0.0.1/next\r\n\r\n";
    for (const Case& c : cases) {
        answer.body = c.body;
        engine::Dictionary* decoded = VHttpLib::decodeAnswer(answer);
        EXPECT_EQ(VHttpLib::answerInt(decoded, "error", -1), c.error) << c.body;
        EXPECT_EQ(decoded->stringForKey("header_Location"), " https://127.0.0.1/next\r") << c.body;
        EXPECT_EQ(decoded->stringForKey("error_code_base"), "302") << c.body;
    }
    // Body, status and headers from the loop are still in place, so the empty members below show
    // that the cancel flag takes precedence over a succeeded answer.
    answer.canceled = true;
    engine::Dictionary* canceled = VHttpLib::decodeAnswer(answer);
    // The fallback is 0 here, so the -1 must come from the dictionary itself.
    EXPECT_EQ(VHttpLib::answerInt(canceled, "error", 0), -1);
    EXPECT_EQ(canceled->stringForKey("error_code_base"), "0");
    EXPECT_EQ(canceled->stringForKey("response_headers"), "");
    EXPECT_EQ(canceled->stringForKey("header_Location"), "");
    // There is no fixture teardown to drain the pool for this test, so it is done here.
    engine::PoolManager::drain();
}

TEST_F(NetTest, QueueLimitHoldsTheRestAndServesTheNewestWaitingFirst) {
    LocalServer server;
    Arrivals arrivals;
    addHeldRoute(server, arrivals);
    ASSERT_TRUE(server.start());
    auto recorder = adopt(new Recorder());
    VHttpLib lib(1);
    // The limit is 1, so "a" starts at once and "b", "c" and "d" wait behind it.
    for (const char* name : {"a", "b", "c", "d"}) sendTagged(lib, server.url(std::string("/held/") + name), name, recorder.get());
    // waitFor runs no frames: the request gets to the server on its worker thread alone. The
    // frames after it then give the queue a chance to start more, which it must not do while "a"
    // is held.
    ASSERT_TRUE(waitFor([&] { return arrivals.count() == 1; }));
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(lib.getRunningCount(), 1u);
    EXPECT_EQ(lib.getWaitingCount(), 3u);
    EXPECT_EQ(arrivals.count(), 1u);

    server.gate().open();
    ASSERT_TRUE(pumpUntil([&] { return recorder->m_answerTags.size() == 4; }));
    // Each time the one place becomes free, the request added last is taken: "d" before "c" before
    // "b".
    EXPECT_EQ(arrivals.order(), (std::vector<std::string>{"a", "d", "c", "b"}));
    EXPECT_EQ(recorder->m_answerTags, (std::vector<std::string>{"a", "d", "c", "b"}));
    // At no moment were two requests held together, so the limit also kept while one request was
    // handing over to the next.
    EXPECT_EQ(arrivals.m_nMax, 1);
    EXPECT_EQ(recorder->answerFor("c")->stringForKey("held"), "c");
    EXPECT_EQ(lib.getWaitingCount(), 0u);
}

TEST_F(NetTest, IdenticalGetWaitsForTheFirstEvenUnderTheLimit) {
    LocalServer server;
    Arrivals arrivals;
    addHeldRoute(server, arrivals);
    ASSERT_TRUE(server.start());
    auto recorder = adopt(new Recorder());
    // A limit of 8 leaves room for all three requests, so only the equal address can make one of
    // them wait.
    VHttpLib lib(8);
    sendTagged(lib, server.url("/held/same"), "first", recorder.get());
    sendTagged(lib, server.url("/held/same"), "second", recorder.get());
    sendTagged(lib, server.url("/held/other"), "other", recorder.get());
    // The two arrivals are "first" and "other"; "second" is the one counted as waiting below.
    ASSERT_TRUE(waitFor([&] { return arrivals.count() == 2; }));
    EXPECT_EQ(lib.getRunningCount(), 2u);
    EXPECT_EQ(lib.getWaitingCount(), 1u);

    server.gate().open();
    ASSERT_TRUE(pumpUntil([&] { return recorder->m_answerTags.size() == 3; }));
    // "other" ends whenever its worker gets to it; only the two identical ones have an order.
    EXPECT_EQ(arrivals.count(), 3u);
    // The identical request is delayed and not merged with the first: three sends give three
    // arrivals, but "same" is held once at a time.
    EXPECT_EQ(arrivals.maxHeldOf("same"), 1) << "the second went out while the first was in flight";
    const std::vector<std::string>& tags = recorder->m_answerTags;
    auto first = std::find(tags.begin(), tags.end(), "first");
    auto second = std::find(tags.begin(), tags.end(), "second");
    // Only this one needs its own check. If "first" were absent, its iterator would be the end and
    // the comparison below would fail.
    ASSERT_NE(second, tags.end());
    EXPECT_LT(first, second);
    EXPECT_EQ(recorder->answersFor("other"), 1);
}

TEST_F(NetTest, CancelAnswersOnceWithTheCancelDictionaryAndALateResultChangesNothing) {
    LocalServer server;
    Arrivals arrivals;
    addHeldRoute(server, arrivals);
    ASSERT_TRUE(server.start());
    auto recorder = adopt(new Recorder());
    VHttpLib lib(1);
    // The references keep both requests alive after their cancel, so their states can still be
    // read. With a limit of 1, "r" runs while "w" and "u" wait; "r" and "w" share the tag "t".
    engine::RefPtr<VHttpRequest> running(sendTagged(lib, server.url("/held/r"), "t", recorder.get()));
    engine::RefPtr<VHttpRequest> waiting(sendTagged(lib, server.url("/held/w"), "t", recorder.get()));
    sendTagged(lib, server.url("/held/u"), "u", recorder.get());
    ASSERT_TRUE(waitFor([&] { return arrivals.count() == 1; }));

    // An empty tag matches nothing, even with running requests included.
    lib.cancelRequestByTag("", true);
    EXPECT_TRUE(recorder->m_answerTags.empty());
    // With false only waiting requests are cancelled. The handler is called inside this call, so
    // its answer can be checked without a frame.
    lib.cancelRequestByTag("t", false);
    ASSERT_EQ(recorder->m_answerTags, std::vector<std::string>{"t"});
    EXPECT_EQ(recorder->m_answers[0]->stringForKey("error_info"), "canceled request manuly");
    EXPECT_EQ(waiting->getState(), VHttpRequest::kStateCanceled);
    EXPECT_EQ(running->getState(), VHttpRequest::kStateRunning);
    EXPECT_EQ(lib.getWaitingCount(), 1u);

    // With true the running request is cancelled as well, which brings the second answer for "t".
    lib.cancelRequestByTag("t", true);
    ASSERT_EQ(recorder->answersFor("t"), 2);
    engine::Dictionary* cancelled = recorder->m_answers[1].get();
    EXPECT_EQ(cancelled->stringForKey("error"), "-1");
    EXPECT_EQ(cancelled->stringForKey("error_info"), "canceled request manuly");
    EXPECT_EQ(cancelled->stringForKey("error_code_base"), "0");
    EXPECT_EQ(cancelled->stringForKey("error_message_base"), "");
    EXPECT_EQ(cancelled->stringForKey("response_headers"), "");
    EXPECT_EQ(cancelled->stringForKey("header_Location"), "");
    // Without a delegate the worker's later result has nobody to report to.
    EXPECT_EQ(running->getDelegate(), nullptr);
    EXPECT_TRUE(running->isCanceled());
    EXPECT_EQ(lib.getRunningCount(), 1u);  // "u" took the free place
    EXPECT_EQ(lib.getWaitingCount(), 0u);

    server.gate().open();
    ASSERT_TRUE(pumpUntil([&] { return recorder->answersFor("u") == 1; }));
    // The cancelled request's worker is still at the server until the gate opens. Settling waits
    // for it too, so the checks below run after its late result.
    ASSERT_TRUE(settle());
    // The request and its worker have separate states: the worker finishes normally while the
    // request stays cancelled.
    EXPECT_EQ(running->getState(), VHttpRequest::kStateCanceled);
    EXPECT_EQ(running->getWorkerState(), VHttpRequest::kWorkerFinished);
    EXPECT_EQ(recorder->answersFor("t"), 2);
    EXPECT_EQ(arrivals.count(), 2u);  // the waiting one never went out
}

// Two requests are held at the gate, one owned by a queue and one started alone with a delegate.
// The queue is destroyed and the single request cleaned up while both workers run; the gate opens
// only after that, so both results come in late.
TEST_F(NetTest, RequestsAndQueuesMayGoAwayWhileTheirWorkerRuns) {
    LocalServer server;
    Arrivals arrivals;
    addHeldRoute(server, arrivals);
    ASSERT_TRUE(server.start());
    auto recorder = adopt(new Recorder());
    CountingDelegate delegate;

    // Held by pointer so that the queue can be destroyed in the middle of the test, ahead of the
    // recorder and the server.
    auto lib = std::make_unique<VHttpLib>(2);
    engine::RefPtr<VHttpRequest> queued(sendTagged(*lib, server.url("/held/queued"), "q", recorder.get()));
    VHttpRequest* alone = VHttpRequest::createWithUrl(&delegate, server.url("/held/alone"), VHttpRequest::kMethodGet);
    alone->start();
    ASSERT_TRUE(waitFor([&] { return arrivals.count() == 2; }));
    // Both workers are counted, whether or not their request belongs to a queue.
    EXPECT_EQ(VHttpRequest::liveWorkerCount(), 2);

    lib.reset();                      // cancels what it still had
    EXPECT_TRUE(queued->isCanceled());
    queued.reset();
    alone->cleanup();                 // the worker keeps what it is writing into
    EXPECT_EQ(alone->getState(), VHttpRequest::kStateCleanedUp);
    EXPECT_EQ(alone->getResponseDataLength(), 0u);
    engine::PoolManager::drain();     // the test's own references are gone now

    server.gate().open();
    ASSERT_TRUE(settle());
    // Destroying the queue cancels its request without calling the handler, unlike
    // cancelRequestByTag, which answers with the cancel dictionary.
    EXPECT_TRUE(recorder->m_answerTags.empty());
    EXPECT_EQ(delegate.m_nCalls, 1);  // a cleaned-up request still ends, with nothing to read
}
