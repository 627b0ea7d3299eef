// Particle emitters: seeded snowfall, lifetimes and removal, property lists, position types.
#include <cmath>
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ParticleSnow.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"

namespace effectstest {
namespace {

// Runs emitters by hand through fixed steps of the director and compares particle counts, world
// positions and draw statistics with worked-out values. Emitters come either from setters or from
// property lists, which are put together here as text, written to the test's folder and loaded by
// path. Where loading is tested, a log capture opened after the file is written counts the lines,
// so a refusal or a fallback must be reported exactly as often as expected. Emitters that are to
// move must hang in the running scene, because stepping the director is what advances them.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           body + "</dict></plist>\n";
}

// std::to_string writes six decimals, so 0.5 becomes 0.500000. Whole-number settings passed
// through here, such as emitterType 1 in the ring test, therefore reach the loader as a real,
// 1.000000.
std::string real(const std::string& key, double v) {
    return "<key>" + key + "</key><real>" + std::to_string(v) + "</real>";
}

class Particles : public EffectsTest {
protected:
    // Steps one frame before returning, so the scene is already running when a test adds its
    // emitter, and the frames a test counts begin with that emitter in place.
    Scene* runScene() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        frames(1);
        return scene;
    }
    // Time comes from the fixed step and not from a clock, so n frames are n/60 of a second
    // however slow the machine is.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->stepFrame(kDt);
    }
    // Uses EXPECT because the fatal ASSERT macros need a function that returns void. After a
    // failed write the path is still returned and the test goes on.
    std::string write(const std::string& name, const std::string& text) {
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(text, path(name)));
        return path(name);
    }
};

// Takes the positions in index order, which lets two runs be compared particle by particle.
std::vector<Point> positions(const ParticleSystem* system) {
    std::vector<Point> out;
    for (unsigned int i = 0; i < system->getParticleCount(); ++i) out.push_back(system->getParticleWorldPosition(i));
    return out;
}

// Runs the same snowfall with seeds 7, 7 and 8: the first two must match exactly, and the third
// must differ somewhere.
TEST_F(Particles, SeededSnowIsRepeatableStaysInItsBandAndDrawsInOneCall) {
    Scene* scene = runScene();
    auto run = [&](long seed) {
        // Seeded before the emitter is created, so that anything random in its creation and in its
        // births draws from the same sequence in both runs.
        Random::seed(seed);
        ParticleSnow* snow = ParticleSnow::create();
        scene->addChild(snow);
        frames(300);   // five seconds at 10 a second; none has lived out its 30 s or more
        // 300 frames of 1/60 s at 10 a second come to 50 at most; the fiftieth flake is not yet
        // out at the last frame.
        EXPECT_EQ(snow->getParticleCount(), 49u);
        std::vector<Point> at = positions(snow);

        // A frame drawn by hand, so the statistics below describe this single visit of the scene.
        // The flush has to come before they are read.
        m_pRenderer->beginFrame();
        scene->visit();
        m_pRenderer->flush();
        EXPECT_EQ(m_pRenderer->getStats().drawCalls, 1u);
        // Four corners for a flake: 49 particles make 196 vertices, still in a single draw call.
        EXPECT_EQ(m_pRenderer->getStats().vertices, 4u * snow->getParticleCount());
        // Without this the next run would have two emitters in the scene, and the draw statistics
        // would count both.
        snow->removeFromParent();
        return at;
    };
    std::vector<Point> first = run(7);
    std::vector<Point> again = run(7);
    std::vector<Point> other = run(8);
    // Fatal, because the loop indexes the second list with the size of the first.
    ASSERT_EQ(first.size(), again.size());
    bool anyDifferent = false;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], again[i]) << i;
        // The run with the other seed is not required to have the same length, so its index is
        // checked first.
        if (i < other.size() && other[i] != first[i]) anyDifferent = true;
        // Born across the top edge (10 above the 128-point window), falling slowly.
        EXPECT_GE(first[i].x, -20.f);
        // With a surface of 128, x lies between -20 and 148 and y between 48 and 139.
        EXPECT_LE(first[i].x, kSurface + 20.f);
        EXPECT_LE(first[i].y, kSurface + 10.f + 1.f);
        EXPECT_GE(first[i].y, kSurface - 80.f);
    }
    // One differing flake is enough; single positions may coincide between seeds.
    EXPECT_TRUE(anyDifferent);
}

// Follows a burst through three moments: emitting at 20 frames (0.33 s), finished but with living
// particles at 45 frames (0.75 s), and empty at 75 frames (1.25 s). A particle born just before
// 0.5 s lives until about 1 s, which lies between the last two.
TEST_F(Particles, EmitterRunsForItsDurationThenAutoRemovesOnceTheLastParticleDies) {
    Scene* scene = runScene();
    struct Case {
        bool autoRemove;
        bool removed;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoRemove);
        ParticleSystemQuad* burst = ParticleSystemQuad::createWithTotalParticles(50);
        // Holds a reference of the test's own, so the emitter can still be asked for its parent
        // and count after it has removed itself from the scene.
        RefPtr<ParticleSystemQuad> keep(burst);
        burst->setDuration(0.5f);
        burst->setLife(0.5f);
        burst->setEmissionRate(20.f);
        burst->setAutoRemoveOnFinish(c.autoRemove);
        scene->addChild(burst);
        frames(20);
        EXPECT_TRUE(burst->isActive());
        EXPECT_GT(burst->getParticleCount(), 0u);
        frames(25);     // past the half second: emission stops, the last ones still live
        EXPECT_FALSE(burst->isActive());
        // Auto-removal waits for the last particle: although emission has stopped, the emitter is
        // still in the scene in both cases.
        EXPECT_EQ(burst->getParent(), scene);
        frames(30);
        EXPECT_EQ(burst->getParticleCount(), 0u);
        // The parent is gone only when auto-removal was asked for; otherwise the empty emitter
        // stays where it was.
        EXPECT_EQ(burst->getParent() == nullptr, c.removed);
        // Takes the second case's emitter out of the scene; the first one has already left by
        // itself.
        burst->removeFromParent();
    }
}

// Gives the settings values that differ from one another where possible, so that a value read from
// the wrong key shows up.
TEST_F(Particles, PropertyListLoadsItsValuesAndTextureBesideIt) {
    // Four RGBA pixels of opaque red, 16 bytes for a 2 by 2 picture. The width of 2 later tells
    // this texture from the built-in dot, which is 32 wide.
    std::vector<uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    Image dot;
    ASSERT_TRUE(dot.initWithRawData(red.data(), 2, 2, true));
    ASSERT_TRUE(dot.saveToPng(path("flake.png")));
    std::string file = write(
        "fall.plist",
        plist("<key>maxParticles</key><integer>40</integer>" + real("duration", 2.5) + real("particleLifespan", 4) +
              real("particleLifespanVariance", 1) + real("angle", 270) + real("angleVariance", 10) +
              // Some tools write numbers as strings.
              "<key>speed</key><string>12.5</string>" + real("speedVariance", 2) + real("gravityx", 3) +
              real("gravityy", -4) + real("sourcePositionx", 50) + real("sourcePositiony", 60) +
              real("sourcePositionVariancex", 7) + real("sourcePositionVariancey", 8) +
              real("startParticleSize", 9) + real("startParticleSizeVariance", 1) + real("finishParticleSize", 3) +
              real("startColorRed", 0.5) + real("startColorGreen", 0.25) + real("startColorBlue", 1) +
              real("startColorAlpha", 1) + real("finishColorAlpha", 0) + real("rotationStart", 10) +
              real("rotationEnd", 90) + real("tangentialAcceleration", 5) + real("radialAcceleration", -6) +
              "<key>emitterType</key><integer>0</integer>" +
              "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>" +
              "<key>textureFileName</key><string>flake.png</string>"));
    // Opened after the picture and the list are written, so it counts the lines of loading alone.
    // A complete list must load silently.
    ScopedLogCapture logs;
    ParticleSystemQuad* system = ParticleSystemQuad::create(file);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(logs.count(), 0u);
    EXPECT_EQ(system->getTotalParticles(), 40u);
    EXPECT_FLOAT_EQ(system->getDuration(), 2.5f);
    EXPECT_FLOAT_EQ(system->getLife(), 4.f);
    EXPECT_FLOAT_EQ(system->getLifeVar(), 1.f);
    EXPECT_FLOAT_EQ(system->getAngle(), 270.f);
    // This one was written as a string in the list and must still arrive as a number.
    EXPECT_FLOAT_EQ(system->getSpeed(), 12.5f);
    EXPECT_EQ(system->getGravity(), Point(3, -4));
    // The source position becomes the position of the node itself, while its variance stays a
    // setting of the emitter.
    EXPECT_EQ(system->getPosition(), Point(50, 60));
    EXPECT_EQ(system->getPosVar(), Point(7, 8));
    EXPECT_FLOAT_EQ(system->getStartSize(), 9.f);
    EXPECT_FLOAT_EQ(system->getEndSize(), 3.f);
    EXPECT_EQ(system->getStartColor(), Color4F(0.5f, 0.25f, 1.f, 1.f));
    EXPECT_FLOAT_EQ(system->getEndColor().a, 0.f);
    EXPECT_FLOAT_EQ(system->getEndSpin(), 90.f);
    EXPECT_FLOAT_EQ(system->getTangentialAccel(), 5.f);
    EXPECT_FLOAT_EQ(system->getRadialAccel(), -6.f);
    // The list has no emission rate, so it is derived: 40 particles over 4 seconds of life give 10
    // a second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 10.f);     // the pool over one life
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::EmitterMode::Gravity);
    EXPECT_TRUE(system->isBlendAdditive());               // SRC_ALPHA, ONE on premultiplied texels
    // Fatal, since the width is read through this pointer below.
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_NE(system->getTexture(), ParticleSystem::defaultTexture());
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 2);

    // Every value can be overridden afterwards.
    system->setDuration(ParticleSystem::kDurationInfinity);
    // The pool can also shrink after loading, here from 40 to 10.
    system->setTotalParticles(10);
    EXPECT_EQ(system->getTotalParticles(), 10u);
    // The constant for an endless emitter is a negative duration, so code that compares durations
    // must handle it before treating the value as seconds.
    EXPECT_LT(system->getDuration(), 0.f);
}

// Maximum and minimum radius are both 30, so the distance from the centre must not change while
// particles turn by 90 degrees a second. An angle variance of 180 spreads the births around the
// whole circle.
TEST_F(Particles, RadiusModeKeepsParticlesOnTheirCircle) {
    std::string file = write("ring.plist", plist("<key>maxParticles</key><integer>30</integer>" +
                                                 real("particleLifespan", 10) + real("emitterType", 1) +
                                                 real("maxRadius", 30) + real("minRadius", 30) +
                                                 real("rotatePerSecond", 90) + real("angleVariance", 180) +
                                                 real("sourcePositionx", 64) + real("sourcePositiony", 64) +
                                                 real("startParticleSize", 4) + real("startColorAlpha", 1)));
    Scene* scene = runScene();
    ScopedLogCapture logs;   // the missing texture
    ParticleSystemQuad* ring = ParticleSystemQuad::create(file);
    ASSERT_NE(ring, nullptr);
    scene->addChild(ring);
    frames(60);
    // Without this check the loop below would pass with no particle at all.
    ASSERT_GT(ring->getParticleCount(), 0u);
    // The distance is measured from the emitter's own position, (64, 64). The small tolerance
    // allows for rounding in the sine and cosine.
    for (const Point& p : positions(ring)) EXPECT_NEAR(p.getDistance(Point(64, 64)), 30.f, 0.01f);
}

// The cases fail at different depths: text that does not parse, a root that is not a dictionary, a
// pool that is missing or far too large, and an emitter type that is not known. In each the result
// is null with a single log line.
TEST_F(Particles, DamagedPropertyListsAreRefusedWithOneLogLine) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"not xml", "<?xml version=\"1.0\"?><plist><dict><key>maxParticles</key><integer>3"},
        {"array root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
        {"no pool", plist(real("particleLifespan", 1))},
        {"huge pool", plist("<key>maxParticles</key><integer>100000000</integer>")},
        {"unknown emitter", plist("<key>maxParticles</key><integer>5</integer><key>emitterType</key><integer>7</integer>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = write("bad.plist", c.text);
        // Opened anew for each case and after the file is written, so counts do not add up from
        // one case to the next.
        ScopedLogCapture logs;
        EXPECT_EQ(ParticleSystemQuad::create(file), nullptr);
        EXPECT_EQ(logs.count(), 1u);
    }
    ScopedLogCapture logs;
    // A file that does not exist is treated like a damaged one: null and one line.
    EXPECT_EQ(ParticleSystemQuad::create(path("absent.plist")), nullptr);
    EXPECT_EQ(logs.count(), 1u);
}

// Unlike a damaged list, a bad blend factor does not stop loading. The emitter is created and
// falls back to premultiplied blending.
TEST_F(Particles, BlendFactorsThatAreNoGlFactorKeepPremultipliedBlendingWithOneLogLine) {
    // These are a negative number, one beyond integer range, a fraction, a whole number that is no
    // GL factor, and the value one below the smallest 32-bit integer. A plain cast to int would
    // overflow or truncate on some of them: 770.5 would turn into the valid 770.
    const char* factors[] = {"-1", "1e20", "770.5", "5", "-2147483649"};
    for (const char* factor : factors) {
        SCOPED_TRACE(factor);
        std::string file = write("blend.plist", plist("<key>maxParticles</key><integer>5</integer>"
                                                      "<key>blendFuncSource</key><real>" + std::string(factor) +
                                                      "</real><key>blendFuncDestination</key><integer>1</integer>"));
        ScopedLogCapture logs;
        ParticleSystemQuad* system = ParticleSystemQuad::create(file);
        ASSERT_NE(system, nullptr);
        // The destination factor 1 was valid, yet it is dropped too; the pair is replaced as a
        // whole.
        EXPECT_EQ(system->getBlendFunc(), BlendFunc::kPremultiplied);
        EXPECT_EQ(logs.count("unknown blend factors"), 1u);
    }
}

// The order of choice is the named file, then the data inside the list, then the default dot. Only
// the last step is worth a log line.
TEST_F(Particles, TextureEmbeddedInTheListIsUsedWhenTheFileIsMissingElseTheDotWithOneLogLine) {
    // A 2 x 2 opaque green PNG, gzip-compressed, in base64 wrapped as tools wrap it.
    const std::string greenPng =
        "H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0kwgzMEGJIu28aoAKT5PF8eQijnJCT/4Ww3YGJzPsf/8vujRe6AMg6ern8s6p4Q\n"
        "    mAG1eW9hHAAAA";
    struct Case {
        const char* name;
        std::string data;       // "" for no embedded data
        bool embedded;          // the embedded picture is used, without any log line
    } cases[] = {
        {"embedded", greenPng, true},
        {"no data", "", false},
        {"not base64", "%%%not base64%%%", false},
        {"cut short", greenPng.substr(0, 40), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases name the same missing picture, so a texture cached for one of them could
        // otherwise be found by the next and hide what its own data does.
        TextureCache::getInstance()->removeAllTextures();
        std::string body = "<key>maxParticles</key><integer>5</integer>" + real("particleLifespan", 1) +
                           "<key>textureFileName</key><string>gone.png</string>";
        // Empty data leaves the key out altogether, which is a different case from a key with
        // unusable text.
        if (!c.data.empty()) body += "<key>textureImageData</key><string>" + c.data + "</string>";
        std::string file = write(std::string(c.name) + ".plist", plist(body));
        ScopedLogCapture logs;
        ParticleSystemQuad* system = ParticleSystemQuad::create(file);
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->getTexture(), nullptr);
        if (c.embedded) {
            EXPECT_EQ(logs.count(), 0u);
            EXPECT_EQ(system->getTexture()->getPixelsWide(), 2);
        } else {
            // One line in total and one that names the picture: together they show that it is the
            // same line.
            EXPECT_EQ(logs.count(), 1u);
            EXPECT_EQ(logs.count("gone.png"), 1u);
            EXPECT_EQ(system->getTexture(), ParticleSystem::defaultTexture());
            EXPECT_EQ(system->getTexture()->getPixelsWide(), 32);
        }
    }
}

// Moves the emitter and its parent after the birth of a particle and looks at where that particle
// then stands in the world.
TEST_F(Particles, PositionTypeDecidesWhetherLivingParticlesFollowTheEmitter) {
    struct Case {
        ParticleSystem::PositionType type;
        Point expected;     // where the particle born at (20, 20) is after emitter and parent moved
    } cases[] = {
        {ParticleSystem::PositionType::Free, Point(20, 20)},
        {ParticleSystem::PositionType::Relative, Point(25, 20)},     // follows the parent only
        {ParticleSystem::PositionType::Grouped, Point(65, 20)},      // follows both
    };
    Scene* scene = runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Node* parent = Node::create();
        scene->addChild(parent);
        // At 100 a second more than one particle would be due within two frames, but a pool of one
        // holds it at one. The life of 100 s keeps that particle alive throughout.
        ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(1);
        system->setLife(100.f);
        system->setEmissionRate(100.f);
        system->setPositionType(c.type);
        system->setPosition(20, 20);
        parent->addChild(system);
        frames(2);
        ASSERT_EQ(system->getParticleCount(), 1u);
        // The emitter moves by 40 and its parent by 5. Free stays at 20, Relative gives 20 + 5 =
        // 25, and Grouped gives 20 + 40 + 5 = 65.
        system->setPosition(60, 20);
        parent->setPosition(5, 0);
        // No frame is stepped between the moves and this reading, so the position must follow from
        // the current transforms and not from the last update.
        EXPECT_EQ(system->getParticleWorldPosition(0), c.expected);
        parent->removeFromParent();
    }

    ScopedLogCapture logs;
    ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(3);
    // A pool of zero is refused and the old size kept. Creation with zero yields null, and each of
    // the two refusals logs one line.
    system->setTotalParticles(0);
    EXPECT_EQ(system->getTotalParticles(), 3u);
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(0), nullptr);
    EXPECT_EQ(logs.count(), 2u);
}

}  // namespace
}  // namespace effectstest
