// The battle server's memory: registered players (by device id) and rooms, each room moving
// through its states on the server's clock, with scripted rivals filling the seats no second
// player took. Every operation locks, so the server's workers and a test may call at once.
//
// A room's timeline, server clock, B its begin:
//   [created, B)             0 waiting: real players join; B = created + fill delay, or the
//                              moment the fourth seat is taken
//   [B, over)                1 count-down begun: 3 s of count-down, then the arena's play time
//                              (15, 15, 25, 35, 45 s for arenas 0 to 4); rivals fill the free seats at B
//   [over, closed)           2 over: the final scores come in; over is the end of the play time, or
//                              earlier once every real member has sent its final score
//   [closed, ...)            3 closed: ranks and rewards fixed; forgotten a minute later (an
//                              unknown room reads as closed)
// A member's score is final when its game time reaches the play time, when it repeats a game
// time above 0 (the board resends its last one), or when it arrives after the room is over.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace services {

class BattleRooms {
public:
    static constexpr int kRoomSize = 4;
    static constexpr int kArenaCount = 5;
    static constexpr int kArenaSeconds[kArenaCount] = {15, 15, 25, 35, 45};
    static constexpr int64_t kCountDownMs = 3000;
    static constexpr int64_t kClosedKeepMs = 60000;
    // A real member that has sent nothing for this long is shown as gone ("islive" 0).
    static constexpr int64_t kLiveMs = 5000;
    // Rivals post their score every this many milliseconds of game time.
    static constexpr int64_t kRivalStepMs = 250;

    enum State { kWaiting = 0, kCountDown = 1, kOver = 2, kClosed = 3 };

    struct Settings {
        int nArena = 0;              // the arena of a room when the request names none
        int64_t nFillAfterMs = 3000; // waiting time before rivals fill a room
        int64_t nOverMs = 3000;      // longest time a room stays over before it closes
        uint32_t nSeed = 1;          // the rivals' scripts
    };

    struct Player {
        int64_t nId = 0;
        std::string strHardId;
        std::string strName;
        int nHeadIcon = 1;
        int nCups = 100;
        int nGold = 100;
        int nLives = 5;
        int nHighScore = 0;
        int nChampion = 0;
    };

    struct Member {
        int64_t nUserId = 0;
        bool bRival = false;
        std::string strName;
        int nHeadIcon = 1;
        int nLevel = 1;
        int64_t nStamp = 0;          // game time (ms) of the score
        int64_t nScore = 0;
        int nRank = 0;
        int nCups = 0;               // reward once the room is over
        int nGolds = 0;
        bool bFinished = false;
        bool bLive = true;
        int64_t nFinalTime = 0;
        int64_t nFinalScore = 0;
        int nRivalStepMs = 0;
    };

    // A copy of a room as an answer shows it at one moment.
    struct RoomView {
        bool bKnown = false;
        int64_t nRoomId = 0;
        int nArena = 0;
        int nLevel = 1;
        int nState = kClosed;
        int64_t nCreated = 0;        // server ms
        int64_t nBegin = 0;          // server ms; 0 before the room begins
        std::vector<Member> members; // in seat order
    };

    BattleRooms();

    // ---- the server's clock: the system clock, or a fixed time a test moves, plus a skew ----
    int64_t now() const;
    void setSkewMs(int64_t skew) { m_nSkewMs.store(skew); }
    // 0: back to the system clock.
    void setFixedClock(int64_t epochMs) { m_nFixedMs.store(epochMs); }
    void advanceClock(int64_t ms) { m_nFixedMs.fetch_add(ms); }
    // "Y-M-D h:m:s mmm" in the server's local time, fields without leading zeros, the milliseconds as three digits.
    static std::string timeText(int64_t epochMs);

    void setSettings(const Settings& settings);
    Settings settings() const;

    // ---- players ----
    // A device registering again keeps its id and takes the new name and picture.
    int64_t registerPlayer(const std::string& hardId, const std::string& name, int headIcon);
    bool playerByHardId(const std::string& hardId, Player& out) const;
    bool playerById(int64_t id, Player& out) const;

    // ---- rooms ----
    // The room the player now sits in: a waiting room it is already in, else a waiting room of
    // the arena with a free seat, else a new one. 0 for an unknown player or arena < 0.
    int64_t enterRoom(int64_t userId, int arena);
    // A score at a game time from a member; false when the room is gone or the player no member.
    bool postScore(int64_t userId, int64_t roomId, int64_t timeMs, int64_t score);
    // A scripted rival in the next free seat now; false when the room is gone, begun or full.
    bool addRival(int64_t roomId);
    RoomView view(int64_t roomId);
    int state(int64_t roomId) { return view(roomId).nState; }
    int roomCount() const;

private:
    struct Room {
        int64_t nId = 0;
        int nArena = 0;
        int64_t nCreated = 0;
        int64_t nBegin = 0;          // 0 until fixed
        int64_t nAllFinished = 0;    // when the last real member's final score came
        bool bSettled = false;       // ranks and rewards applied
        std::vector<Member> members;
        std::map<int64_t, int64_t> lastPost;        // real member -> server ms of its last post
        std::map<int64_t, int64_t> lastTime;        // real member -> game time of its last post
        std::map<int64_t, std::vector<int>> scripts; // rival -> score after each step
    };

    int64_t playMs(const Room& room) const;
    int64_t overAt(const Room& room) const;
    int64_t closedAt(const Room& room) const;
    int stateAt(const Room& room, int64_t now) const;
    void advance(Room& room, int64_t now);
    void addRivalLocked(Room& room);
    void rank(Room& room);
    void settle(Room& room);
    void purge(int64_t now);
    Room* find(int64_t roomId);

    mutable std::mutex m_mutex;
    Settings m_settings;
    std::map<std::string, Player> m_players;     // by device id
    std::map<int64_t, std::string> m_hardIdOf;   // player id -> device id
    std::map<int64_t, Room> m_rooms;
    int64_t m_nNextUserId;
    int64_t m_nNextRoomId;
    int64_t m_nNextRivalId;
    std::atomic<int64_t> m_nSkewMs{0};
    std::atomic<int64_t> m_nFixedMs{0};
};

}  // namespace services
