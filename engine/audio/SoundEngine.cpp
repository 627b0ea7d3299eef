// The main-thread half of the sound module: caches, voice bookkeeping, backends, recorder.
#include "engine/audio/SoundEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/audio/SoundDecoder.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Far more than a frame's worth of commands: reached only when nothing pulls the mixer.
constexpr size_t kMaxPending = 8192;

// Turns the game's calls into mixer commands and keeps the buffers they point at alive. A play
// resolves its path, takes the sound from a cache or decodes it, submits a command and enters the
// voice in m_live, from which collectLocked removes it once the mixer has let go. m_mutex guards
// caches, queue and voices, and methods ending in Locked need it held. m_pullMutex keeps pullBlock
// and a backend switch apart. switchBackend takes m_mutex first and m_pullMutex second; pullBlock
// holds m_pullMutex first and therefore only tries m_mutex.
std::mutex& hookMutex() {
    static std::mutex s_mutex;
    return s_mutex;
}

std::function<std::string(const std::string&)>& pathResolver() {
    static std::function<std::string(const std::string&)> s_resolver;
    return s_resolver;
}

std::function<uint64_t()>& frameSource() {
    static std::function<uint64_t()> s_source;
    return s_source;
}

// The resolver is copied under the lock and called outside it, so it may take its time or set a
// hook itself without blocking on hookMutex. With no resolver set the path is used as given.
std::string resolve(const std::string& path) {
    std::function<std::string(const std::string&)> resolver;
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        resolver = pathResolver();
    }
    return resolver ? resolver(path) : path;
}

uint64_t currentFrame() {
    std::function<uint64_t()> source;
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        source = frameSource();
    }
    return source ? source() : 0;
}

// Brings a volume into 0 to 1: -0.5 becomes 0 and 1.7 becomes 1. The test is negated because a
// comparison with NaN is false.
float clampVolume(float volume) {
    if (!(volume >= 0.f)) return 0.f;           // also NaN
    return std::min(volume, 1.f);
}

std::mutex& instanceMutex() {
    static std::mutex s_mutex;
    return s_mutex;
}

// Hands out a reference to the pointer so that callers can replace it; they must hold
// instanceMutex while they use it.
SoundEngine*& instanceSlot() {
    static SoundEngine* s_instance = nullptr;
    return s_instance;
}

}  // namespace

SoundEngine* SoundEngine::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    SoundEngine*& instance = instanceSlot();
    if (!instance) instance = new SoundEngine();
    return instance;
}

// The slot is emptied under the lock but the engine is deleted outside it, because the destructor
// may wait for a file to finish decoding. Pointers from getInstance are dead afterwards, and the
// next getInstance builds a new engine.
void SoundEngine::end() {
    SoundEngine* instance = nullptr;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        std::swap(instance, instanceSlot());
    }
    delete instance;
}

SoundEngine::~SoundEngine() {
    // Set before the join, so the preloader stops after its current file instead of working
    // through the whole list. The join has to come before the members go, as the thread uses them.
    m_bStopPreloading = true;
    waitForBackgroundPreloads();
    // The device's callback must be gone before the buffers it reads are freed.
    m_sdl.close();
}

SoundBackend SoundEngine::init(SoundBackend backend) {
    return getInstance()->switchBackend(backend, kMixerRate, kBlockFrames);
}

// A value out of range is replaced by the default, not moved to the nearest limit: a rate of 0
// gives 44100.
SoundBackend SoundEngine::init(SoundBackend backend, int rate, int blockFrames) {
    if (rate < kMinRate || rate > kMaxRate) {
        log(LogLevel::Warning, "sound: mixer rate %d is outside %d..%d; using %d", rate, kMinRate, kMaxRate,
            kMixerRate);
        rate = kMixerRate;
    }
    if (blockFrames < kMinBlockFrames || blockFrames > kMaxBlockFrames) {
        log(LogLevel::Warning, "sound: block of %d frames is outside %d..%d; using %d", blockFrames,
            kMinBlockFrames, kMaxBlockFrames, kBlockFrames);
        blockFrames = kBlockFrames;
    }
    return getInstance()->switchBackend(backend, rate, blockFrames);
}

void SoundEngine::setPathResolver(std::function<std::string(const std::string&)> resolver) {
    std::lock_guard<std::mutex> lock(hookMutex());
    pathResolver() = std::move(resolver);
}

void SoundEngine::setFrameSource(std::function<uint64_t()> source) {
    std::lock_guard<std::mutex> lock(hookMutex());
    frameSource() = std::move(source);
}

// Replaces the output while nothing is mixing: both locks are held, and closing the device waits
// for its callback. At an unchanged rate the caches and voices carry on with the new output.
SoundBackend SoundEngine::switchBackend(SoundBackend backend, int rate, int blockFrames) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::lock_guard<std::mutex> pulling(m_pullMutex);
    m_sdl.close();
    // Null is set first and replaced only after the device has opened, so a failed open leaves an
    // engine that pullBlock can still drive.
    m_backend = SoundBackend::Null;
    if (rate != m_nRate.load()) {
        // Buffers at the old rate would play at the wrong pitch: silence them and decode anew.
        // Voices still sounding keep their buffers through m_live until the mixer lets go.
        SoundCommand command;
        command.kind = SoundCommandKind::StopAllEffects;
        submitLocked(command);
        if (m_nMusicId != 0) {
            command.kind = SoundCommandKind::StopMusic;
            command.id = m_nMusicId;
            submitLocked(command);
        }
        m_nMusicId = 0;
        m_bMusicPaused = false;
        m_effects.clear();
        m_music.clear();
        // Files that failed before get another try at the new rate.
        m_failed.clear();
        m_nRate = rate;
    }
    m_nBlockFrames = blockFrames;
    if (backend == SoundBackend::Sdl) {
        std::string error;
        if (m_sdl.open(&m_mixer, blockFrames, error, rate)) {
            m_backend = SoundBackend::Sdl;
            log(LogLevel::Info, "sound: playing through the audio device");
        } else {
            log(LogLevel::Warning, "sound: no audio device (%s); using the null device", error.c_str());
        }
    }
    // Returns the backend really in use, which is Null when the device could not be opened.
    return m_backend.load();
}

SoundBackend SoundEngine::getBackend() const {
    return m_backend.load();
}

// Returns the cached buffer, or decodes the file while m_mutex is held, so other callers wait
// meanwhile. A failed path is remembered and refused without another decode or log line until
// unloadEffect or a change of rate clears it. m_failed serves effects and music alike.
std::shared_ptr<const PcmBuffer> SoundEngine::loadLocked(const std::string& fullPath,
                                                         double maxSeconds, Cache& cache) {
    auto found = cache.find(fullPath);
    if (found != cache.end()) return found->second;
    if (m_failed.count(fullPath)) return nullptr;
    auto pcm = std::make_shared<PcmBuffer>();
    std::string error;
    bool truncated = false;
    if (!SoundDecoder::decodeFile(fullPath, maxSeconds, *pcm, error, &truncated, m_nRate.load())) {
        m_failed.insert(fullPath);
        log(LogLevel::Warning, "sound: cannot play '%s': %s", fullPath.c_str(), error.c_str());
        return nullptr;
    }
    if (truncated) {
        log(LogLevel::Warning, "sound: '%s' is longer than %.0f s; only the start is kept",
            fullPath.c_str(), maxSeconds);
    }
    std::shared_ptr<const PcmBuffer> shared = std::move(pcm);
    cache.emplace(fullPath, shared);
    return shared;
}

// Sends a command to the mixer, or queues it when the ring is full. Commands must arrive in the
// order they were given, so nothing is posted directly while older ones wait. m_nSubmitted counts
// accepted commands only, which keeps it in step with the mixer's count of consumed ones; a
// dropped command must not raise it.
bool SoundEngine::submitLocked(const SoundCommand& command) {
    flushPendingLocked();
    if (m_pending.empty() && m_mixer.post(command)) {
        ++m_nSubmitted;
        return true;
    }
    if (m_pending.size() >= kMaxPending) {
        // One warning for each jam: flushPendingLocked clears the flag once the queue has emptied.
        if (!m_bQueueFullLogged) {
            m_bQueueFullLogged = true;
            log(LogLevel::Warning, "sound: nothing is mixing; further sound requests are dropped");
        }
        return false;
    }
    m_pending.push_back(command);
    ++m_nSubmitted;
    return true;
}

void SoundEngine::flushPendingLocked() {
    while (!m_pending.empty() && m_mixer.post(m_pending.front())) m_pending.pop_front();
    if (m_pending.empty()) m_bQueueFullLogged = false;
}

// Forgets voices the mixer has finished with. A voice is over only if its play command was
// consumed and its id is in no slot; without the first test, a sound still waiting in the queue
// would look finished. The command with index 7 counts as consumed once the count reaches 8.
void SoundEngine::collectLocked() {
    flushPendingLocked();
    if (m_live.empty()) return;
    // The count first: slot ids read after it include every change its commands made.
    uint64_t consumed = m_mixer.consumedCount();
    // One entry for each effect slot and a last one for the music.
    unsigned active[kVoices + 1];
    for (int slot = 0; slot < kVoices; ++slot) active[slot] = m_mixer.effectIdAt(slot);
    active[kVoices] = m_mixer.musicId();
    for (auto it = m_live.begin(); it != m_live.end();) {
        bool over = it->second.commandIndex < consumed &&
                    std::find(active, active + kVoices + 1, it->first) == active + kVoices + 1;
        // Erasing drops the voice's hold on its buffer, which is freed here if the cache no longer
        // has it.
        it = over ? m_live.erase(it) : std::next(it);
    }
}

// A voice is live from the moment its command is accepted, even before it is heard, until the
// mixer has let it go. Id 0 never is.
bool SoundEngine::isLiveLocked(unsigned id) {
    collectLocked();
    return id != 0 && m_live.count(id) != 0;
}

// Zero means no voice, so when the counter wraps from 4294967295 to 0 it moves on to 1.
unsigned SoundEngine::nextIdLocked() {
    if (++m_nLastId == 0) m_nLastId = 1;
    return m_nLastId;
}

bool SoundEngine::preloadEffect(const std::string& path) {
    std::string full = resolve(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    return loadLocked(full, kEffectMaxSeconds, m_effects) != nullptr;
}

void SoundEngine::preloadEffectsInBackground(const std::vector<std::string>& paths) {
    std::vector<std::string> full;
    // Paths are resolved on the calling thread, so the preloader never runs the resolver.
    for (const std::string& path : paths) full.push_back(resolve(path));
    // One preloader at a time: a second list waits for the first.
    waitForBackgroundPreloads();
    m_bStopPreloading = false;
    // A program that exits without ending the engine must stop the preloader before the
    // decoder's libraries and the statics it logs through are torn down. Exit handlers run in
    // the reverse order of their registration, so this one is registered once the decoder's
    // libraries (whose own handlers their opening registers) are open.
    static std::once_flag s_atExit;
    auto stopAtExit = [] {
        std::call_once(s_atExit, [] {
            std::atexit([] {
                // After end the slot is null and there is nothing to stop.
                std::lock_guard<std::mutex> lock(instanceMutex());
                if (SoundEngine* instance = instanceSlot()) {
                    instance->m_bStopPreloading = true;
                    instance->waitForBackgroundPreloads();
                }
            });
        });
    };
    try {
        m_preloader = std::thread([this, full = std::move(full), stopAtExit] {
            SoundDecoder::openLibraries();
            stopAtExit();
            for (const std::string& path : full) {
                // Looked at between files only; a decode already running is completed first.
                if (m_bStopPreloading) return;
                int rate = 0;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    if (m_effects.count(path) || m_failed.count(path)) continue;
                    rate = m_nRate.load();
                }
                // Decoded without the lock, so that plays on the main thread never wait for it.
                auto pcm = std::make_shared<PcmBuffer>();
                std::string error;
                bool truncated = false;
                const bool decoded = SoundDecoder::decodeFile(path, kEffectMaxSeconds, *pcm, error, &truncated, rate);
                std::lock_guard<std::mutex> lock(m_mutex);
                // Things may have changed during the decode. If the rate went from 44100 to 48000,
                // this buffer would play at the wrong pitch and is dropped; if a play loaded the
                // same file meanwhile, the cached buffer stays.
                if (rate != m_nRate.load() || m_effects.count(path) || m_failed.count(path)) continue;
                if (!decoded) {
                    m_failed.insert(path);
                    log(LogLevel::Warning, "sound: cannot play '%s': %s", path.c_str(), error.c_str());
                    continue;
                }
                if (truncated)
                    log(LogLevel::Warning, "sound: '%s' is longer than %.0f s; only the start is kept", path.c_str(),
                        kEffectMaxSeconds);
                m_effects.emplace(path, std::shared_ptr<const PcmBuffer>(std::move(pcm)));
            }
        });
    } catch (const std::system_error&) {
        log(LogLevel::Warning, "sound: no thread to preload effects on; they are decoded when first played");
    }
}

// Must not be called with m_mutex held: the preloader takes that lock for each file, and the two
// would wait for each other. With no thread running it returns at once.
void SoundEngine::waitForBackgroundPreloads() {
    if (m_preloader.joinable()) m_preloader.join();
}

void SoundEngine::unloadEffect(const std::string& path) {
    std::string full = resolve(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Voices still playing it keep their own reference.
    m_effects.erase(full);
    // Also forgets an earlier failure, so a file that has since been put in place can be loaded.
    m_failed.erase(full);
}

unsigned SoundEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
    std::string full = resolve(path);
    // The hooks run before the lock is taken, so they may call back into the engine.
    uint64_t frame = currentFrame();
    std::lock_guard<std::mutex> lock(m_mutex);
    collectLocked();
    unsigned id = 0;
    std::shared_ptr<const PcmBuffer> pcm = loadLocked(full, kEffectMaxSeconds, m_effects);
    if (pcm) {
        SoundCommand command;
        command.kind = SoundCommandKind::PlayEffect;
        command.id = nextIdLocked();
        command.pcm = pcm.get();
        command.loop = loop;
        // NaN would spread through the mixed samples, so pitch and pan fall back to neutral values
        // and gain to silence.
        command.pitch = std::isnan(pitch) ? 1.f : pitch;
        command.pan = std::isnan(pan) ? 0.f : pan;
        command.gain = std::isnan(gain) ? 0.f : gain;
        // Read before submitting, as submitLocked raises the count: this is the command's own
        // index, which collectLocked compares later.
        uint64_t index = m_nSubmitted;
        if (submitLocked(command)) {
            id = command.id;
            m_live[id] = LiveVoice{pcm, index, false};
        }
    }
    // Every call is recorded, including one that failed, which has id 0. The path is the one the
    // caller gave, not the resolved one.
    m_recorder.record(RecordedEffect{path, id, m_nCalls++, frame, m_mixer.framesMixed()});
    return id;
}

// Unknown and finished ids are ignored. The voice stays in m_live until the mixer has acted, so
// isEffectPlaying can still be true right after this.
void SoundEngine::stopEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!isLiveLocked(id)) return;
    SoundCommand command;
    command.kind = SoundCommandKind::StopEffect;
    command.id = id;
    submitLocked(command);
}

void SoundEngine::pauseEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!isLiveLocked(id)) return;
    SoundCommand command;
    command.kind = SoundCommandKind::PauseEffect;
    command.id = id;
    submitLocked(command);
}

void SoundEngine::resumeEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!isLiveLocked(id)) return;
    SoundCommand command;
    command.kind = SoundCommandKind::ResumeEffect;
    command.id = id;
    submitLocked(command);
}

void SoundEngine::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    collectLocked();
    SoundCommand command;
    command.kind = SoundCommandKind::PauseAllEffects;
    submitLocked(command);
}

void SoundEngine::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    collectLocked();
    SoundCommand command;
    command.kind = SoundCommandKind::ResumeAllEffects;
    submitLocked(command);
}

void SoundEngine::stopAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    collectLocked();
    SoundCommand command;
    command.kind = SoundCommandKind::StopAllEffects;
    submitLocked(command);
}

bool SoundEngine::isEffectPlaying(unsigned id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The live test comes first, so the lookup by [] never adds an entry for an unknown id.
    return isLiveLocked(id) && !m_live[id].music;
}

int SoundEngine::getPlayingEffectCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    collectLocked();
    int count = 0;
    for (auto& entry : m_live) {
        if (!entry.second.music) ++count;
    }
    return count;
}

float SoundEngine::getEffectsVolume() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fEffectsVolume;
}

void SoundEngine::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fEffectsVolume = clampVolume(volume);
    // Goes straight to the mixer and not through the command queue, so it does not wait behind
    // queued commands.
    m_mixer.setEffectsVolume(m_fEffectsVolume);
}

bool SoundEngine::preloadBackgroundMusic(const std::string& path) {
    std::string full = resolve(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    return loadLocked(full, kMusicMaxSeconds, m_music) != nullptr;
}

bool SoundEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::string full = resolve(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    return playMusicLocked(full, loop);
}

// The music fields change only once the command is accepted; if loading or submitting fails, the
// state of the previous music stands.
bool SoundEngine::playMusicLocked(const std::string& fullPath, bool loop) {
    collectLocked();
    std::shared_ptr<const PcmBuffer> pcm = loadLocked(fullPath, kMusicMaxSeconds, m_music);
    if (!pcm) return false;
    SoundCommand command;
    command.kind = SoundCommandKind::PlayMusic;
    command.id = nextIdLocked();
    command.pcm = pcm.get();
    command.loop = loop;
    uint64_t index = m_nSubmitted;
    if (!submitLocked(command)) return false;
    m_live[command.id] = LiveVoice{pcm, index, true};
    m_nMusicId = command.id;
    m_sMusicPath = fullPath;
    m_bMusicLoop = loop;
    m_bMusicPaused = false;
    return true;
}

void SoundEngine::stopBackgroundMusic(bool releaseData) {
    std::lock_guard<std::mutex> lock(m_mutex);
    collectLocked();
    if (m_nMusicId != 0) {
        SoundCommand command;
        command.kind = SoundCommandKind::StopMusic;
        command.id = m_nMusicId;
        submitLocked(command);
    }
    // Removes only the cache's reference. A voice still sounding holds the buffer through m_live.
    if (releaseData && !m_sMusicPath.empty()) m_music.erase(m_sMusicPath);
    // With the id at 0 a later rewind does nothing, although m_sMusicPath is kept.
    m_nMusicId = 0;
    m_bMusicPaused = false;
}

void SoundEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!isLiveLocked(m_nMusicId)) return;
    SoundCommand command;
    command.kind = SoundCommandKind::PauseMusic;
    command.id = m_nMusicId;
    // The flag follows only an accepted command, so a dropped one does not make the engine report
    // a pause that never happens.
    if (submitLocked(command)) m_bMusicPaused = true;
}

void SoundEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!isLiveLocked(m_nMusicId)) return;
    SoundCommand command;
    command.kind = SoundCommandKind::ResumeMusic;
    command.id = m_nMusicId;
    if (submitLocked(command)) m_bMusicPaused = false;
}

// Music still live is sent back to its start and resumed, so a paused piece plays again. Music
// that ended by itself still has its id and is played anew with the same loop setting; after
// stopBackgroundMusic nothing happens.
void SoundEngine::rewindBackgroundMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (isLiveLocked(m_nMusicId)) {
        SoundCommand command;
        command.kind = SoundCommandKind::RewindMusic;
        command.id = m_nMusicId;
        submitLocked(command);
        command.kind = SoundCommandKind::ResumeMusic;
        if (submitLocked(command)) m_bMusicPaused = false;
    } else if (m_nMusicId != 0 && !m_sMusicPath.empty()) {
        // A copy, because playMusicLocked takes a reference and assigns m_sMusicPath itself.
        std::string path = m_sMusicPath;
        playMusicLocked(path, m_bMusicLoop);
    }
}

bool SoundEngine::isBackgroundMusicPlaying() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_bMusicPaused && isLiveLocked(m_nMusicId);
}

float SoundEngine::getBackgroundMusicVolume() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fMusicVolume;
}

void SoundEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fMusicVolume = clampVolume(volume);
    m_mixer.setMusicVolume(m_fMusicVolume);
}

// Mixes one block for a caller standing in for the device. It returns false and leaves the buffer
// untouched if out is null or frames is not positive.
bool SoundEngine::pullBlock(int16_t* out, int frames) {
    if (!out || frames <= 0) return false;
    std::lock_guard<std::mutex> pulling(m_pullMutex);
    if (m_backend.load() != SoundBackend::Null) {
        // The device's callback is already pulling the mixer, and a second puller would take
        // blocks away from it, so the caller gets silence: 512 frames are 1024 zero samples.
        std::fill_n(out, static_cast<size_t>(frames) * kMixerChannels, int16_t{0});
        return false;
    }
    // Requests that found the ring full go in now, unless the game's side is busy (then at
    // its next call); never wait on it, as a device would not.
    if (m_mutex.try_lock()) {
        flushPendingLocked();
        m_mutex.unlock();
    }
    // Still under m_pullMutex, so switchBackend cannot open a device whose callback would mix at
    // the same time.
    m_mixer.mix(out, frames);
    return true;
}

}  // namespace engine
