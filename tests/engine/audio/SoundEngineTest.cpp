// The sound engine through the null device: chords, voices, volumes, refusals, pause, music.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <thread>
#include <vector>

#include "SoundFixtures.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"

using engine::SoundBackend;
using engine::SoundEngine;

namespace {

// Drives the sound engine with no hardware: a test writes WAV files of one constant value, plays
// them, then pulls mixed blocks by hand and compares samples. Constant input makes the mix plain
// arithmetic, so a wrong voice, volume or start frame shows as a wrong number. The fixture ends
// and initialises the engine around each test, because the engine is a single shared instance.
// Nothing moves on the null device until a block is pulled, which lets tests count frames exactly.
// Two tests leave this scheme and mix from another thread.
constexpr int kBlock = SoundEngine::kBlockFrames;

// Gives each test a fresh engine on the null device, a folder of its own for sound files and a
// frame counter it can set.
class SoundModule : public ::testing::Test {
protected:
    void SetUp() override {
        // Ends whatever an earlier test left, so no voice, cached sound or setting carries over.
        SoundEngine::end();
        std::string root = m_folder.path();
        SoundEngine::setPathResolver([root](const std::string& name) { return root + "/" + name; });
        // The callback holds this fixture's address, so TearDown has to unset it before the
        // fixture goes away.
        SoundEngine::setFrameSource([this] { return m_nFrame; });
        ASSERT_EQ(SoundEngine::init(SoundBackend::Null), SoundBackend::Null);
        m_pSound = SoundEngine::getInstance();
    }
    void TearDown() override {
        SoundEngine::end();
        SoundEngine::setPathResolver(nullptr);
        SoundEngine::setFrameSource(nullptr);
    }

    // Writes the file into the test's folder but returns the bare name, since the engine turns
    // names into paths through the resolver set above.
    std::string constant(const std::string& name, int frames, int16_t value) {
        soundtest::writeConstantWav(m_folder.file(name), frames, value);
        return name;
    }
    std::vector<int16_t> pull(int frames = kBlock) {
        // Two samples per frame, left then right. The 12345 filler makes a block the mixer failed
        // to write differ from both silence and the expected values.
        std::vector<int16_t> block(static_cast<size_t>(frames) * 2, 12345);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(m_pSound->pullBlock(block.data(), frames));
        return block;
    }
    static bool allEqual(const std::vector<int16_t>& block, int16_t value) {
        for (int16_t s : block) {
            if (s != value) return false;
        }
        return true;
    }

    soundtest::TempFolder m_folder;
    SoundEngine* m_pSound = nullptr;
    // Read through the frame source; the recorder stamps each played effect with it.
    uint64_t m_nFrame = 0;
};

// The three values give a different sum for every subset, so 7000 proves that all three notes
// sound from the first frame; without the second, for example, the block would hold 5000.
TEST_F(SoundModule, ChordNotesStartTogetherInTheFirstBlockAndAddUp) {
    std::string a = constant("sounda.wav", 4 * kBlock, 1000);
    std::string b = constant("soundb.wav", 4 * kBlock, 2000);
    std::string c = constant("soundc.wav", 4 * kBlock, 4000);
    // Only the first note is preloaded. The other two are loaded by playEffect itself and must
    // still start in the same block.
    ASSERT_TRUE(m_pSound->preloadEffect(a));
    pull();                                     // the mixer has been running before the tap
    m_nFrame = 7;
    // A braced list is evaluated left to right, so the ids are in the order of the calls and can
    // be matched with the recorder's callIndex below.
    unsigned ids[] = {m_pSound->playEffect(a), m_pSound->playEffect(b), m_pSound->playEffect(c)};
    for (unsigned id : ids) EXPECT_NE(id, 0u);
    EXPECT_TRUE(allEqual(pull(), 7000));

    auto played = m_pSound->getRecorder().entries();
    ASSERT_EQ(played.size(), 3u);
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].frame, 7u);
        // One block was pulled before the taps, so every entry carries the same count of mixed
        // frames; a different count would mean a note came late.
        EXPECT_EQ(played[i].mixedFrames, static_cast<uint64_t>(kBlock));
        EXPECT_EQ(played[i].callIndex, i);
        EXPECT_EQ(played[i].id, ids[i]);
    }
    // The record holds the name the caller gave, not the resolved path.
    EXPECT_EQ(played[1].path, "soundb.wav");
    m_pSound->getRecorder().clear();
    EXPECT_EQ(m_pSound->getRecorder().size(), 0u);
}

// Whatever the block boundary, the tap is heard in the very next block the device takes.
TEST_F(SoundModule, FirstSampleOfATapIsInTheNextBlock) {
    std::string tick = constant("tick.wav", 2000, 3000);
    ASSERT_TRUE(m_pSound->preloadEffect(tick));
    for (int idle : {0, 1, 3}) {
        SCOPED_TRACE(idle);
        for (int i = 0; i < idle; ++i) EXPECT_TRUE(allEqual(pull(), 0));
        unsigned id = m_pSound->playEffect(tick);
        std::vector<int16_t> block = pull();
        EXPECT_EQ(block[0], 3000);
        EXPECT_EQ(block[1], 3000);
        m_pSound->stopEffect(id);
        // The file lasts 2000 frames, longer than the block just heard, so silence here comes from
        // the stop and not from the sound's end.
        EXPECT_TRUE(allEqual(pull(), 0));
    }
}

// A mixer set up at 48 kHz with 256-frame blocks decodes to 48 kHz (a file already loaded is
// decoded again), hears a tap in the next small block, and refuses formats it cannot run.
TEST_F(SoundModule, AnotherRateAndBlockDecodeAnewAndATapIsHeardInTheNextBlock) {
    std::string note = constant("note.wav", 4410, 2000);      // 0.1 s at 44.1 kHz
    ASSERT_TRUE(m_pSound->preloadEffect(note));
    m_pSound->playEffect(note, true);
    // Calling init again on a running engine changes its format in place; m_pSound is used on
    // without being fetched again.
    ASSERT_EQ(SoundEngine::init(SoundBackend::Null, 48000, 256), SoundBackend::Null);
    EXPECT_EQ(m_pSound->getRate(), 48000);
    EXPECT_EQ(m_pSound->getBlockFrames(), 256);
    EXPECT_TRUE(allEqual(pull(256), 0)) << "the loop at the old rate was stopped";

    m_pSound->playEffect(note);
    std::vector<int16_t> first = pull(256);
    // The margin allows for ripple from the rate conversion at the sound's start.
    EXPECT_NEAR(first[0], 2000, 200) << "sounding from the first frame of the block";
    // Counts the blocks whose first sample still sounds, starting with the one already pulled.
    // 4800 / 256 is 18.75, so the 19th block begins with sound and the 20th with silence, giving
    // 19 * 256 = 4864. Data left at 44.1 kHz would end after 18 blocks, at 4608.
    int frames = 256;
    while (frames < 48000 && pull(256)[0] != 0) frames += 256;
    EXPECT_EQ(frames, 4864) << "0.1 s at 48 kHz is 4800 frames: the 19th block ends it";

    engine::ScopedLogCapture capture;
    // Both the rate and the block size are out of range: each is logged once and replaced by its
    // default.
    SoundEngine::init(SoundBackend::Null, 1000, 4);
    EXPECT_EQ(m_pSound->getRate(), engine::kMixerRate);
    EXPECT_EQ(m_pSound->getBlockFrames(), kBlock);
    EXPECT_EQ(capture.count("outside"), 2u);
}

TEST_F(SoundModule, OneShotEndsAtItsLengthAndOutlivesItsUnload) {
    std::string note = constant("note.wav", 600, 500);
    unsigned id = m_pSound->playEffect(note);
    m_pSound->unloadEffect(note);               // the voice keeps its own reference
    EXPECT_TRUE(allEqual(pull(), 500));
    std::vector<int16_t> tail = pull();
    // The first block took 512 of the 600 frames, so 88 remain: frame 87 is the last that sounds
    // and frame 88 the first silent one.
    EXPECT_EQ(tail[2 * 87], 500);
    EXPECT_EQ(tail[2 * 88], 0);
    EXPECT_FALSE(m_pSound->isEffectPlaying(id));
    EXPECT_EQ(m_pSound->getPlayingEffectCount(), 0);
}

TEST_F(SoundModule, ThirtyThirdEffectStealsTheOldestVoice) {
    // Eight blocks long, so no voice ends by itself during the test and any that stops was stolen.
    std::string note = constant("note.wav", 8 * kBlock, 100);
    std::vector<unsigned> ids;
    for (int i = 0; i < SoundEngine::kVoices + 1; ++i) ids.push_back(m_pSound->playEffect(note));
    // One voice too many was started, yet the sum is that of kVoices: the stolen voice adds
    // nothing to the block.
    EXPECT_TRUE(allEqual(pull(), 100 * SoundEngine::kVoices));
    EXPECT_EQ(m_pSound->getPlayingEffectCount(), SoundEngine::kVoices);
    EXPECT_FALSE(m_pSound->isEffectPlaying(ids.front()));
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_TRUE(m_pSound->isEffectPlaying(ids[i])) << i;

    // The next steal takes the one now oldest, not the newest.
    unsigned extra = m_pSound->playEffect(note);
    pull();
    EXPECT_FALSE(m_pSound->isEffectPlaying(ids[1]));
    EXPECT_TRUE(m_pSound->isEffectPlaying(ids.back()));
    EXPECT_TRUE(m_pSound->isEffectPlaying(extra));
}

// 20000 + 20000 is 40000, which would wrap to -25536 in 16 bits; the mixer has to hold it at
// 32767. The files are exactly one block long, so the loud pair is over before the quiet pair
// starts and the second block tests the lower limit alone.
TEST_F(SoundModule, LoudMixSaturatesInsteadOfWrapping) {
    std::string loud = constant("loud.wav", kBlock, 20000);
    std::string quiet = constant("low.wav", kBlock, -20000);
    m_pSound->playEffect(loud);
    m_pSound->playEffect(loud);
    EXPECT_TRUE(allEqual(pull(), 32767));
    m_pSound->playEffect(quiet);
    m_pSound->playEffect(quiet);
    EXPECT_TRUE(allEqual(pull(), -32768));
}

TEST_F(SoundModule, VolumesAreClampedAndScaleTheirOwnVoices) {
    struct Case { float set; float read; };
    // NaN needs a case of its own: it compares false with everything, so a clamp made of plain
    // comparisons can let it through. It has to read back as 0.
    for (Case c : {Case{0.5f, 0.5f}, Case{2.f, 1.f}, Case{-1.f, 0.f}, Case{NAN, 0.f}}) {
        m_pSound->setEffectsVolume(c.set);
        m_pSound->setBackgroundMusicVolume(c.set);
        EXPECT_EQ(m_pSound->getEffectsVolume(), c.read);
        EXPECT_EQ(m_pSound->getBackgroundMusicVolume(), c.read);
    }
    std::string note = constant("note.wav", 4 * kBlock, 1000);
    std::string song = constant("song.wav", 4 * kBlock, 2000);
    m_pSound->setEffectsVolume(0.f);
    m_pSound->setBackgroundMusicVolume(0.f);
    // Zero volume is not a refusal: the effect gets a voice and an id, and becomes audible once
    // the volume is raised.
    EXPECT_NE(m_pSound->playEffect(note), 0u);
    EXPECT_TRUE(m_pSound->playBackgroundMusic(song));
    EXPECT_TRUE(allEqual(pull(), 0));
    m_pSound->setBackgroundMusicVolume(0.5f);
    // Music alone, 2000 * 0.5. The last block adds the effect's 1000 at full volume, which shows
    // that each volume reaches voices already playing and leaves the other kind alone.
    EXPECT_TRUE(allEqual(pull(), 1000));
    m_pSound->setEffectsVolume(1.f);
    EXPECT_TRUE(allEqual(pull(), 2000));
}

TEST_F(SoundModule, PanAndPitchShapeTheVoice) {
    std::string note = constant("note.wav", kBlock, 1000);
    // After the loop flag come pitch, pan and gain. Pan -1 sends everything left, and the gain of
    // 0.5 turns 1000 into 500.
    m_pSound->playEffect(note, false, 1.f, -1.f, 0.5f);
    std::vector<int16_t> block = pull();
    EXPECT_EQ(block[0], 500);
    EXPECT_EQ(block[1], 0);
    // An octave up plays the same file in half the time.
    m_pSound->playEffect(note, false, 2.f);
    block = pull();
    // At double pitch the 512 frames last 256, so frame 255 is the last to sound. The panned voice
    // ended with the block before and adds nothing here.
    EXPECT_EQ(block[2 * 255], 1000);
    EXPECT_EQ(block[2 * 256], 0);
}

TEST_F(SoundModule, MissingFilePlaysNothingAndIsLoggedOnce) {
    engine::ScopedLogCapture capture;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m_pSound->playEffect("soundz.m4a"), 0u);
    // Fails like the plays but adds no log line and no recorder entry, so the counts below stay at
    // 1 and 3.
    EXPECT_FALSE(m_pSound->preloadEffect("soundz.m4a"));
    EXPECT_EQ(capture.count("soundz.m4a"), 1u);
    EXPECT_TRUE(allEqual(pull(), 0));
    // The game's taps are still on record, each with nothing played.
    auto played = m_pSound->getRecorder().entries();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[2].path, "soundz.m4a");
    EXPECT_EQ(played[2].id, 0u);
}

TEST_F(SoundModule, DamagedFileIsRefusedWithOneLogLine) {
    std::vector<uint8_t> noise(4096);
    // Seeded noise keeps the damaged file the same on every run.
    uint32_t state = 99;
    for (auto& byte : noise) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    soundtest::writeBytes(m_folder.file("broken.m4a"), noise);
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(m_pSound->preloadEffect("broken.m4a"));
    EXPECT_EQ(m_pSound->playEffect("broken.m4a"), 0u);
    EXPECT_EQ(m_pSound->playEffect("broken.m4a"), 0u);
    // Music shares the memory of failed files with effects, so this fourth request adds no log
    // line either.
    EXPECT_FALSE(m_pSound->playBackgroundMusic("broken.m4a"));
    EXPECT_EQ(capture.count("broken.m4a"), 1u);
    // Counts every captured line, so the refusal may not bring a second message that leaves out
    // the file name.
    EXPECT_EQ(capture.count(), 1u);
}

TEST_F(SoundModule, PauseAllSilencesEffectsAndResumeContinuesThem) {
    std::string note = constant("note.wav", 2 * kBlock, 800);
    unsigned id = m_pSound->playEffect(note);
    pull();
    m_pSound->pauseAllEffects();
    EXPECT_TRUE(allEqual(pull(), 0));
    EXPECT_TRUE(allEqual(pull(), 0));
    // A paused effect still counts as playing. Music differs: isBackgroundMusicPlaying turns false
    // while it is paused.
    EXPECT_TRUE(m_pSound->isEffectPlaying(id));
    m_pSound->resumeAllEffects();
    EXPECT_TRUE(allEqual(pull(), 800));         // the second half, not a restart
    EXPECT_TRUE(allEqual(pull(), 0));
    EXPECT_FALSE(m_pSound->isEffectPlaying(id));
}

TEST_F(SoundModule, LoopingMusicKeepsPlayingAndPauseResumeRewindFollow) {
    std::string song = constant("song.wav", 300, 600);   // shorter than a block: wraps inside one
    ASSERT_TRUE(m_pSound->preloadBackgroundMusic(song));
    ASSERT_TRUE(m_pSound->playBackgroundMusic(song, true));
    // Ten blocks are 5120 frames, about 17 passes of the 300-frame song. A gap at any seam would
    // leave a sample that is not 600.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(allEqual(pull(), 600)) << i;
    EXPECT_TRUE(m_pSound->isBackgroundMusicPlaying());

    m_pSound->pauseAllEffects();                // the effects' pause leaves the music alone
    EXPECT_TRUE(allEqual(pull(), 600));
    m_pSound->pauseBackgroundMusic();
    EXPECT_FALSE(m_pSound->isBackgroundMusicPlaying());
    EXPECT_TRUE(allEqual(pull(), 0));
    m_pSound->resumeBackgroundMusic();
    EXPECT_TRUE(m_pSound->isBackgroundMusicPlaying());
    EXPECT_TRUE(allEqual(pull(), 600));
    m_pSound->stopBackgroundMusic();
    EXPECT_FALSE(m_pSound->isBackgroundMusicPlaying());
    EXPECT_TRUE(allEqual(pull(), 0));
}

TEST_F(SoundModule, MusicWithoutLoopEndsAndRewindPlaysItAgain) {
    std::string song = constant("song.wav", kBlock + 100, 600);
    ASSERT_TRUE(m_pSound->playBackgroundMusic(song, false));
    EXPECT_TRUE(allEqual(pull(), 600));
    std::vector<int16_t> block = pull();
    // The song is one block and 100 frames long, so it stops at frame 100 of the second block.
    EXPECT_EQ(block[2 * 99], 600);
    EXPECT_EQ(block[2 * 100], 0);
    EXPECT_FALSE(m_pSound->isBackgroundMusicPlaying());
    // Rewinding works on music that has already ended: the song is still held and starts again
    // from its first frame.
    m_pSound->rewindBackgroundMusic();
    EXPECT_TRUE(m_pSound->isBackgroundMusicPlaying());
    EXPECT_TRUE(allEqual(pull(), 600));
    // Music is not an effect: stopping every effect leaves it.
    m_pSound->stopAllEffects();
    // Only the first sample is compared, because this is the replay's second block and just 100 of
    // its frames sound.
    EXPECT_EQ(pull()[0], 600);
}

TEST_F(SoundModule, CompressedNotesPlayThroughTheResolver) {
    if (!soundtest::haveFfmpeg()) GTEST_SKIP() << "the ffmpeg command is not installed";
    std::string wav = m_folder.file("burst.wav");
    soundtest::writeSineWav(wav, 0.2, 44100);
    ASSERT_TRUE(soundtest::encode(wav, m_folder.file("sounda.m4a")));
    ASSERT_TRUE(soundtest::encode(wav, m_folder.file("p1.mp3")));
    for (const char* name : {"sounda.m4a", "p1.mp3"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(m_pSound->preloadEffect(name));
        m_pSound->playEffect(name);
        // Four blocks, because an encoder may put some silence at the start. The check is only for
        // sound of some kind, as lossy formats don't return exact samples.
        std::vector<int16_t> block = pull(4 * kBlock);
        EXPECT_FALSE(allEqual(block, 0));
        // 0.2 s is 8820 frames and only 2048 were pulled, so the voice must be stopped or it would
        // still sound under the next file.
        m_pSound->stopAllEffects();
        pull();
    }
}

// A puller on its own thread stands in for the device callback: buffers the game unloads,
// replaces or whose voices are stolen must stay valid for as long as the mixer reads them.
TEST_F(SoundModule, BuffersOutliveVoicesWhileAnotherThreadMixes) {
    std::vector<std::string> notes;
    for (int i = 0; i < 4; ++i) notes.push_back(constant("n" + std::to_string(i) + ".wav", 300 + 200 * i, 100));
    std::string song = constant("song.wav", 700, 50);
    std::atomic<bool> running{true};
    // No ASSERT may stand between here and the join: it would return early and destroy a thread
    // that can still be joined, which ends the process.
    std::thread device([&] {
        std::vector<int16_t> block(kBlock * 2);
        while (running.load()) m_pSound->pullBlock(block.data(), 64);
    });
    // The intervals are different primes, so unloads, stops and music changes keep falling
    // together in new combinations. Round 0 triggers all of them at once.
    for (int round = 0; round < 400; ++round) {
        const std::string& note = notes[static_cast<size_t>(round) % notes.size()];
        unsigned id = m_pSound->playEffect(note, round % 5 == 0, 1.f + 0.25f * static_cast<float>(round % 3));
        // Unloads the sound just after a voice started on it, while the other thread may be
        // reading its samples.
        if (round % 7 == 0) m_pSound->unloadEffect(note);
        if (round % 11 == 0) m_pSound->stopEffect(id);
        if (round % 13 == 0) m_pSound->playBackgroundMusic(song, round % 2 == 0);
        if (round % 17 == 0) m_pSound->stopBackgroundMusic(true);
        if (round % 19 == 0) m_pSound->stopAllEffects();
    }
    // Needed before the final checks: every fifth effect loops, as may the music, and these would
    // never end by themselves.
    m_pSound->stopAllEffects();
    m_pSound->stopBackgroundMusic(true);
    running.store(false);
    // Joined before the next pull, so that only one thread at a time takes blocks from the mixer.
    device.join();
    pull();
    EXPECT_EQ(m_pSound->getPlayingEffectCount(), 0);
    EXPECT_FALSE(m_pSound->isBackgroundMusicPlaying());
    EXPECT_TRUE(allEqual(pull(), 0));
}

TEST_F(SoundModule, DeviceThatCannotOpenFallsBackToTheNullDevice) {
    // A driver name SDL doesn't have: no real device is ever touched.
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "marivel-no-such-driver", 1);
    engine::ScopedLogCapture capture;
    // init returns the backend it ended up with, not the one asked for, so a caller can detect the
    // fallback. The engine then works as usual on the null device.
    EXPECT_EQ(SoundEngine::init(SoundBackend::Sdl), SoundBackend::Null);
    EXPECT_EQ(capture.count("no audio device"), 1u);
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    std::string note = constant("note.wav", kBlock, 900);
    m_pSound->playEffect(note);
    EXPECT_TRUE(allEqual(pull(), 900));
}

// SDL's dummy driver runs the real callback path on SDL's own thread, with no hardware.
TEST_F(SoundModule, SdlCallbackMixesOnItsOwnThread) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundBackend backend = SoundEngine::init(SoundBackend::Sdl);
    // Restored before the skip below can leave the test, so later tests see the variable as it
    // was.
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    if (backend != SoundBackend::Sdl) GTEST_SKIP() << "this SDL has no dummy audio driver";

    std::vector<int16_t> block(kBlock * 2);
    EXPECT_FALSE(m_pSound->pullBlock(block.data()));   // the device owns the mixer now
    std::string note = constant("note.wav", 2 * kBlock, 700);
    unsigned id = m_pSound->playEffect(note);
    ASSERT_NE(id, 0u);
    // Read after the play, when the device's thread may already have mixed part of the note, so
    // progress is judged from this count and not from zero.
    uint64_t start = m_pSound->getMixedFrames();
    // Waits for progress, not for a time: the dummy device paces itself like a real one.
    for (int i = 0; i < 500 && (m_pSound->isEffectPlaying(id) || m_pSound->getMixedFrames() < start + 4 * kBlock); ++i) {
        // At most 500 waits of 10 ms, about 5 s, so a device that makes no progress fails the
        // checks below and does not hang the run.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(m_pSound->isEffectPlaying(id));
    EXPECT_GE(m_pSound->getMixedFrames(), start + 2 * kBlock);
    // Going back to the null device takes the mixer from SDL's thread, and pulling by hand is
    // accepted again.
    EXPECT_EQ(SoundEngine::init(SoundBackend::Null), SoundBackend::Null);
    EXPECT_TRUE(m_pSound->pullBlock(block.data()));
}

}  // namespace

// The start-up's preload decodes on a thread of its own: the plays after it find the sounds
// decoded (even with the files gone), and a missing file is logged once, then plays nothing.
TEST_F(SoundModule, EffectsPreloadedInTheBackgroundPlayFromTheCache) {
    const std::string first = constant("first.wav", 600, 1000);
    const std::string second = constant("second.wav", 600, 2000);
    engine::ScopedLogCapture capture;
    m_pSound->preloadEffectsInBackground({first, second, "gone.wav"});
    // Has to come before the files are removed, or the background thread might find them gone
    // before decoding them.
    m_pSound->waitForBackgroundPreloads();
    EXPECT_EQ(capture.count("gone.wav"), 1u);
    std::filesystem::remove(m_folder.file(first));
    std::filesystem::remove(m_folder.file(second));
    EXPECT_NE(m_pSound->playEffect(first), 0u);
    EXPECT_NE(m_pSound->playEffect(second), 0u);
    // The failure in the background is remembered, so this play returns 0 and the log count stays
    // at 1.
    EXPECT_EQ(m_pSound->playEffect("gone.wav"), 0u);
    EXPECT_EQ(capture.count("gone.wav"), 1u);
    EXPECT_TRUE(allEqual(pull(), 3000));
    // Ending the engine while a preload runs waits for it.
    m_pSound->preloadEffectsInBackground({constant("third.wav", 600, 3000)});
    SoundEngine::end();
    // Fetched again after end(), so the fixture doesn't keep using a pointer from before the
    // shutdown.
    m_pSound = SoundEngine::getInstance();
}
