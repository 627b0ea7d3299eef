// Sound rendering of the asset tool. Every step is a pure function of the recipe and the
// soundfont (one synth per sound, one thread inside it, a fixed noise seed), so the PCM and
// hence the files are the same on every run.
#include "tools/assettool/SoundMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fluidsynth.h>

#include "tools/assettool/Files.h"

namespace assettool {

namespace {

constexpr double kPi = 3.14159265358979323846;

void quietFluidLog(int, const char*, void*) {}

// FluidSynth's errors still reach the build's output, except its sample cache's complaint when a
// synth is deleted, "Trying to free sample data not found in cache": it frees nothing and the
// sound is already written, but in a build's output it reads like a failure.
void fluidErrorLog(int, const char* message, void*) {
    if (!message || std::strstr(message, "Trying to free sample data")) return;
    std::fprintf(stderr, "marivel_assets: FluidSynth: %s\n", message);
}

// The first new_fluid_synth of a process fills FluidSynth's shared tables, but marks them
// filled before it does, so a synth made meanwhile on another thread of the pool rendered with
// half-made tables and a note came out different now and then. The first synth is made here,
// inside a static's initialisation, which every other thread waits for.
void prepareFluid() {
    static const bool kDone = [] {
        fluid_set_log_function(FLUID_PANIC, nullptr, nullptr);
        fluid_set_log_function(FLUID_ERR, fluidErrorLog, nullptr);
        fluid_set_log_function(FLUID_WARN, quietFluidLog, nullptr);
        fluid_set_log_function(FLUID_INFO, quietFluidLog, nullptr);
        fluid_set_log_function(FLUID_DBG, quietFluidLog, nullptr);
        if (fluid_settings_t* settings = new_fluid_settings()) {
            if (fluid_synth_t* synth = new_fluid_synth(settings)) delete_fluid_synth(synth);
            delete_fluid_settings(settings);
        }
        return true;
    }();
    (void)kDone;
}

// Shapes the end so that cutting at any length never clicks.
void cutWithFade(Pcm& pcm, double seconds) {
    const size_t frames = std::min(pcm.left.size(), static_cast<size_t>(seconds * kSampleRate));
    pcm.left.resize(frames);
    pcm.right.resize(frames);
    const size_t fade = std::min(frames / 4, static_cast<size_t>(0.02 * kSampleRate));
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        pcm.left[frames - 1 - i] *= g;
        pcm.right[frames - 1 - i] *= g;
    }
}

void putLe16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void putLe32(std::vector<uint8_t>& out, uint32_t v) {
    putLe16(out, v & 0xffff);
    putLe16(out, v >> 16);
}

int16_t toPcm16(float v) {
    const float clamped = std::clamp(v, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lrint(clamped * 32767.0f));
}

}  // namespace

bool SoundMaker::render(const SoundRecipe& recipe, const std::string& soundfont, Pcm& out) {
    out = Pcm{};
    if (!recipe.keys.empty()) {
        if (!renderKeys(recipe, soundfont, out)) return false;
    } else {
        renderSynth(recipe, out);
    }
    trimLeadingSilence(out, 1e-3f);
    if (out.left.empty()) {
        std::fprintf(stderr, "marivel_assets: a sound rendered to silence\n");
        return false;
    }
    cutWithFade(out, recipe.fLength);
    normalise(out, recipe.fPeakDb);
    return true;
}

bool SoundMaker::renderKeys(const SoundRecipe& recipe, const std::string& soundfont, Pcm& out) {
    prepareFluid();
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return false;
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setint(settings, "synth.polyphony", 64);
    fluid_settings_setnum(settings, "synth.reverb.room-size", 0.3);
    fluid_settings_setnum(settings, "synth.reverb.damp", 0.3);
    fluid_settings_setnum(settings, "synth.reverb.width", 0.5);
    fluid_settings_setnum(settings, "synth.reverb.level", 0.15);
    fluid_synth_t* synth = new_fluid_synth(settings);
    bool ok = synth != nullptr;
    if (ok && fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
        std::fprintf(stderr, "marivel_assets: cannot load soundfont %s\n", soundfont.c_str());
        ok = false;
    }
    if (ok) {
        fluid_synth_program_change(synth, 0, recipe.nProgram);
        // Rendered past the wanted length so the trim of the attack's silence still leaves enough.
        const size_t total = static_cast<size_t>((recipe.fLength + 0.5) * kSampleRate);
        const size_t hold = static_cast<size_t>(recipe.fHold * kSampleRate);
        out.left.assign(total, 0.0f);
        out.right.assign(total, 0.0f);
        // A staggered key is struck on the block its time falls in: block edges are fixed, so
        // the timing is the same on every run.
        const size_t kBlock = 64;
        std::vector<size_t> strikes;
        for (size_t i = 0; i < recipe.keys.size(); ++i) {
            strikes.push_back(static_cast<size_t>(static_cast<double>(i) * std::max(0.0, recipe.fStagger) * kSampleRate));
        }
        for (size_t at = 0; at < total; at += kBlock) {
            for (size_t i = 0; i < recipe.keys.size(); ++i) {
                if (strikes[i] >= at && strikes[i] < at + kBlock) {
                    fluid_synth_noteon(synth, 0, recipe.keys[i], recipe.nVelocity);
                }
            }
            if (at <= hold && hold < at + kBlock) {
                for (int key : recipe.keys) fluid_synth_noteoff(synth, 0, key);
            }
            const int n = static_cast<int>(std::min(kBlock, total - at));
            fluid_synth_write_float(synth, n, out.left.data() + at, 0, 1, out.right.data() + at, 0, 1);
        }
    }
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return ok;
}

void SoundMaker::renderSynth(const SoundRecipe& recipe, Pcm& out) {
    const size_t total = static_cast<size_t>(recipe.fLength * kSampleRate) + 1;
    out.left.assign(total, 0.0f);
    for (const Partial& p : recipe.partials) {
        const size_t start = static_cast<size_t>(p.fStart * kSampleRate);
        for (size_t i = start; i < total; ++i) {
            const double t = static_cast<double>(i - start) / kSampleRate;
            out.left[i] += static_cast<float>(p.fAmp * std::exp(-t / p.fDecay) * std::sin(2 * kPi * p.fHz * t));
        }
    }
    uint32_t seed = 0x2545f491u;
    for (const Burst& b : recipe.bursts) {
        const size_t start = static_cast<size_t>(b.fStart * kSampleRate);
        double smoothed = 0;
        for (size_t i = start; i < total; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const double noise = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
            smoothed = b.fSmooth * smoothed + (1.0 - b.fSmooth) * noise;
            const double t = static_cast<double>(i - start) / kSampleRate;
            out.left[i] += static_cast<float>(b.fAmp * std::exp(-t / b.fDecay) * smoothed);
        }
    }
    // A millisecond of attack keeps the start from being a bare step.
    const size_t attack = std::min(total, static_cast<size_t>(0.001 * kSampleRate));
    for (size_t i = 0; i < attack; ++i) out.left[i] *= static_cast<float>(i) / static_cast<float>(attack);
    out.right = out.left;
}

void SoundMaker::trimLeadingSilence(Pcm& pcm, float threshold) {
    float peak = 0;
    for (size_t i = 0; i < pcm.left.size(); ++i) {
        peak = std::max({peak, std::fabs(pcm.left[i]), std::fabs(pcm.right[i])});
    }
    const float limit = peak * threshold;
    size_t first = 0;
    while (first < pcm.left.size() && std::fabs(pcm.left[first]) <= limit &&
           std::fabs(pcm.right[first]) <= limit) {
        ++first;
    }
    pcm.left.erase(pcm.left.begin(), pcm.left.begin() + static_cast<long>(first));
    pcm.right.erase(pcm.right.begin(), pcm.right.begin() + static_cast<long>(first));
}

void SoundMaker::normalise(Pcm& pcm, double peakDb) {
    float peak = 0;
    for (size_t i = 0; i < pcm.left.size(); ++i) {
        peak = std::max({peak, std::fabs(pcm.left[i]), std::fabs(pcm.right[i])});
    }
    if (peak <= 0) return;
    const float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0)) / peak;
    for (float& v : pcm.left) v *= gain;
    for (float& v : pcm.right) v *= gain;
}

bool SoundMaker::writeWav(const Pcm& pcm, const std::string& path) {
    const uint32_t frames = static_cast<uint32_t>(pcm.left.size());
    const uint32_t dataBytes = frames * 4;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    const char* riff = "RIFF";
    out.insert(out.end(), riff, riff + 4);
    putLe32(out, 36 + dataBytes);
    const char* wavefmt = "WAVEfmt ";
    out.insert(out.end(), wavefmt, wavefmt + 8);
    putLe32(out, 16);
    putLe16(out, 1);                    // PCM
    putLe16(out, 2);                    // stereo
    putLe32(out, kSampleRate);
    putLe32(out, kSampleRate * 4);
    putLe16(out, 4);
    putLe16(out, 16);
    const char* data = "data";
    out.insert(out.end(), data, data + 4);
    putLe32(out, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        putLe16(out, static_cast<uint16_t>(toPcm16(pcm.left[i])));
        putLe16(out, static_cast<uint16_t>(toPcm16(pcm.right[i])));
    }
    return Files::writeAll(path, out.data(), out.size());
}

}  // namespace assettool
