// A clean world for each test of the app layer: own writable folder and store, an empty
// recording host, no hooks, no analytics sink.
#pragma once

#include <gtest/gtest.h>

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "core/app/Analytics.h"
#include "core/app/HostNatives.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/host/HostBridge.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

// Points the process-wide file, store, host, hook and analytics state at a fresh temporary folder
// before each test and undoes it afterwards. A derived fixture calls this SetUp before its own
// steps and this TearDown after them.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/marivel-app-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        // The closing slash lets tests write folder() + "name".
        m_sFolder = std::string(made) + "/";
        engine::FileUtils::getInstance()->setWritablePath(m_sFolder);
        engine::UserDefault::setStoreFolder(m_sFolder);
        engine::HostBridge::setCurrent(&host());
        host().clearMethods();
        host().clearCalls();
        HostNatives::resetHooks();
        Analytics::reset();
    }

    // The folder is removed depth first, because remove() fails on a directory that still has
    // entries; symbolic links are not followed.
    void TearDown() override {
        // Drained first, so that autoreleased objects die while the host and the store are still
        // in place.
        engine::PoolManager::drain();
        Analytics::reset();
        HostNatives::resetHooks();
        engine::HostBridge::setCurrent(nullptr);
        engine::UserDefault::setStoreFolder("");
        engine::FileUtils::destroyInstance();
        ::nftw(m_sFolder.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
               FTW_DEPTH | FTW_PHYS);
    }

    static engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }
    const std::string& folder() const { return m_sFolder; }

private:
    std::string m_sFolder;
};
