// The battle result as the battle board opens it: a 720 x 1280 frame (design 640 wide, no
// border), the generated resources, a store in a temporary folder, a fixed clock, a recording
// host and analytics, a registered battle profile, and the room filled by a room answer as the
// battle server sends it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/LocalizedString.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/battle/PkManager.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/UIResult.h"
#include "core/game/BoardHooks.h"
#include "core/game/GameOver.h"
#include "core/online/AdSetting.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelTTF.h"
#include "support/ScreenTestKit.h"
#include "support/TempFolder.h"

namespace battleresulttest {

using namespace screentest;

// SetUp gives the profile this id, so a Member carrying it is the player's own entry and the
// others are rivals. The value does not fit 32 bits, hence the 64-bit type here and the cast for
// %lld in room().
constexpr int64_t kMe = 880000000123LL;

// One member of a room answer.
struct Member {
    int64_t id;
    const char* name;
    int score;
    // With 0, room() leaves the "rank" key out of the answer altogether; it does not send a zero.
    int rank;   // 0: the answer carries no rank
};

// A ranking test fills the room first, then calls open(), then showResult() on the layer, and
// reads labels, profile, host calls and events afterwards. A test that skips room() gets an empty
// room, because SetUp destroys the PkManager of the test before.
class BattleResultFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip comes before any global state is touched, and TearDown makes the same check to
        // match.
        if (!sharedContext()) GTEST_SKIP() << "no EGL display can be created on this machine";
        beginScreenTest();
        engine::Random::seed(7);
        useGameView("battle-result");
        const std::string res = std::string(MARIVEL_RES_DIR) + "/res/";
        useTestFolders(m_store.path(),
                       gameSearchPaths(MARIVEL_RES_DIR, MARIVEL_LOCALIZATIONS_DIR, {res + "particles"}, true));
        const auto nothing = [](const std::vector<engine::HostValue>&) { return engine::HostValue(); };
        host().registerMethod(kHostClass, "reportOrShowEnd", "(ILjava/lang/String;)V", nothing);
        host().registerMethod(kHostClass, "showQVPicksAd", "(Z)V", nothing);
        // Code 16 is answered with m_strNetwork as it stands at the moment of the call, so a test
        // can change the network between two presses. Other codes, and a call without arguments,
        // get an empty text.
        host().registerMethod(kHostClass, "doAction2", "(I)Ljava/lang/String;",
                              [this](const std::vector<engine::HostValue>& args) {
                                  const int code = args.empty() ? 0 : args[0].asInt();
                                  return engine::HostValue(std::string(code == 16 ? m_strNetwork : ""));
                              });
        Analytics::reset();
        Analytics::setSink(m_events);
        BoardHooks::reset();
        GameOver::resetHooks();
        Sharer::resetHooks();
        AdSetting::resetConstants();
        AdSetting::installHooks();
        // Hooks are reset before they are installed; a reset after installHooks would take the new
        // ones away again.
        Helper::resetHooks();
        Helper::installHooks();
        // The managers are singletons that outlive a test. They are destroyed after the store
        // folder is set, so the profile built next belongs to this test's folder and not to the
        // wins and scores of the last one.
        PkManager::destroyInstance();
        PlayerManager::destroyInstance();
        PlayerManager* profile = PlayerManager::getInstance();
        profile->setUserId(kMe);
        profile->setUserName("Me");
        m_pScene = engine::Scene::create();
        director()->runWithScene(m_pScene);
        frames(1);
    }

    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp skipped, and then there is nothing to take
        // down.
        if (!sharedContext()) return;
        // The scene's nodes go first and the pool is drained, so layers that are still waiting for
        // release end while the managers exist. The second drain, further down, takes what the
        // teardown itself left in the pool.
        director()->reset();
        engine::PoolManager::drain();
        PkManager::destroyInstance();
        PlayerManager::destroyInstance();
        BoardHooks::reset();
        GameOver::resetHooks();
        Sharer::resetHooks();
        Helper::resetHooks();
        Sharer::purge();
        AdSetting::resetConstants();
        engine::PoolManager::drain();
        Analytics::reset();
        endScreenTest();
        // The store folder is global while m_store ends with this fixture, so the path must not
        // stay set for the next test.
        engine::UserDefault::setStoreFolder("");
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    static engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }
    static PlayerManager* profile() { return PlayerManager::getInstance(); }
    static void pressBack() { UniqueNotificationCenter::getInstance()->postNotification(kNotificationPressBackKey); }
    // Expected texts are looked up by key instead of being written out, so the checks do not
    // depend on the wording in the localization files.
    static std::string tr(const std::string& key) {
        return Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key);
    }

    // The room as a room answer of the battle server carries it.
    static void room(const std::vector<Member>& members, int state) {
        std::string data;
        for (const Member& m : members) {
            // Names go in as they are, so they have to be short enough for the buffer and free of
            // quotes and backslashes.
            char one[256];
            std::snprintf(one, sizeof one, "%s{\"userid\":%lld,\"username\":\"%s\",\"score\":%d,\"scoreTimeStamp\":30000",
                          data.empty() ? "" : ",", static_cast<long long>(m.id), m.name, m.score);
            data += one;
            if (m.rank != 0) data += ",\"rank\":" + std::to_string(m.rank);
            data += "}";
        }
        const std::string inner = "{\"room_id\":77,\"level\":1,\"state\":" + std::to_string(state) + ",\"data\":[" + data + "]}";
        std::string escaped;
        for (char c : inner) {
            if (c == '"') escaped += '\\';
            escaped += c;
        }
        std::string body = "{\"code\":0,\"roominfo\":\"" + escaped + "\"}";
        PkManager::getInstance()->onSynchronizedMsgPvp(true, body);
    }

    // The layer as the board adds it when the time is up.
    UIResult* open() {
        // The scene keeps the layer, and a test that wants to look at it after it has left must
        // retain it. A second call adds another layer under the same tag, so tests remove the
        // first one before they open the next.
        UIResult* layer = UIResult::create();
        if (!layer) return nullptr;
        m_pScene->addChild(layer, UIResult::kZOrder, UIResult::kTag);
        frames(1);
        return layer;
    }

    UIResult* inScene() const { return dynamic_cast<UIResult*>(m_pScene->getChildByTag(UIResult::kTag)); }

    // A rank tile's texts: rank, name, score.
    static std::vector<std::string> texts(engine::Node* tile) {
        std::vector<std::string> out;
        for (engine::Node* child : tile->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) out.push_back(label->getString());
        }
        return out;
    }
    // Every tile's rank text, bottom first.
    static std::vector<std::string> ranks(const UIResult* layer) {
        std::vector<std::string> out;
        // This relies on the rank label being the first label among the tile's children; at()
        // throws if a tile has no label at all.
        for (engine::Node* tile : layer->getRankTiles()) out.push_back(texts(tile).at(0));
        return out;
    }
    // The highlight behind a tile, and whether it shows.
    static engine::Sprite* highlight(engine::Node* tile) {
        // A LabelTTF may pass the Sprite cast as well, so the highlight has to stand before the
        // labels in the child order to be the one found here.
        for (engine::Node* child : tile->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) return sprite;
        }
        return nullptr;
    }

    std::vector<std::string> reports() const {
        std::vector<std::string> out;
        // Argument 0 is the int of the signature; argument 1 is the report text, in which the
        // tests look for parts such as "&action=3&".
        for (const auto& call : host().callsOf(kHostClass, "reportOrShowEnd")) out.push_back(call.args.at(1).asText());
        return out;
    }
    int eventCount(const std::string& name) const {
        int n = 0;
        for (const AnalyticsEvent& e : m_events->events) n += e.name == name ? 1 : 0;
        return n;
    }
    static std::string line(const std::string& key, int value) { return tr(key) + ":" + std::to_string(value); }

    TempFolder m_store;
    engine::Scene* m_pScene = nullptr;
    // Shared with Analytics, which gets it as its sink in SetUp; events logged by the code under
    // test can be read here directly.
    std::shared_ptr<EventLog> m_events = std::make_shared<EventLog>();
    // The answer to doAction2 with code 16. The tests use "0" for no network and "3" for a working
    // one.
    std::string m_strNetwork = "3";
};

}  // namespace battleresulttest
