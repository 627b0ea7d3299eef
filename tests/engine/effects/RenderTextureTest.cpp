// Render textures: drawing into them, nesting, saving inside the writable folder, screenshots.
#include <filesystem>
#include <memory>

#include "EffectsFixture.h"
#include "engine/base/Log.h"
#include "engine/glue/AppGlue.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace effectstest {
namespace {

// Draws solid shapes into render textures and reads the result back as an image, as a saved file
// or as pixels of the 128 by 128 surface. Drawing goes into a texture between begin and end, and
// end gives the target, projection and clip before it back to the renderer. Shapes usually fill
// one half of a texture, so a picture that is flipped, wrongly scaled or clipped shows the wrong
// colour at a sampled point. Surface pixels are read only after a flush, because draws may still
// be queued.
const Color4B kClear(0, 0, 0, 0);

// Image rows count from the top.
Color4B imagePixelFromBottom(const Image& image, int x, int yFromBottom) {
    // In an image 32 high, 4 from the bottom is row 32 - 1 - 4 = 27.
    return image.getPixel(x, image.getHeight() - 1 - yFromBottom);
}

// A filled rectangle with a border width of zero, its corners running counter-clockwise from the
// bottom left. Nothing is drawn until the node is visited; callers visit it at once or hand it to
// a clipping node.
DrawNode* box(const Rect& r, const Color4F& color) {
    DrawNode* node = DrawNode::create();
    const Point corners[4] = {Point(r.getMinX(), r.getMinY()), Point(r.getMaxX(), r.getMinY()),
                              Point(r.getMaxX(), r.getMaxY()), Point(r.getMinX(), r.getMaxY())};
    node->drawPolygon(corners, 4, color, 0.f, Color4F());
    return node;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class RenderTextureTest : public EffectsTest {};

// Three textures with different origins must survive the loss of the GL context: one drawn by the
// renderer, one built from bytes and one loaded from a file. Each has its own colour, so a mix-up
// shows.
TEST_F(RenderTextureTest, ItsPixelsAndTexturesFromFilesAndMemoryDrawTheSameOnANewContext) {
    RenderTexture* rt = RenderTexture::create(32, 32);
    ASSERT_NE(rt, nullptr);
    ASSERT_TRUE(rt->beginWithClear(0, 0, 0, 0));
    LayerColor::create(Color4B(0, 255, 0, 255), 32, 16)->visit();
    rt->end();
    std::vector<uint8_t> pixels(8 * 8 * 4, 0);
    // Sets the blue and alpha bytes, which makes each pixel opaque blue.
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i + 2] = pixels[i + 3] = 255;
    Sprite* fromMemory = Sprite::createWithTexture(Texture2D::createWithData(pixels.data(), 8, 8, true));
    Image red;
    ASSERT_TRUE(red.initWithRawData(std::vector<uint8_t>(8 * 8 * 4, 255).data(), 8, 8, true));
    // The picture starts as opaque white; clearing the green and blue bytes leaves red.
    for (int i = 0; i < 8 * 8; ++i) red.getPixels()[i * 4 + 1] = red.getPixels()[i * 4 + 2] = 0;
    ASSERT_TRUE(red.saveToPng(path("red.png")));
    Sprite* fromFile = Sprite::createWithTexture(TextureCache::getInstance()->addImage(path("red.png")));
    ASSERT_TRUE(fromMemory && fromFile);
    // Retained until the end of the test, so that a pool drained in between cannot free the nodes.
    // The releases at the end match these.
    for (Node* node : {static_cast<Node*>(rt), static_cast<Node*>(fromMemory), static_cast<Node*>(fromFile)}) node->retain();

    // The host's pause keeps what the render target drew; then a context with none of the old names.
    RenderTexture::saveAllContents();
    std::unique_ptr<HeadlessGLContext> fresh = HeadlessGLContext::create(kSurface, kSurface);
    ASSERT_NE(fresh, nullptr);
    // Has to come after the new context exists and before anything is drawn, because the textures
    // are made again in it.
    AppGlue::reloadGLResources();
    // The framebuffer the renderer used belongs to the old context, so it is pointed at the new
    // one and its frame is begun and cleared again.
    m_pRenderer->setSurface(kSurface, kSurface, fresh->getFramebuffer());
    m_pRenderer->beginFrame();
    m_pRenderer->clear(Color4F(0.f, 0.f, 0.f, 1.f));
    rt->setPosition(10, 10);
    rt->visit();
    fromMemory->setPosition(80, 80);
    fromMemory->visit();
    fromFile->setPosition(110, 110);
    fromFile->visit();
    m_pRenderer->flush();
    // The texture covers 10 to 42 in both directions. Its lower 16 rows, y from 10 to 26, were
    // drawn green, and the clear upper half lets the black surface through.
    EXPECT_TRUE(regionIs(10, 10, 42, 26, kGreen)) << "the render target's pixels";
    EXPECT_TRUE(regionIs(10, 26, 42, 42, kBlack));
    // An 8 by 8 sprite centred on 80 covers 76 to 84; the region stays one pixel inside its edges.
    EXPECT_TRUE(regionIs(77, 77, 83, 83, kBlue)) << "pixels kept from memory";
    EXPECT_TRUE(regionIs(107, 107, 113, 113, kRed)) << "the picture read again from its file";
    ASSERT_TRUE(rt->beginWithClear(0, 0, 0, 0)) << "drawing into it works on the new context";
    rt->end();

    // Back to the fixture's context, which is new again from the engine's side.
    fresh.reset();
    // The old context must be current again before the reload, as the resources are made in
    // whichever context is current, and TearDown works in this one.
    m_pContext->makeCurrent();
    AppGlue::reloadGLResources();
    m_pRenderer->setSurface(kSurface, kSurface, m_pContext->getFramebuffer());
    for (Node* node : {static_cast<Node*>(rt), static_cast<Node*>(fromMemory), static_cast<Node*>(fromFile)}) node->release();
}

// Follows one half-green texture through a PNG, a JPEG and its own sprite, and checks in between
// that the main surface was not drawn on.
TEST_F(RenderTextureTest, ColouredLayerDrawnIntoItIsSavedUprightAsPngAndTheScreenIsUntouched) {
    RenderTexture* rt = RenderTexture::create(32, 32);
    ASSERT_NE(rt, nullptr);
    EXPECT_TRUE(rt->hasStencil());
    ASSERT_TRUE(rt->beginWithClear(0, 0, 0, 0));
    // The bottom half of the texture, in the texture's own points.
    LayerColor::create(Color4B(0, 255, 0, 255), 32, 16)->visit();
    rt->end();
    // Inside the texture the design size is its own; end must bring back the 128 of the window.
    EXPECT_EQ(m_pRenderer->getDesignSize().width, static_cast<float>(kSurface));

    // The bare name is resolved inside the writable folder, which the fixture has set to the
    // test's own.
    ASSERT_TRUE(rt->saveToFile("layer.png", RenderTexture::ImageFormat::Png));
    Image saved;
    ASSERT_TRUE(saved.initWithFile(path("layer.png")));
    ASSERT_EQ(saved.getWidth(), 32);
    ASSERT_EQ(saved.getHeight(), 32);
    // Row 4 from the bottom lies in the green half and row 28 in the clear one. A picture saved
    // upside down would swap them.
    EXPECT_TRUE(near(imagePixelFromBottom(saved, 4, 4), kGreen)) << str(imagePixelFromBottom(saved, 4, 4));
    EXPECT_TRUE(near(imagePixelFromBottom(saved, 4, 28), kClear)) << str(imagePixelFromBottom(saved, 4, 28));

    // JPEG is the picture over black, and really a JPEG.
    ASSERT_TRUE(rt->saveToFile("layer.jpg", RenderTexture::ImageFormat::Jpeg));
    std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path("layer.jpg"));
    // The format is told from the bytes of the file, so a PNG under a .jpg name would fail here.
    EXPECT_EQ(Image::detectFormat(bytes.data(), bytes.size()), Image::Format::Jpeg);
    Image jpeg;
    ASSERT_TRUE(jpeg.initWithFile(path("layer.jpg")));
    // JPEG has no alpha, so the clear half turns black, and its lossy compression needs a wider
    // tolerance than the PNG.
    EXPECT_TRUE(near(imagePixelFromBottom(jpeg, 4, 28), kBlack, 8));
    EXPECT_TRUE(near(imagePixelFromBottom(jpeg, 4, 4), kGreen, 8));

    // The main surface kept its pixels and its projection.
    EXPECT_TRUE(regionIs(0, 0, kSurface, kSurface, kBlack));
    // Lands at (105, 105) only if the 128-point projection is back; under the texture's 32 points
    // it would fall outside the view.
    box(Rect(100, 100, 10, 10), Color4F(1, 0, 0, 1))->visit();
    m_pRenderer->flush();
    EXPECT_TRUE(near(pixel(105, 105), kRed));

    // Its sprite shows the texture upright where the node stands: green below, clear above.
    ASSERT_NE(rt->getSprite(), nullptr);
    EXPECT_EQ(rt->getSprite()->getTexture(), rt->getTexture());
    rt->setPosition(10, 10);
    rt->visit();
    m_pRenderer->flush();
    EXPECT_TRUE(regionIs(10, 10, 42, 26, kGreen));
    EXPECT_TRUE(regionIs(10, 26, 42, 42, kBlack));
}

// Only a plain file name is accepted: parent steps, absolute paths, subfolders, backslashes and
// the empty name are refused, with one log line for each.
TEST_F(RenderTextureTest, SaveNamesThatWouldLeaveTheWritableFolderAreRefused) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    for (const char* name : {"../x.png", "/tmp/x.png", "sub/x.png", "", "..", "a\\b.png"}) {
        SCOPED_TRACE(name);
        ScopedLogCapture logs;
        EXPECT_FALSE(rt->saveToFile(name));
        EXPECT_EQ(logs.count(), 1u);
    }
    // A refusal must come before anything is created, so neither the folder nor its parent may
    // hold a file afterwards.
    EXPECT_TRUE(std::filesystem::is_empty(m_dir));
    EXPECT_FALSE(std::filesystem::exists(m_dir.parent_path() / "x.png"));
}

// Opens one texture inside another and checks that the drawing after the inner end lands in the
// outer texture, not on the surface.
TEST_F(RenderTextureTest, BeginEndNestAndEachEndReturnsToTheOuterTarget) {
    RenderTexture* outer = RenderTexture::create(16, 16);
    RenderTexture* inner = RenderTexture::create(8, 8);
    ASSERT_TRUE(outer && inner);
    ASSERT_TRUE(outer->beginWithClear(1, 0, 0, 1));
    {
        ScopedLogCapture logs;
        // A texture that is already open cannot be opened again. The refused call leaves the first
        // begin in force, so it needs no end of its own.
        EXPECT_FALSE(outer->begin());
        EXPECT_EQ(logs.count(), 1u);
    }
    ASSERT_TRUE(inner->beginWithClear(0, 0, 1, 1));
    // Covers the left four of eight columns, so the inner texture ends up green on the left and
    // blue on the right.
    box(Rect(0, 0, 4, 8), Color4F(0, 1, 0, 1))->visit();
    inner->end();
    // Back in the outer texture with its own 16-point projection.
    box(Rect(8, 0, 8, 16), Color4F(0, 1, 0, 1))->visit();
    outer->end();

    std::unique_ptr<Image> a = outer->newImage();
    std::unique_ptr<Image> b = inner->newImage();
    ASSERT_TRUE(a && b);
    // The outer texture is red up to column 8 and green from there on. With the inner 8-point
    // projection still in force, the second box would have been out of view.
    EXPECT_TRUE(near(imagePixelFromBottom(*a, 2, 8), kRed));
    EXPECT_TRUE(near(imagePixelFromBottom(*a, 12, 8), kGreen));
    EXPECT_TRUE(near(imagePixelFromBottom(*b, 1, 4), kGreen));
    EXPECT_TRUE(near(imagePixelFromBottom(*b, 6, 4), kBlue));
    EXPECT_TRUE(regionIs(0, 0, kSurface, kSurface, kBlack));

    ScopedLogCapture logs;
    // An end without a begin is refused with a log line.
    outer->end();
    EXPECT_EQ(logs.count(), 1u);
}

// Checks clipping in both directions: a clip used inside the texture works there, and a clip open
// on the surface does not reach into it.
TEST_F(RenderTextureTest, ClippingInsideARenderTextureUsesItsOwnStencil) {
    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    // The stencil covers the left 8 of 16 columns while the child fills the whole texture, so red
    // at column 2 and black at column 12 show the clip at work.
    ClippingNode* clip = ClippingNode::create(box(Rect(0, 0, 8, 16), Color4F(1, 1, 1, 1)));
    clip->addChild(box(Rect(0, 0, 16, 16), Color4F(1, 0, 0, 1)));
    rt->beginWithClear(0, 0, 0, 1);
    clip->visit();
    rt->end();
    std::unique_ptr<Image> image = rt->newImage();
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(imagePixelFromBottom(*image, 2, 8), kRed));
    EXPECT_TRUE(near(imagePixelFromBottom(*image, 12, 8), kBlack));

    // Drawn while a screen clip is open, the texture is not clipped by it, and the clip holds
    // again after end.
    ASSERT_TRUE(m_pRenderer->beginStencilMask(false, 1.f));
    box(Rect(0, 0, 10, 10), Color4F(1, 1, 1, 1))->visit();
    // From here on drawing is limited to the 10 by 10 corner until the stencil is popped.
    m_pRenderer->endStencilMask();
    rt->beginWithClear(0, 0, 0, 1);
    box(Rect(0, 0, 16, 16), Color4F(0, 1, 0, 1))->visit();
    rt->end();
    // Fills the whole surface with red, but the clip opened before the texture must hold again and
    // let only the corner through.
    box(Rect(0, 0, kSurface, kSurface), Color4F(1, 0, 0, 1))->visit();
    m_pRenderer->popStencil();
    image = rt->newImage();
    ASSERT_TRUE(image);
    // The point (12, 12) lies outside the surface clip, so green here means that the clip was not
    // applied to the texture.
    EXPECT_TRUE(near(imagePixelFromBottom(*image, 12, 12), kGreen));
    EXPECT_TRUE(regionIs(0, 0, 10, 10, kRed));
    EXPECT_TRUE(regionIs(10, 10, kSurface, kSurface, kBlack));
}

// Sizes are given in points and the texture is allocated in pixels: with a factor of 2, 16 by 8
// points become 32 by 16 pixels.
TEST_F(RenderTextureTest, PixelSizeFollowsTheContentScaleFactorAndBadSizesAreRefused) {
    Director::getInstance()->setContentScaleFactor(2.f);
    RenderTexture* rt = RenderTexture::create(16, 8);
    // Set back before anything is drawn; the texture must keep the pixel size it was created with.
    Director::getInstance()->setContentScaleFactor(1.f);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getPixelsWide(), 32);
    EXPECT_EQ(rt->getPixelsHigh(), 16);
    EXPECT_EQ(rt->getContentSize().width, 16.f);
    rt->beginWithClear(0, 0, 0, 1);
    box(Rect(0, 0, 8, 8), Color4F(0, 1, 0, 1))->visit();   // points: the left half
    rt->end();
    std::unique_ptr<Image> image = rt->newImage();
    ASSERT_TRUE(image);
    // 8 points are 16 pixels, so column 15 is the last green one and column 16 the first black
    // one.
    EXPECT_TRUE(near(imagePixelFromBottom(*image, 15, 8), kGreen));
    EXPECT_TRUE(near(imagePixelFromBottom(*image, 16, 8), kBlack));

    // Zero, a negative width and one far too large yield null with a log line, not a texture of
    // some corrected size.
    for (float bad : {0.f, -4.f, 100000.f}) {
        ScopedLogCapture logs;
        EXPECT_EQ(RenderTexture::create(bad, 8), nullptr);
        EXPECT_EQ(logs.count(), 1u);
    }
}

// Without a running scene there is nothing to save, so the first call is refused with one log
// line.
TEST_F(RenderTextureTest, ScreenshotSavesTheRunningSceneAtWindowSize) {
    {
        ScopedLogCapture logs;
        EXPECT_FALSE(RenderTexture::screenshot("none.png"));
        EXPECT_EQ(logs.count(), 1u);
    }
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 64, 64);
    // The layer fills the lower right quarter, x from 64 to 128 and y from 0 to 64. The three
    // points sampled below lie inside it, to its left and above it.
    layer->setPosition(64, 0);
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    // One step makes the scene the running one before the screenshot asks for it.
    Director::getInstance()->stepFrame(kDt);

    ASSERT_TRUE(RenderTexture::screenshot("shot.png"));
    Image shot;
    ASSERT_TRUE(shot.initWithFile(path("shot.png")));
    EXPECT_EQ(shot.getWidth(), kSurface);
    EXPECT_EQ(shot.getHeight(), kSurface);
    EXPECT_TRUE(near(imagePixelFromBottom(shot, 100, 10), kBlue));
    EXPECT_TRUE(near(imagePixelFromBottom(shot, 10, 10), kBlack));
    EXPECT_TRUE(near(imagePixelFromBottom(shot, 100, 100), kBlack));
    // No format is passed here, so it must come from the extension, whatever the case of its
    // letters.
    ASSERT_TRUE(RenderTexture::screenshot("shot.JPG"));
    std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path("shot.JPG"));
    EXPECT_EQ(Image::detectFormat(bytes.data(), bytes.size()), Image::Format::Jpeg);
}

}  // namespace
}  // namespace effectstest
