// The battle home's challenge against the battle server of the local services: the Battle
// button asks for a room (command 13) and, once in one, the speed battle board starts; a refused
// room changes nothing; a battle home gone before the answer is not called back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "core/battle/PkManager.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/PvpHomeLayer.h"
#include "core/battle/StrokeLabel.h"
#include "core/ui/SpriteButton.h"
#include "core/home/HomeFixture.h"
#include "core/battle/JRPC.h"
#include "engine/net/HttpClient.h"
#include "support/BattleServerKit.h"

using namespace hometest;

namespace {

using services::BattleServerModule;

class PvpChallengeTest : public HomeFixture {
protected:
    void SetUp() override {
        setenv("no_proxy", "*", 1);
        HomeFixture::SetUp();
        if (!sharedContext()) return;
        PlayerManager::destroyInstance();
        PkManager::destroyInstance();
        // The host's network state: on (neither "0" nor "4").
        host().registerMethod(kHostClass, "doAction2", "(I)Ljava/lang/String;",
                              [](const std::vector<engine::HostValue>& args) {
                                  return engine::HostValue(args[0].asInt() == 16 ? std::string("3") : std::string());
                              });
        ASSERT_TRUE(m_battle.start());
        launch();
        seconds(1.6f);
        JRPC::init(m_battle.baseUrl());
        JRPC::setSignature(m_battle.signature());
        // A registered player, as the registration leaves the profile.
        const int64_t id = m_battle.rooms().registerPlayer("device-1", "Mira", 2);
        ASSERT_GT(id, 0);
        PlayerManager::getInstance()->setUserId(id);
        PlayerManager::getInstance()->setUserName("Mira");
        if (home()) home()->removeFromParentAndCleanup(true);
        m_pLayer = PvpHomeLayer::create();
        scene()->addChild(m_pLayer, HomeLayer::kZOrder);
        frames(1);
    }

    void TearDown() override {
        if (sharedContext()) {
            m_battle.script().clearFaults();
            pumpFramesUntil([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; });
            // Before the server stops: its kept-alive connections would hold the stop.
            engine::HttpClient::destroyInstance();
            JRPC::hideLock();
            JRPC::init("");
            JRPC::setSignature("");
        }
        HomeFixture::TearDown();
        PkManager::destroyInstance();
        PlayerManager::destroyInstance();
    }

    static PvpHomeLayer* battleHome() {
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* layer = dynamic_cast<PvpHomeLayer*>(child)) return layer;
        }
        return nullptr;
    }
    bool answered() const { return m_battle.requestCount(kBattleCmdBeginChallenge) > 0; }
    static bool idle() { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }

    battletest::BattleServer m_battle;
    PvpHomeLayer* m_pLayer = nullptr;
};

TEST_F(PvpChallengeTest, TheBattleButtonEntersARoomThenTheSpeedBattleBoardStarts) {
    tapNode(m_pLayer->getChallengeButton());
    ASSERT_TRUE(pumpFramesUntil([this] { return answered() && idle(); }));
    frames(1);
    EXPECT_EQ(m_battle.requestCount(kBattleCmdBeginChallenge), 1) << "one room asked for";
    EXPECT_GT(PkManager::getInstance()->getRoomId(), 0) << "the room the server gave";
    EXPECT_EQ(battleHome(), nullptr) << "the battle home leaves";
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getMode(), kGameModeSpeedPvp);
    EXPECT_EQ(scene()->getTag(), kGameModeSpeedPvp);
    EXPECT_EQ(childrenTagged(kTagBoard), 1u);
    // The board takes the room the battle home entered: it polls that room and asks for no second one.
    ASSERT_TRUE(pumpFramesUntil([this] { return m_battle.requestCount(kBattleCmdSyncRoom) > 0; }));
    EXPECT_EQ(m_battle.requestCount(kBattleCmdBeginChallenge), 1) << "no second room";
    EXPECT_EQ(m_battle.requestCount(kBattleCmdCheckRegister), 0) << "no second registration check";
}

TEST_F(PvpChallengeTest, AnUnregisteredPlayerAsksForNoRoomTheBoardRegistersFirst) {
    PlayerManager::getInstance()->setUserId(PlayerManager::kNoUserId);
    tapNode(m_pLayer->getChallengeButton());
    frames(2);
    pumpFramesUntil(idle);
    EXPECT_EQ(m_battle.requestCount(kBattleCmdBeginChallenge), 0) << "no room for a player the server does not know";
    EXPECT_EQ(battleHome(), nullptr);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getMode(), kGameModeSpeedPvp);
}

TEST_F(PvpChallengeTest, ARefusedRoomChangesNothingOnTheBattleHome) {
    m_battle.battle().refuse(kBattleCmdBeginChallenge, -3, 1);
    scene()->setTag(0);
    const std::string cups = m_pLayer->getCupLabel()->getString();
    tapNode(m_pLayer->getChallengeButton());
    ASSERT_TRUE(pumpFramesUntil([this] { return answered() && idle(); }));
    frames(2);
    EXPECT_EQ(battleHome(), m_pLayer);
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(scene()->getTag(), 0);
    EXPECT_EQ(m_pLayer->getCupLabel()->getString(), cups);
    EXPECT_TRUE(m_pLayer->getChallengeButton()->isEnabled());
}

TEST_F(PvpChallengeTest, ABattleHomeGoneBeforeTheAnswerIsNotCalledBack) {
    const std::string route = BattleServerModule::route(kBattleCmdBeginChallenge);
    const int tag = scene()->getTag();
    m_battle.script().hold(route);
    tapNode(m_pLayer->getChallengeButton());
    ASSERT_TRUE(pumpFramesUntil([this] { return answered(); }));
    // Another screen takes the battle home's place while the room is asked for: it is destroyed.
    m_pLayer->removeFromParentAndCleanup(true);
    m_pLayer = nullptr;
    engine::PoolManager::drain();
    EXPECT_EQ(battleHome(), nullptr);
    m_battle.script().release(route);
    ASSERT_TRUE(pumpFramesUntil(idle));
    frames(2);
    EXPECT_EQ(board(), nullptr) << "no battle starts on a screen that has gone";
    EXPECT_EQ(scene()->getTag(), tag) << "the scene as it was";
}

}  // namespace
