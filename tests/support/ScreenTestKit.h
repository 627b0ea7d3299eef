// What the game's screen tests share: the phone-shaped frame the game is laid out for, a headless
// surface kept for the whole test program, and an analytics sink that keeps what it is sent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/app/AnalyticsSink.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/scene/Director.h"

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
