// The home screen, each time it is shown with a network, drops the battle requests still queued
// unsent (a board left behind them is gone); without a network it leaves them.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "HomeFixture.h"
#include "core/battle/JRPC.h"
#include "core/battle/JRPCLoader.h"
#include "engine/net/HttpClient.h"
#include "support/BattleServerKit.h"

using namespace hometest;
using services::BattleServerModule;

class HomeBattleQueue : public HomeFixture {
protected:
    void TearDown() override {
        m_battle.script().clearFaults();
        engine::HttpClient::destroyInstance();
        JRPC::init("");
        JRPC::setSignature("");
        HomeFixture::TearDown();
    }
    static bool pumpUntil(const std::function<bool()>& done) { return pumpFramesUntil(done); }
    // The home screen leaves the scene and comes back, as when an overlay scene was popped.
    static void showHomeAgain() {
        HomeLayer* layer = home();
        layer->retain();
        layer->removeFromParentAndCleanup(false);
        scene()->addChild(layer, 0, HomeLayer::kTag);
        layer->release();
    }

    battletest::BattleServer m_battle;
};

TEST_F(HomeBattleQueue, ShowingTheHomeScreenDropsQueuedBattleRequestsOnlyWithANetwork) {
    std::string network = "3";
    host().registerMethod(kHostClass, "doAction2", "(I)Ljava/lang/String;", [&](const std::vector<engine::HostValue>& args) {
        return engine::HostValue(args.at(0).asInt() == 16 ? network : std::string());
    });
    launch();
    ASSERT_NE(home(), nullptr);
    ASSERT_TRUE(m_battle.start());
    JRPC::init(m_battle.baseUrl());
    JRPC::setSignature(m_battle.signature());
    engine::HttpClient::getInstance()->setMaxConcurrentRequests(1);
    m_battle.script().hold(BattleServerModule::route(kBattleCmdSyncTime));
    int answers = 0;
    auto count = [&](bool, std::string&) { ++answers; };
    JRPC::Call(kBattleCmdSyncTime, "", count, false);
    ASSERT_TRUE(pumpUntil([&] { return m_battle.script().heldCount(BattleServerModule::route(kBattleCmdSyncTime)) == 1; }));

    // Offline, the queued request stays.
    JRPC::Call(kBattleCmdSyncRoom, "{}", count, false);
    network = "0";
    showHomeAgain();
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingRequestCount(), 2u);

    network = "3";
    showHomeAgain();
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingRequestCount(), 1u);
    m_battle.script().release(BattleServerModule::route(kBattleCmdSyncTime));
    ASSERT_TRUE(pumpUntil([&] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(m_battle.requestCount(kBattleCmdSyncRoom), 0);
}
