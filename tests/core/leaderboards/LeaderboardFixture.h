// The launched game with recording analytics and an empty leaderboard cache, with the leaderboard
// pages opened over the home screen the way the desktop runner opens them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/app/Analytics.h"
#include "core/app/AnalyticsSink.h"
#include "core/front/HomeLayer.h"
#include "core/front/LeaderboardData.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/storage/UserDefault.h"
#include "support/LaunchedGame.h"

namespace leaderboardtest {

using namespace screentest;

inline engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }
inline engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

class LeaderboardFixture : public LaunchedGameFixture {
protected:
    void SetUp() override {
        LaunchedGameFixture::SetUp();
        if (!sharedContext()) return;
        LeaderboardData::purge();
        m_sink = std::make_shared<EventLog>();
        m_previousSink = Analytics::setSink(m_sink);
    }

    void TearDown() override {
        if (sharedContext()) Analytics::setSink(m_previousSink);
        LaunchedGameFixture::TearDown();
    }
    void dropState() override { LeaderboardData::purge(); }

    void launch(bool draw = false) { LaunchedGameFixture::launch("leaderboards", draw); }

    // The home screen in place of the start-up screen, as the runner's pages find it.
    static HomeLayer* freshHome() {
        HomeLayer::gotoHome(false);
        frames(2);
        return home();
    }
    std::vector<AnalyticsEvent> eventsNamed(const std::string& name) const {
        std::vector<AnalyticsEvent> out;
        for (const AnalyticsEvent& e : m_sink->events) {
            if (e.name == name) out.push_back(e);
        }
        return out;
    }

    std::shared_ptr<EventLog> m_sink;
    std::shared_ptr<AnalyticsSink> m_previousSink;
};

}  // namespace leaderboardtest
