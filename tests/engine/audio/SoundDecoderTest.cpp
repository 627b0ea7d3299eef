// Decoding of each file format into the mixer's PCM, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "SoundFixtures.h"
#include "engine/audio/SoundDecoder.h"

using engine::PcmBuffer;
using engine::SoundDecoder;

namespace {

// Decodes small generated files and checks the PCM that comes back: its length, loudness and
// channel layout, the cut at a maximum duration, and the refusal of unusable input. This helper
// gives the largest absolute sample over both channels, or 0 for an empty buffer, so a silent
// decode cannot pass for a good one. The sources are written to a temporary folder by each test,
// and the compressed ones are encoded from the WAV by ffmpeg.
int16_t peak(const PcmBuffer& pcm) {
    int16_t best = 0;
    for (int16_t s : pcm.samples) best = std::max<int16_t>(best, static_cast<int16_t>(std::abs(s)));
    return best;
}

}  // namespace

// A 0.5 s burst recorded at 22050 Hz mono must come out as 0.5 s of stereo at 44100 Hz.
TEST(SoundDecoder, EachFormatDecodesToTheBurstLengthAtTheMixerRate) {
    soundtest::TempFolder folder;
    std::string wav = folder.file("burst.wav");
    soundtest::writeSineWav(wav, 0.5, 22050);
    // wav stays first: it is the source the other two are encoded from, and it is checked even
    // when a lack of ffmpeg then skips the rest.
    for (const char* extension : {"wav", "m4a", "mp3"}) {
        SCOPED_TRACE(extension);
        std::string path = folder.file(std::string("burst.") + extension);
        if (std::string(extension) != "wav") {
            if (!soundtest::haveFfmpeg()) GTEST_SKIP() << "the ffmpeg command is not installed";
            ASSERT_TRUE(soundtest::encode(wav, path));
        }
        PcmBuffer pcm;
        std::string error;
        ASSERT_TRUE(SoundDecoder::decodeFile(path, 60.0, pcm, error)) << error;
        // 0.5 s at 44100 Hz is 22050 frames. The margin of 512, about 12 ms, leaves room for the
        // padding that lossy codecs add.
        EXPECT_NEAR(static_cast<double>(pcm.frames()), 22050.0, 512.0);
        EXPECT_GT(peak(pcm), 8000);
        // Both channels carry the mono source.
        EXPECT_EQ(pcm.samples[2 * 5000], pcm.samples[2 * 5000 + 1]);
    }
}

TEST(SoundDecoder, LongFileIsCutAtTheCap) {
    soundtest::TempFolder folder;
    std::string wav = folder.file("long.wav");
    soundtest::writeSineWav(wav, 1.0, 44100);
    PcmBuffer pcm;
    std::string error;
    bool truncated = false;
    // Being cut is still a success: the call returns true and reports the cut only through the
    // flag. 0.25 s of 44100 Hz leaves 11025 of the 44100 frames.
    ASSERT_TRUE(SoundDecoder::decodeFile(wav, 0.25, pcm, error, &truncated)) << error;
    EXPECT_EQ(pcm.frames(), 11025u);
    EXPECT_TRUE(truncated);
}

TEST(SoundDecoder, MissingEmptyAndRandomFilesAreRefused) {
    soundtest::TempFolder folder;
    soundtest::writeBytes(folder.file("empty.wav"), {});
    std::vector<uint8_t> noise(20000);
    // A fixed seed gives the same bytes on every run, so a failure can be repeated. The top byte
    // is used because the low bits of such a generator repeat quickly.
    uint32_t state = 12345;
    for (auto& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    soundtest::writeBytes(folder.file("noise.m4a"), noise);
    for (const char* name : {"absent.m4a", "empty.wav", "noise.m4a"}) {
        SCOPED_TRACE(name);
        PcmBuffer pcm;
        std::string error;
        EXPECT_FALSE(SoundDecoder::decodeFile(folder.file(name), 60.0, pcm, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(pcm.frames(), 0u);
    }
}
