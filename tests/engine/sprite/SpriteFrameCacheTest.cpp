// Atlas lists into sprite frames: the formats, rotated and trimmed frames, refusals, removal.
#include "SpriteFixture.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace spritetest;

namespace {

// Writes small atlas pictures and property lists into the test's folder, loads them through the
// SpriteFrameCache and checks the resulting frames by their fields and by drawing them. plist and
// entry assemble the XML, and atlasPixels supplies the 4 × 2 picture that the lists cut up. A
// list's picture has to be on disk before the list is loaded, since a list without its picture is
// refused. The fixture destroys the cache after a test, so frames do not carry over to the next
// one.
const Color4B kBlue(0, 0, 255, 255);

// The body becomes the content of the root dictionary as it stands, so it must already be
// well-formed XML.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           body + "</dict></plist>\n";
}

// This makes string values only; integers, reals and booleans have tags of their own and are
// spelled out in the lists. Neither argument is escaped.
std::string entry(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
}

// Row 0: red, green, then a frame stored turned (green, red); row 1: red, green, blue, blue.
std::vector<uint8_t> atlasPixels() {
    std::vector<uint8_t> rgba;
    // The eight texels run left to right, four to a row. Columns 0 and 1 are plain red and plain
    // green, and the blue pair lies below the turned frame, where only a wrong cut would reach it.
    for (const Color4B& c : {kRed, kGreen, kGreen, kRed, kRed, kGreen, kBlue, kBlue})
        rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return rgba;
}

// Frame sizes are given upright. turned.png says 1 × 2 but takes up two texels across and one down
// in the picture, from (2, 0) to (3, 0). trimmed.png uses the same texels as red.png and differs
// only in its offset and its larger source size.
const std::string kAtlas = plist(
    "<key>frames</key><dict>"
    "<key>red.png</key><dict>" + entry("frame", "{{0,0},{1,2}}") + entry("offset", "{0,0}") +
    "<key>rotated</key><false/>" + entry("sourceSize", "{1,2}") + "</dict>"
    "<key>green.png</key><dict>" + entry("frame", "{{1,0},{1,2}}") + entry("offset", "{0,0}") +
    "<key>rotated</key><false/>" + entry("sourceSize", "{1,2}") + "</dict>"
    "<key>turned.png</key><dict>" + entry("frame", "{{2,0},{1,2}}") + entry("offset", "{0,0}") +
    "<key>rotated</key><true/>" + entry("sourceSize", "{1,2}") + "</dict>"
    "<key>trimmed.png</key><dict>" + entry("frame", "{{0,0},{1,2}}") + entry("offset", "{1,0}") +
    "<key>rotated</key><false/>" + entry("sourceSize", "{5,2}") + "</dict>"
    "</dict>"
    "<key>metadata</key><dict><key>format</key><integer>2</integer>" + entry("textureFileName", "atlas.png") +
    "</dict>");

}  // namespace

TEST_F(SpriteTest, AtlasFramesDrawTheirPartOfThePictureEvenWhenStoredTurned) {
    writePng("atlas.png", atlasPixels(), 4, 2);
    writeText("atlas.plist", kAtlas);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("atlas.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 4u);

    SpriteFrame* turned = cache->spriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // The rectangle keeps the upright 1 × 2 size from the list; only the rotated flag tells that
    // the texels lie sideways.
    EXPECT_EQ(turned->getRect(), Rect(2.f, 0.f, 1.f, 2.f));
    ASSERT_NE(turned->getTexture(), nullptr);
    // Smoothing would mix neighbouring frames here, as they touch in the picture and are only one
    // texel wide.
    turned->getTexture()->setAliasTexParameters();

    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getContentSize(), Size(5.f, 2.f));
    // The x offset is (5 - 1) / 2 + 1 = 3 and the y offset (2 - 2) / 2 + 0 = 0.
    EXPECT_EQ(trimmed->getOffsetPosition(), Point(3.f, 0.f));   // centred, then one point right

    Scene* scene = runScene();
    const char* names[] = {"red.png", "green.png", "turned.png"};
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(names[i]);
        ASSERT_NE(s, nullptr) << names[i];
        EXPECT_EQ(s->getContentSize(), Size(1.f, 2.f));
        s->setScale(40.f);
        // The sprites stand at x 40, 110 and 180, so they cover 20 to 60, 90 to 130 and 160 to
        // 200, all from y 88 to 168.
        s->setPosition(40.f + 70.f * i, 128.f);   // 40 wide, 80 high around the position
        scene->addChild(s);
    }
    frame();
    EXPECT_TRUE(regionIs(25, 95, 55, 160, kRed));
    EXPECT_TRUE(regionIs(95, 95, 125, 160, kGreen));
    // Turning the stored pair green, red upright puts red on top. If the rotation were ignored,
    // the cut would take green over blue and both checks would fail.
    EXPECT_TRUE(regionIs(165, 132, 195, 165, kRed));    // the turned frame's top half
    EXPECT_TRUE(regionIs(165, 92, 195, 124, kGreen));   // and its bottom half

    // A sprite shows the frame it is given, and says which one it shows.
    Sprite* s = static_cast<Sprite*>(scene->getChildren()[0]);
    // The first child is the red.png sprite, so its box on the left must change from solid red to
    // red over green.
    s->setDisplayFrame(turned);
    EXPECT_TRUE(s->isFrameDisplayed(turned));
    EXPECT_FALSE(s->isFrameDisplayed(cache->spriteFrameByName("red.png")));
    SpriteFrame* shown = s->displayFrame();
    EXPECT_TRUE(shown->isRotated());
    // The shown frame is compared by its values, so displayFrame need not hand back the very
    // object that was set.
    EXPECT_EQ(shown->getRect(), turned->getRect());
    frame();
    EXPECT_TRUE(regionIs(25, 132, 55, 165, kRed));
    EXPECT_TRUE(regionIs(25, 92, 55, 124, kGreen));
}

TEST_F(SpriteTest, EveryAtlasFormatDescribesTheSameFrame) {
    writePng("sheet.png", atlasPixels(), 4, 2);
    struct Case {
        const char* name;
        std::string body;
    };
    // Each list describes rectangle (1, 0, 2, 1), offset (0.5, -1) and original size 4 × 3 under
    // its own format's keys. Format 2 is left to kAtlas.
    const Case cases[] = {
        {"format0.plist",   // no metadata: the picture is the list's name with .png
         "<key>frames</key><dict><key>f</key><dict>"
         "<key>x</key><integer>1</integer><key>y</key><integer>0</integer>"
         "<key>width</key><integer>2</integer><key>height</key><integer>1</integer>"
         "<key>offsetX</key><real>0.5</real><key>offsetY</key><real>-1</real>"
         "<key>originalWidth</key><integer>4</integer><key>originalHeight</key><integer>3</integer>"
         "</dict></dict>"},
        {"format1.plist",
         "<key>frames</key><dict><key>f</key><dict>" + entry("frame", "{{1,0},{2,1}}") + entry("offset", "{0.5,-1}") +
             entry("sourceSize", "{4,3}") + "</dict></dict><key>metadata</key><dict><key>format</key><integer>1</integer>" +
             entry("realTextureFileName", "sheet.png") + "</dict>"},
        {"format3.plist",
         "<key>frames</key><dict><key>f</key><dict>" + entry("textureRect", "{{1,0},{2,1}}") +
             entry("spriteOffset", "{0.5,-1}") + entry("spriteSourceSize", "{4,3}") +
             "<key>textureRotated</key><false/><key>aliases</key><array><string>alias</string></array>"
             "</dict></dict><key>metadata</key><dict><key>format</key><integer>3</integer>" +
             entry("textureFileName", "sheet.png") + "</dict>"},
    };
    // format0.plist names no picture, so one has to exist under the list's own name.
    writePng("format0.png", atlasPixels(), 4, 2);
    for (const Case& c : cases) {
        // The lists share the frame name f. With a fresh cache, a frame left from the previous
        // list cannot stand in for one that failed to load, and the pointer has to be fetched
        // again.
        SpriteFrameCache::destroyInstance();
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        writeText(c.name, plist(c.body));
        ASSERT_TRUE(cache->addSpriteFramesWithFile(c.name)) << c.name;
        SpriteFrame* f = cache->spriteFrameByName("f");
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->getRect(), Rect(1.f, 0.f, 2.f, 1.f)) << c.name;
        EXPECT_EQ(f->getOffset(), Point(0.5f, -1.f)) << c.name;
        EXPECT_EQ(f->getOriginalSize(), Size(4.f, 3.f)) << c.name;
        EXPECT_FALSE(f->isRotated()) << c.name;
        EXPECT_NE(f->getTexture(), nullptr) << c.name;
    }
    // After the loop the cache holds the frames of the last list, format 3, the only one that
    // declares an alias.
    EXPECT_NE(SpriteFrameCache::getInstance()->spriteFrameByName("alias"), nullptr);
    // The file name is reported as the full path found through the search path, not as written in
    // the list.
    EXPECT_EQ(SpriteFrameCache::getInstance()->spriteFrameByName("f")->getTextureFilename(), path("sheet.png"));
}

TEST_F(SpriteTest, DamagedListsAndUnknownNamesAreLoggedOnceAndChangeNothing) {
    writePng("atlas.png", atlasPixels(), 4, 2);
    writeText("atlas.plist", kAtlas);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("atlas.plist"));

    std::string noPicture = kAtlas;
    std::string named = entry("textureFileName", "atlas.png");
    // Only the picture's name changes. The text searched for must be present in kAtlas, because
    // replace throws when find has returned npos.
    noPicture.replace(noPicture.find(named), named.size(), entry("textureFileName", "gone.png"));
    // In order: a picture that does not exist, XML cut off half way, no frames dictionary, and an
    // unreadable rectangle beside a well-formed entry.
    const struct {
        const char* name;
        std::string text;
    } damaged[] = {
        {"nopicture.plist", noPicture},
        {"cut.plist", kAtlas.substr(0, kAtlas.size() / 2)},
        {"noframes.plist", plist("<key>metadata</key><dict/>")},
        {"badrect.plist", plist("<key>frames</key><dict><key>red.png</key><dict>" + entry("frame", "{{0,0},{x,2}}") +
                                "</dict><key>new.png</key><dict>" + entry("frame", "{{0,0},{1,1}}") +
                                "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>")},
    };
    for (const auto& d : damaged) {
        writeText(d.name, d.text);
        // A new capture for each list makes the count below belong to that list alone.
        ScopedLogCapture logs;
        EXPECT_FALSE(cache->addSpriteFramesWithFile(d.name)) << d.name;
        EXPECT_EQ(logs.count(), 1u) << d.name;
        // Four frames means that new.png was not added, and the old rectangle on the next line
        // means that red.png was not replaced: a refused list leaves nothing behind.
        EXPECT_EQ(cache->getSpriteFrameCount(), 4u) << d.name;
        EXPECT_EQ(cache->spriteFrameByName("red.png")->getRect(), Rect(0.f, 0.f, 1.f, 2.f)) << d.name;
    }

    ScopedLogCapture logs;
    EXPECT_EQ(cache->spriteFrameByName("nope.png"), nullptr);
    EXPECT_EQ(cache->spriteFrameByName("nope.png"), nullptr);
    // Two lookups of the same unknown name leave a single line, and that line names the frame.
    EXPECT_EQ(logs.count("nope.png"), 1u);
    EXPECT_EQ(logs.count(), 1u);
}

TEST_F(SpriteTest, FramesGoByListByNameOrWhenUnused) {
    writePng("atlas.png", atlasPixels(), 4, 2);
    writeText("atlas.plist", kAtlas);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("atlas.plist"));
    // This frame is made by hand under a name that the list does not contain, so removing by list
    // must leave it alone.
    cache->addSpriteFrame(SpriteFrame::create("atlas.png", Rect(0.f, 0.f, 4.f, 2.f)), "whole");
    EXPECT_EQ(cache->getSpriteFrameCount(), 5u);

    cache->removeSpriteFramesFromFile("atlas.plist");
    EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
    EXPECT_TRUE(cache->hasSpriteFrame("whole"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("atlas.plist"));   // may be loaded again
    EXPECT_EQ(cache->getSpriteFrameCount(), 5u);

    cache->removeSpriteFrameByName("red.png");
    EXPECT_FALSE(cache->hasSpriteFrame("red.png"));

    RefPtr<SpriteFrame> held(cache->spriteFrameByName("green.png"));
    // References still waiting in the autorelease pool would make frames look used, so the pool is
    // emptied first.
    PoolManager::drain();
    cache->removeUnusedSpriteFrames();
    // Of the four frames left, only green.png is referenced from outside the cache, through held.
    EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
    EXPECT_TRUE(cache->hasSpriteFrame("green.png"));
    cache->removeSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    // The RefPtr owns a reference of its own, so the frame outlives its removal from the cache.
    EXPECT_EQ(held->getRect(), Rect(1.f, 0.f, 1.f, 2.f));
}
