// Shared pieces of the game's network tests: a temporary writable folder and store, frames,
// and a recorder of handler calls.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/net/VHttpExtraInfo.h"
#include "core/net/VHttpRequest.h"
#include "core/net/VHttpRequestDelegate.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace corenettest {

template <class T>
engine::RefPtr<T> adopt(T* object) {
    engine::RefPtr<T> held(object);
    object->release();
    return held;
}

// One frame of the game loop: the director's scheduler runs the requests' poll.
inline void frame() { engine::Director::getInstance()->stepFrame(1.f / 60.f); }

// Runs frames until done or ten seconds have passed.
inline bool pumpUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        frame();
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits without running frames, for something another thread does.
inline bool waitFor(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Every worker has returned and the poll holds no request any more.
inline bool settle() {
    return pumpUntil([] { return VHttpRequest::liveWorkerCount() == 0 && VHttpRequest::polledRequestCount() == 0; });
}

struct Recorder : engine::Ref {
    void onAnswer(VHttpExtraInfo* info, engine::Dictionary* answer) {
        m_answerTags.push_back(info->getTag());
        m_answers.emplace_back(answer);
    }
    void onFile(const std::string& tag, const std::string& path) { m_files.emplace_back(tag, path); }

    engine::Dictionary* answerFor(const std::string& tag) const {
        for (size_t i = 0; i < m_answerTags.size(); ++i) {
            if (m_answerTags[i] == tag) return m_answers[i].get();
        }
        return nullptr;
    }
    int answersFor(const std::string& tag) const {
        int n = 0;
        for (const std::string& t : m_answerTags) n += t == tag;
        return n;
    }

    std::vector<std::string> m_answerTags;
    std::vector<engine::RefPtr<engine::Dictionary>> m_answers;
    std::vector<std::pair<std::string, std::string>> m_files;
};

// Counts requestFinished calls of requests sent without a queue.
struct CountingDelegate : VHttpRequestDelegate {
    void requestFinished(VHttpRequest*) override { ++m_nCalls; }
    int m_nCalls = 0;
};

// Each test gets its own writable folder and store, and leaves no worker behind.
class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("no_proxy", "*", 1);  // the local servers only, whatever the machine's proxy
        engine::Director::getInstance()->reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "marivel-corenet-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_sFolder = pattern + "/";
        engine::FileUtils::getInstance()->setWritablePath(m_sFolder);
        engine::UserDefault::setStoreFolder(m_sFolder);
    }
    void TearDown() override {
        EXPECT_TRUE(settle()) << "a worker outlived its test";
        engine::Director::getInstance()->reset();
        engine::PoolManager::drain();
        engine::Clock::useSystemClock();
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setStoreFolder("");
        engine::FileUtils::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(m_sFolder, ignored);
    }
    std::string m_sFolder;
};

}  // namespace corenettest
