// The Play On panel over a real board: two paid Play Ons at most, none in the modes without
// them, the price in notes, the gift path when notes are short, the back key.
#include <climits>

#include "ResultFixture.h"
#include "core/game/ScoreControlButton.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"

using namespace resulttest;

namespace {

class PlayOnPanel : public ResultFixture {
protected:
    GameScore* panelOn(GameLayer* board) { return dynamic_cast<GameScore*>(board->getChildByTag(kTagGameOver)); }
    // Ends the round the way a mode does, then lets the panel come in.
    GameScore* endRound(GameLayer* board, int mode, int sub) {
        GameOverDef def = roundOf(mode, sub, 0);
        board->end(def);
        frames(90);
        return panelOn(board);
    }
};

}  // namespace

TEST_F(PlayOnPanel, TwoPaidPlayOnsContinueTheRoundAndTheThirdEndGoesToTheResult) {
    GameLayer* board = startBoard(kGameModeArcade);
    ASSERT_NE(board, nullptr);
    user()->setTilesCollected(600, true);

    const int costs[2] = {200, 400};
    for (int round = 0; round < 2; ++round) {
        GameScore* panel = endRound(board, kGameModeArcade, 0);
        ASSERT_NE(panel, nullptr) << "round " << round;
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->getTouchPriority(), INT_MIN + 3);
        ASSERT_NE(panel->getPlayOnButton(), nullptr);
        EXPECT_EQ(static_cast<engine::Control*>(panel->getPlayOnButton())->getTouchPriority(), INT_MIN + 2);
        EXPECT_EQ(panel->getGiveUpButton()->getTouchPriority(), INT_MIN + 2);
        EXPECT_EQ(panel->getDef().playOnCost, costs[round]);
        EXPECT_GT(panel->getPlayOnNode()->getNumberOfRunningActions(), 0u) << "enough notes: the button pulses";
        tapNode(panel->getPlayOnButton());
        tapNode(panel->getPlayOnButton());   // a second press while it leaves spends nothing more
        frames(30);
        EXPECT_EQ(panelOn(board), nullptr);
        EXPECT_FALSE(board->isEnded());
        EXPECT_EQ(board->getPlayOnsUsed(), round + 1);
    }
    EXPECT_EQ(user()->getTilesCollected(), 0) << "a price equal to the notes leaves none";
    EXPECT_EQ(actionCount(12), 2);

    GameOverDef third = roundOf(kGameModeArcade, 0, 0);
    board->end(third);
    EXPECT_EQ(panelOn(board), nullptr) << "no Play On left: no panel";
    frames(50);
    GameOver* result = resultInScene();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->getDef().canPlayOn);
    EXPECT_NE(result->getMenuButton(GameOver::kOverMenuTag, 2), nullptr);
    EXPECT_EQ(result->getChildByTag(GameOver::kSaveMenuTag), nullptr);
    EXPECT_EQ(m_events->labelsOf("is_play_on"), (std::vector<std::string>{"1", "1"}));
}

TEST_F(PlayOnPanel, ClassicZenRelayAndBombOnlyPassThePlayerOnToTheResult) {
    const int cases[][2] = {{kGameModeClassic, 0}, {kGameModeZen, 0}, {kGameModeRelay, 0}, {kGameModeArcadePlus, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c[0] << " sub " << c[1]);
        GameLayer* board = startBoard(c[0]);
        ASSERT_NE(board, nullptr);
        user()->setTilesCollected(10000, true);
        GameOverDef def = roundOf(c[0], c[1], 0);
        board->end(def);
        GameScore* panel = dynamic_cast<GameScore*>(board->getChildByTag(kTagGameOver));
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FALSE(GameScore::allowsPlayOn(panel->getDef()));
        panel->playOn(nullptr, 0);
        EXPECT_EQ(user()->getTilesCollected(), 10000) << "no Play On is ever sold here";
        frames(50);
        EXPECT_EQ(board->getChildByTag(kTagGameOver), nullptr);
        GameOver* result = resultInScene();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getChildByTag(GameOver::kSaveMenuTag), nullptr);
        EXPECT_NE(result->getMenuButton(GameOver::kOverMenuTag, 1), nullptr);
        m_pScene->removeAllChildren();
        frames(1);
    }
    GameOverDef open = roundOf(kGameModeArcadePlus, 1, 0);
    open.canPlayOn = true;
    EXPECT_TRUE(GameScore::allowsPlayOn(open));
    open.mode = kGameModeRush;
    EXPECT_TRUE(GameScore::allowsPlayOn(open));
    open.canPlayOn = false;
    EXPECT_FALSE(GameScore::allowsPlayOn(open));
}

TEST_F(PlayOnPanel, TooFewNotesRaiseTheGiftDialogWhenAVideoIsReadyElseTheNotEnoughState) {
    for (int video : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "video ready " << video);
        m_nVideoReady = video;
        m_giftKinds.clear();
        m_events->events.clear();
        GameLayer* board = startBoard(kGameModeArcade);
        ASSERT_NE(board, nullptr);
        user()->setTilesCollected(199, true);
        GameScore* panel = endRound(board, kGameModeArcade, 0);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getPlayOnNode()->getNumberOfRunningActions(), 0u) << "one note short: no pulse";
        tapNode(panel->getPlayOnButton());
        frames(40);
        EXPECT_EQ(user()->getTilesCollected(), 199) << "a refused payment changes no notes";
        EXPECT_EQ(panelOn(board), panel) << "the panel stays";
        if (video) {
            EXPECT_EQ(m_giftKinds, std::vector<int>{1});
            EXPECT_FALSE(panel->isNotEnoughState());
        } else {
            EXPECT_TRUE(m_giftKinds.empty());
            EXPECT_TRUE(panel->isNotEnoughState());
            ASSERT_NE(panel->getNotEnoughLabel(), nullptr);
            EXPECT_EQ(panel->getNotEnoughLabel()->getString(), tr("Not enough notes"));
            EXPECT_FALSE(panel->getPlayOnNode()->isVisible());
            EXPECT_NEAR(panel->getGiveUpButton()->getPreferredSize().width,
                        0.92f * kDesignW * (1.f - 2.f * 0.176f / 3.f), 0.5f);
        }
        tapNode(panel->getGiveUpButton());
        frames(40);
        EXPECT_NE(resultInScene(), nullptr);
        EXPECT_EQ(m_events->labelsOf("is_play_on"), std::vector<std::string>{"3"}) << "one click report per panel";
        m_pScene->removeAllChildren();
        frames(1);
    }
}

TEST_F(PlayOnPanel, TheBackKeyGoesToTheResultAndThenTheResultScreenHearsIt) {
    GameLayer* board = startBoard(kGameModeArcade);
    ASSERT_NE(board, nullptr);
    GameScore* panel = endRound(board, kGameModeArcade, 0);
    ASSERT_NE(panel, nullptr);
    pressBack();
    frames(1);
    EXPECT_EQ(panelOn(board), nullptr);
    GameOver* result = resultInScene();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->getDef().canPlayOn);
    EXPECT_EQ(m_events->labelsOf("is_play_on"), std::vector<std::string>{"2"});
    EXPECT_EQ(m_nHomes, 0);
    frames(40);
    pressBack();
    EXPECT_EQ(m_nHomes, 1) << "the result screen is now the topmost listener";
}

TEST_F(PlayOnPanel, TheVideoBannerStartsAVideoOnlyWhenTheHostHasOne) {
    GameLayer* board = startBoard(kGameModeArcade);
    ASSERT_NE(board, nullptr);
    GameScore* panel = endRound(board, kGameModeArcade, 0);
    ASSERT_NE(panel, nullptr);
    panel->showVideoTips();
    panel->playVideo(nullptr, 0);
    EXPECT_EQ(actionCount(61), 1);
    EXPECT_EQ(actionCount(30), 0);
    m_nVideoReady = 1;
    panel->playVideo(nullptr, 0);
    EXPECT_EQ(actionCount(30), 1);
    engine::Node* banner = panel->getChildByTag(GameScore::kVideoBannerTag);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getChildByTag(GameScore::kVideoBarTag)->getOpacity(), 50);
    frames(70);
    EXPECT_EQ(banner->getChildByTag(GameScore::kVideoBarTag)->getOpacity(), 255) << "the next video is ready";
}
