// A clean world for each song test: own writable folder and store, a fresh registry, the
// recording sound backend with a frame counter the test moves, a seeded random source and an
// empty song list.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "core/app/Sharer.h"
#include "core/game/Sound.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

// Resets the process-wide state that song code reaches through singletons and statics, so that no
// test sees what another left behind. SetUp redirects storage to the temporary folder and starts
// the sound engine on its recording backend; TearDown undoes this. In between, hit() advances the
// frame counter, plays one effect and returns what the recorder gained, played() returns the whole
// recording, and files() builds the expected names to compare with either.
class SongsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_FALSE(m_folder.path().empty());
        engine::Clock::setFixedMillis(1767139200000);
        engine::FileUtils::getInstance()->setWritablePath(m_folder.path());
        engine::UserDefault::setStoreFolder(m_folder.path());
        Sharer::purge();
        Sharer::resetHooks();
        engine::Random::seed(20260101);
        engine::SoundEngine::init(engine::SoundBackend::Null);
        // The lambda reads m_nFrame when called, so hit() only has to change the counter. It holds
        // this, which is why TearDown clears it before the fixture is destroyed.
        engine::SoundEngine::setFrameSource([this] { return m_nFrame; });
        engine::SoundEngine::getInstance()->getRecorder().clear();
        Sound::resetState();
    }

    void TearDown() override {
        Sound::resetState();
        engine::Director::getInstance()->reset();
        engine::PoolManager::drain();
        Sharer::purge();
        Sharer::resetHooks();
        engine::SoundEngine::setFrameSource(nullptr);
        engine::SoundEngine::end();
        engine::UserDefault::setStoreFolder("");
        engine::FileUtils::destroyInstance();
        engine::Clock::useSystemClock();
    }

    static void setSoundSetting(int setting) { Sharer::shareApp()->setSoundSettingType(setting); }

    // One hit on a black tile in its own frame; answers what it played.
    std::vector<std::string> hit() {
        ++m_nFrame;
        // Marks where this hit's entries begin: with 3 recorded before and 2 notes played, indexes
        // 3 and 4 are returned.
        const size_t before = engine::SoundEngine::getInstance()->getRecorder().size();
        Sound::playTouchEffect(true);
        std::vector<std::string> out;
        const auto entries = engine::SoundEngine::getInstance()->getRecorder().entries();
        for (size_t i = before; i < entries.size(); ++i) {
            // EXPECT, because the ASSERT macros need a function returning void.
            EXPECT_EQ(entries[i].frame, m_nFrame) << "every note of a step starts in the frame of its hit";
            out.push_back(entries[i].path);
        }
        return out;
    }

    static std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const auto& entry : engine::SoundEngine::getInstance()->getRecorder().entries()) out.push_back(entry.path);
        return out;
    }

    // The file of each note of a run of note characters.
    static std::vector<std::string> files(const std::string& notes) {
        std::vector<std::string> out;
        // "ab" becomes "sounda.m4a" and "soundb.m4a".
        for (char c : notes) out.push_back(std::string("sound") + c + ".m4a");
        return out;
    }

    std::string musicPath() const { return m_folder.path() + "music"; }
    const TempFolder& folder() const { return m_folder; }

    static std::string plist(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n" +
               body + "\n</plist>\n";
    }

private:
    TempFolder m_folder;
    uint64_t m_nFrame = 0;
};
