// Animate on the fixed frame clock: frames at their moments, loops, reverse, the frame put back.
#include "SpriteFixture.h"

#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace spritetest;

namespace {

const Color4B kBlue(0, 0, 255, 255);

// Each texel of the strip has its own colour, so a test can tell the frame on show both from the
// sprite and from a pixel. The sprite starts on the fourth texel, which is not among m_frames, so
// a restored original cannot be mistaken for an animation frame.
class AnimateTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        // With no context, nothing is built; m_frames stays empty and TearDown() can still clear
        // it.
        if (!m_pContext) return;
        m_pStrip = texture(stripes({kRed, kGreen, kBlue, kWhite}, 1, 1), 4, 1);
        // One texel is stretched to forty times its size. Unfiltered sampling keeps its colour
        // pure, where blending with its neighbours could upset the close colour comparisons.
        m_pStrip->setAliasTexParameters();
        for (int i = 0; i < 3; ++i) m_frames.push_back(SpriteFrame::createWithTexture(m_pStrip, Rect(i, 0.f, 1.f, 1.f)));
        m_pScene = runScene();
        m_pSprite = Sprite::createWithTexture(m_pStrip, Rect(3.f, 0.f, 1.f, 1.f));   // white until animated
        m_pSprite->setScale(40.f);
        m_pSprite->setPosition(128.f, 128.f);
        m_pScene->addChild(m_pSprite);
        frame();
    }
    void TearDown() override {
        // Members are destroyed only after TearDown(), so the frame references are dropped here,
        // before the base fixture takes down what it set up.
        m_frames.clear();
        AnimationCache::destroyInstance();
        SpriteTest::TearDown();
    }

    // 0.1 s a frame: red, green, blue.
    Animation* animation(unsigned int loops, bool restore) {
        std::vector<SpriteFrame*> frames;
        for (auto& f : m_frames) frames.push_back(f.get());
        Animation* a = Animation::createWithSpriteFrames(frames, 0.1f, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }
    // Frames after the action's first one (which only starts its clock), checked mid-frame.
    void framesUntil(float seconds, int& done) {
        // Rounds to the nearest whole frame: 0.05 s is 3 frames, 0.15 s is 9 and 0.25 s is 15.
        int target = static_cast<int>(seconds * 60.f + 0.5f);
        // done carries over between calls, so times count from the start of the action and must
        // rise. Starting from -1, a target of 0 runs exactly one frame.
        for (; done < target; ++done) frame();
    }
    Color4B centre() { return pixel(128, 128); }

    Texture2D* m_pStrip = nullptr;
    std::vector<RefPtr<SpriteFrame>> m_frames;
    Scene* m_pScene = nullptr;
    Sprite* m_pSprite = nullptr;
};

}  // namespace

TEST_F(AnimateTest, StepsThroughTheFramesAndPutsTheOriginalBack) {
    Animate* animate = Animate::create(animation(1, true));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    m_pSprite->runAction(animate);
    int done = -1;   // the first frame only starts the clock, at the first picture
    framesUntil(0.f, done);
    EXPECT_TRUE(m_pSprite->isFrameDisplayed(m_frames[0].get()));
    EXPECT_TRUE(near(centre(), kRed, 2));
    framesUntil(0.05f, done);
    EXPECT_TRUE(m_pSprite->isFrameDisplayed(m_frames[0].get()));
    // The picture changes at 0.1 and 0.2 s. Checking halfway between leaves several frames of
    // margin on either side.
    framesUntil(0.15f, done);
    EXPECT_TRUE(m_pSprite->isFrameDisplayed(m_frames[1].get()));
    EXPECT_TRUE(near(centre(), kGreen, 2));
    framesUntil(0.25f, done);
    EXPECT_TRUE(m_pSprite->isFrameDisplayed(m_frames[2].get()));
    EXPECT_TRUE(near(centre(), kBlue, 2));
    // Past the 0.3 s end, the action must have removed itself and put back the white texel.
    framesUntil(0.4f, done);
    EXPECT_EQ(m_pSprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(m_pSprite->getTextureRect(), Rect(3.f, 0.f, 1.f, 1.f));
    EXPECT_TRUE(near(centre(), kWhite, 2));
}

TEST_F(AnimateTest, LoopsStartAgainReverseRunsBackwardAndStoppingEarlyRestoresToo) {
    m_pSprite->runAction(Animate::create(animation(2, false)));
    int done = -1;
    // One loop lasts 0.3 s, so 0.35 s is 0.05 s into the second, and 0.55 s is 0.25 s into it, on
    // the third picture.
    framesUntil(0.35f, done);   // the second loop's first frame
    EXPECT_TRUE(m_pSprite->isFrameDisplayed(m_frames[0].get()));
    framesUntil(0.55f, done);
    EXPECT_TRUE(m_pSprite->isFrameDisplayed(m_frames[2].get()));
    framesUntil(0.7f, done);
    EXPECT_EQ(m_pSprite->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(m_pSprite->isFrameDisplayed(m_frames[2].get()));   // no restore asked: the last stays

    // Held because it is needed again for clone() after many frames have run.
    RefPtr<Animate> forward(Animate::create(animation(1, true)));
    // The sprite still shows the third frame from the loops above, so that is the original the
    // reversed action has to restore.
    m_pSprite->runAction(forward->reverse());
    done = -1;
    framesUntil(0.05f, done);
    EXPECT_TRUE(m_pSprite->isFrameDisplayed(m_frames[2].get()));
    framesUntil(0.25f, done);
    EXPECT_TRUE(m_pSprite->isFrameDisplayed(m_frames[0].get()));
    // Stops at 0.25 s of 0.3 s with the first frame on show, so the return to the third can only
    // come from the restore.
    m_pSprite->stopAllActions();
    EXPECT_TRUE(m_pSprite->isFrameDisplayed(m_frames[2].get()));   // what it showed when the reverse began

    // The sprite shows the third frame again, so seeing the first after one frame proves that the
    // clone runs forward and that reverse() left its source unchanged.
    Action* copy = forward->clone();
    m_pSprite->runAction(copy);
    frame();
    EXPECT_TRUE(m_pSprite->isFrameDisplayed(m_frames[0].get()));
}

TEST_F(AnimateTest, TheCacheKeepsAnimationsByNameAndReadsAnimationLists) {
    AnimationCache* cache = AnimationCache::getInstance();
    cache->addAnimation(animation(1, false), "blink");
    // Empties the autorelease pool, so the animation survives only if the cache holds a reference
    // of its own.
    PoolManager::drain();
    ASSERT_NE(cache->animationByName("blink"), nullptr);
    EXPECT_EQ(cache->animationByName("blink")->getFrames().size(), 3u);
    {
        ScopedLogCapture logs;
        EXPECT_EQ(cache->animationByName("wave"), nullptr);
        // An unknown name gives null each time but is logged just once.
        EXPECT_EQ(cache->animationByName("wave"), nullptr);
        EXPECT_EQ(logs.count(), 1u);
    }
    m_pSprite->setDisplayFrameWithAnimationName("blink", 1);
    EXPECT_TRUE(m_pSprite->isFrameDisplayed(m_frames[1].get()));
    {
        ScopedLogCapture logs;
        // Indices start at 0, so 3 is one past the last frame: the call is logged and the picture
        // stays as it was.
        m_pSprite->setDisplayFrameWithAnimationName("blink", 3);
        EXPECT_EQ(logs.count(), 1u);
        EXPECT_TRUE(m_pSprite->isFrameDisplayed(m_frames[1].get()));
    }
    cache->removeAnimationByName("blink");
    EXPECT_EQ(cache->getAnimationCount(), 0u);

    // The list names its pictures f0 to f2, so they must be in the frame cache before it is
    // loaded.
    for (int i = 0; i < 3; ++i) SpriteFrameCache::getInstance()->addSpriteFrame(m_frames[i].get(), "f" + std::to_string(i));
    writeText("anims.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
              "<key>animations</key><dict>"
              "<key>walk</key><dict><key>frames</key><array>"
              "<dict><key>spriteframe</key><string>f2</string><key>delayUnits</key><real>2</real></dict>"
              "<dict><key>spriteframe</key><string>missing</string><key>delayUnits</key><real>1</real></dict>"
              "<dict><key>spriteframe</key><string>f0</string><key>delayUnits</key><real>1</real></dict>"
              "</array><key>delayPerUnit</key><real>0.05</real><key>loops</key><integer>3</integer>"
              "<key>restoreOriginalFrame</key><true/></dict>"
              "</dict><key>properties</key><dict><key>format</key><integer>2</integer></dict>"
              "</dict></plist>");
    ScopedLogCapture logs;
    ASSERT_TRUE(cache->addAnimationsWithFile("anims.plist"));
    EXPECT_EQ(logs.count("missing"), 1u);
    Animation* walk = cache->animationByName("walk");
    ASSERT_NE(walk, nullptr);
    // The entry with the unknown picture is dropped and the other two keep their order, f2 then
    // f0.
    ASSERT_EQ(walk->getFrames().size(), 2u);
    EXPECT_EQ(walk->getFrames()[0]->getSpriteFrame(), m_frames[2].get());
    // Units are 2 + 1, without the dropped entry's 1. At 0.05 s a unit that makes 0.15 s, the
    // length of one loop although three are set.
    EXPECT_FLOAT_EQ(walk->getTotalDelayUnits(), 3.f);
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.15f);
    EXPECT_EQ(walk->getLoops(), 3u);
    EXPECT_TRUE(walk->getRestoreOriginalFrame());
}
