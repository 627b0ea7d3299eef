// The audio-thread half of the sound module: command ring, voices, saturation to int16.
#include "engine/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Turns posted commands into sound: post writes into a ring, and mix drains that ring through
// apply, then sums the unpaused voices into a float scratch buffer and rounds it to int16. The
// voices are a fixed set of effect slots plus one for music, touched only by the mixing side.
// Their starts and ends are mirrored into atomic ids, from which the producer learns what is still
// being read. A voice holds a plain pointer, so the producer must keep a buffer alive until its
// play command is consumed and its id is gone.
constexpr uint64_t kUnit = 1u << 16;

// The limits are tested before rounding, because loud voices can sum far past the int16 range:
// 40000 becomes 32767 instead of wrapping.
int16_t saturate(float sample) {
    if (sample >= 32767.f) return 32767;
    if (sample <= -32768.f) return -32768;
    return static_cast<int16_t>(std::lrintf(sample));
}

}  // namespace

SoundMixer::SoundMixer() {
    // Before C++20 a default-constructed std::atomic has no defined value, so the ids are set to 0
    // (free) here.
    for (auto& id : m_slotIds) id.store(0, std::memory_order_relaxed);
}

bool SoundMixer::post(const SoundCommand& command) {
    uint64_t head = m_nHead.load(std::memory_order_relaxed);
    // Both counters only grow and are reduced modulo the ring size on access, so their difference
    // is the number waiting: head 1030 and tail 6 make 1024, a full ring. The acquire ensures the
    // consumer has finished with a slot before it is overwritten.
    if (head - m_nTail.load(std::memory_order_acquire) >= kRingSize) return false;
    m_ring[head % kRingSize] = command;
    // The release makes the command's contents visible before the new count; stored earlier, the
    // consumer could read a half-written slot.
    m_nHead.store(head + 1, std::memory_order_release);
    return true;
}

void SoundMixer::mix(int16_t* out, int frames) {
    // Head is read once, so a command posted during the loop waits for the next mix.
    uint64_t head = m_nHead.load(std::memory_order_acquire);
    uint64_t tail = m_nTail.load(std::memory_order_relaxed);
    for (; tail < head; ++tail) apply(m_ring[tail % kRingSize], tail);
    // Published after the slot ids the commands changed, so a reader of this count sees them.
    m_nTail.store(tail, std::memory_order_release);

    float effectsVolume = m_fEffectsVolume.load(std::memory_order_relaxed);
    float musicVolume = m_fMusicVolume.load(std::memory_order_relaxed);
    while (frames > 0) {
        // The scratch buffer holds kChunkFrames, so longer requests are split: 2500 frames are
        // mixed as 1024, 1024 and 452.
        int chunk = std::min(frames, kChunkFrames);
        std::fill_n(m_scratch.begin(), chunk * kMixerChannels, 0.f);
        for (int slot = 0; slot < kVoices; ++slot) {
            Voice& voice = m_voices[slot];
            if (voice.id == 0 || voice.paused) continue;
            // A voice that ends partway keeps what it has already added to this chunk; only its
            // slot is given up.
            if (!mixVoice(voice, chunk, effectsVolume)) freeEffect(slot);
        }
        if (m_music.id != 0 && !m_music.paused && !mixVoice(m_music, chunk, musicVolume)) {
            freeMusic();
        }
        for (int i = 0; i < chunk * kMixerChannels; ++i) out[i] = saturate(m_scratch[i]);
        out += chunk * kMixerChannels;
        frames -= chunk;
        m_nFramesMixed.fetch_add(static_cast<uint64_t>(chunk), std::memory_order_acq_rel);
    }
}

void SoundMixer::apply(const SoundCommand& command, uint64_t index) {
    switch (command.kind) {
        case SoundCommandKind::PlayEffect:
            startEffect(command, index);
            break;
        case SoundCommandKind::StopEffect: {
            int slot = findEffect(command.id);
            if (slot >= 0) freeEffect(slot);
            break;
        }
        case SoundCommandKind::PauseEffect:
        case SoundCommandKind::ResumeEffect: {
            int slot = findEffect(command.id);
            if (slot >= 0) m_voices[slot].paused = command.kind == SoundCommandKind::PauseEffect;
            break;
        }
        case SoundCommandKind::PauseAllEffects:
        case SoundCommandKind::ResumeAllEffects:
            // Free slots get the flag too, which is harmless since startVoice clears it: an effect
            // started after a pause of all effects is heard.
            for (Voice& voice : m_voices) {
                voice.paused = command.kind == SoundCommandKind::PauseAllEffects;
            }
            break;
        case SoundCommandKind::StopAllEffects:
            for (int slot = 0; slot < kVoices; ++slot) {
                if (m_voices[slot].id != 0) freeEffect(slot);
            }
            break;
        case SoundCommandKind::PlayMusic:
            startVoice(m_music, command, index);
            m_nMusicSlotId.store(command.id, std::memory_order_release);
            break;
        case SoundCommandKind::StopMusic:
            // The id must match, so a late command aimed at an earlier track leaves the current
            // one alone.
            if (m_music.id == command.id) freeMusic();
            break;
        case SoundCommandKind::PauseMusic:
        case SoundCommandKind::ResumeMusic:
            if (m_music.id == command.id) m_music.paused = command.kind == SoundCommandKind::PauseMusic;
            break;
        case SoundCommandKind::RewindMusic:
            if (m_music.id == command.id) m_music.position = 0;
            break;
    }
}

void SoundMixer::startVoice(Voice& voice, const SoundCommand& command, uint64_t index) {
    voice.pcm = command.pcm;
    voice.position = 0;
    float pitch = std::clamp(command.pitch, 0.25f, 4.f);
    // The pitch becomes a 16.16 step per output frame: 1.5 gives 98304, and exactly 1 gives kUnit,
    // which selects the plain copy path in mixVoice.
    voice.step = static_cast<uint64_t>(std::lround(pitch * static_cast<float>(kUnit)));
    voice.startIndex = index;
    float pan = std::clamp(command.pan, -1.f, 1.f);
    float gain = std::clamp(command.gain, 0.f, 1.f);
    // Panning only lowers the far side: pan 0.5 at gain 1 gives left 0.5 and right 1, while the
    // centre keeps both at full gain.
    voice.gainLeft = gain * std::min(1.f, 1.f - pan);
    voice.gainRight = gain * std::min(1.f, 1.f + pan);
    voice.id = command.id;
    voice.loop = command.loop;
    voice.paused = false;
}

void SoundMixer::startEffect(const SoundCommand& command, uint64_t index) {
    int target = -1;
    for (int slot = 0; slot < kVoices && target < 0; ++slot) {
        if (m_voices[slot].id == 0) target = slot;
    }
    if (target < 0) {
        // Every voice is busy: the one started first has been heard the longest.
        target = 0;
        for (int slot = 1; slot < kVoices; ++slot) {
            if (m_voices[slot].startIndex < m_voices[target].startIndex) target = slot;
        }
    }
    startVoice(m_voices[target], command, index);
    // When a voice is stolen, this store replaces the old id, which is how the producer sees that
    // the old effect is over.
    m_slotIds[target].store(command.id, std::memory_order_release);
}

int SoundMixer::findEffect(unsigned id) const {
    // Free slots have id 0, so looking that up would match one of them.
    if (id == 0) return -1;
    for (int slot = 0; slot < kVoices; ++slot) {
        if (m_voices[slot].id == id) return slot;
    }
    return -1;
}

void SoundMixer::freeEffect(int slot) {
    m_voices[slot].id = 0;
    m_voices[slot].pcm = nullptr;
    // Release: every read of the buffer by this voice happened before the producer may free it.
    m_slotIds[slot].store(0, std::memory_order_release);
}

void SoundMixer::freeMusic() {
    m_music.id = 0;
    m_music.pcm = nullptr;
    m_nMusicSlotId.store(0, std::memory_order_release);
}

bool SoundMixer::mixVoice(Voice& voice, int frames, float volume) {
    const int16_t* samples = voice.pcm->samples.data();
    uint64_t total = voice.pcm->frames();
    // With no frames a looping voice would spin forever below, or take a remainder by zero.
    if (total == 0) return false;
    float left = voice.gainLeft * volume;
    float right = voice.gainRight * volume;
    float* out = m_scratch.data();
    if (voice.step == kUnit) {
        uint64_t index = voice.position >> 16;
        int done = 0;
        while (done < frames) {
            if (index >= total) {
                if (!voice.loop) return false;
                index = 0;
            }
            // Copies up to the end of the chunk or of the sound, whichever is nearer, so the inner
            // loop needs no wrap test.
            uint64_t run = std::min<uint64_t>(static_cast<uint64_t>(frames - done), total - index);
            const int16_t* in = samples + index * kMixerChannels;
            float* to = out + done * kMixerChannels;
            for (uint64_t i = 0; i < run; ++i) {
                to[2 * i] += static_cast<float>(in[2 * i]) * left;
                to[2 * i + 1] += static_cast<float>(in[2 * i + 1]) * right;
            }
            index += run;
            done += static_cast<int>(run);
        }
        voice.position = index << 16;
        // A one-shot ending exactly at the chunk's edge is reported now, not a mix later; a loop
        // may rest at total and wraps on the next call.
        return voice.loop || index < total;
    }
    // Another pitch: read between samples, linearly.
    uint64_t end = total << 16;
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= end) {
            if (!voice.loop) return false;
            // The remainder keeps the overshoot, so a loop stays in time: position 100.5 in a
            // 100-frame sound resumes at 0.5.
            voice.position %= end;
        }
        uint64_t index = voice.position >> 16;
        float fraction = static_cast<float>(voice.position & (kUnit - 1)) / static_cast<float>(kUnit);
        // The last frame blends into the first when looping and into itself otherwise, so nothing
        // past the buffer is read.
        uint64_t next = index + 1 < total ? index + 1 : (voice.loop ? 0 : index);
        const int16_t* a = samples + index * kMixerChannels;
        const int16_t* b = samples + next * kMixerChannels;
        // At position 98304 the index is 1 and the fraction 0.5, so neighbours 100 and 200 give
        // 150.
        float l = static_cast<float>(a[0]) + (static_cast<float>(b[0]) - static_cast<float>(a[0])) * fraction;
        float r = static_cast<float>(a[1]) + (static_cast<float>(b[1]) - static_cast<float>(a[1])) * fraction;
        out[2 * i] += l * left;
        out[2 * i + 1] += r * right;
        voice.position += voice.step;
    }
    return voice.loop || voice.position < end;
}

}  // namespace engine
