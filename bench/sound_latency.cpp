// Tap-to-sound delay through the null device, and the price of mixing a block at full polyphony.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/SoundEngine.h"

using engine::SoundBackend;
using engine::SoundEngine;

namespace {

constexpr int kBlock = SoundEngine::kBlockFrames;

// A 2 s stereo note, non-zero from its first sample, at the mixer rate, written once into the temp folder.
std::string noteFile() {
    static std::string s_path = [] {
        std::string path = (std::filesystem::temp_directory_path() / "marivel-bench-note.wav").string();
        int frames = 2 * engine::kMixerRate;
        std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
        for (int i = 0; i < frames; ++i) {
            auto s = static_cast<int16_t>(std::lrint(8000.0 * std::cos(2 * M_PI * 440.0 * i / engine::kMixerRate)));
            samples[2 * i] = samples[2 * i + 1] = s;
        }
        std::ofstream out(path, std::ios::binary);
        auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
        out.write("RIFF", 4); put32(36 + bytes); out.write("WAVEfmt ", 8); put32(16); put16(1); put16(2);
        put32(engine::kMixerRate); put32(engine::kMixerRate * 4); put16(4); put16(16);
        out.write("data", 4); put32(bytes);
        out.write(reinterpret_cast<const char*>(samples.data()), bytes);
        return path;
    }();
    return s_path;
}

SoundEngine* freshEngine() {
    SoundEngine::end();
    SoundEngine::init(SoundBackend::Null);
    SoundEngine* sound = SoundEngine::getInstance();
    sound->preloadEffect(noteFile());
    return sound;
}

// Blocks pulled after a tap until its first non-zero sample, and that sample's distance in frames.
void BM_TapToSound(benchmark::State& state) {
    SoundEngine* sound = freshEngine();
    std::vector<int16_t> block(kBlock * 2);
    double blocks = 0, frames = 0, taps = 0;
    for (auto _ : state) {
        sound->stopAllEffects();
        sound->pullBlock(block.data());
        sound->playEffect(noteFile());
        int pulled = 0, first = -1;
        while (first < 0 && pulled < 16) {
            sound->pullBlock(block.data());
            for (int i = 0; i < kBlock && first < 0; ++i) {
                if (block[2 * i] != 0 || block[2 * i + 1] != 0) first = pulled * kBlock + i;
            }
            ++pulled;
        }
        blocks += pulled;
        frames += first;
        taps += 1;
    }
    state.counters["blocks_to_sound"] = blocks / taps;
    state.counters["frames_into_block"] = frames / taps;
    // On a device the next block starts at most one block after the tap.
    state.counters["worst_ms_at_44k1"] = (blocks / taps) * kBlock * 1000.0 / engine::kMixerRate;
    SoundEngine::end();
}
BENCHMARK(BM_TapToSound);

// Main-thread cost of a tap on a preloaded note (no decoding).
void BM_PlayPreloadedEffect(benchmark::State& state) {
    SoundEngine* sound = freshEngine();
    std::vector<int16_t> block(kBlock * 2);
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sound->playEffect(noteFile()));
        if (++n % 64 == 0) {
            state.PauseTiming();
            sound->pullBlock(block.data());
            state.ResumeTiming();
        }
    }
    SoundEngine::end();
}
BENCHMARK(BM_PlayPreloadedEffect);

// One 512-frame block with every voice busy; arg 1 = pitched voices (interpolating path).
void BM_MixBlock32Voices(benchmark::State& state) {
    SoundEngine* sound = freshEngine();
    float pitch = state.range(0) ? 1.5f : 1.f;
    for (int i = 0; i < SoundEngine::kVoices; ++i) sound->playEffect(noteFile(), true, pitch, 0.f, 0.1f);
    std::vector<int16_t> block(kBlock * 2);
    for (auto _ : state) {
        sound->pullBlock(block.data());
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["voices"] = sound->getPlayingEffectCount();
    state.counters["block_ms_budget"] = kBlock * 1000.0 / engine::kMixerRate;
    state.SetItemsProcessed(state.iterations() * kBlock);
    SoundEngine::end();
}
BENCHMARK(BM_MixBlock32Voices)->Arg(0)->Arg(1);

}  // namespace
