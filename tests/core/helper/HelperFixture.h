// A clean world for the platform facade: a director with a 640 x 960 design view and a running
// scene, a store in a temporary folder, the recording host, a fixed clock and a fixed random
// seed, the registry with the facade plugged in, and every hook unset.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/ui/PopupLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/host/HostBridge.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/TempFolder.h"

namespace helpertest {

constexpr float kDt = 1.f / 60.f;
constexpr int64_t kStartMillis = 1767139200000LL;   // a fixed moment; banners compare whole seconds

inline engine::Director* director() { return engine::Director::getInstance(); }
inline engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }

// A host call in one line: method(arg, ...) with texts quoted and 64-bit values marked L.
inline std::string describe(const engine::InProcessHostBridge::Call& call) {
    std::string out = call.methodName + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        const engine::HostValue& v = call.args[i];
        if (i) out += ",";
        switch (v.kind()) {
            case engine::HostValue::Kind::Int: out += std::to_string(v.asInt()); break;
            case engine::HostValue::Kind::Bool: out += v.asBool() ? "true" : "false"; break;
            case engine::HostValue::Kind::Long: out += std::to_string(v.asLong()) + "L"; break;
            case engine::HostValue::Kind::Text: out += "\"" + v.asText() + "\""; break;
            default: out += v.describe(); break;
        }
    }
    return out + ")";
}

// Every host call since the last clear, described.
inline std::vector<std::string> hostCalls() {
    std::vector<std::string> out;
    for (const auto& call : host().calls()) out.push_back(describe(call));
    return out;
}

class HelperFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        engine::GLView* view = engine::GLView::create("facade");
        view->setFrameSize(640.f, 960.f);
        view->setDesignResolutionSize(640.f, 960.f, engine::ResolutionPolicy::ExactFit);
        director()->setOpenGLView(view);
        engine::FileUtils::getInstance()->setWritablePath(m_store.path());
        engine::UserDefault::setStoreFolder(m_store.path());
        engine::HostBridge::setCurrent(&host());
        host().clearMethods();
        host().clearCalls();
        engine::Clock::setFixedMillis(kStartMillis);
        engine::Random::seed(7);
        Sharer::resetHooks();
        HostNatives::resetHooks();
        Helper::resetHooks();
        Helper::resetSettings();
        Helper::resetLastBannerTime();
        Sharer::installHooks();
        m_pScene = engine::Scene::create();
        director()->runWithScene(m_pScene);
        frames(1);
    }

    void TearDown() override {
        Sharer::purge();
        director()->reset();
        engine::PoolManager::drain();
        Sharer::resetHooks();
        HostNatives::resetHooks();
        Helper::resetHooks();
        Helper::resetSettings();
        Helper::resetLastBannerTime();
        engine::HostBridge::setCurrent(nullptr);
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setStoreFolder("");
        engine::FileUtils::destroyInstance();
        engine::Clock::useSystemClock();
    }

    // The facade as the registry makes it, with the host calls of its construction cleared.
    Helper* helper() {
        Helper* made = Sharer::shareApp()->shareHelper();
        if (!m_bMade) {
            host().clearCalls();
            m_bMade = true;
        }
        return made;
    }
    static UserData* user() { return Sharer::shareApp()->shareUserData(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    static void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }

    // A touch down and up on the middle of a box's button, in design points.
    static void pressButton(PopupLayer* box, int index) {
        engine::Node* button = box->getButton(index);
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        const engine::Point p = button->convertToWorldSpace(engine::Point(size.width / 2.f, size.height / 2.f));
        engine::GLView* view = director()->getOpenGLView();
        const float y = view->getFrameSize().height - p.y;   // the view takes screen points, origin top-left
        view->handleTouchesBegin({1}, {p.x}, {y});
        view->handleTouchesEnd({1}, {p.x}, {y});
    }

    // The running scene's children with a tag.
    int childrenTagged(int tag) const {
        int n = 0;
        for (engine::Node* child : m_pScene->getChildren()) n += child->getTag() == tag ? 1 : 0;
        return n;
    }

    TempFolder m_store;
    engine::Scene* m_pScene = nullptr;
    bool m_bMade = false;
};

}  // namespace helpertest
