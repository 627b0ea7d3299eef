// The entering ad on screen: where it sits, that it takes no touch before it has slid in, and
// what a close and a tap on the picture do to the state, the host and the texture cache.
#include "AdsFixture.h"

#include <cmath>

#include "core/online/EnteringAdLayer.h"
#include "engine/scene/Sprite.h"

namespace adstest {
namespace {

// Shows the entering ad on the fixture's scene and plays a user against it. show() asks the
// EnteringAdData singleton to put the layer up, tap() sends touches through the GL view, and
// frames() moves time on, since the slide-in and the store page both need it. Results are read
// from the scene by tag, from the singleton's counters, from the recorded events and from the
// texts sent to the host. Without a screen the tests are skipped.
class EnteringAdLayerTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        if (!m_bScreen) GTEST_SKIP() << "no EGL display can be created on this machine";
    }
    // Returns null when the data object refuses to show an ad, so a test asserts on the result
    // before using it.
    EnteringAdLayer* show() {
        EnteringAdData* data = EnteringAdData::instance();
        if (!data->getIsCanShow() || !data->showEnteringAD(m_pScene, true)) return nullptr;
        return layer();
    }
    // Searches the scene on each call, so a null result tells that the layer has left it; the
    // tests rely on this after a close instead of reading their old pointer.
    EnteringAdLayer* layer() const { return dynamic_cast<EnteringAdLayer*>(m_pScene->getChildByTag(EnteringAdLayer::kTag)); }
    static void tap(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        const engine::Point p = node->convertToWorldSpace(engine::Point(s.width / 2.f, s.height / 2.f));
        engine::GLView* view = director()->getOpenGLView();
        // World y grows upwards and touch y downwards, hence the subtraction: on a design height
        // of 1000, a point at y 900 lies 100 units below the top. Both axes use the width's scale
        // factor.
        const float x = p.x * kFrameW / kDesignW, y = (kDesignH - p.y) * kFrameW / kDesignW;
        view->handleTouchesBegin({1}, {x}, {y});
        view->handleTouchesEnd({1}, {x}, {y});
    }
    // Maps two opposite corners through the node's whole parent chain, so the scales of the node
    // and its parents are included. The result is a true bounding box only for a node that is
    // neither rotated nor flipped.
    static engine::Rect worldBox(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        const engine::Point a = node->convertToWorldSpace(engine::Point(0.f, 0.f));
        const engine::Point b = node->convertToWorldSpace(engine::Point(s.width, s.height));
        return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    }
};

TEST_F(EnteringAdLayerTest, ThePictureFitsTheScreenWithItsBadgeAndCloseButtonInside) {
    EnteringAdLayer* ad = show();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->getZOrder(), EnteringAdLayer::kZOrder);
    EXPECT_EQ(ad->getOpacity(), EnteringAdLayer::kVeilAlpha);
    EXPECT_EQ(ad->getChildByTag(EnteringAdLayer::kContentTag), ad->getContent());
    EXPECT_EQ(m_events->labelsOf("AD_Show_marivel2").size(), 1u);
    // Positions are measured after the slide, as the picture is expected to be centred only at
    // rest.
    frames(30);
    ASSERT_TRUE(ad->getBadge() && ad->getCloseButton());
    // A running action could leave the badge at another size on each frame. Stopping it and giving
    // the badge the picture's scale makes the measured box repeatable.
    ad->getBadge()->stopAllActions();
    ad->getBadge()->setScale(ad->getPicture()->getScale());
    const engine::Rect picture = worldBox(ad->getPicture());
    // The 40 units are the margins of both sides together, 20 each for a centred picture; the
    // extra 0.5 absorbs float rounding.
    EXPECT_LE(picture.size.width, kDesignW - 40.f + 0.5f);
    EXPECT_LE(picture.size.height, kDesignH - 40.f + 0.5f);
    EXPECT_NEAR(picture.getMidX(), kDesignW / 2.f, 0.5f);
    EXPECT_NEAR(picture.getMidY(), kDesignH / 2.f, 0.5f);
    const engine::Rect badge = worldBox(ad->getBadge());
    const engine::Rect close = worldBox(ad->getCloseButton());
    for (const engine::Rect& r : {badge, close}) {
        EXPECT_GE(r.getMinX(), picture.getMinX());
        EXPECT_LE(r.getMaxX(), picture.getMaxX());
        EXPECT_NEAR(r.getMinY(), picture.getMinY() + EnteringAdLayer::kButtonInset, 0.5f);
    }
    EXPECT_LT(close.getMaxX(), badge.getMinX()) << "close at the left, badge at the right";

    // The picture's width rule on a 640 x 1000 screen: at most W - 40 wide, at most 1.75 times
    // its own size, and never taller than H - 40.
    struct Case {
        // 800x600 is held by the screen: 640 - 40 = 600. 200x300 is held by enlargement: 1.75 *
        // 200 = 350. 400x700 would be 600 wide and 1050 tall, over 960, so its width drops to
        // about 548.6. 500x2000 drops to 240 in the same way.
        float w0, h0, expected;
    } cases[] = {{800, 600, 600}, {200, 300, 350}, {400, 700, 400 * 960.f / 700}, {500, 2000, 500 * 960.f / 2000}};
    for (const Case& c : cases) {
        EXPECT_NEAR(EnteringAdLayer::targetWidth(c.w0, c.h0, 640, 1000), c.expected, 0.01f) << c.w0 << "x" << c.h0;
    }
}

TEST_F(EnteringAdLayerTest, TouchesCountOnlyOnceSlidInAndACloseIsCounted) {
    EnteringAdLayer* ad = show();
    ASSERT_NE(ad, nullptr);
    // Sent before a single frame has run, so the layer is still at the start of its slide.
    tap(ad->getCloseButton());
    frames(1);
    EXPECT_EQ(layer(), ad) << "a tap while it slides in does nothing";
    frames(20);
    ASSERT_TRUE(ad->isReady());
    tap(ad->getCloseButton());
    // The layer is gone as soon as the touch ends, with no frame in between, so the ad pointer is
    // not used from here on.
    EXPECT_EQ(layer(), nullptr);
    EXPECT_EQ(EnteringAdData::instance()->local(EnteringAdData::kLocalCloses), 1);
    // Dropping the singleton discards the count in memory; the next instance() can only find the 1
    // in the store.
    EnteringAdData::destroyInstance();
    EXPECT_EQ(EnteringAdData::instance()->local(EnteringAdData::kLocalCloses), 1) << "the close is saved";
    frames(1);
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("qx2.png"), nullptr)
        << "the picture leaves the texture cache";
    EXPECT_TRUE(textsOf("openUrl").empty());
}

TEST_F(EnteringAdLayerTest, ATapOnThePictureOpensTheStorePageAfterAMoment) {
    // The saved record must be in the store before show() asks for the data, so that the ad starts
    // from these values.
    store()->setStringForKey(EnteringAdData::kLocalKey, "0,0,0,0,0,0,0,0,2,1798600000,1");
    EnteringAdLayer* ad = show();
    ASSERT_NE(ad, nullptr);
    frames(20);
    tap(ad->getPicture());
    EXPECT_TRUE(textsOf("openUrl").empty());
    // The wait is bracketed, not measured: at 60 frames a second, 10 frames are about 0.17 s and
    // 20 are about 0.33 s, on either side of 0.3 s.
    frames(10);
    EXPECT_TRUE(textsOf("openUrl").empty()) << "not before 0.3 s";
    frames(10);
    // Comparing the whole list also proves that the page is opened once, not again on later
    // frames.
    EXPECT_EQ(textsOf("openUrl"), Strings{EnteringAdData::settings().marketUrls[0]});
    EXPECT_EQ(m_events->labelsOf("AD_Click_marivel2").size(), 1u);
    EXPECT_EQ(layer(), nullptr);
    // A tap on the picture also removes the layer, but it must not be counted as a close.
    EXPECT_EQ(EnteringAdData::instance()->local(EnteringAdData::kLocalCloses), 0);
    EXPECT_EQ(EnteringAdData::instance()->local(EnteringAdData::kLocalPauseStart), 0);
}

}  // namespace
}  // namespace adstest
