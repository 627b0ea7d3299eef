// The generated resource root: every file the game asks for is there, in its search path, and
// is what its name says (pictures of the right size, a bitmap font whose glyphs lie on its
// page, notes that decode and sound at their key's pitch).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <png.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/game/NoteAlphabet.h"
#include "engine/audio/SoundDecoder.h"

namespace {

// Opens the generated resources under one root and checks their content, not just their presence.
// Small readers turn a file into bytes, RGBA pixels or key=value fields, and two measuring
// functions turn decoded sound into a pitch and a peak level; the tests compare those results with
// fixed limits. Sounds go through the engine's SoundDecoder, and the note tests take both file
// names and expected pitches from the note alphabet. The tests share only this root path and write
// nothing below it.
const std::string kRoot = MARIVEL_RES_DIR;

std::string at(const std::string& relative) { return kRoot + "/" + relative; }

// A file that can't be opened gives an empty string, so the callers' size and prefix checks also
// catch a missing file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    // Pixels are stored row by row, four bytes each with alpha last: in a 32-wide picture (16, 1)
    // is byte (1 * 32 + 16) * 4 + 3 = 195. The coordinates aren't checked, so callers must stay
    // inside the picture.
    uint8_t alpha(int x, int y) const { return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

// Uses libpng's simplified API, where the order matters: the version is set before the header is
// read, and the format before PNG_IMAGE_SIZE, which depends on it. Whatever the file stores is
// converted to 8-bit RGBA. If the header can't be read, out stays untouched; if only the pixels
// fail, it already has its new size, so use it only after a true result.
bool readPng(const std::string& path, Rgba& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0;
}

// key=value fields of one line of a BMFont text file; quoted values lose their quotes.
std::map<std::string, std::string> fields(const std::string& line) {
    // The first word becomes "tag" and the rest split at their first '='. For example, page id=0
    // file="score_font.png" gives tag page, id 0 and file score_font.png. An empty line gives an
    // empty tag, which matches none of the line kinds the font test looks for.
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    std::string word;
    in >> word;
    out["tag"] = word;
    while (in >> word) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos) continue;
        std::string value = word.substr(eq + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        out[word.substr(0, eq)] = value;
    }
    return out;
}

// A missing key gives -99999 rather than 0, because 0 is a valid id, page or position and would
// hide the gap.
int number(const std::map<std::string, std::string>& f, const char* key) {
    auto it = f.find(key);
    return it == f.end() ? -99999 : std::atoi(it->second.c_str());
}

// Pitch by the normalised square difference: the first lag whose correlation peak reaches 90 %
// of the best one, so a strong second harmonic does not read as an octave up.
double estimatePitch(const engine::PcmBuffer& pcm) {
    const int rate = engine::kMixerRate;
    const size_t start = static_cast<size_t>(0.05 * rate);
    const size_t window = 2048;
    // The lags bound the pitch to roughly 55 to 1500 Hz, which holds the whole alphabet: key 36 is
    // about 65 Hz and key 87 about 1245 Hz. At a rate of 44100 they would run from 29 to 801. New
    // notes outside that range need wider limits.
    const int minLag = rate / 1500, maxLag = rate / 55;
    // The longest lag reads maxLag samples past the window, so a shorter sound can't be measured;
    // its 0 is caught by the caller's check that a pitch was found.
    if (pcm.frames() < start + window + maxLag) return 0;
    std::vector<double> x(window + maxLag);
    for (size_t i = 0; i < x.size(); ++i) {
        // Samples are interleaved left and right; adding the pair makes one mono signal.
        x[i] = pcm.samples[(start + i) * 2] + pcm.samples[(start + i) * 2 + 1];
    }
    std::vector<double> nsdf(maxLag + 1, 0.0);
    double best = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double acf = 0, energy = 0;
        for (size_t i = 0; i < window; ++i) {
            acf += x[i] * x[i + lag];
            energy += x[i] * x[i] + x[i + lag] * x[i + lag];
        }
        // The score is 1 when the window repeats exactly after this lag, whatever its loudness.
        // Zero energy would divide by zero, so it scores 0.
        nsdf[lag] = energy > 0 ? 2 * acf / energy : 0;
        best = std::max(best, nsdf[lag]);
    }
    // Both end lags are left out because a peak needs a neighbour on each side. Going upwards
    // matters too: twice or three times the true period also scores near 1, and taking one of
    // those would read an octave or more too low.
    for (int lag = minLag + 1; lag < maxLag; ++lag) {
        if (nsdf[lag] >= 0.9 * best && nsdf[lag] >= nsdf[lag - 1] && nsdf[lag] >= nsdf[lag + 1]) {
            const double a = nsdf[lag - 1], b = nsdf[lag], c = nsdf[lag + 1];
            const double denom = a - 2 * b + c;
            // A parabola through the three points places the peak between whole lags, which
            // matters most for high notes with short periods. With 0.96, 0.98 and 0.97 the shift
            // is 0.5 * -0.01 / -0.03, about 0.17 towards the higher neighbour. Three equal points
            // have no curve, so the lag stays as it is.
            const double shift = denom != 0 ? 0.5 * (a - c) / denom : 0;
            return rate / (lag + shift);
        }
    }
    return 0;
}

// Level relative to 16-bit full scale: a peak of 16384 is half of 32768, about -6 dB. The end
// frame is exclusive and cut to the buffer's length. Silence or an empty range gives -200, as the
// logarithm of 0 is not finite.
double peakDb(const engine::PcmBuffer& pcm, size_t fromFrame, size_t toFrame) {
    int peak = 0;
    for (size_t i = fromFrame * 2; i < std::min(toFrame * 2, pcm.samples.size()); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(pcm.samples[i])));
    }
    return peak == 0 ? -200.0 : 20 * std::log10(peak / 32768.0);
}

}  // namespace

TEST(Resources, EverySearchPathAndNamedFileIsThere) {
    for (const char* folder : {"res/sounds", "res/sounds/piano", "res/textures", "res/fonts",
                               "res/localizations", "res/particles", "share"}) {
        EXPECT_TRUE(isFolder(at(folder))) << folder;
    }
    for (const char* file : {
             "res/fonts/SourceSansPro-Bold.ttf", "res/fonts/DejaVuSans.ttf", "res/fonts/DejaVuSans-Bold.ttf",
             "res/fonts/wqy-microhei.ttc", "res/fonts/Loma.ttf", "res/fonts/Loma-Bold.ttf",
             "res/fonts/score_font.fnt", "res/fonts/score_font.png",
             "res/textures/whiteBlock.png", "res/textures/white_circle.png",
             "res/sounds/error_piano.m4a", "res/sounds/error.m4a", "res/sounds/error_typewriter.m4a",
             "res/sounds/touch.m4a", "res/sounds/typewriter.wav", "res/sounds/tick.m4a",
             "res/sounds/beep.m4a"}) {
        EXPECT_GT(readFile(at(file)).size(), 64u) << file;
    }
    // Fonts are the real faces: TrueType, or a TrueType collection for the CJK one.
    EXPECT_EQ(readFile(at("res/fonts/SourceSansPro-Bold.ttf")).substr(0, 4), std::string("\0\1\0\0", 4));
    EXPECT_EQ(readFile(at("res/fonts/wqy-microhei.ttc")).substr(0, 4), "ttcf");
}

TEST(Resources, PicturesHaveTheirSizesAndShapes) {
    Rgba block, circle;
    ASSERT_TRUE(readPng(at("res/textures/whiteBlock.png"), block));
    EXPECT_EQ(block.width, 4);
    EXPECT_EQ(block.height, 4);
    for (uint8_t v : block.pixels) EXPECT_EQ(v, 255);

    ASSERT_TRUE(readPng(at("res/textures/white_circle.png"), circle));
    ASSERT_EQ(circle.width, 32);
    ASSERT_EQ(circle.height, 32);
    EXPECT_EQ(circle.alpha(0, 0), 0);
    EXPECT_EQ(circle.alpha(31, 31), 0);
    EXPECT_EQ(circle.alpha(16, 16), 255);
    EXPECT_EQ(circle.alpha(16, 1), 255);
    // The edge is soft: some pixels are neither transparent nor opaque, and the disc is round.
    int partial = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) partial += (circle.alpha(x, y) > 0 && circle.alpha(x, y) < 255) ? 1 : 0;
        // The top row must equal the left column, and the next check mirrors row 16 left to right,
        // so a stretched or shifted disc shows up.
        EXPECT_EQ(circle.alpha(y, 0), circle.alpha(0, y));
        EXPECT_EQ(circle.alpha(31 - y, 16), circle.alpha(y, 16));
    }
    EXPECT_GT(partial, 20);
}

TEST(Resources, ScoreFontGlyphsLieOnItsPage) {
    std::istringstream in(readFile(at("res/fonts/score_font.fnt")));
    std::string line;
    std::map<std::string, std::string> common, page;
    std::map<int, std::map<std::string, std::string>> chars;
    int declaredChars = -1;
    while (std::getline(in, line)) {
        auto f = fields(line);
        if (f["tag"] == "common") common = f;
        if (f["tag"] == "page") page = f;
        if (f["tag"] == "chars") declaredChars = number(f, "count");
        // Glyphs are keyed by character code, so a repeated id overwrites the earlier one and
        // leaves the map smaller than the declared count.
        if (f["tag"] == "char") chars[number(f, "id")] = f;
    }
    ASSERT_FALSE(common.empty());
    EXPECT_EQ(number(common, "pages"), 1);
    EXPECT_EQ(page["file"], "score_font.png");
    EXPECT_EQ(number(page, "id"), 0);
    EXPECT_EQ(declaredChars, static_cast<int>(chars.size()));
    const int lineHeight = number(common, "lineHeight"), base = number(common, "base");
    EXPECT_GT(base, 0);
    EXPECT_GE(lineHeight, base);

    Rgba png;
    ASSERT_TRUE(readPng(at("res/fonts/score_font.png"), png));
    EXPECT_EQ(number(common, "scaleW"), png.width);
    EXPECT_EQ(number(common, "scaleH"), png.height);

    const std::string required = "0123456789.\"/ :+-%'!?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // One flag per page pixel, set as glyph boxes are visited; it serves both the overlap check
    // and the search for stray ink.
    std::vector<bool> covered(static_cast<size_t>(png.width) * png.height, false);
    for (unsigned char c : required) {
        ASSERT_TRUE(chars.count(c)) << "missing '" << c << "'";
        const auto& g = chars[c];
        const int x = number(g, "x"), y = number(g, "y"), w = number(g, "width"), h = number(g, "height");
        EXPECT_EQ(number(g, "page"), 0) << c;
        EXPECT_GT(number(g, "xadvance"), 0) << c;
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w, png.width) << c;
        EXPECT_LE(y + h, png.height) << c;
        // A space needs an advance but no picture, so its box may be empty.
        if (c == ' ') continue;
        ASSERT_GT(w, 0) << c;
        // Each glyph box holds ink, sits within the line, and overlaps no other glyph.
        int ink = 0;
        // The limits on the box above are EXPECTs and don't stop the test, so the loops also end
        // at the page's edge.
        for (int gy = y; gy < y + h && gy < png.height; ++gy) {
            for (int gx = x; gx < x + w && gx < png.width; ++gx) {
                ink += png.alpha(gx, gy) > 128 ? 1 : 0;
                EXPECT_FALSE(covered[static_cast<size_t>(gy) * png.width + gx]) << c;
                covered[static_cast<size_t>(gy) * png.width + gx] = true;
            }
        }
        EXPECT_GT(ink, 0) << c;
        EXPECT_GE(number(g, "yoffset"), 0) << c;
        EXPECT_LE(number(g, "yoffset") + h, lineHeight) << c;
    }
    // Digits share one advance, so a running score does not jitter.
    for (char d = '1'; d <= '9'; ++d) EXPECT_EQ(number(chars[d], "xadvance"), number(chars['0'], "xadvance"));
    // Nothing is drawn outside the glyph boxes.
    int stray = 0;
    for (int y = 0; y < png.height; ++y) {
        // Any alpha above 0 counts here, even a faint edge. Only boxes of characters in required
        // are marked, so a new glyph with ink must be added to that string or its pixels count as
        // stray.
        for (int x = 0; x < png.width; ++x) stray += (!covered[static_cast<size_t>(y) * png.width + x] && png.alpha(x, y) != 0) ? 1 : 0;
    }
    EXPECT_EQ(stray, 0);
}

TEST(Resources, EveryNoteDecodesStartsAtOnceAndSoundsAtItsKey) {
    for (char c : notes::kNoteAlphabet) {
        const std::string path = at("res/sounds/piano/" + notes::noteFileName(c));
        const std::string bytes = readFile(path);
        ASSERT_GT(bytes.size(), 8u) << path;
        // An MP4 file opens with a four-byte box size followed by the box type, hence offset 4.
        EXPECT_EQ(bytes.substr(4, 4), "ftyp") << path;

        engine::PcmBuffer pcm;
        std::string error;
        ASSERT_TRUE(engine::SoundDecoder::decodeFile(path, 5.0, pcm, error)) << path << ": " << error;
        EXPECT_NEAR(pcm.seconds(), 1.5, 0.05) << c;
        // Also the reference for the strike: with a peak of -6 dB, the opening must rise above -18
        // dB.
        const double peak = peakDb(pcm, 0, pcm.frames());
        EXPECT_NEAR(peak, -6.0, 1.5) << c;
        // The leading silence is gone: the strike is loud within its first 30 ms.
        EXPECT_GT(peakDb(pcm, 0, static_cast<size_t>(0.03 * engine::kMixerRate)), peak - 12) << c;

        // Equal temperament from key 69 at 440 Hz: 'O' is key 60, so 440 * 2^(-9/12) is about
        // 261.6 Hz.
        const double expected = 440.0 * std::pow(2.0, (notes::midiNote(c) - 69) / 12.0);
        const double found = estimatePitch(pcm);
        ASSERT_GT(found, 0) << c;
        // The ratio is turned into semitones, so the tolerance is the same for low and high notes;
        // half a semitone still tells neighbouring keys apart.
        EXPECT_NEAR(12 * std::log2(found / expected), 0.0, 0.5)
            << c << ": expected " << expected << " Hz, found " << found << " Hz";
    }
}

TEST(Resources, EffectsDecodeAndAreShort) {
    const struct { const char* name; double minSeconds, maxSeconds; } kEffects[] = {
        {"error_piano.m4a", 0.8, 1.5}, {"error.m4a", 0.2, 1.0}, {"error_typewriter.m4a", 0.1, 0.6},
        {"touch.m4a", 0.02, 0.2}, {"typewriter.wav", 0.02, 0.2}, {"tick.m4a", 0.05, 0.3},
        {"beep.m4a", 0.1, 0.6},
    };
    for (const auto& e : kEffects) {
        engine::PcmBuffer pcm;
        std::string error;
        ASSERT_TRUE(engine::SoundDecoder::decodeFile(at(std::string("res/sounds/") + e.name), 5.0, pcm, error))
            << e.name << ": " << error;
        EXPECT_GE(pcm.seconds(), e.minSeconds) << e.name;
        EXPECT_LE(pcm.seconds(), e.maxSeconds) << e.name;
        EXPECT_NEAR(peakDb(pcm, 0, pcm.frames()), -6.0, 1.5) << e.name;
    }
    // The typewriter tick is plain 16-bit stereo PCM at 44.1 kHz, read without any decoder.
    const std::string wav = readFile(at("res/sounds/typewriter.wav"));
    // Fatal, because the fixed offsets below reach byte 34 and would run past a shorter file.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The fmt chunk must directly follow WAVE, otherwise the offsets below would point at other
    // data.
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(static_cast<uint8_t>(wav[20]), 1);           // PCM
    EXPECT_EQ(static_cast<uint8_t>(wav[22]), 2);           // channels
    EXPECT_EQ(static_cast<uint8_t>(wav[34]), 16);          // bits
}
