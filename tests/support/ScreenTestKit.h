// What the game's screen tests share: the phone-shaped frame the game is laid out for, a headless
// surface kept for the whole test program, the engine state each test starts from and drops, and
// an analytics sink that keeps what it is sent.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/app/AnalyticsSink.h"
#include "engine/base/Clock.h"
#include "engine/host/HostBridge.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/FontLibrary.h"

namespace screentest {

constexpr float kDt = 1.f / 60.f;
constexpr float kFrameW = 720.f;
constexpr float kFrameH = 1280.f;
constexpr float kDesignW = 640.f;
constexpr float kDesignH = 640.f / 720.f * 1280.f;
constexpr int kSurfaceW = 360;
constexpr int kSurfaceH = 640;
constexpr int64_t kNow = 1798675200000LL;   // 2027-01-01 00:00 UTC
constexpr const char* kHostClass = "com/velkorstudio/utils/NativeUtils";

inline engine::HeadlessGLContext* sharedContext() {
    static std::unique_ptr<engine::HeadlessGLContext> s_context =
        engine::HeadlessGLContext::create(kSurfaceW, kSurfaceH);
    return s_context.get();
}

inline engine::Director* director() { return engine::Director::getInstance(); }

// A test's start: the kept surface current, a fresh director and the fixed clock.
inline void beginScreenTest() {
    sharedContext()->makeCurrent();
    director()->reset();
    engine::Clock::setFixedMillis(kNow);
}

// The game's frame on the director, laid out as the game does it (640 wide, no border).
inline void useGameView(const char* name) {
    engine::GLView* view = engine::GLView::create(name);
    view->setFrameSize(kFrameW, kFrameH);
    view->setDesignResolutionSize(kDesignW, kDesignW / kFrameW * kFrameH, engine::ResolutionPolicy::NoBorder);
    director()->setOpenGLView(view);
}

// The built resources of `resRoot` (pictures and fonts, sounds on request) and the string tables
// of `localizations`, after the folders of `first`.
inline std::vector<std::string> gameSearchPaths(const std::string& resRoot, const std::string& localizations,
                                                std::vector<std::string> first = {}, bool sounds = false) {
    const std::string res = resRoot + "/res/";
    first.push_back(res + "textures");
    first.push_back(res + "fonts");
    if (sounds) first.push_back(res + "sounds");
    first.push_back(localizations);
    return first;
}

// Files found along `searchPaths`, the store and the writable folder in `storeFolder`, and the
// recording host in place with nothing registered or recorded.
inline void useTestFolders(const std::string& storeFolder, const std::vector<std::string>& searchPaths) {
    engine::FileUtils::getInstance()->setSearchPaths(searchPaths);
    engine::SceneRenderer::installPathResolvers();
    engine::FileUtils::getInstance()->setWritablePath(storeFolder);
    engine::UserDefault::setStoreFolder(storeFolder);
    engine::InProcessHostBridge& host = engine::InProcessHostBridge::shared();
    engine::HostBridge::setCurrent(&host);
    host.clearMethods();
    host.clearCalls();
}

// A test's end, after its own clean-up: the engine's singletons dropped, the real clock back.
inline void endScreenTest() {
    engine::UserDefault::destroyInstance();
    engine::SceneRenderer::destroyInstance();
    engine::BMFontConfiguration::purgeCachedData();
    engine::TextureCache::destroyInstance();
    engine::FontLibrary::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::HostBridge::setCurrent(nullptr);
    engine::Clock::useSystemClock();
}

// Frames of kDt until the condition holds, or ten seconds of real time: for answers that come
// from threads (the HTTP clients' workers, a local server).
inline bool pumpFramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        director()->stepFrame(kDt);
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A touch begun and ended on the middle of the node, through the GL view as the host sends it.
inline void tapNode(const engine::Node* node) {
    const engine::Size s = node->getContentSize();
    const engine::Point p = node->convertToWorldSpace(engine::Point(s.width / 2.f, s.height / 2.f));
    engine::GLView* view = director()->getOpenGLView();
    const float x = p.x * kFrameW / kDesignW, y = (kDesignH - p.y) * kFrameW / kDesignW;
    view->handleTouchesBegin({1}, {x}, {y});
    view->handleTouchesEnd({1}, {x}, {y});
}

struct EventLog : AnalyticsSink {
    std::vector<AnalyticsEvent> events;
    void record(const AnalyticsEvent& e) override { events.push_back(e); }
    std::vector<std::string> labelsOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : events) {
            if (e.name == name) out.push_back(e.label);
        }
        return out;
    }
};

}  // namespace screentest
