// The room client against the battle server of the local services: a room granted and polled
// every 1/8 s through waiting, count-down, over and closed with the rivals' shown scores and the
// server's ranks; the clock aligned across a skew of several seconds, also after a slow first
// sample; and answers that arrive too late for the challenge, the room or the client they were
// meant for.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/battle/JRPC.h"
#include "core/battle/PkManager.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/PromptTips.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "support/BattleServerKit.h"
#include "support/ScreenTestKit.h"
#include "support/TempFolder.h"

namespace {

using namespace screentest;
using services::BattleRooms;
using services::BattleServerModule;

constexpr int64_t kServerBehind = 6500;   // the server's clock runs this far behind the device's

class PkManagerServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("no_proxy", "*", 1);
        director()->reset();
        useGameView("room");
        useTestFolders(m_store.path(), {});
        engine::InProcessHostBridge::shared().registerMethod(
            kHostClass, "doAction2", "(I)Ljava/lang/String;", [](const std::vector<engine::HostValue>& args) {
                return engine::HostValue(args[0].asInt() == 16 ? "3" : "");
            });
        engine::InProcessHostBridge::shared().registerMethod(
            kHostClass, "reportOrShowEnd", "(ILjava/lang/String;)V",
            [](const std::vector<engine::HostValue>&) { return engine::HostValue(); });
        PkManager::destroyInstance();
        PlayerManager::destroyInstance();
        battletest::BattleSettings settings;
        settings.nFillAfterMs = 1000;
        settings.nOverMs = 2000;
        ASSERT_TRUE(m_battle.setSettings(settings));
        ASSERT_TRUE(m_battle.start());
        m_battle.rooms().setSkewMs(-kServerBehind);
        JRPC::init(m_battle.baseUrl());
        JRPC::setSignature(m_battle.signature());
        m_pScene = engine::Scene::create();
        director()->runWithScene(m_pScene);
        frames(1);

        // A registered player, as the registration screen leaves the profile.
        auto answer = m_battle.call(kBattleCmdRegister,
                                    "{\"user_name\":\"Me\",\"head_icon\":1,\"hardid\":\"room-test\",\"protocol_ver\":1}");
        ASSERT_TRUE(answer);
        rapidjson::Document doc;
        doc.Parse(answer->body.c_str());
        ASSERT_TRUE(doc.IsObject() && doc.HasMember("userid") && doc["userid"].IsInt64()) << answer->body;
        m_nMe = doc["userid"].GetInt64();
        PlayerManager::getInstance()->setUserId(m_nMe);
        PlayerManager::getInstance()->setUserName("Me");
    }

    void TearDown() override {
        m_battle.script().clearFaults();
        EXPECT_TRUE(pumpFramesUntil([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }))
            << "a battle request outlived its test";
        engine::HttpClient::destroyInstance();
        JRPC::hideLock();
        PkManager::destroyInstance();
        director()->reset();
        engine::PoolManager::drain();
        PlayerManager::destroyInstance();
        JRPC::init("");
        JRPC::setSignature("");
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::HostBridge::setCurrent(nullptr);
        engine::Clock::useSystemClock();
    }

    static PkManager* pk() { return PkManager::getInstance(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }

    // A room granted to the player, waited for.
    bool enterRoom() {
        int runs = 0;
        bool granted = false;
        pk()->beginChallenge([&](bool ok) {
            ++runs;
            granted = ok;
        });
        return pumpFramesUntil([&] { return runs > 0; }) && runs == 1 && granted;
    }

    // One room poll, waited for; false when no answer came.
    bool poll(int score, int64_t timeMs) {
        int answers = 0;
        pk()->synchronizedMsgPvp(score, timeMs, [&answers](bool) { ++answers; });
        const bool answered = pumpFramesUntil([&] { return answers > 0; });
        pk()->clearCallback();
        return answered;
    }

    bool clockSample() {
        const int before = m_battle.requestCount(kBattleCmdSyncTime);
        pk()->synchronousTime();
        return pumpFramesUntil([&] {
            return m_battle.requestCount(kBattleCmdSyncTime) > before &&
                   engine::HttpClient::getInstance()->getPendingRequestCount() == 0;
        });
    }

    TempFolder m_store;
    battletest::BattleServer m_battle;
    engine::Scene* m_pScene = nullptr;
    int64_t m_nMe = 0;
};

}  // namespace

TEST_F(PkManagerServerTest, ARoomPolledEveryEighthOfASecondRunsThroughEveryStateToClosed) {
    // Both clocks stand still and move only with the polls, so every step is the same each run.
    const int64_t start = 1798966800000;
    engine::Clock::setFixedMillis(start);
    m_battle.rooms().setFixedClock(start);
    ASSERT_TRUE(clockSample());
    ASSERT_TRUE(pk()->isTimeAligned());
    EXPECT_EQ(pk()->getServerTimeOffset(), kServerBehind);

    ASSERT_TRUE(enterRoom());
    ASSERT_GT(pk()->getRoomId(), 0);
    EXPECT_FLOAT_EQ(pk()->getRoomSeconds() * 1000.f, static_cast<float>(BattleRooms::kArenaSeconds[0] * 1000));
    EXPECT_EQ(pk()->getRoomState(), kRoomNone);
    // A second game process asks at the same time and lands in the same room; it never sends
    // its final score, so the room stays over until the server's results window ends.
    auto other = m_battle.call(kBattleCmdRegister,
                               "{\"user_name\":\"Other\",\"head_icon\":2,\"hardid\":\"room-other\",\"protocol_ver\":1}");
    ASSERT_TRUE(other);
    rapidjson::Document registered;
    registered.Parse(other->body.c_str());
    ASSERT_TRUE(registered.IsObject() && registered.HasMember("userid") && registered["userid"].IsInt64());
    const std::string otherId = std::to_string(registered["userid"].GetInt64());
    auto joined = m_battle.call(kBattleCmdBeginChallenge, "{\"protocol_ver\":1,\"user_id\":" + otherId + "}", otherId);
    ASSERT_TRUE(joined);
    EXPECT_NE(joined->body.find(std::to_string(pk()->getRoomId())), std::string::npos) << joined->body;

    std::vector<int> states;
    int64_t countDownSeen = 0;   // device time of the first answer in count-down
    int64_t countDown = 0;       // the count-down left then, as a board would run it
    int64_t gameMs = 0;
    int score = 0;
    const int64_t playMs = BattleRooms::kArenaSeconds[0] * 1000;
    for (int step = 0; step < 400 && pk()->getRoomState() != kRoomClosed; ++step) {
        engine::Clock::advanceMillis(125);
        m_battle.rooms().advanceClock(125);
        // Once the room is over the board's final upload carries the whole time.
        if (countDownSeen != 0 && engine::Clock::nowMillis() - countDownSeen >= countDown) {
            if (gameMs < playMs && (gameMs += 125) % 500 == 0) ++score;
        }
        if (pk()->getRoomState() == kRoomOver) gameMs = playMs;
        ASSERT_TRUE(poll(score, gameMs)) << "step " << step;
        if (states.empty() || states.back() != pk()->getRoomState()) states.push_back(pk()->getRoomState());

        if (pk()->getRoomState() == kRoomCountDown && countDownSeen == 0) {
            // The count-down left is what remained of the server's 3 s when the begun room was
            // first seen, on the device's clock; later answers leave it.
            countDownSeen = engine::Clock::nowMillis();
            const int64_t serverNow = countDownSeen - kServerBehind;
            countDown = pk()->getBeginStartTime() + 3000 - serverNow;
            EXPECT_GT(countDown, 0);
            EXPECT_LE(countDown, 3000);
        }
        if (countDownSeen != 0) EXPECT_EQ(pk()->getRemainBeginTime(), countDown) << "step " << step;
        if (pk()->getRoomState() == kRoomCountDown) {
            for (const auto& [key, member] : pk()->getScoresInRoom(-1)) {
                const int64_t shown = member->getScore(gameMs);
                EXPECT_GE(shown, 0);
                if (member->getUserId() != m_nMe) {
                    EXPECT_LE(shown, member->getRealScore() + 23) << "at most 3 s at 0.0075 per ms above the server";
                }
            }
        }
    }
    EXPECT_EQ(states, std::vector<int>({kRoomWaiting, kRoomCountDown, kRoomOver, kRoomClosed}));
    EXPECT_GT(countDownSeen, 0);

    // The room as the server closed it: the two players and the two rivals that filled it, ranked.
    const BattleRooms::RoomView view = m_battle.rooms().view(pk()->getRoomId());
    const auto& members = pk()->getScoresInRoom(-1);
    ASSERT_EQ(members.size(), 4u);
    std::set<int> ranks;
    for (const auto& server : view.members) {
        auto it = members.find(PkManager::memberKey(server.nUserId));
        ASSERT_NE(it, members.end()) << server.nUserId;
        const PkUserScore* member = it->second.get();
        EXPECT_EQ(member->getUserId(), server.nUserId);
        EXPECT_EQ(member->getUserName(), server.strName);
        EXPECT_EQ(member->getRealScore(), server.nScore);
        EXPECT_EQ(member->getIndex(), server.nRank);
        EXPECT_EQ(member->getCupReward(), server.nCups);
        EXPECT_EQ(it->second->getScore(playMs), server.nScore) << "a closed room shows the final score";
        ranks.insert(member->getIndex());
    }
    EXPECT_EQ(ranks, std::set<int>({1, 2, 3, 4}));
    EXPECT_EQ(members.at(PkManager::memberKey(m_nMe))->getRealScore(), score);
    EXPECT_EQ(score, playMs / 500);
}

TEST_F(PkManagerServerTest, TheClockIsAlignedAcrossASkewAlsoAfterASlowFirstSample) {
    // Real clocks: the server's runs 6.5 s behind. The first sample's request waits 600 ms on
    // the server before its time is read, so half its round trip is wrong.
    const std::string route = BattleServerModule::route(kBattleCmdSyncTime);
    m_battle.script().setDelay(route, 600);
    ASSERT_TRUE(clockSample());
    const int64_t slowRtt = pk()->getLastAlignNetTime();
    EXPECT_GE(slowRtt, 600);
    EXPECT_GT(std::llabs(pk()->getServerTimeOffset() - kServerBehind), 200) << "the slow sample is off";

    m_battle.script().setDelay(route, 0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(clockSample());
    const int64_t rtt = pk()->getLastAlignNetTime();
    EXPECT_LT(rtt, slowRtt);
    // A sample is off by at most half its round trip, and the server's text by less than 1 ms.
    EXPECT_LE(std::llabs(pk()->getServerTimeOffset() - kServerBehind), rtt / 2 + 1);
    EXPECT_TRUE(pk()->isTimeAligned());
}

TEST_F(PkManagerServerTest, LateAnswersReachNeitherANewerChallengeNorAGoneCaller) {
    const std::string challenge = BattleServerModule::route(kBattleCmdBeginChallenge);
    const std::string channel = BattleServerModule::route(kBattleCmdSyncRoom);

    // Two challenges in a row: the first one's answer belongs to no one any more.
    m_battle.script().hold(challenge);
    int first = 0;
    int second = 0;
    pk()->beginChallenge([&](bool) { ++first; });
    ASSERT_TRUE(pumpFramesUntil([&] { return m_battle.script().heldCount(challenge) == 1; }));
    pk()->beginChallenge([&](bool) { ++second; });
    ASSERT_TRUE(pumpFramesUntil([&] { return m_battle.script().heldCount(challenge) == 2; }));
    m_battle.script().release(challenge);
    ASSERT_TRUE(pumpFramesUntil([&] { return second > 0; }));
    ASSERT_TRUE(pumpFramesUntil([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    const int64_t room = pk()->getRoomId();
    ASSERT_GT(room, 0);

    // A poll answered after the room was forgotten leaves the room forgotten.
    m_battle.script().hold(channel);
    int polls = 0;
    pk()->synchronizedMsgPvp(0, 0, [&](bool) { ++polls; });
    ASSERT_TRUE(pumpFramesUntil([&] { return m_battle.script().heldCount(channel) == 1; }));
    pk()->resetRoomInfo();
    m_battle.script().release(channel);
    ASSERT_TRUE(pumpFramesUntil([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }));
    EXPECT_EQ(polls, 0);
    EXPECT_EQ(pk()->getRoomId(), -1);
    EXPECT_EQ(pk()->getRoomState(), kRoomNone);

    // The caller cleared its callback before going; then the client itself goes.
    ASSERT_TRUE(enterRoom());
    const int owner = 0;
    m_battle.script().hold(channel);
    pk()->synchronizedMsgPvp(0, 0, [&](bool) { ++polls; }, &owner);
    ASSERT_TRUE(pumpFramesUntil([&] { return m_battle.script().heldCount(channel) == 1; }));
    pk()->clearCallback(&owner);
    m_battle.script().release(channel);
    ASSERT_TRUE(pumpFramesUntil([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }));
    EXPECT_EQ(polls, 0);
    EXPECT_NE(pk()->getRoomState(), kRoomNone) << "the answer itself is still taken";

    m_battle.script().hold(channel);
    pk()->synchronizedMsgPvp(0, 0, [&](bool) { ++polls; });
    ASSERT_TRUE(pumpFramesUntil([&] { return m_battle.script().heldCount(channel) == 1; }));
    PkManager::destroyInstance();
    m_battle.script().release(channel);
    ASSERT_TRUE(pumpFramesUntil([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }));
    EXPECT_EQ(polls, 0);
}

TEST_F(PkManagerServerTest, ARefusedOrFailedChallengeLeavesNoRoom) {
    m_battle.battle().refuse(kBattleCmdBeginChallenge, -9, 1);
    EXPECT_FALSE(enterRoom());
    EXPECT_EQ(pk()->getRoomId(), -1);
    EXPECT_NE(PromptTips::getShown(kTipsAccidentExit), nullptr);

    m_battle.script().setFailure(BattleServerModule::route(kBattleCmdBeginChallenge), 500, 1);
    EXPECT_FALSE(enterRoom());
    EXPECT_EQ(pk()->getRoomId(), -1);

    EXPECT_TRUE(enterRoom());
    EXPECT_GT(pk()->getRoomId(), 0);
}
