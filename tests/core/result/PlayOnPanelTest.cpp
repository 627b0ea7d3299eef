// The Play On panel over a real board: two paid Play Ons at most, none in the modes without
// them, the price in notes, the gift path when notes are short, the back key, and the panel's
// own colours through its fade-in.
#include <climits>
#include <functional>

#include "ResultFixture.h"
#include "core/game/ScoreControlButton.h"
#include "core/ui/NotesCounter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"
#include "support/NotesCounterCheck.h"
#include "support/PixelCheck.h"

using namespace resulttest;

namespace {

// Gives two ways to a panel: endRound() lets a real board raise it, with the board deciding price
// and permission, while panelFor() builds one with a chosen price and no board.
class PlayOnPanel : public ResultFixture {
protected:
    // Null if the board has no child under the tag or if that child is of another class, so the
    // tests also use it to check that the panel has gone.
    GameScore* panelOn(GameLayer* board) { return dynamic_cast<GameScore*>(board->getChildByTag(kTagGameOver)); }
    // Ends the round the way a mode does, then lets the panel come in.
    GameScore* endRound(GameLayer* board, int mode, int sub) {
        GameOverDef def = roundOf(mode, sub, 0);
        board->end(def);
        // A second and a half, enough for the panel to be in place and take taps.
        frames(90);
        return panelOn(board);
    }
    // A panel of its own over the scene, not yet shown.
    GameScore* panelFor(int playOnCost) {
        GameOverDef def = roundOf(kGameModeArcade, 0, 20);
        // With no board to fill these in, the panel is told outright that a Play On is allowed and
        // what it costs.
        def.canPlayOn = true;
        def.playOnCost = playOnCost;
        GameScore* panel = GameScore::create(&def);
        if (!panel) return nullptr;
        panel->setContentPosition(def.position);
        m_pScene->addChild(panel, 1);
        return panel;
    }
    // Walks everything below the node, parents before children, but not the node itself. A hidden
    // child is skipped with all that hangs from it, since its parts are not drawn even if they
    // count as visible themselves.
    static void eachVisiblePart(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
        for (engine::Node* child : node->getChildren()) {
            if (!child->isVisible()) continue;
            visit(child);
            eachVisiblePart(child, visit);
        }
    }
    // Matches the whole text. If several labels read the same, the last one visited wins; if none
    // does, the result is null.
    static engine::LabelTTF* labelReading(engine::Node* node, const std::string& text) {
        engine::LabelTTF* found = nullptr;
        eachVisiblePart(node, [&](engine::Node* part) {
            auto* label = dynamic_cast<engine::LabelTTF*>(part);
            if (label && label->getString() == text) found = label;
        });
        return found;
    }
};

}  // namespace

TEST_F(PlayOnPanel, ThePanelShowsItsOwnColoursAtEveryMomentOfItsFadeIn) {
    engine::SceneRenderer::getInstance()->install(sharedContext());
    // A white tile under the whole panel, dimmed by the panel's layer as that fades to 128.
    m_pScene->addChild(engine::LayerColor::create(engine::Color4B(245, 245, 245, 255)), -1);
    user()->setTilesCollected(1000, true);
    GameScore* panel = panelFor(200);
    ASSERT_NE(panel, nullptr);
    panel->show(0.f);
    const float w = panel->getPanel()->getContentSize().width;
    int frame = 0;
    for (int moment : {4, 7, 10, 16, 31, 60}) {
        // The moments are counted from show(), so only the difference to the last one is played: 4
        // frames, then 3, then 3, then 6.
        frames(moment - frame);
        frame = moment;
        SCOPED_TRACE(testing::Message() << "frame " << moment);
        const float shown = panel->getContent()->getOpacity() / 255.f;
        const float dimming = panel->getOpacity() / 255.f;
        ASSERT_GT(shown, 0.4f) << "the panel has begun to show";
        // The light background between the best line and the buttons, left edge and middle.
        const float expected = 245.f * shown + 245.f * (1.f - dimming) * (1.f - shown);
        for (const engine::Point& local : {engine::Point(0.08f * w, 0.36f * w), engine::Point(0.5f * w, 0.36f * w)}) {
            const engine::Point p = panel->getPanel()->convertToWorldSpace(local);
            const engine::Color4B c = pixeltest::pixel(engine::Renderer::getInstance(),
                                                       static_cast<int>(p.x * kSurfaceW / kDesignW),
                                                       static_cast<int>(p.y * kSurfaceW / kDesignW));
            EXPECT_NEAR(c.r, expected, 4.f) << "at " << local.x / w << ", " << local.y / w << ": " << pixeltest::str(c);
            EXPECT_EQ(c.r, c.b) << "the light background is grey";
        }
        // Every part, the Play On label and price too, fades with the panel and not with the dimming.
        const int content = panel->getContent()->getOpacity();
        // Displayed opacity includes what a part takes over from its parents. A part that missed
        // the fade would stand out here, and a difference of 1 is left for rounding.
        eachVisiblePart(panel->getContent(), [&](engine::Node* part) {
            EXPECT_NEAR(part->getDisplayedOpacity(), content, 1) << typeid(*part).name() << " tag " << part->getTag();
        });
    }
    EXPECT_EQ(panel->getContent()->getOpacity(), 255);
    EXPECT_EQ(panel->getOpacity(), 128);
}

TEST_F(PlayOnPanel, ThePriceSitsInTheButtonAtOneAndAHalfTimesItsFontWithTheIconFirst) {
    // Prices of three, five and six digits, so the width check also meets a number long enough to
    // crowd the button.
    for (int cost : {200, 12800, 409600}) {
        SCOPED_TRACE(testing::Message() << "price " << cost);
        GameScore* panel = panelFor(cost);
        ASSERT_NE(panel, nullptr);
        panel->show(0.f);
        frames(40);
        engine::LabelTTF* playOn = labelReading(panel->getPlayOnNode(), tr("Play On"));
        ASSERT_NE(playOn, nullptr);
        NotesCounter* price = panel->getPrice();
        ASSERT_NE(price, nullptr);
        // The leading space belongs to the label's text and keeps the number apart from the icon.
        const std::string text = " " + std::to_string(cost);
        EXPECT_TRUE(notescheck::laidOut(price, text, NotesCounter::Order::IconThenNumber, 0.f));
        EXPECT_FLOAT_EQ(price->getLabel()->getFontSize(), 1.5f * playOn->getFontSize());
        // Across the button within its width, on its lower half under its label (the Play On
        // node's space; a label's box holds its line spacing, so the glyphs are well inside).
        const engine::Size button = panel->getPlayOnButton()->getContentSize();
        const engine::Rect box = price->boundingBox();
        EXPECT_GE(box.getMinX(), -button.width / 2.f);
        EXPECT_LE(box.getMaxX(), button.width / 2.f);
        EXPECT_LT(box.getMidY(), 0.f);
        EXPECT_GT(box.getMidY(), -button.height / 2.f);
        EXPECT_LT(box.getMidY(), playOn->boundingBox().getMinY());
        // Taken out before the next price, so that two panels never lie on top of each other.
        m_pScene->removeChild(panel, true);
        frames(1);
    }
}

TEST_F(PlayOnPanel, TwoPaidPlayOnsContinueTheRoundAndTheThirdEndGoesToTheResult) {
    GameLayer* board = startBoard(kGameModeArcade);
    ASSERT_NE(board, nullptr);
    // Exactly the sum of both prices, 200 + 400. A round charged twice would leave too little for
    // the second Play On.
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
    // The board hands over at once this time. The result then appears in the scene and not on the
    // board, which is why it is looked up elsewhere.
    board->end(third);
    EXPECT_EQ(panelOn(board), nullptr) << "no Play On left: no panel";
    frames(50);
    GameOver* result = resultInScene();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->getDef().canPlayOn);
    EXPECT_NE(result->getMenuButton(GameOver::kOverMenuTag, 2), nullptr);
    EXPECT_EQ(result->getChildByTag(GameOver::kSaveMenuTag), nullptr);
    // One report for each paid Play On. The extra presses above add none.
    EXPECT_EQ(m_events->labelsOf("is_play_on"), (std::vector<std::string>{"1", "1"}));
}

TEST_F(PlayOnPanel, ClassicZenRelayAndBombOnlyPassThePlayerOnToTheResult) {
    const int cases[][2] = {{kGameModeClassic, 0}, {kGameModeZen, 0}, {kGameModeRelay, 0}, {kGameModeArcadePlus, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c[0] << " sub " << c[1]);
        GameLayer* board = startBoard(c[0]);
        ASSERT_NE(board, nullptr);
        // Far more than any price here, so a refusal cannot come from a lack of notes.
        user()->setTilesCollected(10000, true);
        GameOverDef def = roundOf(c[0], c[1], 0);
        board->end(def);
        GameScore* panel = dynamic_cast<GameScore*>(board->getChildByTag(kTagGameOver));
        ASSERT_NE(panel, nullptr);
        // The panel is still created in these modes, but it stays hidden and only leads on to the
        // result.
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FALSE(GameScore::allowsPlayOn(panel->getDef()));
        // Called directly, since a hidden button cannot be tapped. The refusal has to come from
        // the method itself and not just from the button being out of reach.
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
    // Both the mode and the flag have to agree. Arcade+ with sub-mode 1 and Rush pass with the
    // flag set, and Rush without it does not.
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
        // The recorders outlast a pass of the loop, so they are emptied to let the second pass
        // count from zero.
        m_giftKinds.clear();
        m_events->events.clear();
        GameLayer* board = startBoard(kGameModeArcade);
        ASSERT_NE(board, nullptr);
        // One note below the first price of 200, the nearest amount that must be refused.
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
            EXPECT_TRUE(notescheck::laidOut(panel->getNotesCount(), "199"));
            EXPECT_FALSE(panel->getPlayOnNode()->isVisible());
            // Without the Play On button, Give Up takes the whole row: 0.92 * (1 - 0.1173), about
            // 0.81 of the design width.
            EXPECT_NEAR(panel->getGiveUpButton()->getPreferredSize().width,
                        0.92f * kDesignW * (1.f - 2.f * 0.176f / 3.f), 0.5f);
        }
        tapNode(panel->getGiveUpButton());
        frames(40);
        EXPECT_NE(resultInScene(), nullptr);
        // The refused Play On was pressed first and Give Up after it, yet a single label is left.
        // The first press makes the report and the second adds nothing.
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
    // The press that closes the panel must not reach the result screen as well, or one key stroke
    // would skip the result and go home.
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
    // No video is ready yet, so the attempt is counted under 61 and nothing is counted under 30.
    // With one ready, the same call counts under 30.
    panel->playVideo(nullptr, 0);
    EXPECT_EQ(actionCount(61), 1);
    EXPECT_EQ(actionCount(30), 0);
    m_nVideoReady = 1;
    panel->playVideo(nullptr, 0);
    EXPECT_EQ(actionCount(30), 1);
    engine::Node* banner = panel->getChildByTag(GameScore::kVideoBannerTag);
    ASSERT_NE(banner, nullptr);
    // The bar is dimmed while a video is under way. The host still reports one as ready, so about
    // a second later the bar is back at full strength.
    EXPECT_EQ(banner->getChildByTag(GameScore::kVideoBarTag)->getOpacity(), 50);
    frames(70);
    EXPECT_EQ(banner->getChildByTag(GameScore::kVideoBarTag)->getOpacity(), 255) << "the next video is ready";
}
