// The ad suites' world: the game's frame on the kept headless surface, the generated pictures
// and string tables, a store of its own, the recording host with a country and installs, the
// fixed clock in UTC, a seeded random source, and the online module's hooks plugged in.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/Sharer.h"
#include "core/game/BoardHooks.h"
#include "core/game/GameOver.h"
#include "core/online/AdSetting.h"
#include "core/online/CRestrictedPartyCfg.h"
#include "core/online/EnteringAdData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "support/ScreenTestKit.h"
#include "support/TempFolder.h"

namespace adstest {

using namespace screentest;

using Strings = std::vector<std::string>;

// Gives each test a world of its own and clears it again, since the modules under test keep state
// in singletons and static hooks. SetUp fixes the clock, folders and random seed, registers the
// host's answers, resets the modules, then plugs in their hooks and runs a scene. Tests steer the
// outcome through the country and installed fields, the store and the clock, and read the recorded
// host calls back.
class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // Without a drawing context the suite still runs: director and clock are set by hand, and
        // m_bScreen lets a test skip what needs the screen.
        m_bScreen = sharedContext() != nullptr;
        if (m_bScreen) {
            beginScreenTest();
        } else {
            director()->reset();
            engine::Clock::setFixedMillis(kNow);
        }
        useGameView("ads");
        useTestFolders(m_store.path(), gameSearchPaths(MARIVEL_RES_DIR, MARIVEL_LOCALIZATIONS_DIR));
        engine::Random::seed(7);
        registerHost();
        Analytics::reset();
        Analytics::setSink(m_events);
        // Must come before the installHooks calls: it resets the hooks, so in the other order the
        // modules would be unplugged again.
        resetModules();
        Helper::installHooks();
        AdSetting::installHooks();
        EnteringAdData::installHooks();
        CRestrictedPartyCfg::installHooks();
        m_pScene = engine::Scene::create();
        director()->runWithScene(m_pScene);
        frames(1);
    }

    void TearDown() override {
        director()->reset();
        // The pool is drained once the director has let go of its scene, and again after the
        // modules and the Sharer, so that objects autoreleased by either step do not live into the
        // next test.
        engine::PoolManager::drain();
        resetModules();
        Sharer::purge();
        engine::PoolManager::drain();
        Analytics::reset();
        if (m_bScreen) {
            endScreenTest();
        } else {
            engine::UserDefault::destroyInstance();
            engine::FileUtils::destroyInstance();
            engine::HostBridge::setCurrent(nullptr);
            engine::Clock::useSystemClock();
        }
    }

    // Runs at both ends of a test, so switches that a test changed, such as constAdDefaultPlays,
    // do not reach the next one.
    static void resetModules() {
        EnteringAdData::destroyInstance();
        EnteringAdData::resetSettings();
        CRestrictedPartyCfg::getInstance()->reset();
        AdSetting::resetConstants();
        BoardHooks::reset();
        GameOver::resetHooks();
        Sharer::resetHooks();
        HostNatives::resetHooks();
        Helper::resetHooks();
        Helper::resetSettings();
        Helper::resetLastBannerTime();
    }

    // The lambdas hold this and read the fields when called, so a test can change country or
    // installs after SetUp. An argument of doAction2 other than 1 gives an empty text.
    void registerHost() {
        auto& h = host();
        h.registerMethod(kHostClass, "openUrl", "(Ljava/lang/String;)Z",
                         [](const std::vector<engine::HostValue>&) { return engine::HostValue(true); });
        h.registerMethod(kHostClass, "doAction2", "(I)Ljava/lang/String;", [this](const std::vector<engine::HostValue>& a) {
            return engine::HostValue(a[0].asInt() == 1 ? m_sCountry : std::string());
        });
        h.registerMethod(kHostClass, "checkInstalled", "(Ljava/lang/String;)Z",
                         [this](const std::vector<engine::HostValue>& a) {
            return engine::HostValue(m_installed.count(a[0].asText()) > 0);
        });
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    // The fixed clock moved on by whole seconds (frames are not stepped).
    static void later(int64_t seconds) { engine::Clock::advanceMillis(seconds * 1000); }
    static engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // The first argument of every call of a host method, as text.
    static Strings textsOf(const char* method) {
        // A call without arguments adds an empty text, so the list has one item per recorded call.
        Strings out;
        for (const auto& call : host().callsOf(kHostClass, method)) {
            out.push_back(call.args.empty() ? std::string() : call.args[0].asText());
        }
        return out;
    }
    static size_t callCount(const char* method) { return host().callsOf(kHostClass, method).size(); }

    TempFolder m_store;
    bool m_bScreen = false;
    engine::Scene* m_pScene = nullptr;
    std::shared_ptr<EventLog> m_events = std::make_shared<EventLog>();
    // "de" is in none of the groups with a divisor of their own, so its draw uses item 3.
    std::string m_sCountry = "de";
    std::set<std::string> m_installed;
};

}  // namespace adstest
