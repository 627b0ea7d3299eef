// A clean world for each test of the registry, user state and launch: own writable folder and
// store, a fixed clock in UTC, an empty recording host, no hooks, an analytics recorder.
#pragma once

#include <gtest/gtest.h>

#include <ftw.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Analytics.h"
#include "core/app/GameApplication.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/Sharer.h"
#include "core/net/HttpBase.h"
#include "core/util/ReportUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/host/HostBridge.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

class RecordingSink : public AnalyticsSink {
public:
    void record(const AnalyticsEvent& event) override { m_events.push_back(event); }
    std::vector<AnalyticsEvent> m_events;
};

class AppCoreFixture : public ::testing::Test {
protected:
    // 2026-03-10 12:00:00 UTC
    static constexpr int64_t kNoon = 1773144000000LL;
    static constexpr int64_t kDayMillis = 86400000LL;

    void SetUp() override {
        const char* tz = ::getenv("TZ");
        m_bHadTz = tz != nullptr;
        if (tz) m_sTz = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        engine::Clock::setFixedMillis(kNoon);

        char pattern[] = "/tmp/marivel-appcore-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        m_sFolder = std::string(made) + "/";
        engine::FileUtils::getInstance()->setWritablePath(m_sFolder);
        engine::UserDefault::setStoreFolder(m_sFolder);
        engine::HostBridge::setCurrent(&host());
        host().clearMethods();
        host().clearCalls();
        resetEveryHook();
        Analytics::reset();
        m_pSink = std::make_shared<RecordingSink>();
        Analytics::setSink(m_pSink);
        engine::Director::getInstance()->reset();
    }

    void TearDown() override {
        Sharer::purge();
        engine::Director::getInstance()->reset();
        engine::PoolManager::drain();
        Analytics::reset();
        resetEveryHook();
        engine::HostBridge::setCurrent(nullptr);
        engine::UserDefault::setStoreFolder("");
        engine::FileUtils::destroyInstance();
        engine::Clock::useSystemClock();
        ::nftw(m_sFolder.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
               FTW_DEPTH | FTW_PHYS);
        if (m_bHadTz) {
            ::setenv("TZ", m_sTz.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    // Everything the launch and Sharer::installHooks plug in, the service factories included: a
    // test that launches must leave nothing for the next one in the same process.
    static void resetEveryHook() {
        HostNatives::resetHooks();
        Sharer::resetHooks();
        Helper::resetHooks();
        GameApplication::resetLaunchHooks();
        ReportUtil::setSender(nullptr);
        ReportUtil::setEventSender(nullptr);
        HttpBase::setNetworkLocator(nullptr);
        HttpBase::setMaintenancePopup(nullptr);
    }

    // A new run: the registry and the store are dropped and read again from the file.
    static void restart() {
        Sharer::purge();
        engine::UserDefault::destroyInstance();
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    static engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }
    const std::vector<AnalyticsEvent>& events() const { return m_pSink->m_events; }

    // The kind a key was last written with, read from the committed file ("" when absent).
    static std::string storedKind(const std::string& key) {
        store()->flush();
        return committedKind(key);
    }
    // The same without committing first: what a process killed now would leave behind.
    static std::string committedKind(const std::string& key) {
        sqlite3* db = nullptr;
        std::string kind;
        if (sqlite3_open_v2(engine::UserDefault::getStoreFilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT kind FROM entries WHERE key = ?1", -1, &statement, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(statement) == SQLITE_ROW) {
                    kind = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return kind;
    }

private:
    std::string m_sFolder;
    std::shared_ptr<RecordingSink> m_pSink;
    bool m_bHadTz = false;
    std::string m_sTz;
};
