// The practice entry and the reward layer, over the launched game: the practice button starts a
// Classic round in the sub-mode the home screen last stored, the battle screens' yellow button
// and its tinted frames, and the reward layer dims.
#include <gtest/gtest.h>

#include <memory>

#include "core/battle/BattleScreen.h"
#include "core/battle/TrainLayer.h"
#include "core/battle/UIRewardLayer.h"
#include "core/game/GameClassic.h"
#include "core/home/HomeFixture.h"
#include "core/ui/SpriteButton.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "support/PixelCheck.h"

using namespace hometest;

namespace {

class TrainLayerTest : public HomeFixture {
protected:
    // The node drawn alone on a clear texture of its size (rows top to bottom).
    static std::unique_ptr<engine::Image> drawn(engine::Node* node) {
        // Anchor and position are both zeroed so that the node's lower left corner meets the
        // texture's. Both stay changed afterwards, which is why the tests pass sprites made for
        // the purpose and not nodes on the screen.
        const engine::Size size = node->getContentSize();
        engine::RenderTexture* target = engine::RenderTexture::create(size.width, size.height);
        if (!target) return nullptr;
        node->setAnchorPoint(engine::Point::ZERO);
        node->setPosition(engine::Point::ZERO);
        target->beginWithClear(0.f, 0.f, 0.f, 0.f);
        node->visit();
        target->end();
        return target->newImage();
    }

    // In the home screen's place, as the runner opens it.
    TrainLayer* openPractice() {
        // The test over the stored sub-modes calls this several times, so the home screen may
        // already be gone. A null layer is returned as it is, for the caller to assert on.
        if (home()) home()->removeFromParentAndCleanup(true);
        TrainLayer* layer = TrainLayer::create();
        if (layer) scene()->addChild(layer, 20);
        frames(1);
        return layer;
    }
    static size_t trainLayers() {
        size_t n = 0;
        // Counted by type and not by tag, among the scene's direct children; a layer nested deeper
        // would not be counted.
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
    // The stored values 3 and 5 are used as they are. A missing value, one past the range (6) and
    // a negative one (-4) fall back to sub-mode 0.
    const Case kCases[] = {{-1, 0}, {3, 3}, {5, 5}, {6, 0}, {-4, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored);
        engine::UserDefault* store = engine::UserDefault::getInstance();
        if (c.stored == -1) {
            // Deleted and not just left alone, so that a value stored earlier can't answer for the
            // missing one.
            store->deleteValueForKey("lastplay_0");
        } else {
            store->setIntegerForKey("lastplay_0", c.stored);
        }
        // A round that has started leaves the Classic tag on the scene. Setting another mode
        // before each pass makes the tag check below prove that this tap changed it.
        scene()->setTag(kGameModeArcade);
        TrainLayer* layer = openPractice();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLastSubmode(kGameModeClassic), c.started);
        ASSERT_NE(layer->getPracticeButton(), nullptr);
        // Null in the first pass, as no round has run yet; later it is the board of the pass
        // before, which the new round must replace. The pointer is compared and not followed.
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
        // The tile's position is relative to the node that holds the tiles, while the tap is made
        // in world coordinates, hence the conversion.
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
    // The button sits 150 below the centre: on a layer of 640 by 1136 that is (320, 418).
    EXPECT_EQ(layer->getPracticeButton()->getPosition(), engine::Point(size.width / 2.f, size.height / 2.f - 150.f));
    // The yellow button green while pressed and grey while off, in frames of their own.
    SpriteButton* button = layer->getPracticeButton();
    // The pressed colour keeps the normal green of 231 and drops red and blue. The disabled one is
    // about 0.65 of the normal in each channel: 249 gives 162, 231 gives 150 and 24 gives 16.
    const struct {
        engine::SpriteFrame* frame;
        engine::Color4B colour;
    } kFrames[] = {
        {button->getNormalFrame(), engine::Color4B(249, 231, 24, 255)},
        {button->getSelectedFrame(), engine::Color4B(0, 231, 0, 255)},
        {button->getDisabledFrame(), engine::Color4B(162, 150, 16, 255)},
    };
    for (const auto& f : kFrames) {
        ASSERT_NE(f.frame, nullptr);
        std::unique_ptr<engine::Image> image = drawn(engine::Sprite::createWithSpriteFrame(f.frame));
        ASSERT_NE(image, nullptr);
        const engine::Color4B centre = image->getPixel(image->getWidth() / 2, image->getHeight() / 4);
        EXPECT_TRUE(pixeltest::near(centre, f.colour, 3)) << pixeltest::str(centre);
    }

    // Entering the scene a second time must not build the screen again; a second background,
    // notice or button would raise this count.
    const size_t children = layer->getChildrenCount();
    // Removal drops the scene's reference, so this one carries the layer over until the scene
    // holds it again; the release has to come after addChild.
    layer->retain();
    layer->removeFromParentAndCleanup(false);
    scene()->addChild(layer, 20);
    layer->release();
    EXPECT_EQ(layer->getChildrenCount(), children) << "entering again keeps the screen it has";
}

TEST_F(TrainLayerTest, ATintedPictureStaysUpright) {
    // The cup is wide at the top and narrow at its stem: drawn with a white tint it is the picture.
    engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage("cupBarIcon.png");
    ASSERT_NE(picture, nullptr);
    // A white tint multiplies each channel by one, so the result must match the picture pixel for
    // pixel, and a copy drawn upside down would show.
    engine::Texture2D* tinted = BattleScreen::tintedTexture(picture, engine::Color3B::WHITE);
    ASSERT_NE(tinted, picture) << "a texture of its own";
    std::unique_ptr<engine::Image> original = drawn(engine::Sprite::createWithTexture(picture));
    std::unique_ptr<engine::Image> copy = drawn(engine::Sprite::createWithTexture(tinted));
    ASSERT_NE(original, nullptr);
    ASSERT_NE(copy, nullptr);
    // The loop reads both images at the same coordinates, so their heights have to agree before it
    // starts.
    ASSERT_EQ(copy->getHeight(), original->getHeight());
    int differing = 0;
    // Sampling every fourth column and row reads about a sixteenth of the pixels. Not one sample
    // may be out of tolerance.
    for (int y = 0; y < original->getHeight(); y += 4)
        for (int x = 0; x < original->getWidth(); x += 4)
            differing += pixeltest::near(original->getPixel(x, y), copy->getPixel(x, y), 3) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

TEST_F(TrainLayerTest, AModeWithoutABoardLeavesThePracticeEntryAsItWas) {
    ASSERT_NE(launch(), nullptr);
    TrainLayer* layer = openPractice();
    ASSERT_NE(layer, nullptr);
    // Set to a mode other than the one asked for, so that a refused start which had already
    // changed the tag would be noticed.
    scene()->setTag(kGameModeArcade);
    // With no board for sub-mode 99, game() must answer false before it removes the layer, tags
    // the scene or adds anything to it, as the three checks below confirm.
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
    // The node passed in must not end up on the layer: the child count checked at the end stays 0.
    layer->setData(engine::Node::create());
    scene()->addChild(layer, 20);
    frames(1);
    EXPECT_EQ(layer->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(layer->getOpacity(), UIRewardLayer::kDimOpacity);
    EXPECT_EQ(layer->getContentSize(), director()->getWinSize());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
