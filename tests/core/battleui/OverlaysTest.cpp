// The rival search and count-down overlays: the dots' beat, the magnifier's sweep, the clamped
// numbers, and that no tap reaches the board while either is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/uipopup/UiFixture.h"
#include "core/battle/CountDownLayer.h"
#include "core/battle/SearchLayer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Menu.h"

using namespace uitest;

class OverlaysTest : public UiFixture {
protected:
    void SetUp() override {
        // The surface is requested before the base class sets up the scene, since both overlays
        // show pictures that need one to load on.
        useGL(320, 480);
        UiFixture::SetUp();
    }
    void TearDown() override {
        // The sprite frames belong to a global cache. They are dropped here so that the next test
        // loads its own, before the base class takes down the rest.
        engine::SpriteFrameCache::destroyInstance();
        UiFixture::TearDown();
    }
};

TEST_F(OverlaysTest, TheSearchDotsCycleEverySecondAndTheMagnifierSweepsItsSixFrames) {
    SearchLayer* search = SearchLayer::create();
    m_pScene->addChild(search);
    EXPECT_EQ(search->getOpacity(), SearchLayer::kOpacity);
    EXPECT_EQ(search->getColor(), engine::Color3B::BLACK);
    ASSERT_NE(search->getTextLabel(), nullptr);
    EXPECT_EQ(search->getTextLabel()->getString(), "Looking for rivals");
    engine::LabelTTF* dots = search->getDotsLabel();
    ASSERT_NE(dots, nullptr);
    EXPECT_NEAR(dots->getPosition().x, search->getTextLabel()->getBoundingBox().getMaxX(), 1.f)
        << "the dots follow the text";

    // One sample at the start and one after each of four seconds: one, two and three dots, then
    // back to one, so the wrap is seen as well.
    std::vector<std::string> seen{dots->getString()};
    for (int i = 0; i < 4; ++i) {
        seconds(1.f);
        seen.push_back(dots->getString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{".", "..", "...", ".", ".."}));

    engine::Sprite* magnifier = search->getMagnifier();
    ASSERT_NE(magnifier, nullptr) << "the six frames of magnifier.plist";
    EXPECT_EQ(magnifier->getZOrder(), 100);
    EXPECT_LT(magnifier->getPosition().x, search->getTextLabel()->getBoundingBox().getMinX());
    EXPECT_GT(magnifier->getPosition().y, search->getTextLabel()->getBoundingBox().getMaxY());
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // One flag for each frame of the animation. The display is polled after every step, so a frame
    // is noted whenever it comes up; the order of the frames is not checked.
    std::vector<bool> shown(6, false);
    for (int f = 0; f < 90; ++f) {
        frames(1);
        for (int i = 0; i < 6; ++i)
            if (magnifier->isFrameDisplayed(cache->spriteFrameByName("magnifier" + std::to_string(i + 1) + ".png")))
                shown[i] = true;
    }
    EXPECT_EQ(shown, std::vector<bool>(6, true)) << "all six in 1.5 s, on and on";

    search->close();
    EXPECT_FALSE(inScene(search));
}

TEST_F(OverlaysTest, TheCountDownShowsThreeAtMostAndOneForNegativeTimes) {
    CountDownLayer* count = CountDownLayer::create();
    m_pScene->addChild(count);
    ASSERT_NE(count->getNumberSprite(), nullptr);
    EXPECT_FALSE(count->getNumberSprite()->isVisible()) << "empty until the first update";
    EXPECT_NEAR(count->getNumberSprite()->getPosition().y, kWinH / 1.5f, 0.01f);
    // Times above 3 are cut to 3, and 0 is shown as 0. A negative time shows 1 and not 0, however
    // far below zero it is.
    const struct {
        int seconds;
        int shown;
    } cases[] = {{5, 3}, {4, 3}, {3, 3}, {2, 2}, {1, 1}, {0, 0}, {-1, 1}, {-30, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The same layer goes through all the cases, so each update also has to replace the
        // picture of the one before.
        count->upDateTime(c.seconds);
        EXPECT_EQ(count->getShownNumber(), c.shown);
        EXPECT_TRUE(count->getNumberSprite()->isVisible());
        engine::Texture2D* picture =
            engine::TextureCache::getInstance()->addImage("countdown_" + std::to_string(c.shown) + ".png");
        // Without this check a picture that failed to load could match a sprite without a texture.
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(count->getNumberSprite()->getTexture(), picture);
    }
    count->close();
    EXPECT_FALSE(inScene(count));
}

TEST_F(OverlaysTest, TapsDuringTheSearchOrTheCountDownNeverReachTheBoard) {
    std::vector<std::string> log;
    // Two listeners under the overlays, one at the default priority and one at that of menus.
    // Whatever gets through writes its name into the log.
    m_pScene->addChild(Recorder::create("board", 0, &log));
    m_pScene->addChild(Recorder::create("board menu", engine::kMenuHandlerPriority, &log));
    SearchLayer* search = SearchLayer::create();
    m_pScene->addChild(search);
    frames(1);
    tap(kWinW / 2.f, kWinH / 2.f);
    tap(20.f, 20.f);
    // The search is closed before the count-down opens, so each overlay has to stop the taps by
    // itself.
    search->close();
    CountDownLayer* count = CountDownLayer::create();
    m_pScene->addChild(count);
    count->upDateTime(3);
    frames(1);
    // One tap on the number itself and one in a corner: the whole screen is covered, not just the
    // picture.
    tap(kWinW / 2.f, kWinH / 1.5f);
    tap(kWinW - 20.f, 20.f);
    EXPECT_TRUE(log.empty());
    count->close();
    tap(kWinW / 2.f, kWinH / 2.f);
    // A single entry: the listener at menu priority is asked first and takes the tap, so the one
    // at 0 gets nothing.
    EXPECT_EQ(log, std::vector<std::string>{"board menu"}) << "the board plays once the overlays are gone";
}
