// The room client's world without a server: a store in a temporary folder with a registered
// player, a fixed clock in UTC, a recording host that reports no network (so nothing leaves
// the process), and builders of the server's answers, handed to the client's answer handlers.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/app/NativeUtils.h"
#include "core/battle/PkManager.h"
#include "core/battle/PlayerManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/host/HostBridge.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/storage/UserDefault.h"
#include "support/TempFolder.h"

namespace roomtest {

constexpr int64_t kMyId = 424242424242LL;          // more than 32 bits: keyed by its low half
constexpr int64_t kNow = 1767139200000LL;          // 2025-12-31 00:00:00 UTC

inline engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }

// A server time text "Y-M-D h:m:s mmm" of epoch milliseconds (the fixture runs in UTC).
inline std::string serverTime(int64_t millis) {
    const time_t seconds = static_cast<time_t>(millis / 1000);
    struct tm parts {};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d %03d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                  parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(millis % 1000));
    return text;
}

// The answer of command 15: the room as a JSON text inside "roominfo".
inline std::string roomAnswer(const std::string& roomJson) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("code");
    writer.Int(0);
    writer.Key("roominfo");
    writer.String(roomJson.c_str(), static_cast<rapidjson::SizeType>(roomJson.size()));
    writer.EndObject();
    return buffer.GetString();
}

// A member object with a stamp and a score.
inline std::string member(int64_t id, int64_t stamp, int64_t score, const std::string& extra = "") {
    return "{\"userid\":" + std::to_string(id) + ",\"scoreTimeStamp\":" + std::to_string(stamp) +
           ",\"score\":" + std::to_string(score) + (extra.empty() ? "" : "," + extra) + "}";
}

inline std::string room(int state, const std::vector<std::string>& members, const std::string& extra = "") {
    std::string data;
    for (const auto& m : members) data += (data.empty() ? "" : ",") + m;
    return "{\"room_id\":77,\"state\":" + std::to_string(state) + ",\"data\":[" + data + "]" +
           (extra.empty() ? "" : "," + extra) + "}";
}

class RoomFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = getenv("TZ");
        m_sZone = zone ? zone : "";
        m_bHadZone = zone != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        engine::Clock::setFixedMillis(kNow);
        engine::UserDefault::setStoreFolder(m_folder.path());
        engine::HostBridge::setCurrent(&host());
        host().clearMethods();
        host().clearCalls();
        host().registerMethod(NativeUtils::kHostClass, "doAction2", "(I)Ljava/lang/String;",
                              [](const std::vector<engine::HostValue>& args) {
                                  return engine::HostValue(args[0].asInt() == 16 ? "0" : "");
                              });
        host().registerMethod(NativeUtils::kHostClass, "reportOrShowEnd", "(ILjava/lang/String;)V",
                              [](const std::vector<engine::HostValue>&) { return engine::HostValue(); });
        PkManager::destroyInstance();
        PlayerManager::destroyInstance();
        PlayerManager::getInstance()->init();
        PlayerManager::getInstance()->setUserId(kMyId);
        PlayerManager::getInstance()->setUserName("Me");
    }

    void TearDown() override {
        PkManager::destroyInstance();
        PlayerManager::destroyInstance();
        engine::PoolManager::drain();
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setStoreFolder("");
        host().clearMethods();
        host().clearCalls();
        engine::HostBridge::setCurrent(nullptr);
        engine::Clock::useSystemClock();
        if (m_bHadZone) {
            setenv("TZ", m_sZone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    static PkManager* pk() { return PkManager::getInstance(); }

    static void answerRoom(const std::string& roomJson, bool bSuccess = true) {
        std::string body = roomAnswer(roomJson);
        pk()->onSynchronizedMsgPvp(bSuccess, body);
    }

    // One clock sample: sent at sendTime, answered at the fixed clock's now with serverTime.
    static void answerClock(int64_t sendTime, int64_t serverMillis) {
        std::string body = "{\"code\":0,\"time\":\"" + serverTime(serverMillis) + "\"}";
        pk()->onSynchronousTimeCallback(true, body, sendTime);
    }

    static PkUserScore* memberOf(int64_t id) {
        const auto& members = pk()->getScoresInRoom(-1);
        auto it = members.find(PkManager::memberKey(id));
        return it == members.end() ? nullptr : it->second.get();
    }

    TempFolder m_folder;
    std::string m_sZone;
    bool m_bHadZone = false;
};

}  // namespace roomtest
