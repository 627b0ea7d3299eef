// Whole speed battles against the battle server of the local services program on a fixed step:
// the registration check, the room, the search and the count-down, 30 s of play with uploads
// every eighth of a second, the final upload and the result; a second real player in the same
// room; the network lost in the middle of a battle.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "BoardFixture.h"
#include "core/app/Helper.h"
#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/battle/CountDownLayer.h"
#include "core/battle/GameClassicPvp.h"
#include "core/battle/GameSpeedPvp.h"
#include "core/battle/JRPC.h"
#include "core/battle/PkManager.h"
#include "core/battle/PkUserScore.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/PromptTips.h"
#include "core/battle/SearchLayer.h"
#include "core/battle/UIResult.h"
#include "engine/base/MainThread.h"
#include "engine/base/NotificationCenter.h"
#include "engine/net/HttpClient.h"
#include "support/BattleServerKit.h"

using namespace boardtest;

namespace {

// Drives the real board and network client through battles, one frame at a time, against a battle
// server started inside the test. step() moves the board, the client clock and the server clock
// together and waits for the answers, and play() repeats it while it notes states, hits and a hash
// in a BattleRun. Tests hook into play() with a callback per frame, to act as a second player or
// to cut the network. SetUp must have started the server and pointed JRPC at it before a board is
// made.
constexpr const char* kDevice = "device-of-the-board-test";
constexpr int kArena = 3;       // 35 s of room play: the 30 s battle fits

// Filled by play() and judged by the tests afterwards. The -1 values mean "not seen", so a battle
// that never reached a room or a count-down shows up in the checks.
struct BattleRun {
    std::vector<int> states;    // each board state as it was first seen, in order
    int searchFrames = 0;
    int countDownShown = -1;    // the first number the count-down layer was seen with
    int hits = 0;
    int64_t roomId = -1;        // the room the board played in (the client forgets it at the end)
    RunHash hash;
};

}  // namespace

class BattleRound : public BoardFixture {
protected:
    void SetUp() override {
        // By the usual convention of HTTP libraries, "*" exempts every host from a proxy, so one
        // set in the environment does not come between the client and the local server.
        setenv("no_proxy", "*", 1);
        BoardFixture::SetUp();
        // A skipped base leaves m_pBattle null, which is why TearDown tests it before use.
        if (IsSkipped()) return;
        // The function captures the fixture and reads m_sNetwork at each query, so a test changes
        // what the host reports in mid-battle just by assigning the string.
        host().registerMethod("com/velkorstudio/utils/NativeUtils", "doAction2", "(I)Ljava/lang/String;",
                              [this](const std::vector<engine::HostValue>& args) {
                                  const int code = args.empty() ? 0 : args[0].asInt();
                                  if (code == NativeQueryCode::kNetworkState) return engine::HostValue(m_sNetwork);
                                  if (code == NativeQueryCode::kUniqueId) return engine::HostValue(std::string(kDevice));
                                  return engine::HostValue(std::string());
                              });
        Sharer::setHelperFactory([] { return Sharer::own<Helper>(new Helper()); });
        PlayerManager::destroyInstance();
        PkManager::destroyInstance();
        battletest::BattleSettings settings;
        settings.nArena = kArena;
        settings.nFillAfterMs = 2000;
        settings.nOverMs = 3000;
        // The seed is fixed because the golden hash compares whole runs.
        settings.nSeed = 11;
        m_pBattle = std::make_unique<battletest::BattleServer>(settings);
        ASSERT_TRUE(m_pBattle->start());
        // From here the server's time moves only when step() advances it, by the same amounts as
        // the client's.
        m_pBattle->rooms().setFixedClock(kNow);
        JRPC::init(m_pBattle->baseUrl());
        JRPC::setSignature(m_pBattle->signature());
    }

    void TearDown() override {
        if (m_pBattle) m_pBattle->script().clearFaults();
        // The client is destroyed before the managers its answers are handed to, and the server
        // object goes last, after everything that could still send to it.
        engine::HttpClient::destroyInstance();
        JRPC::hideLock();
        PkManager::destroyInstance();
        PlayerManager::destroyInstance();
        JRPC::init("");
        JRPC::setSignature("");
        Sharer::setHelperFactory(nullptr);
        BoardFixture::TearDown();
        m_pBattle.reset();
    }

    // One frame of 1/60 s on both clocks; every request it sent is answered before the next.
    void step() {
        frames(1);
        m_nFrame += 1;
        // Taken from the total frame count, so rounding never adds up: the due times are 16, 33
        // and 50 ms, the advances 16, 17 and 17, and 60 frames make exactly 1000 ms.
        const int64_t due = m_nFrame * 1000 / 60;
        engine::Clock::advanceMillis(due - m_nClock);
        m_pBattle->rooms().advanceClock(due - m_nClock);
        m_nClock = due;
        // The limit is in real time, since the engine's clock stands still during the wait. It
        // keeps an unanswered request from hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (engine::HttpClient::getInstance()->getPendingRequestCount() > 0 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            // Draining runs the work queued for the main thread while this loop occupies that
            // thread, so answers queued there are handled before the next frame.
            engine::MainThread::drain();
        }
    }

    GameSpeedPvp* startBattle() {
        // The player is registered before the board starts, so the board's registration check
        // finds the device and goes on to the search. The result is null if the board made is not
        // a speed battle.
        m_pBattle->rooms().registerPlayer(kDevice, "Tester", 2);
        return dynamic_cast<GameSpeedPvp*>(startBoard(kGameModeSpeedPvp, 0));
    }

    // Plays until the result shows (or the frame limit): hits what comes low while the board
    // plays; `each` runs after every frame.
    void play(GameSpeedPvp* board, BattleRun& run, int limit, const std::function<void(int)>& each = {}) {
        for (int frame = 0; frame < limit; ++frame) {
            // The state is read once, before the step, and the rest of the pass uses that value
            // even if the step changes it.
            const int state = board->getPvpState();
            // Only a change adds an entry, so a state held for many frames appears once, while one
            // that is entered again, like idle at the end, appears again.
            if (run.states.empty() || run.states.back() != state) run.states.push_back(state);
            if (state == kPvpSearching) run.searchFrames += 1;
            if (state == kPvpCountingDown && run.countDownShown < 0) {
                if (auto* layer = dynamic_cast<CountDownLayer*>(board->getOverlay())) run.countDownShown = layer->getShownNumber();
            }
            if (state == kPvpPlaying && hitWhenLow(board)) run.hits += 1;
            step();
            if (state == kPvpPlaying) {
                for (engine::Sprite* tile : board->getActiveTiles()) {
                    // Positions are cut to sixteenths of a unit before hashing: x = 10.53 becomes
                    // 168. Smaller differences mostly vanish, but the order of the active tiles
                    // counts.
                    const int32_t v[3] = {tile->getTag(), static_cast<int32_t>(tile->getPositionX() * 16.f),
                                          static_cast<int32_t>(board->convert(tile->getPosition()).y * 16.f)};
                    run.hash.mix(v, sizeof v);
                }
                run.hash.mixReal(board->getSpeed());
            }
            if (PkManager::getInstance()->getRoomId() > 0) run.roomId = PkManager::getInstance()->getRoomId();
            if (each) each(frame);
            // The board is idle before the battle too. Asking for more than one state seen keeps
            // that first idle phase from ending the run.
            if (state == kPvpIdle && board->isEnded() && run.states.size() > 1) break;
        }
    }

    // The pointer leads into the view passed in, so the caller must keep that view in a variable
    // for as long as it uses the member.
    const services::BattleRooms::Member* memberOf(const services::BattleRooms::RoomView& view, int64_t id) {
        for (const auto& m : view.members) {
            if (m.nUserId == id) return &m;
        }
        return nullptr;
    }

    void loseNetworkMidBattle(bool hostOffline);

    std::unique_ptr<battletest::BattleServer> m_pBattle;
    std::string m_sNetwork = "3";
    int64_t m_nFrame = 0;
    // Milliseconds already given to both clocks; step() advances them by the difference to the new
    // due time.
    int64_t m_nClock = 0;
};

TEST_F(BattleRound, AWholeSpeedBattleFromTheRegistrationCheckToTheResult) {
    // Covers tile tags, positions and board speed in each playing frame. A deliberate change to
    // movement, speed, seed or hitting changes it, and the failure message prints the new value
    // ready to paste.
    constexpr uint64_t kGoldenHash = 0x146F075641343C16ULL;
    GameSpeedPvp* board = startBattle();
    ASSERT_NE(board, nullptr);
    BattleRun run;
    // The limit is 60 s of game time, ample for 2 s of search, the count-down, 30 s of play and
    // the closing.
    play(board, run, 60 * 60);

    EXPECT_EQ(run.states, (std::vector<int>{kPvpIdle, kPvpSearching, kPvpCountingDown, kPvpPlaying, kPvpUploading,
                                            kPvpClosing, kPvpIdle}));
    EXPECT_EQ(PlayerManager::getInstance()->getUserName(), "Tester") << "the profile came from the check";
    EXPECT_EQ(m_pBattle->requestCount(kBattleCmdCheckRegister), 1);
    EXPECT_EQ(m_pBattle->requestCount(kBattleCmdBeginChallenge), 1);
    // Two seconds are 120 frames; the bound of 100 leaves some slack for where the search starts
    // and ends.
    EXPECT_GE(run.searchFrames, 100) << "the room filled after 2 s";
    EXPECT_EQ(run.countDownShown, 3);
    EXPECT_GT(run.hits, 60);

    // The uploads: about eight a second for the 30 s, then the final ones.
    const int uploads = m_pBattle->requestCount(kBattleCmdSyncRoom);
    EXPECT_GT(uploads, 30 * 8);
    const PkManager::Members& members = PkManager::getInstance()->getScoresInRoom(-1);
    EXPECT_EQ(members.size(), 4u) << "me and three scripted rivals";
    int bars = 0;
    // A bar counts as taken when it carries a user object, so three of them must belong to the
    // three rivals.
    for (int i = 0; i < GamePvpBase::kRivalCount; ++i) bars += board->getRivalBar(i)->getUserObject() ? 1 : 0;
    EXPECT_EQ(bars, 3);
    const int64_t me = PlayerManager::getInstance()->getUserId();
    const int64_t room = run.roomId;
    // The server is asked with the room id noted during play.
    const auto view = m_pBattle->rooms().view(room);
    const auto* mine = memberOf(view, me);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->nFinalScore, board->getPvpScore()) << "the server has the board's final score";
    EXPECT_EQ(mine->nFinalTime, 30000) << "the final score carries the whole battle time";
    EXPECT_EQ(view.nState, 3);

    auto* result = dynamic_cast<UIResult*>(m_pScene->getChildByTag(kTagGameOver));
    ASSERT_NE(result, nullptr) << "the battle result is up";
    EXPECT_TRUE(result->isShown());
    EXPECT_FALSE(board->getScoreLabel()->isVisible());
    char printed[32];
    std::snprintf(printed, sizeof printed, "0x%016llXULL", static_cast<unsigned long long>(run.hash.value));
    EXPECT_EQ(run.hash.value, kGoldenHash) << "golden hash now " << printed << " (hits " << run.hits << ", score "
                                           << board->getPvpScore() << ", uploads " << uploads << ")";
}

TEST_F(BattleRound, TwoPlayersInOneRoomSeeEachOthersScores) {
    // The other player's device enters the arena first and plays by plain protocol calls.
    const int64_t other = m_pBattle->rooms().registerPlayer("device-of-the-other-player", "Other", 3);
    const int64_t room = m_pBattle->rooms().enterRoom(other, kArena);
    ASSERT_GT(room, 0);
    GameSpeedPvp* board = startBattle();
    ASSERT_NE(board, nullptr);
    BattleRun run;
    int64_t seenOther = -1;
    int64_t serverSawMe = -1;
    int posted = 0;
    play(board, run, 60 * 60, [&](int) {
        const int state = board->getPvpState();
        if (state != kPvpPlaying && state != kPvpUploading) return;
        // The other player: a point every 0.25 s, sent every eighth of a second.
        const int64_t t = static_cast<int64_t>(board->getTimeEscaped() * 1000.f);
        // Counts slots of 125 ms and posts once when a new one begins. At t = 1000 the slot is 8
        // and the score 4, a point per 0.25 s. The stamp is capped at 30000 because the callback
        // also runs while the board uploads.
        if (t / 125 > posted) {
            posted = static_cast<int>(t / 125);
            m_pBattle->rooms().postScore(other, room, std::min<int64_t>(t, 30000), posted / 2);
        }
        const PkManager::Members& members = PkManager::getInstance()->getScoresInRoom(-1);
        auto it = members.find(PkManager::memberKey(other));
        // Takes the score the server sent, as getScore() could return an extrapolated one and
        // prove nothing about the exchange.
        if (it != members.end()) seenOther = it->second->getRealScore();
        const auto view = m_pBattle->rooms().view(room);
        if (const auto* mine = memberOf(view, PlayerManager::getInstance()->getUserId())) serverSawMe = mine->nScore;
    });
    EXPECT_EQ(run.roomId, room) << "both players sit in one room";
    // The other player passes 40 at slot 82, which is 10.25 s into play, so the bound needs about
    // a third of the battle to get through.
    EXPECT_GT(seenOther, 40) << "the board saw the other player's score";
    EXPECT_GT(serverSawMe, 40) << "the other side's server view had the board's score";
    EXPECT_NE(board->getRivalBarOf(other), nullptr) << "the other player has a bar";
    EXPECT_EQ(m_pBattle->rooms().view(room).members.size(), 4u);
}

// The network goes 10 s into the battle: the battle ends on the local ranking with the
// no-network notice, and the player may leave, never a board held in a state.
void BattleRound::loseNetworkMidBattle(bool hostOffline) {
    GameSpeedPvp* board = startBattle();
    ASSERT_NE(board, nullptr);
    BattleRun run;
    int lostAt = -1;
    int endedAt = -1;
    // The limit of 30 s also has to hold the search and the count-down, so a battle played to its
    // normal end does not fit. An end seen here comes from the loss.
    play(board, run, 60 * 30, [&](int frame) {
        if (lostAt < 0 && board->getPvpState() == kPvpPlaying && board->getTimeEscaped() > 10.f) {
            lostAt = frame;
            // Two separate losses: either the host reports no network while the server still
            // answers, or the host still reports one while each room upload is answered with
            // status 500.
            if (hostOffline) {
                m_sNetwork = "0";
            } else {
                m_pBattle->script().setFailure(services::BattleServerModule::route(kBattleCmdSyncRoom), 500);
            }
        }
        // Notes only the first idle frame after the loss. The idle phase before the battle does
        // not count, as lostAt is still negative then.
        if (endedAt < 0 && lostAt >= 0 && board->getPvpState() == kPvpIdle) endedAt = frame;
    });
    ASSERT_GE(lostAt, 0);
    ASSERT_GE(endedAt, 0) << "the board never stays stuck in a state";
    EXPECT_LE(endedAt - lostAt, 5 * 60) << "leaving is possible again within 5 s";
    EXPECT_TRUE(board->isUploadFailed());
    EXPECT_TRUE(board->canLeave());
    EXPECT_NE(PromptTips::getShown(kTipsNoNetwork), nullptr) << "the no-network notice";
    auto* result = dynamic_cast<UIResult*>(m_pScene->getChildByTag(kTagGameOver));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isShown()) << "the ranking, computed locally";
    EXPECT_TRUE(result->isSynFail());
}

TEST_F(BattleRound, TheServerStoppingMidBattleEndsItOnTheLocalRanking) { loseNetworkMidBattle(false); }

TEST_F(BattleRound, TheHostLosingTheNetworkMidBattleEndsItOnTheLocalRanking) { loseNetworkMidBattle(true); }

TEST_F(BattleRound, AfterAgainTheBackKeyReachesTheNewBattleNotTheOldResult) {
    GameSpeedPvp* board = startBattle();
    ASSERT_NE(board, nullptr);
    BattleRun run;
    play(board, run, 60 * 60);
    auto* result = dynamic_cast<UIResult*>(m_pScene->getChildByTag(kTagGameOver));
    ASSERT_TRUE(result && result->isShown());
    result->again(nullptr);
    // These 30 frames and the 60 below make 1.5 s, less than the 2 s after which the room fills.
    // The search must therefore still be running at both checks; longer waits would let the
    // count-down begin.
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(board->getPvpState(), kPvpSearching) << "a new battle";
    UniqueNotificationCenter::getInstance()->postNotification(kNotificationPressBackKey);
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(m_pScene->getChildByTag(kTagHomeLayer), nullptr) << "the old result did not take the player home";
    EXPECT_EQ(board->getPvpState(), kPvpSearching) << "and the search goes on: leaving is not allowed now";
    // One room entry for the first battle and one for the new one; the back key adds none.
    EXPECT_EQ(m_pBattle->requestCount(kBattleCmdBeginChallenge), 2);
}

TEST_F(BattleRound, ARegistrationStartsOneRoomEntryOnTheClassicBoard) {
    // The device is unknown: the check answers -9 and the registration screen comes up.
    m_pScene->setTag(kGameModeSpeedPvp);
    // The board is made by hand because startBattle() would register the device first, and this
    // test needs it unknown.
    GameClassicPvp* board = GameClassicPvp::create(0);
    ASSERT_NE(board, nullptr);
    m_pScene->addChild(board, 0, kTagBoard);
    board->reload();
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(m_pBattle->requestCount(kBattleCmdCheckRegister), 1);
    // No room may be entered before there is a registered player.
    EXPECT_EQ(m_pBattle->requestCount(kBattleCmdBeginChallenge), 0);
    EXPECT_TRUE(board->canLeave()) << "the player may leave while registering";
    // The registration succeeds: one room entry, not one per observer.
    const int64_t id = m_pBattle->rooms().registerPlayer(kDevice, "Tester", 2);
    // The notification carries no data, so the id must be in the profile before it is posted.
    PlayerManager::getInstance()->setUserId(id);
    engine::NotificationCenter::getInstance()->postNotification(kNotificationEventRegisterSucceed, nullptr);
    for (int i = 0; i < 30; ++i) step();
    // Half a second after the registration there is exactly one entry, and the room has not had
    // the 2 s it needs to fill, so the board is still searching.
    EXPECT_EQ(m_pBattle->requestCount(kBattleCmdBeginChallenge), 1);
    EXPECT_EQ(board->getPvpState(), kPvpSearching);
}
