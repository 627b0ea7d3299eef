// The battle result: the counting state, the ranking from the server's ranks or from the real
// scores when the last upload failed, the wins and the best score kept in the profile, and the
// buttons and back key that leave it.
#include "BattleResultFixture.h"

#include <climits>

#include "core/battle/PromptTips.h"
#include "core/front/HomeLayer.h"
#include "core/game/BoardTables.h"
#include "core/game/GameLayer.h"
#include "core/game/ShotFlash.h"
#include "core/ui/SpriteButton.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace battleresulttest {
namespace {

using engine::Node;

// A rank is one more than the number of strictly higher scores, given in the order of the input.
// For {10, 20, 20} nothing is above either 20, so both are 1, and two scores are above 10, so it
// is 3; rank 2 is left out.
TEST(BattleResultRanking, EqualScoresShareTheRankAbove) {
    struct Case {
        std::vector<int64_t> ascending;
        std::vector<int> ranks;
    };
    const Case cases[] = {
        {{10, 20, 20}, {3, 1, 1}},
        {{1, 2, 3, 4}, {4, 3, 2, 1}},
        {{7, 7, 7}, {1, 1, 1}},
        {{1, 1, 2, 2}, {3, 3, 1, 1}},
        {{0}, {1}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(UIResult::ranksFromTop(c.ascending), c.ranks);
}

// Each rank has to lie between 1 and the number of players, while repeated ranks are fine. {1, 1,
// 3} passes; {1, 2, 4} fails because 4 is beyond a room of three, and zero or negative ranks fail
// too.
TEST(BattleResultRanking, ServerRanksMustBePlacesInTheRoom) {
    EXPECT_TRUE(UIResult::serverRanksUsable({2, 1, 3}));
    EXPECT_TRUE(UIResult::serverRanksUsable({1, 1, 3}));
    EXPECT_FALSE(UIResult::serverRanksUsable({1, 2, 4}));
    EXPECT_FALSE(UIResult::serverRanksUsable({0, 1, 2}));
    EXPECT_FALSE(UIResult::serverRanksUsable({1, -5}));
}

TEST(BattleResultText, CharactersOfCutUtf8StayWhole) {
    // The text holds one character each of one, two, three and four bytes, so every length of a
    // UTF-8 sequence is split once.
    EXPECT_EQ(UIResult::splitWord("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\xB5"),
              (std::vector<std::string>{"a", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x8E\xB5"}));
    // A sequence cut off at the end is kept as the bytes there are, never read past.
    EXPECT_EQ(UIResult::splitWord("b\xE4\xB8"), (std::vector<std::string>{"b", "\xE4\xB8"}));
    EXPECT_TRUE(UIResult::splitWord("").empty());
}

TEST_F(BattleResultFixture, CountingShowsTheWaitAndTheProfileUntilTheRankingComes) {
    // The profile is filled before open(), since the labels are checked before any ranking is
    // shown.
    profile()->setBestScore(31);
    profile()->setChampion(4);
    UIResult* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getOpacity(), 120);
    ASSERT_NE(layer->getCountingLabel(), nullptr);
    EXPECT_EQ(layer->getCountingLabel()->getString(), tr("Scores Counting…"));
    ASSERT_NE(layer->getLatencyLabel(), nullptr);
    EXPECT_EQ(layer->getLatencyLabel()->getString(), "(" + tr("Network latency, synchronizing others' scores.") + ")");
    EXPECT_EQ(layer->getTitleLabel()->getString(), tr("Battle over"));
    EXPECT_EQ(layer->getBestLabel()->getString(), line("Best record", 31));
    EXPECT_EQ(layer->getWinsLabel()->getString(), line("Times of winning", 4));
    EXPECT_EQ(layer->getButton(0), nullptr);

    // The back key waits for the ranking.
    pressBack();
    // The frames give a delayed reaction to the key time to appear; the layer is still there after
    // them and no home screen has been added.
    frames(60);
    EXPECT_EQ(inScene(), layer);
    EXPECT_EQ(m_pScene->getChildByTag(HomeLayer::kTag), nullptr);
    EXPECT_FALSE(layer->isShown());
}

TEST_F(BattleResultFixture, AFailedUploadRanksTheRoomByRealScores) {
    // The server's ranks contradict the scores on purpose: it puts Me third and Bo second. With
    // scores 20, 20 and 10 the expected ranks are 1, 1 and 3, so Bo ends at the bottom. State 2
    // matters here, because in a closed room (state 3) the server's order would stand in spite of
    // the failed upload.
    room({{kMe, "Me", 20, 3}, {501, "Ana", 20, 1}, {502, "Bo", 10, 2}}, 2);
    UIResult* layer = open();
    // The flag has to be set before showResult(), which chooses between server ranks and scores.
    layer->setSynResultFail();
    layer->showResult();
    EXPECT_EQ(layer->getCountingLabel(), nullptr);
    ASSERT_EQ(layer->getRankTiles().size(), 3u);
    EXPECT_EQ(ranks(layer), (std::vector<std::string>{"3", "1", "1"}));
    EXPECT_EQ(texts(layer->getRankTiles()[0]).at(1), "Bo");
    // Bottom up, 80 apart, rank 1 on top at 130.
    EXPECT_FLOAT_EQ(layer->getRankTiles()[0]->getPositionY(), -30.f);
    EXPECT_FLOAT_EQ(layer->getRankTiles()[2]->getPositionY(), 130.f);
    // A shared first place is a win.
    EXPECT_TRUE(layer->hasWon());
    // The store is new for this test, so the count goes from 0 to 1.
    EXPECT_EQ(profile()->getChampionCount(), 1);
}

TEST_F(BattleResultFixture, AClosedRoomsRanksAreTrustedAndCheckedAgainstTheRoom) {
    struct Case {
        const char* what;
        std::vector<Member> members;
        bool synFail;
        std::vector<std::string> ranks;   // bottom first
        std::vector<std::string> names;
    };
    // The second case has rank 7 in a room of three, so none of its server ranks is used, not even
    // the valid ones: the scores 3, 12 and 15 put Bo, Me and Ana at 3, 2 and 1. The third case
    // carries no ranks and falls back to the scores in the same way.
    const Case cases[] = {
        // The server counted a score the device never saw: its order stands, even after a
        // failed upload, once the room is closed.
        {"server order", {{kMe, "Me", 12, 1}, {501, "Ana", 15, 2}, {502, "Bo", 3, 3}}, true, {"3", "2", "1"},
         {"Bo", "Ana", "Me"}},
        {"rank beyond the room", {{kMe, "Me", 12, 1}, {501, "Ana", 15, 7}, {502, "Bo", 3, 2}}, false,
         {"3", "2", "1"}, {"Bo", "Me", "Ana"}},
        {"no rank at all", {{kMe, "Me", 12, 0}, {501, "Ana", 15, 0}}, false, {"2", "1"}, {"Me", "Ana"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the room of the previous case. The profile stays, so wins and best score may carry
        // over between the cases; nothing here checks them.
        PkManager::destroyInstance();
        room(c.members, 3);
        UIResult* layer = open();
        if (c.synFail) layer->setSynResultFail();
        layer->showResult();
        EXPECT_EQ(ranks(layer), c.ranks);
        std::vector<std::string> names;
        for (Node* tile : layer->getRankTiles()) names.push_back(texts(tile).at(1));
        EXPECT_EQ(names, c.names);
        // Holds for the first case as well, where the flag was set: showing a closed room's result
        // clears it.
        EXPECT_FALSE(layer->isSynFail());
        // The next open() uses the same scene and tag, so this layer has to be gone by then.
        layer->removeFromParent();
    }
}

TEST_F(BattleResultFixture, AWinWithAnUnchangedBestCountsTheWinAndCrownsTheTitle) {
    // The best score of 50 is above the 30 played here, so only the win count may change, from 2
    // to 3.
    profile()->setBestScore(50);
    profile()->setChampion(2);
    room({{kMe, "Me", 30, 1}, {501, "Ana", 22, 2}}, 3);
    UIResult* layer = open();
    const std::string best = layer->getBestLabel()->getString();
    layer->showResult();

    EXPECT_EQ(layer->getBestLabel()->getString(), best);
    EXPECT_EQ(profile()->getBestScore(), 50);
    EXPECT_EQ(layer->getWinsLabel()->getString(), line("Times of winning", 3));
    // Read from the store as well as from the profile: a win counted only in memory would be lost
    // at the next start.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(PlayerManager::kChampionKey), 3);
    // The title's text gives way to the crown, higher up.
    EXPECT_EQ(layer->getTitleLabel(), nullptr);
    // The cache returns the same texture object for the same file name, so comparing pointers is
    // enough to tell which picture is shown.
    EXPECT_EQ(layer->getTitle()->getTexture(), engine::TextureCache::getInstance()->addImage(UIResult::kCrownPicture));
    EXPECT_FLOAT_EQ(layer->getTitle()->getPositionY(), 290.f);
    int bursts = 0;
    for (Node* child : layer->getChildren()) {
        if (dynamic_cast<engine::ParticleSystem*>(child)) {
            ++bursts;
            EXPECT_EQ(child->getZOrder(), UIResult::kParticleZOrder);
        }
    }
    EXPECT_EQ(bursts, 3);
    // My first place: the red highlight shows, the labels in light gold.
    Node* mine = layer->getRankTiles().back();
    ASSERT_NE(highlight(mine), nullptr);
    EXPECT_TRUE(highlight(mine)->isVisible());
    EXPECT_EQ(highlight(mine)->getTexture(), engine::TextureCache::getInstance()->addImage(UIResult::kMyFirstPicture));
    // A rival's tile has a highlight too, but a hidden one.
    EXPECT_FALSE(highlight(layer->getRankTiles().front())->isVisible());
}

// Best score and win count are independent of each other: 40 beats the old 25 and is stored, while
// second place behind 44 leaves the count at 0 and the title with its text.
TEST_F(BattleResultFixture, ANewBestIsKeptWithoutAWin) {
    profile()->setBestScore(25);
    room({{kMe, "Me", 40, 2}, {501, "Ana", 44, 1}}, 3);
    UIResult* layer = open();
    layer->showResult();
    EXPECT_FALSE(layer->hasWon());
    EXPECT_EQ(profile()->getBestScore(), 40);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(PlayerManager::kBestScoreKey), 40);
    EXPECT_EQ(layer->getBestLabel()->getString(), line("Best record", 40));
    EXPECT_EQ(profile()->getChampionCount(), 0);
    EXPECT_EQ(layer->getTitleLabel()->getString(), tr("Battle over"));
    // My own tile in ink with white labels.
    Node* mine = layer->getRankTiles().front();
    EXPECT_TRUE(highlight(mine)->isVisible());
    EXPECT_EQ(highlight(mine)->getTexture(), engine::TextureCache::getInstance()->addImage(UIResult::kMyTilePicture));
}

TEST_F(BattleResultFixture, APlayerMissingFromTheRoomWinsNothingAndKeepsHisBest) {
    profile()->setBestScore(5);
    // No member carries kMe, so there is no score of the player to compare: the best stays 5
    // although both rivals scored more.
    room({{501, "Ana", 44, 1}, {502, "Bo", 30, 2}}, 3);
    // The room client would add the player's own entry for a score; here only rivals came back.
    UIResult* layer = open();
    layer->showResult();
    ASSERT_EQ(layer->getRankTiles().size(), 2u);
    for (Node* tile : layer->getRankTiles()) EXPECT_FALSE(highlight(tile)->isVisible());
    EXPECT_FALSE(layer->hasWon());
    EXPECT_EQ(profile()->getChampionCount(), 0);
    EXPECT_EQ(profile()->getBestScore(), 5);
    // The buttons still have to come, or the player could not leave a result he is not part of.
    EXPECT_NE(layer->getButton(2), nullptr);
}

TEST_F(BattleResultFixture, AnEmptyRoomShowsOnlyTheButtonsInARow) {
    // No room answer was given, so the fresh PkManager has no members to rank.
    UIResult* layer = open();
    layer->showResult();
    EXPECT_TRUE(layer->isShown());
    EXPECT_TRUE(layer->getRankTiles().empty());
    Node* row = layer->getChildByTag(UIResult::kButtonsTag);
    ASSERT_NE(row, nullptr);
    // The order is also the index for getButton(): 0 shares, 1 exits, 2 starts again.
    const char* keys[3] = {"Share", "Exit", "Again"};
    float right = -1e9f;
    for (int i = 0; i < 3; ++i) {
        auto* button = dynamic_cast<SpriteButton*>(layer->getButton(i));
        ASSERT_NE(button, nullptr);
        auto* label = dynamic_cast<engine::LabelTTF*>(button->getChildren().at(0));
        EXPECT_EQ(label->getString(), tr(keys[i]));
        const engine::Rect box = button->boundingBox();
        // The first button has no neighbour on its left. For the others the gap runs from the
        // right edge of the one before to the left edge of this one, so it is 40 whatever the
        // width of the translated text.
        if (i > 0) {
            EXPECT_NEAR(box.getMinX() - right, 40.f, 0.01f);
        }
        right = box.getMaxX();
    }
    // The row may be scaled down but not up.
    EXPECT_LE(row->getScaleX(), 1.f);
}

TEST_F(BattleResultFixture, ExitPutsAHomeScreenOverTheBoardOnceAndLeaves) {
    room({{kMe, "Me", 9, 1}}, 3);
    UIResult* layer = open();
    layer->showResult();
    // The test still asks the layer for its parent after it has left the scene, so it needs a
    // reference of its own; the release below gives it back.
    layer->retain();
    // The button takes the touch before the layer that swallows every other one.
    tapNode(layer->getButton(1));
    EXPECT_NE(m_pScene->getChildByTag(HomeLayer::kTag), nullptr);
    // The back key and a second tap come while the layer is still in the scene. Both must be
    // ignored, or there would be a second home screen, event and report.
    pressBack();
    tapNode(layer->getButton(1));
    int homes = 0;
    for (Node* child : m_pScene->getChildren()) {
        if (child->getTag() == HomeLayer::kTag) {
            ++homes;
            EXPECT_EQ(child->getZOrder(), HomeLayer::kZOrder);
        }
    }
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(eventCount("duizhan_back"), 1);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_NE(reports()[0].find("gamemode=13&"), std::string::npos);
    EXPECT_NE(reports()[0].find("&action=3&"), std::string::npos);
    const auto picks = host().callsOf(kHostClass, "showQVPicksAd");
    ASSERT_FALSE(picks.empty());
    // The last call is the one that counts: its argument is false once the player leaves.
    EXPECT_FALSE(picks.back().args.at(0).asBool());
    // The layer does not go at once: it still has its parent after 47 frames and has lost it after
    // three more.
    frames(47);
    EXPECT_EQ(layer->getParent(), m_pScene);
    frames(3);
    EXPECT_EQ(layer->getParent(), nullptr);
    layer->release();
    // Together with the release above this lets the layer end before the late back key is posted;
    // an observer left registered would then be called on a dead object.
    engine::PoolManager::drain();
    // Gone with its observation: a late back key reaches nobody.
    pressBack();
    frames(1);
}

TEST_F(BattleResultFixture, AgainWithoutNetworkOnlyPrompts) {
    // A board under its usual tag, for again() to start anew once there is a network.
    m_pScene->addChild(GameLayer::create(0, 0), 0, kTagBoard);
    UIResult* layer = open();
    layer->showResult();
    m_strNetwork = "0";
    layer->again(nullptr);
    EXPECT_NE(PromptTips::getShown(kTipsNoNetwork), nullptr);
    EXPECT_TRUE(layer->isVisible());
    // The press is reported even without a network, but the event is logged only when a new game
    // really starts.
    EXPECT_EQ(eventCount("duizhan_again"), 0);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_NE(reports()[0].find("&action=4&"), std::string::npos);

    // With the network back the board starts again and the layer gets out of its way.
    frames(120);
    m_strNetwork = "3";
    layer->again(nullptr);
    EXPECT_EQ(eventCount("duizhan_again"), 1);
    // The layer is hidden and not removed, so it is still found by its tag. The back key after it
    // shows that a hidden result no longer reacts.
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(inScene(), layer);
    pressBack();
    EXPECT_EQ(m_pScene->getChildByTag(HomeLayer::kTag), nullptr);
}

TEST_F(BattleResultFixture, ShareSavesTheShotOnceAndHandsItToTheShareSheet) {
    room({{kMe, "Me", 9, 1}}, 3);
    UIResult* layer = open();
    layer->showResult();
    frames(1);
    // The handler is called directly and without a sender. The second call still counts as an
    // event and opens the share sheet again; isShotTaken() says that the picture is there.
    layer->share(nullptr);
    layer->share(nullptr);
    EXPECT_TRUE(layer->isShotTaken());
    const std::string shot = engine::FileUtils::getInstance()->getWritablePath() + ShotFlash::kShotName;
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(shot));
    EXPECT_EQ(eventCount("duizhan_share"), 2);
    const auto shares = host().callsOf(kHostClass, "socialShare");
    ASSERT_EQ(shares.size(), 2u);
    // Argument 2 of the share call is the full path of the saved picture.
    EXPECT_EQ(shares[0].args.at(2).asText(), shot);
    EXPECT_NE(reports().at(0).find("&action=5&"), std::string::npos);
    int flashes = 0;
    // The flash lies in the scene above everything else, so it is recognised by the highest
    // possible order. There is one for each of the two presses.
    for (Node* child : m_pScene->getChildren()) flashes += child->getZOrder() == INT_MAX ? 1 : 0;
    EXPECT_EQ(flashes, 2);
}

TEST_F(BattleResultFixture, TheBattleAdRuleShowsADueAdOrPreparesOneAndItsPicks) {
    // The number of plays is set to the limit at once, so only the time that has passed decides
    // below whether an ad is due.
    Sharer::shareApp()->shareAdSetting()->setMutablePlays(AdSetting::kDefaultPlays);
    UIResult* early = open();
    // open() has already stepped one frame. The picks are still not asked for after 30 frames in
    // all, and have been asked for once after 32.
    frames(29);
    EXPECT_TRUE(host().callsOf(kHostClass, "showQVPicksAd").empty());
    frames(2);
    EXPECT_EQ(host().callsOf(kHostClass, "showQVPicksAd").size(), 1u);
    EXPECT_TRUE(host().callsOf(kHostClass, "showFullScreenAd").empty());
    early->removeFromParent();

    // A layer that goes before its picks are due asks for none.
    host().clearCalls();
    UIResult* gone = open();
    gone->removeFromParent();
    frames(60);
    EXPECT_TRUE(host().callsOf(kHostClass, "showQVPicksAd").empty());

    // One second past the waiting time makes the ad due. It is shown once, and the picks are left
    // out even though 60 frames are well beyond the time at which the first layer asked for them.
    engine::Clock::setFixedMillis(kNow + (AdSetting::kDefaultSeconds + 1) * 1000LL);
    open();
    frames(60);
    EXPECT_EQ(host().callsOf(kHostClass, "showFullScreenAd").size(), 1u);
    EXPECT_TRUE(host().callsOf(kHostClass, "showQVPicksAd").empty());
}

}  // namespace
}  // namespace battleresulttest
