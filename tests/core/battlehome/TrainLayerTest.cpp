// The practice entry and the reward layer, over the launched game: the practice button starts a
// Classic round in the sub-mode the home screen last stored, and the reward layer dims.
#include <gtest/gtest.h>

#include "core/battle/BattleScreen.h"
#include "core/battle/TrainLayer.h"
#include "core/battle/UIRewardLayer.h"
#include "core/game/GameClassic.h"
#include "core/home/HomeFixture.h"
#include "core/ui/SpriteButton.h"
#include "engine/scene/Sprite.h"

using namespace hometest;

namespace {

class TrainLayerTest : public HomeFixture {
protected:
    // In the home screen's place, as the runner opens it.
    TrainLayer* openPractice() {
        if (home()) home()->removeFromParentAndCleanup(true);
        TrainLayer* layer = TrainLayer::create();
        if (layer) scene()->addChild(layer, 20);
        frames(1);
        return layer;
    }
    static size_t trainLayers() {
        size_t n = 0;
        for (engine::Node* child : scene()->getChildren()) n += dynamic_cast<TrainLayer*>(child) ? 1 : 0;
        return n;
    }
};

TEST_F(TrainLayerTest, ThePracticeButtonStartsAClassicRoundInTheStoredSubMode) {
    ASSERT_NE(launch(), nullptr);
    seconds(1.6f);   // the start-up logo gone
    struct Case {
        int stored;     // "lastplay_0"; -1: nothing stored
        int started;
    };
    const Case kCases[] = {{-1, 0}, {3, 3}, {5, 5}, {6, 0}, {-4, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored);
        engine::UserDefault* store = engine::UserDefault::getInstance();
        if (c.stored == -1) {
            store->deleteValueForKey("lastplay_0");
        } else {
            store->setIntegerForKey("lastplay_0", c.stored);
        }
        scene()->setTag(kGameModeArcade);
        TrainLayer* layer = openPractice();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLastSubmode(kGameModeClassic), c.started);
        ASSERT_NE(layer->getPracticeButton(), nullptr);
        GameLayer* before = board();
        tapNode(layer->getPracticeButton());
        frames(1);
        EXPECT_EQ(trainLayers(), 0u) << "the practice entry leaves";
        ASSERT_NE(board(), nullptr);
        EXPECT_NE(board(), before);
        EXPECT_NE(dynamic_cast<GameClassic*>(board()), nullptr);
        EXPECT_EQ(board()->getSubMode(), c.started);
        EXPECT_EQ(scene()->getTag(), kGameModeClassic);
        EXPECT_EQ(childrenTagged(kTagBoard), 1u) << "one board, the old one gone";
        // Reloaded: its first black tile is there to be hit, and the hit starts the round.
        engine::Sprite* tile = board()->getTouchableTile(0);
        ASSERT_NE(tile, nullptr);
        tap(board()->getTilesNode()->convertToWorldSpace(tile->getPosition()));
        frames(2);
        EXPECT_TRUE(board()->isStarted());
    }
}

TEST_F(TrainLayerTest, TheScreenHasItsNoticePanelAndButtonAndIsBuiltOnce) {
    ASSERT_NE(launch(), nullptr);
    TrainLayer* layer = openPractice();
    ASSERT_NE(layer, nullptr);
    const engine::Size size = layer->getContentSize();
    ASSERT_NE(layer->getBackground(), nullptr);
    EXPECT_EQ(layer->getBackground()->getColor(), BattleScreen::kBackgroundColor);
    EXPECT_EQ(layer->getBackground()->getContentSize(), size);
    ASSERT_NE(layer->getNotice(), nullptr);
    EXPECT_EQ(layer->getNotice()->getString(),
              "Your cups no longer let you take part in battles. Practise to move up.");
    EXPECT_EQ(layer->getPracticeButton()->getPosition(), engine::Point(size.width / 2.f, size.height / 2.f - 150.f));
    EXPECT_NE(layer->getPracticeButton()->getSelectedFrame(), nullptr) << "pressed and disabled frames of their own";
    EXPECT_NE(layer->getPracticeButton()->getDisabledFrame(), nullptr);

    const size_t children = layer->getChildrenCount();
    layer->retain();
    layer->removeFromParentAndCleanup(false);
    scene()->addChild(layer, 20);
    layer->release();
    EXPECT_EQ(layer->getChildrenCount(), children) << "entering again keeps the screen it has";
}

TEST_F(TrainLayerTest, AModeWithoutABoardLeavesThePracticeEntryAsItWas) {
    ASSERT_NE(launch(), nullptr);
    TrainLayer* layer = openPractice();
    ASSERT_NE(layer, nullptr);
    scene()->setTag(kGameModeArcade);
    EXPECT_FALSE(layer->game(kGameModeClassic, 99));
    EXPECT_EQ(trainLayers(), 1u);
    EXPECT_EQ(scene()->getTag(), kGameModeArcade);
    EXPECT_EQ(board(), nullptr);
    TrainLayer* loose = TrainLayer::create();
    EXPECT_FALSE(loose->game(kGameModeClassic, 0)) << "no scene to start it on";
}

TEST_F(TrainLayerTest, TheRewardLayerDimsTheScreenAndIgnoresItsData) {
    ASSERT_NE(launch(), nullptr);
    UIRewardLayer* layer = UIRewardLayer::create();
    ASSERT_NE(layer, nullptr);
    layer->setData(engine::Node::create());
    scene()->addChild(layer, 20);
    frames(1);
    EXPECT_EQ(layer->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(layer->getOpacity(), UIRewardLayer::kDimOpacity);
    EXPECT_EQ(layer->getContentSize(), director()->getWinSize());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
