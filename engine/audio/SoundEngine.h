// The engine's sound module: effects and background music, decoded once, mixed off the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/PcmBuffer.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/SoundMixer.h"
#include "engine/audio/SoundRecorder.h"

namespace engine {

enum class SoundBackend {
    Null,                               // nothing plays until someone pulls blocks (tests, headless)
    Sdl,                                // the default output device through SDL2's callback
};

class SoundEngine {
public:
    static constexpr int kBlockFrames = 512;        // the device's and the null device's block
    // What init with a rate and a block accepts; anything outside is logged and the default used.
    static constexpr int kMinRate = 8000;
    static constexpr int kMaxRate = 192000;
    static constexpr int kMinBlockFrames = 16;
    static constexpr int kMaxBlockFrames = 8192;
    static constexpr int kVoices = SoundMixer::kVoices;
    // Longest sound kept after decoding; longer files are cut there, with a log line. Music
    // is decoded whole too (no streaming), so its cap bounds it at about 50 MB.
    static constexpr double kEffectMaxSeconds = 60.0;
    static constexpr double kMusicMaxSeconds = 300.0;

    // Created on first use with the null backend; init chooses the real output.
    static SoundEngine* getInstance();
    // Stops every sound, closes the device and frees every decoded file.
    static void end();
    static void destroyInstance() { end(); }
    // Switches the output at kMixerRate with kBlockFrames blocks. Sdl falls back to Null (one
    // log line) when no device opens. Returns the backend in use.
    static SoundBackend init(SoundBackend backend);
    // The same at another mixer rate and block (the device's callback size; the null device's
    // block is whatever its puller asks for, getBlockFrames() by convention). A new rate stops
    // every sound and drops the decoded files, which are decoded again at the new rate.
    static SoundBackend init(SoundBackend backend, int rate, int blockFrames);

    // Maps a name such as "sounda.m4a" to the file to open; the default keeps the name as given.
    static void setPathResolver(std::function<std::string(const std::string&)> resolver);
    // Tells the recorder which frame each effect was asked for in; the default is always 0.
    static void setFrameSource(std::function<uint64_t()> source);

    // Effects. A missing or undecodable file plays nothing (id 0) and is logged once per file.
    bool preloadEffect(const std::string& path);
    // Decodes the effects on a thread of its own into the cache (the decoder's libraries are
    // opened there too), so that their first plays find them ready and the caller never waits
    // on a decoder; an effect played before its turn is decoded by that play, as usual.
    void preloadEffectsInBackground(const std::vector<std::string>& paths);
    // Blocks until the background preloads asked for so far are done.
    void waitForBackgroundPreloads();
    void unloadEffect(const std::string& path);
    // pitch 0.25..4 (1 = as recorded), pan -1 (left) .. 1 (right), gain 0..1; returns the
    // effect id, 0 when nothing plays. With every voice busy the oldest voice is stolen.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f,
                        float pan = 0.f, float gain = 1.f);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // True until the effect ends, is stopped or its voice is stolen, as far as the mixer has got:
    // an effect asked for since the last mix counts as playing.
    bool isEffectPlaying(unsigned id);
    int getPlayingEffectCount();
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);            // clamped to 0..1

    // Background music: one track at a time.
    bool preloadBackgroundMusic(const std::string& path);
    bool playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();                   // from the start, playing; replays an ended track
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);    // clamped to 0..1

    SoundBackend getBackend() const;
    int getRate() const { return m_nRate.load(); }
    int getBlockFrames() const { return m_nBlockFrames.load(); }
    // Null backend only: mixes the next frames (interleaved stereo) into out. May run on a
    // thread of its own (a headless runner's stand-in for the device) while the game plays.
    // With any other backend the device owns the mixer, so this writes silence and returns false.
    bool pullBlock(int16_t* out, int frames = kBlockFrames);
    uint64_t getMixedFrames() const { return m_mixer.framesMixed(); }
    // Every playEffect call, kept for tests and headless runs.
    SoundRecorder& getRecorder() { return m_recorder; }

    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

private:
    struct LiveVoice {
        std::shared_ptr<const PcmBuffer> pcm;   // released here, never by the mixer
        uint64_t commandIndex = 0;              // index of its play command in the ring
        bool music = false;
    };
    using Cache = std::unordered_map<std::string, std::shared_ptr<const PcmBuffer>>;

    SoundEngine() = default;
    ~SoundEngine();

    SoundBackend switchBackend(SoundBackend backend, int rate, int blockFrames);
    std::shared_ptr<const PcmBuffer> loadLocked(const std::string& fullPath, double maxSeconds,
                                                Cache& cache);
    bool submitLocked(const SoundCommand& command);
    void flushPendingLocked();
    void collectLocked();                       // frees buffers of voices that are over
    bool isLiveLocked(unsigned id);
    unsigned nextIdLocked();
    bool playMusicLocked(const std::string& path, bool loop);

    mutable std::mutex m_mutex;                 // main-side state; the mixer never takes it
    std::thread m_preloader;                    // decodes preloadEffectsInBackground's files
    std::atomic<bool> m_bStopPreloading{false};
    std::mutex m_pullMutex;                     // one consumer of the mixer at a time
    std::atomic<SoundBackend> m_backend{SoundBackend::Null};
    std::atomic<int> m_nRate{kMixerRate};       // what files are decoded to and the device plays
    std::atomic<int> m_nBlockFrames{kBlockFrames};
    SoundMixer m_mixer;
    SdlAudioOutput m_sdl;
    SoundRecorder m_recorder;
    Cache m_effects;                            // by resolved path
    Cache m_music;
    std::unordered_set<std::string> m_failed;   // resolved paths already logged as unplayable
    std::unordered_map<unsigned, LiveVoice> m_live;
    std::deque<SoundCommand> m_pending;         // waiting for room in the ring, in order
    uint64_t m_nSubmitted = 0;                  // commands given to submitLocked and accepted
    uint64_t m_nCalls = 0;                      // playEffect calls
    unsigned m_nLastId = 0;
    bool m_bQueueFullLogged = false;
    float m_fEffectsVolume = 1.f;
    float m_fMusicVolume = 1.f;
    unsigned m_nMusicId = 0;                    // 0 = no track started
    std::string m_sMusicPath;                   // resolved path of the current track
    bool m_bMusicLoop = false;
    bool m_bMusicPaused = false;
};

}  // namespace engine
