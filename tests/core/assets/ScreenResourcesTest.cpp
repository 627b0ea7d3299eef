// The pictures, snow lists and sounds of the result, Play On, home and slider screens: each file
// is where the game looks for it, of its size and colours, the snow loads as an emitter with its
// own dot and falls through the whole screen, and the sounds decode at sensible lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <png.h>
#include <string>
#include <vector>

#include "engine/audio/SoundDecoder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

namespace {

// Reads PNG files into plain RGBA buffers and compares their size and sampled pixels with a table,
// then checks that the parts meant for stretching really are uniform. Each snow list becomes an
// emitter under a headless GL context, and its settings are turned into a fall distance and a
// flake count. Sounds are decoded to PCM and judged by length, peak and zero crossings. A picture
// that fails to load has zero size, so the tests assert the size before they touch a pixel.
const std::string kRoot = MARIVEL_RES_DIR;

// Rows lie top first without padding, four bytes to a pixel in the order red, green, blue, alpha.
// A width and height of 0 mean that nothing was loaded.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // No bounds are checked, so the caller keeps x and y inside the picture. In a picture 48 wide,
    // pixel (24, 24) starts at byte (24 * 48 + 24) * 4 = 4704.
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // The comparison is exact and covers alpha as well. A picture of height 0 has nothing to
    // compare and gives true, so a failed load must be caught beforehand.
    bool sameColumn(int a, int b) const {
        for (int y = 0; y < height; ++y)
            for (int c = 0; c < 4; ++c)
                if (at(a, y)[c] != at(b, y)[c]) return false;
        return true;
    }
    bool sameRow(int a, int b) const {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                if (at(x, a)[c] != at(x, b)[c]) return false;
        return true;
    }
};

// The size is filled in last, so every failure leaves it at 0 for the caller to notice.
Picture load(const std::string& relative) {
    Picture p;
    // libpng wants the structure zeroed and its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::string path = kRoot + "/" + relative;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    // Asking for RGBA makes libpng convert grey, palette and alpha-less files to the same four
    // bytes. It has to be set before PNG_IMAGE_SIZE, which computes the buffer's size from it.
    image.format = PNG_FORMAT_RGBA;
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which at() relies on. On failure a fresh
    // Picture is returned, so no half-filled buffer gets out.
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return Picture();
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    return p;
}

// Fractions let the same point be named on pictures of different sizes, such as the 64 and 32
// pixel stars.
struct Probe {
    double fx, fy;              // the point as a fraction of the picture's size
    int r, g, b, a;             // r < 0: only the alpha is checked
};

// The colour is left out because it cannot be seen where alpha is 0.
constexpr Probe kClear{0.0, 0.0, -1, 0, 0, 0};

// Pixels of the given colour within a tolerance of 2.
bool matches(const Picture& p, const Probe& probe) {
    // The fraction is cut down to a whole pixel: 0.53 of 64 is 33.92 and gives 33. A fraction of
    // 1.0 would land one past the edge and is held to the last pixel. With an empty picture this
    // gives -1, hence the size assertions before each call.
    const int x = std::min(p.width - 1, static_cast<int>(probe.fx * p.width));
    const int y = std::min(p.height - 1, static_cast<int>(probe.fy * p.height));
    const uint8_t* px = p.at(x, y);
    if (std::abs(px[3] - probe.a) > 2) return false;
    return probe.r < 0 || (std::abs(px[0] - probe.r) <= 2 && std::abs(px[1] - probe.g) <= 2 &&
                           std::abs(px[2] - probe.b) <= 2);
}

// Gives a rough measure of pitch: a pure tone crosses zero twice a cycle, so 440 Hz gives about
// 880. Only the first of the two interleaved channels is read, and a sample of 0 counts as
// positive.
int zeroCrossingsPerSecond(const engine::PcmBuffer& pcm, double from, double to) {
    const size_t a = static_cast<size_t>(from * engine::kMixerRate);
    // The end is held to the decoded length, so a window reaching past a short sound measures what
    // is there.
    const size_t b = std::min(pcm.frames(), static_cast<size_t>(to * engine::kMixerRate));
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i) {
        if ((pcm.samples[(i - 1) * 2] < 0) != (pcm.samples[i * 2] < 0)) ++crossings;
    }
    // The count is divided by the time really measured, not by the window asked for. The test of b
    // > a also keeps the unsigned b - a from wrapping when the window starts after the sound's
    // end.
    return b > a ? static_cast<int>(crossings / (static_cast<double>(b - a) / engine::kMixerRate)) : 0;
}

// Full scale, 32768, is 0 dB; a peak of 16384 gives 20 * log10(0.5), about -6.02. Silence gets
// -200, since the logarithm of 0 is not finite.
double peakDb(const engine::PcmBuffer& pcm) {
    int peak = 0;
    // The magnitude is taken as an int because that of -32768 does not fit in 16 bits.
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak == 0 ? -200.0 : 20 * std::log10(peak / 32768.0);
}

}  // namespace

TEST(ScreenResources, PicturesHaveTheirSizesAndColours) {
    // A path may stand in several rows, each probing another part of the same picture, as for the
    // finger's fill, outline and cuff. The second probe is not always a clear one: on the two
    // festive tiles it asks for an opaque centre.
    const struct {
        const char* path;
        int width, height;
        Probe inside;           // a point on the picture's body
        Probe outside;          // a point off it (or, on the thin bar, its top edge)
    } kPictures[] = {
        {"res/textures/score_bg.png", 60, 60, {0.5, 0.5, 245, 245, 245, 255}, kClear},
        {"res/textures/score_title_bg.png", 48, 24, {0.5, 0.5, 249, 231, 24, 255}, kClear},
        {"res/textures/play_on_normal.png", 48, 48, {0.5, 0.5, 83, 215, 105, 255}, kClear},
        {"res/textures/yin1_white.png", 48, 48, {0.53, 0.5, 255, 255, 255, 255}, kClear},
        {"res/textures/video_banner_bg.png", 48, 48, {0.5, 0.5, 32, 32, 32, 255}, kClear},
        {"res/textures/video_bar_btn.png", 136, 56, {0.2, 0.5, 249, 231, 24, 255}, kClear},
        {"res/textures/video_banner_btn.png", 80, 80, {0.5, 0.5, 255, 255, 255, 255}, kClear},
        {"res/textures/ic_star_active.png", 64, 64, {0.5, 0.53, 249, 231, 24, 255}, {0.5, 0.97, -1, 0, 0, 0}},
        {"res/textures/ic_star_disable.png", 64, 64, {0.5, 0.53, 166, 166, 166, 255}, {0.5, 0.97, -1, 0, 0, 0}},
        {"res/textures/ic_crown_active.png", 64, 64, {0.5, 0.6, 249, 231, 24, 255}, {0.5, 0.97, -1, 0, 0, 0}},
        {"res/textures/ic_crown_disable.png", 64, 64, {0.5, 0.6, 166, 166, 166, 255}, {0.5, 0.97, -1, 0, 0, 0}},
        {"res/textures/ic_star_active_s.png", 32, 32, {0.5, 0.53, 249, 231, 24, 255}, {0.5, 0.97, -1, 0, 0, 0}},
        {"res/textures/ic_star_disable_s.png", 32, 32, {0.5, 0.53, 166, 166, 166, 255}, {0.5, 0.97, -1, 0, 0, 0}},
        {"res/textures/ic_crown_active_s.png", 32, 32, {0.5, 0.6, 249, 231, 24, 255}, {0.5, 0.97, -1, 0, 0, 0}},
        {"res/textures/ic_crown_disable_s.png", 32, 32, {0.5, 0.6, 166, 166, 166, 255}, {0.5, 0.97, -1, 0, 0, 0}},
        {"res/textures/bg_dialog.png", 588, 720, {0.5, 0.5, 245, 245, 245, 255}, kClear},
        {"res/textures/button_blue.png", 48, 48, {0.5, 0.5, 59, 130, 246, 255}, kClear},
        {"res/textures/close.png", 56, 56, {0.5, 0.5, 245, 245, 245, 255}, kClear},
        {"res/textures/close.png", 56, 56, {0.5, 0.15, 166, 166, 166, 255}, kClear},
        // The guide's hand: the white index finger pointing left, outlined in ink, its blue cuff.
        {"res/textures/game_tile_guid_finger.png", 96, 72, {0.25, 0.305, 255, 255, 255, 255}, {0.05, 0.9, -1, 0, 0, 0}},
        {"res/textures/game_tile_guid_finger.png", 96, 72, {0.25, 0.19, 32, 32, 32, 255}, {0.05, 0.05, -1, 0, 0, 0}},
        {"res/textures/game_tile_guid_finger.png", 96, 72, {0.925, 0.55, 59, 130, 246, 255}, {0.5, 0.98, -1, 0, 0, 0}},
        {"res/textures/dialog_sf.png", 576, 672, {0.5, 0.15, 252, 62, 57, 255}, kClear},
        {"res/textures/dialog_sf.png", 576, 672, {0.5, 0.7, 245, 245, 245, 255}, kClear},
        {"res/textures/musicicon.png", 128, 128, {0.5, 0.1, 249, 231, 24, 255}, kClear},
        {"res/textures/new.png", 64, 32, {0.05, 0.5, 252, 62, 57, 255}, kClear},
        {"res/textures/restricted_party.png", 40, 40, {0.5, 0.53, 255, 255, 255, 255}, kClear},
        {"res/textures/homepage_tessaly.png", 128, 128, {0.5, 0.02, 245, 245, 245, 255}, {0.5, 0.5, -1, 0, 0, 255}},
        {"res/textures/homepage_blacktile.png", 128, 128, {0.5, 0.02, 32, 32, 32, 255}, {0.5, 0.5, -1, 0, 0, 255}},
        {"res/textures/homepage_snow.png", 256, 64, {0.5, 0.95, 245, 245, 245, 255}, kClear},
        {"res/textures/tree.png", 96, 128, {0.5, 0.6, 83, 215, 105, 255}, kClear},
        {"res/particles/snow_dot.png", 16, 16, {0.5, 0.5, 255, 255, 255, 255}, kClear},
        {"res/textures/slider_thumb.png", 56, 56, {0.5, 0.5, 255, 255, 255, 255}, kClear},
        {"res/textures/slider_bar.png", 7, 6, {0.5, 0.5, 255, 255, 255, 255}, {0.5, 0.0, 255, 255, 255, 255}},
    };
    for (const auto& k : kPictures) {
        const Picture p = load(k.path);
        // Stops the test on a missing or unreadable file, whose size is 0, before matches() would
        // index an empty buffer.
        ASSERT_EQ(p.width, k.width) << k.path;
        ASSERT_EQ(p.height, k.height) << k.path;
        EXPECT_TRUE(matches(p, k.inside)) << k.path;
        EXPECT_TRUE(matches(p, k.outside)) << k.path;
    }
}

TEST(ScreenResources, StretchedPartsAreUniform) {
    // The nine-slices are cut in thirds: the middle third must not carry any of the corners.
    for (const char* name : {"score_bg.png", "score_title_bg.png", "play_on_normal.png", "video_banner_bg.png",
                             "bg_dialog.png", "button_blue.png"}) {
        const Picture p = load(std::string("res/textures/") + name);
        ASSERT_GT(p.width, 0) << name;
        // Comparing each line with the middle one is enough to make them all equal to each other.
        // For a width of 48 the columns are 16 to 31, against column 24.
        for (int x = p.width / 3; x < p.width - p.width / 3; ++x) EXPECT_TRUE(p.sameColumn(x, p.width / 2)) << name << " " << x;
        for (int y = p.height / 3; y < p.height - p.height / 3; ++y) EXPECT_TRUE(p.sameRow(y, p.height / 2)) << name << " " << y;
    }
    // The slider's bar stretches its column 3 (cap insets 3, 0, 1, 6), which is opaque all the way.
    const Picture bar = load("res/textures/slider_bar.png");
    ASSERT_EQ(bar.width, 7);
    for (int y = 0; y < bar.height; ++y) EXPECT_EQ(bar.at(3, y)[3], 255) << y;
    // Any partial cover of the corner pixel will do; it need not be fully clear.
    EXPECT_LT(bar.at(0, 0)[3], 255) << "rounded ends";
    // The festive tile backgrounds are opaque everywhere: they hide the tile under them.
    for (const char* name : {"homepage_tessaly.png", "homepage_blacktile.png"}) {
        const Picture p = load(std::string("res/textures/") + name);
        ASSERT_GT(p.width, 0) << name;
        int clear = 0;
        // Counting first gives one failure per picture, with the number of pixels that let the
        // tile through, instead of one for every pixel.
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) clear += p.at(x, y)[3] != 255;
        EXPECT_EQ(clear, 0) << name;
    }
}

TEST(ScreenResources, SnowListsLoadAsEmittersWithTheirDotAndFallThroughTheScreen) {
    // Has to exist before the emitters load their texture. Being a local, it outlives the teardown
    // at the end of the test, so textures are released while there is still a context.
    std::unique_ptr<engine::HeadlessGLContext> context = engine::HeadlessGLContext::create(16, 16);
    // Skipping here comes before the shared singletons are touched, so there is nothing to undo.
    if (!context) GTEST_SKIP() << "no EGL display can be created on this machine";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The emitter is created by its bare file name, and the list names its texture without a
    // folder too, so both folders have to be searched.
    files->setSearchPaths({kRoot + "/res/textures/", kRoot + "/res/particles/"});
    for (const char* name : {"snowfloat.plist", "snowdot.plist"}) {
        engine::Dictionary* dict = engine::PropertyList::dictionaryFromFile(kRoot + "/res/particles/" + name);
        ASSERT_NE(dict, nullptr) << name;
        EXPECT_EQ(dict->stringForKey("textureFileName"), "snow_dot.png") << name;

        // Starts after the list was read directly, so only messages from building the emitter are
        // counted. It ends with each pass, and the next list starts with an empty log.
        engine::ScopedLogCapture logs;
        engine::ParticleSystemQuad* snow = engine::ParticleSystemQuad::create(name);
        ASSERT_NE(snow, nullptr) << name;
        EXPECT_EQ(logs.count(), 0u) << name << ": " << (logs.count() ? logs.lines()[0] : "");
        ASSERT_NE(snow->getTexture(), nullptr) << name;
        // The default texture would pass the null check too; only this comparison shows that the
        // list's own dot is in use.
        EXPECT_NE(snow->getTexture(), engine::ParticleSystem::defaultTexture()) << name;
        EXPECT_EQ(snow->getTexture()->getPixelsWide(), 16) << name;

        // It snows for ever, downwards, across the whole width from an emitter 30 left of centre.
        EXPECT_LT(snow->getDuration(), 0.f) << name;
        EXPECT_EQ(snow->getEmitterMode(), engine::ParticleSystem::EmitterMode::Gravity) << name;
        // Angles run anticlockwise with y pointing up, so 270 degrees is straight down.
        EXPECT_NEAR(snow->getAngle(), 270.f, 20.f) << name;
        EXPECT_LT(snow->getGravity().y, 0.f) << name;
        EXPECT_GE(snow->getPosVar().x, 330.f) << name;
        // Even the slowest flake, born 1.2 screen heights up (1136 high), falls past the bottom.
        const double life = snow->getLife() - snow->getLifeVar();
        const double speed = snow->getSpeed() - snow->getSpeedVar();
        // The usual v * t + g * t * t / 2, with gravity's sign turned so that down is positive. A
        // speed of 100, a life of 8 and a gravity of -20 would give 800 + 640 = 1440, more than
        // the 1363.2 needed.
        const double fall = speed * life + 0.5 * -snow->getGravity().y * life * life;
        EXPECT_GT(fall, 1.2 * 1136) << name;
        EXPECT_GT(snow->getEmissionRate(), 0.f) << name;
        // Rate times the longest life estimates how many flakes are alive at once. The pool may
        // fall short by a third: 100 particles allow an estimate of up to 150.
        EXPECT_LE(snow->getEmissionRate() * (snow->getLife() + snow->getLifeVar()),
                  1.5f * static_cast<float>(snow->getTotalParticles()))
            << name << ": the pool roughly holds a life's worth";
    }
    // The emitters go first, as they use textures from the cache. The second drain takes whatever
    // destroying the cache left in the pool.
    engine::PoolManager::drain();
    engine::TextureCache::destroyInstance();
    engine::PoolManager::drain();
    engine::FileUtils::destroyInstance();
}

TEST(ScreenResources, SoundsDecodeAtSensibleLengths) {
    // The order matters: the pitch checks below find the cheer at index 0 and the stars from index
    // 2 on.
    const struct { const char* name; double minSeconds, maxSeconds; } kSounds[] = {
        {"cheer.m4a", 1.2, 1.7}, {"camera.wav", 0.08, 0.25},
        {"p1.mp3", 0.6, 1.1},    {"p2.mp3", 0.6, 1.1},       {"p3.mp3", 0.6, 1.1},
        {"p4.mp3", 0.6, 1.1},    {"p5.mp3", 0.6, 1.1},       {"p6.mp3", 0.6, 1.1},
    };
    std::vector<engine::PcmBuffer> decoded;
    for (const auto& s : kSounds) {
        engine::PcmBuffer pcm;
        std::string error;
        // Stopping at the first failure also keeps decoded in step with kSounds, which are indexed
        // together below.
        ASSERT_TRUE(engine::SoundDecoder::decodeFile(kRoot + "/res/sounds/" + s.name, 5.0, pcm, error))
            << s.name << ": " << error;
        EXPECT_GE(pcm.seconds(), s.minSeconds) << s.name;
        EXPECT_LE(pcm.seconds(), s.maxSeconds) << s.name;
        // The margin admits peaks from about 0.42 to 0.60 of full scale, which catches both near
        // silence and clipping.
        EXPECT_NEAR(peakDb(pcm), -6.0, 1.5) << s.name;
        decoded.push_back(std::move(pcm));
    }
    // The cheer is an arpeggio: it starts on its lowest key alone and climbs.
    EXPECT_GT(zeroCrossingsPerSecond(decoded[0], 0.3, 0.6), 1.3 * zeroCrossingsPerSecond(decoded[0], 0.0, 0.08));
    // The six stars ring one above the other.
    for (size_t i = 3; i < decoded.size(); ++i) {
        // Starting at index 3 compares p2 with p1 and ends with p6 against p5. The window closes
        // at 0.3 seconds, well inside the 0.6 that each star must last.
        EXPECT_LT(zeroCrossingsPerSecond(decoded[i - 1], 0.05, 0.3), zeroCrossingsPerSecond(decoded[i], 0.05, 0.3))
            << kSounds[i - 1].name << " and " << kSounds[i].name;
    }
}
