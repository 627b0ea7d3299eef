// The battle transport against the battle server of the local services: the URLs of both end
// points, the answer classification and its notices, the lock spinner, transfer failures and
// time-outs, the host's network check, dropping queued requests, and what the log may show.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/battle/JRPC.h"
#include "core/battle/JRPCLoader.h"
#include "core/battle/JRPCRequest.h"
#include "core/battle/LockLoadingLayer.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/PromptTips.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Scene.h"
#include "LocalServer.h"
#include "TestCertificates.h"
#include "support/BattleServerKit.h"
#include "support/ScreenTestKit.h"
#include "support/TempFolder.h"

namespace {

using namespace screentest;
using services::BattleServerModule;

struct Answer {
    bool bSuccess = false;
    std::string strBody;
};

class JRPCTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("no_proxy", "*", 1);
        director()->reset();
        engine::Clock::setFixedMillis(kNow);
        useGameView("battlenet");
        useTestFolders(m_store.path(), {});
        engine::InProcessHostBridge::shared().registerMethod(
            kHostClass, "doAction2", "(I)Ljava/lang/String;", [this](const std::vector<engine::HostValue>& args) {
                return engine::HostValue(args[0].asInt() == 16 ? m_sNetwork : std::string());
            });
        PlayerManager::destroyInstance();
        ASSERT_TRUE(m_battle.start());
        JRPC::init(m_battle.baseUrl());
        JRPC::setSignature(m_battle.signature());
        m_pScene = engine::Scene::create();
        director()->runWithScene(m_pScene);
        frames(1);
    }

    void TearDown() override {
        m_battle.script().clearFaults();
        EXPECT_TRUE(pumpUntil([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }))
            << "a battle request outlived its test";
        // Its kept-alive connections would hold the server's stop for their whole time-out.
        engine::HttpClient::destroyInstance();
        JRPC::hideLock();
        director()->reset();
        engine::PoolManager::drain();
        EXPECT_EQ(JRPCLoader::liveCount(), 0) << "every loader is let go";
        PlayerManager::destroyInstance();
        JRPC::init("");
        JRPC::setSignature("");
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::HostBridge::setCurrent(nullptr);
        engine::Clock::useSystemClock();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    static bool pumpUntil(const std::function<bool()>& done) { return pumpFramesUntil(done); }

    // A call whose answers are kept in m_answers.
    void call(int command, const std::string& content, bool lock = false) {
        JRPC::Call(command, content, [this](bool success, std::string& body) { m_answers.push_back({success, body}); }, lock);
    }
    // The call's one answer, waited for.
    Answer exchange(int command, const std::string& content, bool lock = false) {
        const size_t before = m_answers.size();
        call(command, content, lock);
        EXPECT_TRUE(pumpUntil([&] { return m_answers.size() > before; })) << "no answer to command " << command;
        EXPECT_EQ(m_answers.size(), before + 1);
        return m_answers.empty() ? Answer() : m_answers.back();
    }

    int spinners() const {
        int n = 0;
        for (engine::Node* child : m_pScene->getChildren()) n += dynamic_cast<LockLoadingLayer*>(child) != nullptr;
        return n;
    }
    // Every notice goes, as it does once its time is up.
    void clearNotices() {
        for (int type : {kTipsServerMaintained, kTipsAccidentExit, kTipsNoNetwork}) {
            if (PromptTips* tip = PromptTips::getShown(static_cast<TipsType>(type))) tip->showComplete(tip);
        }
    }
    static std::string lastTarget(services::FaultScript& script, int command) {
        const auto targets = script.targetsOf(BattleServerModule::route(command));
        return targets.empty() ? std::string() : targets.back();
    }

    TempFolder m_store;
    battletest::BattleServer m_battle;
    engine::Scene* m_pScene = nullptr;
    std::string m_sNetwork = "3";
    std::vector<Answer> m_answers;
};

TEST(JRPCUrlEncode, KeepsLettersAndDigitsAndEscapesEveryOtherByte) {
    const struct {
        std::string text;
        const char* encoded;
    } cases[] = {
        {"{\"protocol_ver\":1}", "%7B%22protocol%5Fver%22%3A1%7D"},
        {"AZaz09", "AZaz09"},
        {"a b+c", "a%20b%2Bc"},
        {"-_.~/?&=", "%2D%5F%2E%7E%2F%3F%26%3D"},
        {"\xc3\xa9", "%C3%A9"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(JRPC::UrlEncode(c.text), c.encoded) << c.text;
}

TEST_F(JRPCTest, BothEndPointsCarryTheParametersInOrderWithTheSharedSignature) {
    const std::string sign = m_battle.signature();
    // No battle id yet: 0 on the operation end point, -1 as it is on the channel.
    exchange(kBattleCmdSyncTime, "");
    EXPECT_EQ(lastTarget(m_battle.script(), kBattleCmdSyncTime), "/qxbattle/operation?user=0&key=21&sver=2&content=&checkout=" + sign);
    exchange(kBattleCmdSyncRoom, "{\"protocol_ver\":1}");
    const std::string channel = lastTarget(m_battle.script(), kBattleCmdSyncRoom);
    EXPECT_EQ(channel.rfind("/channel.php?user=-1&key=15&sver=2&content=%7B%22protocol%5Fver%22%3A1%7D&sign=", 0), 0u) << channel;
    // The channel's signature is followed by exactly three digits of the clock's milliseconds.
    const std::string ending = channel.substr(channel.rfind("&sign=") + 6);
    EXPECT_EQ(ending, sign + std::to_string(kNow % 1000 + 1000).substr(1));

    PlayerManager::getInstance()->setUserId(int64_t{5} << 40);
    const std::string id = std::to_string(int64_t{5} << 40);
    exchange(kBattleCmdSyncTime, "");
    EXPECT_EQ(lastTarget(m_battle.script(), kBattleCmdSyncTime).rfind("/qxbattle/operation?user=" + id + "&key=21&", 0), 0u);
    engine::Clock::advanceMillis(7);
    exchange(kBattleCmdSyncRoom, "{}");
    const std::string later = lastTarget(m_battle.script(), kBattleCmdSyncRoom);
    EXPECT_EQ(later.rfind("/channel.php?user=" + id + "&key=15&", 0), 0u) << later;
    EXPECT_TRUE(std::regex_search(later, std::regex("&sign=" + sign + "[0-9]{3}$"))) << later;
    EXPECT_EQ(later.substr(later.size() - 3), std::to_string((kNow + 7) % 1000 + 1000).substr(1));
}

TEST_F(JRPCTest, RegistrationAndTheCodeMinusNineOfThreeCommands) {
    engine::ScopedLogCapture logs;
    const std::string hardId = "device-" + battletest::freshSignature().substr(0, 8);
    const std::string check = "{\"hardid\":\"" + hardId + "\",\"protocol_ver\":1}";

    // The look-up of an unknown device succeeds with its code: the caller reads it. No notice.
    Answer unknown = exchange(kBattleCmdCheckRegister, check, true);
    EXPECT_TRUE(unknown.bSuccess);
    EXPECT_NE(unknown.strBody.find("\"code\":-9"), std::string::npos) << unknown.strBody;
    EXPECT_EQ(PromptTips::getShown(kTipsAccidentExit), nullptr);
    EXPECT_EQ(PromptTips::getShown(kTipsServerMaintained), nullptr);

    // The same code to a room request fails and shows the accident notice.
    PlayerManager::getInstance()->setUserId(77);
    Answer refused = exchange(kBattleCmdBeginChallenge, "{\"protocol_ver\":1,\"user_id\":77}", true);
    EXPECT_FALSE(refused.bSuccess);
    EXPECT_NE(refused.strBody.find("\"code\":-9"), std::string::npos);
    EXPECT_NE(PromptTips::getShown(kTipsAccidentExit), nullptr);
    EXPECT_EQ(PromptTips::getShown(kTipsServerMaintained), nullptr);
    clearNotices();

    // Any other refusal, or -9 to another command, shows the maintenance notice.
    m_battle.battle().refuse(kBattleCmdSyncTime, -9, 1);
    EXPECT_FALSE(exchange(kBattleCmdSyncTime, "").bSuccess);
    EXPECT_NE(PromptTips::getShown(kTipsServerMaintained), nullptr);
    EXPECT_EQ(PromptTips::getShown(kTipsAccidentExit), nullptr);
    clearNotices();

    PlayerManager::getInstance()->setUserId(PlayerManager::kNoUserId);
    Answer registered = exchange(kBattleCmdRegister,
                                 "{\"user_name\":\"Ana\",\"head_icon\":1,\"hardid\":\"" + hardId + "\",\"protocol_ver\":1}", true);
    EXPECT_TRUE(registered.bSuccess);
    EXPECT_NE(registered.strBody.find("\"userid\":"), std::string::npos);
    Answer found = exchange(kBattleCmdCheckRegister, check, true);
    EXPECT_TRUE(found.bSuccess);
    EXPECT_NE(found.strBody.find("\"user_name\":\"Ana\""), std::string::npos);

    // The log shows neither the signature, the device id nor what the server answered.
    int urls = 0;
    for (const std::string& line : logs.lines()) {
        urls += line.find("url is ") != std::string::npos;
        EXPECT_EQ(line.find(m_battle.signature()), std::string::npos) << line;
        EXPECT_EQ(line.find(hardId), std::string::npos) << line;
        EXPECT_EQ(line.find("Ana"), std::string::npos) << line;
    }
    EXPECT_EQ(urls, 5);
}

TEST_F(JRPCTest, AnswersThatAreNoObjectFailWithoutANotice) {
    const struct {
        const char* body;
        bool success;
        int prompt;   // TipsType, 0 none
    } cases[] = {
        {"[1,2]", false, 0},
        {"\"code\"", false, 0},
        {"<html><body>sign in</body></html>", false, 0},
        {"", false, 0},
        {"{\"code\":0,\"time\":\"x\"}", true, 0},
        {"{\"time\":\"x\"}", true, 0},
        {"{\"code\":\"7\"}", true, 0},
        {"{\"code\":3}", false, kTipsServerMaintained},
        {"{\"code\":-0.5}", false, kTipsServerMaintained},
        {"{\"code\":1000,", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        m_battle.battle().answerWith(kBattleCmdSyncTime, c.body, 1);
        Answer answer = exchange(kBattleCmdSyncTime, "");
        EXPECT_EQ(answer.bSuccess, c.success);
        EXPECT_EQ(answer.strBody, c.body) << "the body reaches the callback whatever it holds";
        for (int type : {kTipsServerMaintained, kTipsAccidentExit, kTipsNoNetwork}) {
            EXPECT_EQ(PromptTips::getShown(static_cast<TipsType>(type)) != nullptr, type == c.prompt) << "notice " << type;
        }
        clearNotices();
    }
}

TEST_F(JRPCTest, TwoLockedCallsShowOneSpinnerAndTheFirstAnswerRemovesIt) {
    PlayerManager::getInstance()->setUserId(m_battle.rooms().registerPlayer("device-a", "Ana", 1));
    m_battle.script().hold(BattleServerModule::route(kBattleCmdCheckRegister));
    m_battle.script().hold(BattleServerModule::route(kBattleCmdBeginChallenge));
    // Each waits until it has left the queue: a newer call replaces one still queued.
    call(kBattleCmdCheckRegister, "{\"hardid\":\"device-a\",\"protocol_ver\":1}", true);
    ASSERT_TRUE(pumpUntil([&] { return m_battle.script().heldCount(BattleServerModule::route(kBattleCmdCheckRegister)) == 1; }));
    call(kBattleCmdBeginChallenge, "{\"protocol_ver\":1,\"user_id\":1}", true);
    ASSERT_TRUE(pumpUntil([&] { return m_battle.script().heldCount(BattleServerModule::route(kBattleCmdBeginChallenge)) == 1; }));
    EXPECT_EQ(spinners(), 1);
    m_battle.script().release(BattleServerModule::route(kBattleCmdCheckRegister));
    ASSERT_TRUE(pumpUntil([&] { return m_answers.size() == 1; }));
    EXPECT_EQ(spinners(), 0) << "the first answer takes it down while the second call is under way";
    EXPECT_EQ(JRPC::getLockLayer(), nullptr);
    m_battle.script().release(BattleServerModule::route(kBattleCmdBeginChallenge));
    ASSERT_TRUE(pumpUntil([&] { return m_answers.size() == 2; }));
    EXPECT_EQ(spinners(), 0);

    // An unlocked call shows none.
    call(kBattleCmdSyncTime, "");
    frames(1);
    EXPECT_EQ(spinners(), 0);
    ASSERT_TRUE(pumpUntil([&] { return m_answers.size() == 3; }));
}

TEST_F(JRPCTest, ALockedCallOnAPushedSceneLocksTheSceneOnTop) {
    PlayerManager::getInstance()->setUserId(m_battle.rooms().registerPlayer("device-a", "Ana", 1));
    m_battle.script().hold(BattleServerModule::route(kBattleCmdCheckRegister));
    m_battle.script().hold(BattleServerModule::route(kBattleCmdBeginChallenge));
    call(kBattleCmdCheckRegister, "{\"hardid\":\"device-a\",\"protocol_ver\":1}", true);
    ASSERT_TRUE(pumpUntil([&] { return m_battle.script().heldCount(BattleServerModule::route(kBattleCmdCheckRegister)) == 1; }));
    ASSERT_EQ(spinners(), 1);

    engine::Scene* top = engine::Scene::create();
    director()->pushScene(top);
    frames(2);
    ASSERT_EQ(director()->getRunningScene(), top);
    call(kBattleCmdBeginChallenge, "{\"protocol_ver\":1,\"user_id\":1}", true);
    ASSERT_TRUE(pumpUntil([&] { return m_battle.script().heldCount(BattleServerModule::route(kBattleCmdBeginChallenge)) == 1; }));
    ASSERT_NE(JRPC::getLockLayer(), nullptr);
    EXPECT_EQ(JRPC::getLockLayer()->getParent(), top) << "the scene the player sees is locked";
    EXPECT_EQ(spinners(), 0) << "still one spinner";

    m_battle.script().release(BattleServerModule::route(kBattleCmdCheckRegister));
    m_battle.script().release(BattleServerModule::route(kBattleCmdBeginChallenge));
    ASSERT_TRUE(pumpUntil([&] { return m_answers.size() == 2; }));
    EXPECT_EQ(JRPC::getLockLayer(), nullptr);
    for (engine::Node* child : top->getChildren()) EXPECT_EQ(dynamic_cast<LockLoadingLayer*>(child), nullptr);
}

TEST_F(JRPCTest, TransferFailuresAndTimeOutsReachTheCallbackEmpty) {
    PlayerManager::getInstance()->setUserId(m_battle.rooms().registerPlayer("device-a", "Ana", 1));
    // A room request that fails in transfer shows the no-network notice; others show nothing.
    m_battle.script().setFailure(BattleServerModule::route(kBattleCmdBeginChallenge), 500, 1);
    Answer failed = exchange(kBattleCmdBeginChallenge, "{\"protocol_ver\":1}", true);
    EXPECT_FALSE(failed.bSuccess);
    EXPECT_EQ(failed.strBody, "");
    EXPECT_NE(PromptTips::getShown(kTipsNoNetwork), nullptr);
    EXPECT_EQ(spinners(), 0);
    clearNotices();

    m_battle.script().setDrop(BattleServerModule::route(kBattleCmdSyncTime), true, 1);
    Answer dropped = exchange(kBattleCmdSyncTime, "");
    EXPECT_FALSE(dropped.bSuccess);
    EXPECT_EQ(dropped.strBody, "");
    EXPECT_EQ(PromptTips::getShown(kTipsNoNetwork), nullptr);

    // The channel gives up after 1 s; the operation end point waits up to 5 s.
    m_battle.script().setDelay(BattleServerModule::route(kBattleCmdSyncRoom), 2500);
    auto start = std::chrono::steady_clock::now();
    Answer late = exchange(kBattleCmdSyncRoom, "{\"protocol_ver\":1}");
    EXPECT_FALSE(late.bSuccess);
    EXPECT_EQ(late.strBody, "");
    // The clock only shows it gave up well before the 2.5 s delay; that it was after 1 s and not
    // 2 s is read from what the call set on the client, which a loaded machine cannot blur.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2400));
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForRead(), 1);
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), 1);
    m_battle.script().setDelay(BattleServerModule::route(kBattleCmdSyncTime), 1500);
    start = std::chrono::steady_clock::now();
    EXPECT_TRUE(exchange(kBattleCmdSyncTime, "").bSuccess);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForRead(), 5);
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), 5);
}

TEST_F(JRPCTest, WithoutANetworkTheNoticeShowsAndNothingIsSent) {
    for (const char* state : {"0", "4"}) {
        SCOPED_TRACE(state);
        m_sNetwork = state;
        call(kBattleCmdBeginChallenge, "{\"protocol_ver\":1}", true);
        EXPECT_NE(PromptTips::getShown(kTipsNoNetwork), nullptr);
        EXPECT_EQ(spinners(), 0);
        frames(30);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        frames(2);
        EXPECT_EQ(m_battle.requestCount(kBattleCmdBeginChallenge), 0);
        EXPECT_TRUE(m_answers.empty()) << "no callback without a network";
        clearNotices();
    }
    m_sNetwork = "3";
    EXPECT_TRUE(exchange(kBattleCmdSyncTime, "").bSuccess);
}

TEST_F(JRPCTest, QueuedCallsAreDroppedUnsentWithTheirSpinnerAndWithoutCallback) {
    engine::HttpClient::getInstance()->setMaxConcurrentRequests(1);
    m_battle.script().hold(BattleServerModule::route(kBattleCmdSyncTime));
    call(kBattleCmdSyncTime, "");
    ASSERT_TRUE(pumpUntil([&] { return m_battle.script().heldCount(BattleServerModule::route(kBattleCmdSyncTime)) == 1; }));
    engine::PoolManager::drain();
    const int inFlight = JRPCLoader::liveCount();

    // Queued behind the held one: a newer call replaces it, CleanNetCache drops what is left.
    call(kBattleCmdCheckRegister, "{\"hardid\":\"a\",\"protocol_ver\":1}", true);
    EXPECT_EQ(spinners(), 1);
    call(kBattleCmdRegister, "{\"user_name\":\"A\",\"head_icon\":1,\"hardid\":\"a\",\"protocol_ver\":1}", true);
    engine::PoolManager::drain();
    EXPECT_EQ(JRPCLoader::liveCount(), inFlight + 1) << "the replaced loader is released";
    EXPECT_EQ(spinners(), 1) << "the newer locked call keeps a spinner";
    JRPC::CleanNetCache();
    engine::PoolManager::drain();
    EXPECT_EQ(JRPCLoader::liveCount(), inFlight);
    EXPECT_EQ(spinners(), 0) << "a dropped locked call takes its spinner down";
    EXPECT_EQ(JRPC::getLockLayer(), nullptr);

    m_battle.script().release(BattleServerModule::route(kBattleCmdSyncTime));
    ASSERT_TRUE(pumpUntil([&] { return m_answers.size() == 1; }));
    frames(10);
    EXPECT_EQ(m_answers.size(), 1u);
    EXPECT_EQ(m_battle.requestCount(kBattleCmdCheckRegister), 0);
    EXPECT_EQ(m_battle.requestCount(kBattleCmdRegister), 0);
}

TEST_F(JRPCTest, AnHttpsAddressIsTakenWithItsCertificateChecked) {
    const struct {
        const char* what;
        const char* altNames;
        bool trust;
        bool success;
    } cases[] = {
        {"trusted, right name", "IP:127.0.0.1", true, true},
        {"authority not trusted", "IP:127.0.0.1", false, false},
        {"trusted, another host's name", "DNS:other.invalid", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nettest::CertificateFiles files;
        ASSERT_TRUE(nettest::makeCertificates(m_store.path(), c.altNames, &files));
        nettest::LocalServer server(files.sCertFile, files.sKeyFile);
        server.routes().Get("/qxbattle/operation", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"code\":0,\"time\":\"2027-1-4 9:0:0 000\"}", "application/json");
        });
        ASSERT_TRUE(server.start());
        JRPC::init(server.url("/"));
        EXPECT_EQ(JRPC::getServerUrl().rfind("https://", 0), 0u);
        engine::HttpClient::getInstance()->setSSLVerification(c.trust ? files.sCAFile : "");
        Answer answer = exchange(kBattleCmdSyncTime, "");
        EXPECT_EQ(answer.bSuccess, c.success);
        engine::HttpClient::destroyInstance();
    }
    // Another scheme is refused and the address stays.
    JRPC::init(m_battle.baseUrl());
    JRPC::init("ftp://127.0.0.1/");
    EXPECT_EQ(JRPC::getServerUrl(), m_battle.baseUrl());
}

TEST_F(JRPCTest, ALoaderHandsItsAnswerOverOnce) {
    int calls = 0;
    JRPCRequest* request = JRPCRequest::create(kBattleCmdSyncTime, "", [&](bool, std::string&) { ++calls; }, false);
    JRPCLoader* loader = JRPCLoader::create();
    loader->retain();
    loader->load(request);
    ASSERT_TRUE(pumpUntil([&] { return calls == 1; }));
    engine::HttpResponse* again = new engine::HttpResponse(nullptr);
    again->setSucceeded(true);
    again->setResponseData({'{', '}'});
    loader->handleReponse(nullptr, again);
    again->release();
    EXPECT_EQ(calls, 1);
    loader->release();
}

}  // namespace
