// The battle's room client: asks the battle server for a room, sends the player's score and
// game time and takes back the whole room, keeps one PkUserScore per member, and measures the
// offset between this device's clock and the server's to know how much of the three-second
// count-down is left.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "core/battle/PkUserScore.h"
#include "core/util/CSingleton.h"
#include "engine/base/Ref.h"

// The room's state as the server reports it; any other value the server sends reads as closed.
enum RoomState : int {
    kRoomNone = -1,
    kRoomWaiting = 0,     // waiting for rivals
    kRoomCountDown = 1,   // the count-down has begun
    kRoomOver = 2,
    kRoomClosed = 3,
};

// The arena a battle is played in; kArenaRoomTimes gives each one's room time.
enum ARENA_TYPE : int {
    kArena0 = 0,
    kArena1 = 1,
    kArena2 = 2,
    kArena3 = 3,
    kArena4 = 4,
};

class PkManager : public CSingleton<PkManager> {
public:
    // Members keyed by the low 32 bits of their user id (memberKey).
    using Members = std::map<int, engine::RefPtr<PkUserScore>>;
    using Callback = std::function<void(bool)>;

    static constexpr int kArenaRoomTimes[] = {15, 15, 25, 35, 45};
    static constexpr int64_t kCountDownMillis = 3000;
    // The board shows the player and three rivals: further members of a room answer are left out.
    static constexpr size_t kMaxRivals = 3;
    // Bounds of the numbers a room answer may carry; a value outside them is not taken.
    static constexpr int64_t kMaxRoomTimeMillis = 600000;
    static constexpr int64_t kMaxServerScore = 1000000;
    static constexpr int64_t kMaxScoreStamp = 3600000;
    static constexpr int kMaxRank = 99;

    PkManager();
    ~PkManager() override;

    // Nothing more than the construction does.
    void init() {}

    // Asks for a room (command 13, screen locked). The callback runs once, with whether a room
    // was granted, unless a newer challenge or clearCallback replaces it first. pOwner names
    // who gave the callback, so clearCallback(pOwner) drops only that caller's own.
    void beginChallenge(Callback callback, const void* pOwner = nullptr);
    // Sends the player's score and elapsed game time (command 15) and merges the room that comes
    // back. The callback replaces the stored one and runs after every room answer until
    // replaced or cleared.
    void synchronizedMsgPvp(int score, int64_t timeMs, Callback callback, const void* pOwner = nullptr);
    // Takes a clock sample (command 21).
    void synchronousTime();

    // Drops the stored callback (a caller that goes away calls it in its destructor, so an
    // answer arriving later reaches nobody). With an owner, only when the callback is its own.
    void clearCallback();
    void clearCallback(const void* pOwner);

    // With -1 the members as they are; otherwise first the player's own entry takes the score
    // (made from the profile when the room has none yet).
    const Members& getScoresInRoom(int score);
    // The low 32 bits of a user id, as the member dictionary keys it.
    static int memberKey(int64_t userId);

    int getRoomState() const { return m_nRoomState; }
    int64_t getRoomId() const { return m_nRoomId; }
    int getRoomLevel() const { return m_nRoomLevel; }
    const std::string& getCreateTime() const { return m_strCreateTime; }
    int64_t getBeginStartTime() const { return m_nBeginStartTime; }
    int64_t getBeginElapsed() const { return m_nBeginElapsed; }
    float getRoomSeconds() const { return m_fRoomTime; }
    int64_t getServerTimeOffset() const { return m_nServerTimeOffset; }
    int64_t getLastAlignNetTime() const { return m_nLastAlignNetTime; }
    bool isTimeAligned() const { return m_bTimeAligned; }
    void resetRoomState() { m_nRoomState = kRoomNone; }
    // Forgets the room; its members stay for the result screen.
    void resetRoomInfo();

    // Milliseconds of the count-down still to run: kCountDownMillis until the clock is aligned,
    // at most kCountDownMillis, negative once the start has passed.
    int64_t getRemainBeginTime() const;
    // Milliseconds until the game starts on the server's clock.
    int64_t getOffsetOfServerAndBegin() const;

    // Types 0 to 4 set the room time; any other type is stored and leaves the room time.
    void setArenaType(ARENA_TYPE type);
    ARENA_TYPE getArenaType() const { return m_eArenaType; }
    int getRoomTime() const { return m_nRoomTime; }

    // This device's clock in milliseconds since the epoch.
    static int64_t getLocalTime();
    // A server time "Y-M-D h:m:s mmm" read as this device's local time without summer time, in
    // milliseconds; kBadTime when the text is not such a time.
    static constexpr int64_t kBadTime = INT64_MIN;
    static int64_t parseTimeString(const std::string& text);
    // This device's local time "%Y-%m-%d %H:%M:%S mmm", and a log line stamped with it.
    static std::string getCurTimeStr();
    static void outputAddTimeLog(const std::string& text);

    static void addStringMember(rapidjson::Document& document, const char* name, const std::string& value,
                                rapidjson::Document::AllocatorType& allocator);
    static void addNumberMember(rapidjson::Document& document, const char* name, int64_t value,
                                rapidjson::Document::AllocatorType& allocator);

    // The answer handlers, as the transport calls them for the current challenge.
    void onChallengeCallback(bool bSuccess, std::string& body);
    void onSynchronizedMsgPvp(bool bSuccess, std::string& body);
    // sendTime: when this sample's request left.
    void onSynchronousTimeCallback(bool bSuccess, std::string& body, int64_t sendTime);

private:
    // The answer of a request sent before the current challenge (or before the room was
    // forgotten) belongs to another room and is dropped.
    bool isCurrent(uint64_t epoch) const { return epoch == m_nEpoch; }
    void mergeRoom(const rapidjson::Value& room);
    void mergeMember(const rapidjson::Value& member);
    void anchorCountDown();
    void runCallback(bool bSuccess);

    int64_t m_nRoomId = -1;
    int m_nRoomLevel = 0;
    std::string m_strCreateTime;
    int64_t m_nBeginStartTime = 0;
    Members m_pScores;
    Callback m_callback;
    float m_fRoomTime = 0.f;
    int m_nRoomState = kRoomNone;
    int64_t m_nServerTimeOffset = 0;
    int64_t m_nBeginElapsed = 0;
    int64_t m_nSendTime = 0;
    int64_t m_nReceiveTime = 0;
    bool m_bTimeAligned = false;
    int64_t m_nLastAlignNetTime = 0;
    int m_nRoomTime = 0;
    ARENA_TYPE m_eArenaType = kArena0;

    const void* m_pCallbackOwner = nullptr;
    // The count-down anchor is taken once per challenge; the device time of the answer it came
    // from lets a better clock sample correct it.
    bool m_bBeginAnchored = false;
    int64_t m_nBeginSeenTime = 0;
    uint64_t m_nEpoch = 0;
    // Answers hold a weak copy: one that arrives after this client is gone does nothing.
    std::shared_ptr<char> m_pAlive = std::make_shared<char>(0);
};
