// Many requests at once through both HTTP clients, with drops, cancels, clean-ups and teardowns
// while transfers run: every request is answered at most once, with its own answer, and let go.
// ThreadSanitizer runs this suite (the tsan preset) to watch the hand-overs between threads.
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>

#include "FaultServer.h"
#include "NetTestKit.h"
#include "core/net/VHttpLib.h"
#include "engine/base/MainThread.h"
#include "engine/base/String.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

using namespace corenettest;
using faulttest::Fault;
using faulttest::FaultServer;

namespace {

// One request together with what came back for it. The callback stores results only, so the tests
// can check them after the client that made the call has been destroyed.
struct Sent : engine::Ref {
    void onResponse(engine::HttpClient*, engine::HttpResponse* response) {
        ++m_nCalls;
        m_bSucceeded = response->isSucceeded();
        m_sBody = response->getResponseDataString();
    }
    engine::RefPtr<engine::HttpRequest> m_request;
    std::string m_sPath;
    bool m_bStall = false;
    int m_nCalls = 0;
    bool m_bSucceeded = false;
    std::string m_sBody;
};

// The stored path is what the server is expected to echo. With stall false and id "r0-5" it is
// "/answer/r0-5", and the body must then be {"path":"/answer/r0-5"}. The Sent is both the callback
// target and the owner of its request, which is why letGo looks at two counts.
engine::RefPtr<Sent> sendOne(FaultServer& server, bool stall, const std::string& id) {
    auto sent = adopt(new Sent());
    sent->m_bStall = stall;
    sent->m_sPath = std::string(stall ? "/stall/" : "/answer/") + id;
    sent->m_request = adopt(new engine::HttpRequest());
    sent->m_request->setUrl(server.url(stall ? Fault::Stall : Fault::Answer, "/" + id));
    sent->m_request->setResponseCallback(sent.get(), httpresponse_selector(Sent::onResponse));
    engine::HttpClient::getInstance()->send(sent->m_request.get());
    return sent;
}

struct NumberingDelegate : VHttpRequestDelegate {
    void requestFinished(VHttpRequest* request) override { m_reported.insert(request->getRequestNumber()); }
    std::multiset<int> m_reported;
};

// A count of 1 on each means that only Sent holds the request and only the test's list holds the
// Sent. Callers must loop by reference and keep no second RefPtr, or the check fails although the
// client has let go.
bool letGo(const Sent& sent) { return sent.m_request->getReferenceCount() == 1 && sent.getReferenceCount() == 1; }

// The sleep gives the network threads real time between frames; without it the frames could pass
// before any transfer has moved.
void frames(int count) {
    for (int i = 0; i < count; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class NetStress : public NetTest {};

}  // namespace

TEST_F(NetStress, EngineClientAccountsForEveryRequestThroughDropsAndTeardowns) {
    FaultServer server;
    ASSERT_TRUE(server.start());
    std::vector<engine::RefPtr<Sent>> all;
    size_t totalDropped = 0;
    struct Round { int nConcurrent; bool bDestroyInFlight; };
    // Both ways of ending a round run with a narrow and a wider limit on concurrent requests. The
    // rounds with false wait for the queue to empty, those with true destroy the client while it
    // works.
    const Round rounds[] = {{4, false}, {1, false}, {8, true}, {3, true}};
    for (size_t r = 0; r < std::size(rounds); ++r) {
        SCOPED_TRACE(r);
        // Fetched anew in each round, because a round may have destroyed the instance. The timeout
        // and the limit are set again for the same reason.
        engine::HttpClient* client = engine::HttpClient::getInstance();
        client->setTimeoutForRead(1);
        client->setMaxConcurrentRequests(rounds[r].nConcurrent);
        std::vector<engine::RefPtr<Sent>> round;
        for (int i = 0; i < 30; ++i) {
            // Requests 3, 13 and 23 of the first thirty stall. The round and the index make each
            // path unique, so an answer given to the wrong request shows in its body.
            round.push_back(sendOne(server, i % 10 == 3, "r" + std::to_string(r) + "-" + std::to_string(i)));
        }
        frames(3);
        size_t dropped = client->dropUnsentRequests();
        totalDropped += dropped;
        size_t seenDropped = 0;
        // A dropped request has had no callback and is held by nobody but the test. One still in
        // flight has no callback either, but the client's references make letGo false, so it isn't
        // counted.
        for (const auto& sent : round) seenDropped += sent->m_nCalls == 0 && letGo(*sent);
        EXPECT_EQ(seenDropped, dropped);
        // Sent after the drop to show that the client still takes work. Indexes 30 to 39 continue
        // the numbering and none of them stalls.
        for (int i = 30; i < 40; ++i) round.push_back(sendOne(server, false, "r" + std::to_string(r) + "-" + std::to_string(i)));

        if (rounds[r].bDestroyInFlight) {
            frames(5);
            // Stalled transfers are under way: the teardown must abandon them, not wait them out.
            auto before = std::chrono::steady_clock::now();
            engine::HttpClient::destroyInstance();
            std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - before;
            std::printf("[ frames   ] destroyInstance with stalled transfers under way: %.3f ms\n", took.count());
            EXPECT_LT(took.count(), 250.0);
        } else {
            EXPECT_TRUE(pumpUntil([&] { return client->getPendingRequestCount() == 0; }));
        }
        // Gives a callback that outlived the teardown the chance to arrive, so that it is seen by
        // the checks below.
        frames(2);
        for (const auto& sent : round) {
            // Zero calls is a valid end too: dropped requests and those cut off by a teardown are
            // never answered.
            EXPECT_LE(sent->m_nCalls, 1) << sent->m_sPath;
            EXPECT_TRUE(letGo(*sent)) << sent->m_sPath;
            if (sent->m_nCalls == 1 && sent->m_bStall) {
                EXPECT_FALSE(sent->m_bSucceeded) << sent->m_sPath;
            }
            if (sent->m_nCalls == 1 && !sent->m_bStall) {
                EXPECT_EQ(sent->m_sBody, "{\"path\":\"" + sent->m_sPath + "\"}");
            }
        }
        // Must stay after the letGo checks, since the copies add a second reference to every Sent.
        all.insert(all.end(), round.begin(), round.end());
    }
    engine::HttpClient::destroyInstance();
    int answered = 0;
    for (const auto& sent : all) answered += sent->m_nCalls;
    EXPECT_GT(answered, 0);
    EXPECT_GT(totalDropped, 0u);
}

TEST_F(NetStress, GameClientAccountsForEveryRequestThroughCancelsCleanupsAndTeardowns) {
    // Held by pointer so that the server can be shut down before the final reference counts are
    // checked.
    auto server = std::make_unique<FaultServer>();
    ASSERT_TRUE(server->start());
    auto recorder = adopt(new Recorder());
    constexpr int kGroups = 8;
    int sentPerGroup[kGroups] = {};
    std::vector<engine::RefPtr<VHttpRequest>> kept;
    // Sends one tagged request and keeps a reference to it. For prefix "q" and i = 21 the group is
    // 5, the tag "g5" and the id "q21-g5", and the request stalls because 21 divides by 7. Any
    // other prefix gets the tag "doomed".
    auto queue = [&](VHttpLib& lib, int i, const std::string& prefix) {
        int group = i % kGroups;
        std::string tag = prefix == "q" ? "g" + std::to_string(group) : "doomed";
        bool stall = i % 7 == 0;
        std::string id = prefix + std::to_string(i) + "-g" + std::to_string(group);
        VHttpRequest* request = lib.createHttpRequest(server->url(stall ? Fault::Stall : Fault::Answer, "/" + id),
                                                      VHttpRequest::kMethodGet);
        request->setTimeout(stall ? 1 : 10);
        VHttpExtraInfo* info = VHttpExtraInfo::create();
        info->setTag(tag);
        info->setSuccessHandler(recorder.get(), httpsuccess_selector(Recorder::onAnswer));
        request->setExtraInfo(info);
        EXPECT_TRUE(lib.sendRequest(request));
        kept.emplace_back(request);
        return group;
    };

    VHttpLib lib(6);
    auto doomed = std::make_unique<VHttpLib>(4);
    // Declared before the requests that point to it, so it is destroyed after them.
    NumberingDelegate loneDelegate;
    std::vector<engine::RefPtr<VHttpRequest>> lone;
    for (int i = 0; i < 48; ++i) {
        ++sentPerGroup[queue(lib, i, "q")];
        if (i % 4 == 0) queue(*doomed, i, "d");
        if (i % 6 == 0) {
            lone.emplace_back(VHttpRequest::createWithUrl(&loneDelegate, server->url(Fault::Answer, "/lone" + std::to_string(i)),
                                                          VHttpRequest::kMethodGet));
            lone.back()->start();
        }
        if (i % 8 == 7) frames(1);
        // Requests 3, 11 and 19 of this group are already queued; 27, 35 and 43 follow later and
        // must not be affected. The totals below still expect one answer for every request sent,
        // cancelled or not.
        if (i == 20) lib.cancelRequestByTag("g3", true);
        if (i == 30) lib.cancelRequestByTag("g5", false);
    }
    // No frame runs between this copy and the loop below, so it tells which requests had reported
    // before they were cancelled or cleaned up.
    std::multiset<int> reportedBefore = loneDelegate.m_reported;
    for (size_t i = 0; i < lone.size(); ++i) {
        if (i % 2) lone[i]->cleanup(); else lone[i]->cancel();
    }
    int doomedAnswers = recorder->answersFor("doomed");
    doomed.reset();  // cancels its waiting and running requests: none of them reports any more
    lib.cancelRequestByTag("g6", true);

    EXPECT_TRUE(pumpUntil([&] { return lib.getRunningCount() == 0 && lib.getWaitingCount() == 0; }));
    for (int g = 0; g < kGroups; ++g) {
        std::string tag = "g" + std::to_string(g);
        EXPECT_EQ(recorder->answersFor(tag), sentPerGroup[g]) << tag;
    }
    EXPECT_EQ(recorder->answersFor("doomed"), doomedAnswers);
    std::set<std::string> paths;
    for (size_t i = 0; i < recorder->m_answers.size(); ++i) {
        engine::Dictionary* answer = recorder->m_answers[i].get();
        // An answer without a path carries no server reply, as with a stall or a cancel. It has
        // counted in its group's total but has no content to compare.
        if (!answer->hasKey("path")) continue;
        std::string path = answer->stringForKey("path");
        const std::string& tag = recorder->m_answerTags[i];
        if (tag != "doomed") {
            EXPECT_NE(path.find("-" + tag), std::string::npos) << path;  // its own answer
        }
        // Searching backwards from position 0 makes this a test of the prefix. It keeps the two
        // clients' answers apart.
        EXPECT_EQ(path.rfind(tag == "doomed" ? "/answer/d" : "/answer/q", 0), 0u) << path;
        EXPECT_TRUE(paths.insert(path).second) << path << " answered twice";
    }
    // A cancel silences a request not yet reported; a clean-up still lets it end, with nothing to read.
    for (size_t i = 0; i < lone.size(); ++i) {
        int number = lone[i]->getRequestNumber();
        // For example, an even index that had not reported before its cancel expects 0, an odd one
        // expects 1. The multiset would count a second report as 2 and fail.
        size_t expected = (i % 2 || reportedBefore.count(number)) ? 1 : 0;
        EXPECT_EQ(loneDelegate.m_reported.count(number), expected) << i;
    }

    server.reset();  // transfers still under way (cancelled stalls) end as the server goes
    EXPECT_TRUE(settle());
    // References still waiting in the autorelease pool would raise the counts, so they are
    // released before the check.
    engine::PoolManager::drain();
    for (const auto& request : kept) EXPECT_EQ(request->getReferenceCount(), 1u) << request->getRequestUrl();
    for (const auto& request : lone) EXPECT_EQ(request->getReferenceCount(), 1u) << request->getRequestUrl();
}
