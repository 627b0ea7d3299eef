// The rating, the gift card and the guides as the game sets them up: a 720 x 1280 frame, design
// 640 wide, the generated resources plus stand-in pictures (each its own colour, so a test can
// tell which one a mark shows; a layout test keeps the generated ones it measures), a store in a
// temporary folder, a fixed clock, a recording host, analytics and sound. Touches go through the
// GL view.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Analytics.h"
#include "core/app/AnalyticsSink.h"
#include "core/app/LocalizedString.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/front/FrontHooks.h"
#include "core/front/GiftDialog.h"
#include "core/game/BoardHooks.h"
#include "core/game/GameOver.h"
#include "core/util/ReportUtil.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/host/HostBridge.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/FontLibrary.h"
#include "support/ScreenTestKit.h"
#include "support/TempFolder.h"

namespace extrastest {

using namespace screentest;

// Base of the tests of the gift card, the guides and the rating. SetUp builds the whole
// environment before each body; the body adds nodes to m_pScene, moves time with frames(), sends
// touches with tap(), and reads results back through m_reports, m_events, actions() and effects().
// A derived fixture overrides standsIn to keep a generated picture.
class ExtrasFixture : public ::testing::Test {
protected:
    // The pictures made here, by name; the stars' own file is generated but replaced too, so
    // that every mark has a colour of its own.
    static const std::map<std::string, engine::Color4B>& pictures() {
        // Built on first use and shared by the tests of the process. The eight star and crown
        // greys differ from each other, but bg_dialog.png and score_bg.png are both plain white,
        // so colour alone cannot tell those two apart.
        static const std::map<std::string, engine::Color4B> s_pictures = {
            {"ic_star_disable.png", {10, 10, 10, 255}},   {"ic_star_active.png", {20, 20, 20, 255}},
            {"ic_crown_disable.png", {30, 30, 30, 255}},  {"ic_crown_active.png", {40, 40, 40, 255}},
            {"ic_star_disable_s.png", {50, 50, 50, 255}}, {"ic_star_active_s.png", {60, 60, 60, 255}},
            {"ic_crown_disable_s.png", {70, 70, 70, 255}}, {"ic_crown_active_s.png", {80, 80, 80, 255}},
            {"bg_dialog.png", {255, 255, 255, 255}},      {"button_blue.png", {40, 120, 250, 255}},
            {"close.png", {252, 62, 57, 255}},            {"score_bg.png", {255, 255, 255, 255}},
            {"score_title_bg.png", {249, 231, 24, 255}},  {"play_on_normal.png", {83, 215, 105, 255}},
        };
        return s_pictures;
    }

    // The steps build on each other: pictures are written before the search paths are set, hooks
    // are cleared before they are installed, and the scene starts last, when the stubs it may call
    // are in place.
    void SetUp() override {
        // A skip ends SetUp here and the body does not run, but gtest still calls TearDown, which
        // is why that repeats the same check.
        if (!sharedContext()) GTEST_SKIP() << "no EGL display can be created on this machine";
        beginScreenTest();
        // A fixed seed makes each test draw the same random sequence whatever ran before it.
        engine::Random::seed(7);
        useGameView("extras");
        for (const auto& [name, c] : pictures()) {
            // SetUp runs on the fully built object, so a derived override is the one called. A
            // refused name gets no file in m_pictures and resolves to the generated picture.
            if (!standsIn(name)) continue;
            // A 32 x 32 picture of one colour, four bytes a pixel: 4096 bytes, filled pixel by
            // pixel with a step of 4.
            std::vector<uint8_t> rgba(32 * 32 * 4);
            for (size_t i = 0; i < rgba.size(); i += 4) {
                rgba[i] = c.r;
                rgba[i + 1] = c.g;
                rgba[i + 2] = c.b;
                rgba[i + 3] = c.a;
            }
            engine::Image image;
            ASSERT_TRUE(image.initWithRawData(rgba.data(), 32, 32, false));
            ASSERT_TRUE(image.saveToPng(m_pictures / name));
        }
        useTestFolders(m_store.path(), gameSearchPaths(MARIVEL_RES_DIR, MARIVEL_LOCALIZATIONS_DIR, {m_pictures.path()}, true));
        engine::SoundEngine::init(engine::SoundBackend::Null);
        // effects() returns whatever the recorder holds, so it has to start empty.
        engine::SoundEngine::getInstance()->getRecorder().clear();
        // The stubs answer with an empty value: these tests need the calls to be accepted, not to
        // do anything.
        host().registerMethod(kHostClass, "reportOrShowEnd", "(ILjava/lang/String;)V",
                              [](const std::vector<engine::HostValue>&) { return engine::HostValue(); });
        // The query is stored before m_onReport runs, so that callback already finds it at the end
        // of m_reports. The lambda keeps this fixture's address, so TearDown has to take the
        // sender away before the object dies.
        ReportUtil::setSender([this](int, const std::string& query) {
            m_reports.push_back(query);
            if (m_onReport) m_onReport();
        });
        host().registerMethod(kHostClass, "showQVPicksAd", "(Z)V",
                              [](const std::vector<engine::HostValue>&) { return engine::HostValue(); });
        host().registerMethod(kHostClass, "doAction", "(I)I", [this](const std::vector<engine::HostValue>& args) {
            // Code 31 answers 1 and any other code 0, so the video button's 30 gets 0. A call
            // without arguments counts as code 0.
            const int code = args.empty() ? 0 : args[0].asInt();
            return engine::HostValue(code == 31 ? 1 : 0);
        });
        Analytics::reset();
        Analytics::setSink(m_events);
        BoardHooks::reset();
        GameOver::resetHooks();
        Sharer::resetHooks();
        FrontHooks::reset();
        // Comes after the hook resets, since a reset that followed would undo what is installed
        // here.
        GiftDialog::installHooks();
        m_pScene = engine::Scene::create();
        director()->runWithScene(m_pScene);
        frames(1);
    }

    // Whether a test takes the stand-in of that picture rather than the generated one.
    virtual bool standsIn(const std::string&) const { return true; }

    // Nodes go first, while the hooks, sound and host they may use on their way out still stand.
    // The pool is drained a second time for what the resets and the purge leave in it.
    void TearDown() override {
        if (!sharedContext()) return;
        director()->reset();
        engine::PoolManager::drain();
        BoardHooks::reset();
        GameOver::resetHooks();
        Sharer::resetHooks();
        FrontHooks::reset();
        Sharer::purge();
        engine::PoolManager::drain();
        Analytics::reset();
        engine::SoundEngine::end();
        // The sender set in SetUp points into this fixture, which is destroyed right after
        // TearDown.
        ReportUtil::setSender(nullptr);
        endScreenTest();
    }

    // Time moves only here, n steps of kDt, so delays are counted in frames: 30 of them make the
    // 0.5 s that the rating tests reckon with.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    static engine::GLView* view() { return director()->getOpenGLView(); }
    // Takes a design point with y going up and gives the view frame pixels with y going down,
    // hence kDesignH - p.y. Both axes use the width's ratio: at 720 over 640, x = 320 becomes 360.
    static void touchDown(const engine::Point& p) {
        view()->handleTouchesBegin({1}, {p.x * kFrameW / kDesignW}, {(kDesignH - p.y) * kFrameW / kDesignW});
    }
    // Uses the same touch id, 1, as touchDown, so that the view can pair the two.
    static void touchUp(const engine::Point& p) {
        view()->handleTouchesEnd({1}, {p.x * kFrameW / kDesignW}, {(kDesignH - p.y) * kFrameW / kDesignW});
    }
    // No frame passes between down and up, so what a test sees straight after a tap was done by
    // the touch handlers themselves. Work left for the next step needs a frames(1).
    static void tap(const engine::Point& p) {
        touchDown(p);
        touchUp(p);
    }
    // The middle in the node's own units is converted through its parents, so their scale and
    // position are counted in.
    static engine::Point centreOf(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Point(s.width / 2.f, s.height / 2.f));
    }
    static void tapNode(const engine::Node* node) { tap(centreOf(node)); }
    // Posts the notification directly, without a key event through the view.
    static void pressBack() {
        UniqueNotificationCenter::getInstance()->postNotification(kNotificationPressBackKey);
    }
    static engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }
    static std::string tr(const std::string& key) {
        return Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key);
    }
    // The codes in call order, gathered since the last clearCalls(). A test that loops over cases
    // has to clear them itself.
    std::vector<int> actions() const {
        std::vector<int> out;
        for (const auto& call : host().callsOf(kHostClass, "doAction")) out.push_back(call.args[0].asInt());
        return out;
    }
    // The recorder's entries in order and unfiltered, so a sound from any part of a screen appears
    // here too.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& e : engine::SoundEngine::getInstance()->getRecorder().entries()) out.push_back(e.path);
        return out;
    }
    // The cache keeps one texture per file name, so a test can compare the returned pointer with a
    // sprite's texture to learn which picture it shows.
    static engine::Texture2D* picture(const std::string& name) {
        return engine::TextureCache::getInstance()->addImage(name);
    }

    // Each test object has its own store folder, so a flag saved by one test, such as the guide's
    // first use, is unset again in the next.
    TempFolder m_store;
    TempFolder m_pictures;
    engine::Scene* m_pScene = nullptr;
    // Shared with Analytics, which gets it as its sink in SetUp; tests read the events from here.
    std::shared_ptr<EventLog> m_events = std::make_shared<EventLog>();
    std::vector<std::string> m_reports;       // the query of every report sent to the host
    std::function<void()> m_onReport;         // runs inside the host's report call
};

}  // namespace extrastest
