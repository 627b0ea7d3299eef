// The texture cache: keys, the resolver, dropping unused textures, and loads on the worker thread.
#include <chrono>
#include <thread>

#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

using namespace rendertest;

namespace {

class TextureCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        std::vector<uint8_t> rgba(4 * 4 * 4, 255);
        Image image;
        ASSERT_TRUE(image.initWithRawData(rgba.data(), 4, 4, true));
        ASSERT_TRUE(image.saveToPng(path("a.png")));
        ASSERT_TRUE(image.saveToPng(path("b.png")));
        ASSERT_TRUE(image.saveToJpeg(path("c.jpg")));
        m_pCache = TextureCache::getInstance();
    }

    // Drains the main-thread queue until the condition holds (the worker needs a moment).
    template <class Condition>
    bool drainUntil(Condition done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            MainThread::drain();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    TextureCache* m_pCache = nullptr;
};

}  // namespace

TEST_F(TextureCacheTest, SamePictureIsLoadedOnceAndNamesGoThroughTheResolver) {
    Texture2D* a = m_pCache->addImage(path("a.png"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(m_pCache->addImage(path("a.png")), a);
    EXPECT_EQ(m_pCache->textureForKey(path("a.png")), a);
    EXPECT_EQ(a->getPixelsWide(), 4);

    m_pCache->setPathResolver([this](const std::string& name) { return path(name); });
    EXPECT_EQ(m_pCache->addImage("a.png"), a);
    EXPECT_EQ(m_pCache->textureForKey("a.png"), a);
    EXPECT_NE(m_pCache->addImage("c.jpg"), nullptr);
    EXPECT_EQ(m_pCache->getTextureCount(), 2u);

    ScopedLogCapture logs;
    EXPECT_EQ(m_pCache->addImage("missing.png"), nullptr);
    EXPECT_EQ(logs.count(), 1u);
    EXPECT_EQ(m_pCache->getTextureCount(), 2u);
}

// The runner decodes the first pictures while the GL driver loads; the upload comes later.
TEST_F(TextureCacheTest, PicturesDecodedAheadAreTakenOnceByTheirFirstLoad) {
    ScopedLogCapture logs;
    m_pCache->decodeAhead({path("a.png"), path("c.jpg"), path("missing.png"), ""});
    EXPECT_EQ(logs.count(), 0u) << "a missing picture is reported when it is asked for";
    EXPECT_EQ(m_pCache->getDecodedAheadCount(), 2u);
    EXPECT_EQ(m_pCache->getTextureCount(), 0u) << "nothing is uploaded ahead";

    // Decoded ahead means the file is not read again.
    std::filesystem::remove(path("a.png"));
    Texture2D* a = m_pCache->addImage(path("a.png"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 4);
    EXPECT_EQ(m_pCache->getDecodedAheadCount(), 1u);
    m_pRenderer->drawQuad(makeQuad(Rect(0, 0, 8, 8), Color4B(255, 255, 255, 255)), a->getName());
    EXPECT_TRUE(regionIs(0, 0, 8, 8, Color4B(255, 255, 255, 255), 0));
    EXPECT_EQ(m_pCache->addImage(path("a.png")), a);

    EXPECT_EQ(m_pCache->addImage(path("missing.png")), nullptr);
    EXPECT_EQ(logs.count(), 1u);
    // What no load asked for goes, and is not left to be taken later.
    m_pCache->dropDecodedAhead();
    EXPECT_EQ(m_pCache->getDecodedAheadCount(), 0u);
    m_pCache->decodeAhead({path("a.png"), path("b.png")});
    EXPECT_EQ(m_pCache->getDecodedAheadCount(), 1u) << "a.png is a texture already";
    m_pCache->removeAllTextures();
    EXPECT_EQ(m_pCache->getDecodedAheadCount(), 0u);
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsThoseHeldElsewhere) {
    Texture2D* held = m_pCache->addImage(path("a.png"));
    ASSERT_NE(m_pCache->addImage(path("b.png")), nullptr);
    ASSERT_NE(m_pCache->addImage(path("c.jpg")), nullptr);
    held->retain();            // a sprite keeps it
    PoolManager::drain();      // the frame's autoreleases are gone

    EXPECT_EQ(m_pCache->removeUnusedTextures(), 2u);
    EXPECT_EQ(m_pCache->getTextureCount(), 1u);
    EXPECT_EQ(m_pCache->textureForKey(path("a.png")), held);
    EXPECT_TRUE(m_pCache->removeTextureForKey(path("a.png")));
    EXPECT_FALSE(m_pCache->removeTextureForKey(path("a.png")));
    EXPECT_EQ(held->getReferenceCount(), 1u);   // the sprite's reference survives the cache
    // Still drawable after leaving the cache.
    m_pRenderer->drawQuad(makeQuad(Rect(0, 0, 8, 8), Color4B(0, 0, 255, 255)), held->getName());
    EXPECT_TRUE(regionIs(0, 0, 8, 8, Color4B(0, 0, 255, 255), 0));
    held->release();
    m_pCache->addImage(path("b.png"));
    m_pCache->removeAllTextures();
    EXPECT_EQ(m_pCache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadArrivesOnTheMainThreadAndUnboundCallbacksNeverRun) {
    std::thread::id mainThread = std::this_thread::get_id();
    Texture2D* delivered = nullptr;
    int calls = 0, cancelledCalls = 0;
    std::thread::id deliveredOn;
    m_pCache->addImageAsync(path("a.png"), [&](Texture2D* t) {
        delivered = t;
        deliveredOn = std::this_thread::get_id();
        ++calls;
    });
    unsigned int cancelled = m_pCache->addImageAsync(path("b.png"), [&](Texture2D*) { ++cancelledCalls; });
    EXPECT_EQ(calls, 0);   // never during the call
    m_pCache->unbindImageAsync(cancelled);

    ASSERT_TRUE(drainUntil([&] { return calls == 1 && m_pCache->textureForKey(path("b.png")); }));
    EXPECT_EQ(deliveredOn, mainThread);
    EXPECT_EQ(delivered, m_pCache->textureForKey(path("a.png")));
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(m_pCache->getPendingAsyncCount(), 0u);

    // Already cached: still delivered at a later drain, not inside the call.
    Texture2D* again = nullptr;
    m_pCache->addImageAsync(path("a.png"), [&](Texture2D* t) { again = t; });
    EXPECT_EQ(again, nullptr);
    MainThread::drain();
    EXPECT_EQ(again, delivered);

    // A refused picture delivers null, with the decoder's one log line.
    {
        ScopedLogCapture logs;
        bool called = false;
        Texture2D* result = delivered;
        m_pCache->addImageAsync(path("missing.png"), [&](Texture2D* t) {
            called = true;
            result = t;
        });
        ASSERT_TRUE(drainUntil([&] { return called; }));
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(logs.count(), 1u);
    }
}

TEST_F(TextureCacheTest, DestroyingTheCacheCancelsPendingCallbacks) {
    int calls = 0;
    for (int i = 0; i < 3; ++i) m_pCache->addImageAsync(path(i == 0 ? "a.png" : "c.jpg"), [&](Texture2D*) { ++calls; });
    TextureCache::destroyInstance();
    // Whatever the worker posted before it stopped finds no cache and does nothing.
    for (int i = 0; i < 20; ++i) {
        MainThread::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(MainThread::pending(), 0u);
    // A fresh cache starts empty.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}
