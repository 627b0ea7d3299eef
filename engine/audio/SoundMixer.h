// Mixes up to kVoices effects and one music track into int16 stereo, on the audio thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/SoundCommand.h"

namespace engine {

// One producer (the game's side, which serialises its own calls) posts commands into a fixed
// ring; one consumer (the audio callback, or whoever pulls the null device) applies them at the
// start of each mix. The consumer never allocates, frees, locks or decodes. The producer learns
// which buffers it may release by reading consumedCount() and then the published voice ids: a
// play command already consumed whose id is in no slot is over, and the mixer no longer reads
// its buffer.
class SoundMixer {
public:
    static constexpr int kVoices = 32;
    static constexpr int kRingSize = 1024;
    static constexpr int kChunkFrames = 1024;   // mixed at a time into the float scratch

    SoundMixer();

    // Producer side. False when the ring is full (the caller keeps the command and retries).
    bool post(const SoundCommand& command);
    // Number of commands posted so far; the next post gets this index.
    uint64_t postedCount() const { return m_nHead.load(std::memory_order_relaxed); }

    // Consumer side: applies pending commands, then writes frames of interleaved stereo.
    void mix(int16_t* out, int frames);

    // Readable from any thread.
    uint64_t consumedCount() const { return m_nTail.load(std::memory_order_acquire); }
    unsigned effectIdAt(int slot) const { return m_slotIds[slot].load(std::memory_order_acquire); }
    unsigned musicId() const { return m_nMusicSlotId.load(std::memory_order_acquire); }
    uint64_t framesMixed() const { return m_nFramesMixed.load(std::memory_order_acquire); }
    void setEffectsVolume(float volume) { m_fEffectsVolume.store(volume, std::memory_order_relaxed); }
    void setMusicVolume(float volume) { m_fMusicVolume.store(volume, std::memory_order_relaxed); }

private:
    struct Voice {
        const PcmBuffer* pcm = nullptr;
        uint64_t position = 0;          // in frames, 16.16 fixed point
        uint64_t step = 1u << 16;       // pitch as a 16.16 step
        uint64_t startIndex = 0;        // command index of its start: the smallest is the oldest
        float gainLeft = 1.f;
        float gainRight = 1.f;
        unsigned id = 0;                // 0 = free
        bool loop = false;
        bool paused = false;
    };

    void apply(const SoundCommand& command, uint64_t index);
    void startVoice(Voice& voice, const SoundCommand& command, uint64_t index);
    void startEffect(const SoundCommand& command, uint64_t index);
    int findEffect(unsigned id) const;
    void freeEffect(int slot);
    void freeMusic();
    // Adds the voice into m_scratch; false when a one-shot voice reached its end.
    bool mixVoice(Voice& voice, int frames, float volume);

    std::array<SoundCommand, kRingSize> m_ring;
    std::atomic<uint64_t> m_nHead{0};           // written by the producer only
    std::atomic<uint64_t> m_nTail{0};           // written by the consumer only
    std::array<Voice, kVoices> m_voices;        // consumer only
    Voice m_music;                              // consumer only
    std::array<std::atomic<unsigned>, kVoices> m_slotIds;   // published copy of m_voices[i].id
    std::atomic<unsigned> m_nMusicSlotId{0};
    std::atomic<uint64_t> m_nFramesMixed{0};
    std::atomic<float> m_fEffectsVolume{1.f};
    std::atomic<float> m_fMusicVolume{1.f};
    std::array<float, kChunkFrames * kMixerChannels> m_scratch{};
};

}  // namespace engine
