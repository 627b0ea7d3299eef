// Rooms are brought up to the clock whenever they are read or written, so a room needs no timer
// of its own and a test's fixed clock moves every room at once.
#include "tools/services/BattleRooms.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

namespace services {

namespace {

// Ids above 32 bits, as the battle server gives them; the low halves of players and rivals
// never meet, since the game keys a room's members by the low 32 bits.
constexpr int64_t kFirstUserId = (int64_t{3} << 32) + 1001;
// Room ids start far above 0, which leaves 0 free for enterRoom to return as a failure.
constexpr int64_t kFirstRoomId = (int64_t{5} << 32) + 70001;
constexpr int64_t kFirstRivalId = (int64_t{7} << 32) + 0x70000000;

constexpr const char* kRivalNames[] = {"Aria", "Bruno", "Chloe", "Dmitri", "Elif", "Farah",
                                       "Goran", "Hana", "Ivo", "Jun", "Kalani", "Lucia"};
constexpr int kRivalNameCount = sizeof kRivalNames / sizeof kRivalNames[0];

// Cups and coins won or lost by rank 1 to 4.
constexpr int kCupRewards[BattleRooms::kRoomSize] = {30, 10, -10, -20};
constexpr int kGoldRewards[BattleRooms::kRoomSize] = {20, 10, 5, 0};

}  // namespace

BattleRooms::BattleRooms() : m_nNextUserId(kFirstUserId), m_nNextRoomId(kFirstRoomId), m_nNextRivalId(kFirstRivalId) {}

// A fixed time of 0 selects the system clock, and the skew is added in both cases. Both values are
// atomics, so callers read the clock before they take the mutex.
int64_t BattleRooms::now() const {
    const int64_t fixed = m_nFixedMs.load();
    const int64_t base = fixed != 0 ? fixed
                                    : std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count();
    return base + m_nSkewMs.load();
}

// On a server running in UTC, 61005 gives "1970-1-1 0:1:1 005". localtime_r fills a local struct,
// so several workers may format times at once.
std::string BattleRooms::timeText(int64_t epochMs) {
    const time_t seconds = static_cast<time_t>(epochMs / 1000);
    struct tm tm {};
    if (!localtime_r(&seconds, &tm)) return "1970-1-1 0:0:0 000";
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d %03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(epochMs % 1000));
    return text;
}

void BattleRooms::setSettings(const Settings& settings) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings = settings;
    // enterRoom falls back on this arena and playMs indexes kArenaSeconds with it, so it has to
    // stay within 0 to 4.
    if (m_settings.nArena < 0 || m_settings.nArena >= kArenaCount) m_settings.nArena = 0;
    if (m_settings.nFillAfterMs < 0) m_settings.nFillAfterMs = 0;
    if (m_settings.nOverMs < 0) m_settings.nOverMs = 0;
}

BattleRooms::Settings BattleRooms::settings() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settings;
}

int64_t BattleRooms::registerPlayer(const std::string& hardId, const std::string& name, int headIcon) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_players.find(hardId);
    if (found == m_players.end()) {
        Player player;
        player.nId = m_nNextUserId++;
        player.strHardId = hardId;
        found = m_players.emplace(hardId, player).first;
        // Rooms know a player by number only, so this second index leads back to the device id.
        // Both maps gain their entry under one lock, which is why playerById can use at() without
        // a check.
        m_hardIdOf[player.nId] = hardId;
    }
    found->second.strName = name;
    found->second.nHeadIcon = headIcon;
    return found->second.nId;
}

bool BattleRooms::playerByHardId(const std::string& hardId, Player& out) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_players.find(hardId);
    if (found == m_players.end()) return false;
    out = found->second;
    return true;
}

bool BattleRooms::playerById(int64_t id, Player& out) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto hardId = m_hardIdOf.find(id);
    if (hardId == m_hardIdOf.end()) return false;
    out = m_players.at(hardId->second);
    return true;
}

// This and the other private helpers expect the caller to hold m_mutex. The mutex is not
// recursive, so they must not call a public method that locks.
int64_t BattleRooms::playMs(const Room& room) const { return int64_t{kArenaSeconds[room.nArena]} * 1000; }

// For arena 0 with a begin of 10000, play ends at 10000 + 3000 + 15000 = 28000. If the last real
// member finished at 25000, the room is over at 25000 instead.
int64_t BattleRooms::overAt(const Room& room) const {
    const int64_t end = room.nBegin + kCountDownMs + playMs(room);
    if (room.nAllFinished != 0) return std::min(end, std::max(room.nAllFinished, room.nBegin));
    return end;
}

// With play ending at 28000 and nOverMs at 3000, the room closes at 31000 at the latest. A last
// final score at 29000 closes it then. One at 25000 makes over and closed the same moment, so the
// room skips the over state.
int64_t BattleRooms::closedAt(const Room& room) const {
    const int64_t over = overAt(room);
    const int64_t latest = over + m_settings.nOverMs;
    if (room.nAllFinished != 0) return std::min(latest, std::max(room.nAllFinished, over));
    return latest;
}

// The state is worked out from the stored times and the given clock, never stored, so it is only
// as fresh as nBegin and nAllFinished. Each boundary belongs to the later state.
int BattleRooms::stateAt(const Room& room, int64_t now) const {
    if (room.nBegin == 0 || now < room.nBegin) return kWaiting;
    if (now < overAt(room)) return kCountDown;
    if (now < closedAt(room)) return kOver;
    return kClosed;
}

// Does not check for a free seat, so callers must test the room's size first.
void BattleRooms::addRivalLocked(Room& room) {
    Member rival;
    rival.nUserId = m_nNextRivalId++;
    rival.bRival = true;
    const int seat = static_cast<int>(room.members.size());
    // The generator is seeded from the settings' seed, the room id and the seat, so the same three
    // give the same rival. The order of the draws below matters too: an extra one would change
    // every value after it.
    std::mt19937 random(m_settings.nSeed ^ static_cast<uint32_t>(static_cast<uint64_t>(room.nId) * 2654435761u) ^
                        static_cast<uint32_t>(seat * 40503));
    rival.strName = kRivalNames[random() % kRivalNameCount];
    rival.nHeadIcon = 1 + static_cast<int>(random() % 6);
    rival.nLevel = 1 + static_cast<int>(random() % 5);
    rival.nRivalStepMs = static_cast<int>(kRivalStepMs);
    // Taps per second between 3 and 7, in thousandths; each step adds its share and carries the rest.
    const int rate = 3000 + static_cast<int>(random() % 4001);
    std::vector<int>& script = room.scripts[rival.nUserId];
    // Arena 0 has 15000 / 250 = 60 steps and so 61 entries, the first being the score 0 at game
    // time 0.
    const int64_t steps = playMs(room) / kRivalStepMs;
    script.assign(static_cast<size_t>(steps) + 1, 0);
    int carry = 0;
    for (int64_t step = 1; step <= steps; ++step) {
        // A step is a quarter of a second, hence rate / 4, which must change along with
        // kRivalStepMs. At rate 5000 a random part of +100 makes 1350: one tap is scored and 350
        // carries over.
        carry += rate / 4 + static_cast<int>(random() % 500) - 250;
        int taps = carry / 1000;
        if (taps < 0) taps = 0;
        carry -= taps * 1000;
        script[static_cast<size_t>(step)] = script[static_cast<size_t>(step - 1)] + taps;
    }
    room.members.push_back(rival);
}

// The higher score wins, then the earlier game time, and the stable sort leaves full ties in seat
// order. Sorting pointers keeps members itself in seat order, which view promises.
void BattleRooms::rank(Room& room) {
    std::vector<Member*> order;
    for (auto& member : room.members) order.push_back(&member);
    std::stable_sort(order.begin(), order.end(), [](const Member* a, const Member* b) {
        if (a->nScore != b->nScore) return a->nScore > b->nScore;
        return a->nStamp < b->nStamp;
    });
    for (size_t i = 0; i < order.size(); ++i) order[i]->nRank = static_cast<int>(i) + 1;
}

// Books the rewards to the registered players. The flag set first makes advance return at once
// from then on, so nobody is paid twice.
void BattleRooms::settle(Room& room) {
    room.bSettled = true;
    for (auto& member : room.members) {
        if (member.bRival) continue;
        auto hardId = m_hardIdOf.find(member.nUserId);
        if (hardId == m_hardIdOf.end()) continue;
        Player& player = m_players[hardId->second];
        // Totals stop at 0: a player with 10 cups who comes fourth loses 20 and is left with 0.
        player.nCups = std::max(0, player.nCups + member.nCups);
        player.nGold = std::max(0, player.nGold + member.nGolds);
        if (member.nRank == 1) player.nChampion += 1;
        player.nHighScore = std::max<int64_t>(player.nHighScore, member.nScore);
    }
}

// Brings a room up to the given clock, however long ago it was last touched. The steps depend on
// each other: scores first, then ranks, then rewards by rank, then settling.
void BattleRooms::advance(Room& room, int64_t now) {
    if (room.bSettled) return;
    // The begin is the planned moment, not the moment of this call. A room created at 10000 with a
    // 3000 delay and first read at 14000 still begins at 13000.
    if (room.nBegin == 0 && now >= room.nCreated + m_settings.nFillAfterMs) room.nBegin = room.nCreated + m_settings.nFillAfterMs;
    const int state = stateAt(room, now);
    if (state == kWaiting) return;
    while (room.members.size() < static_cast<size_t>(kRoomSize)) addRivalLocked(room);
    // Rivals stop where the room's play ended.
    const int64_t clock = std::min(now, overAt(room));
    // During the count-down this is negative and the clamp holds it at 0. The upper bound also
    // keeps the step below inside the rival's script.
    int64_t game = clock - (room.nBegin + kCountDownMs);
    game = std::clamp<int64_t>(game, 0, playMs(room));
    for (auto& member : room.members) {
        if (member.bRival) {
            // Game time 1130 is step 4, so the rival shows the score it had at 1000.
            const int64_t step = game / kRivalStepMs;
            member.nStamp = step * kRivalStepMs;
            member.nScore = room.scripts[member.nUserId][static_cast<size_t>(step)];
            if (state >= kOver && !member.bFinished) {
                member.bFinished = true;
                member.nFinalTime = member.nStamp;
                member.nFinalScore = member.nScore;
            }
        } else {
            auto last = room.lastPost.find(member.nUserId);
            member.bLive = last != room.lastPost.end() && now - last->second <= kLiveMs;
        }
    }
    rank(room);
    // Repeated on each call while the room is over, because a late final score can still change
    // the ranks.
    if (state >= kOver) {
        for (auto& member : room.members) {
            const int place = std::clamp(member.nRank, 1, kRoomSize) - 1;
            member.nCups = kCupRewards[place];
            member.nGolds = kGoldRewards[place];
        }
    }
    if (state == kClosed) settle(room);
}

// Advancing every room first settles those nobody reads any more, so their players get the rewards
// before the room is erased.
void BattleRooms::purge(int64_t now) {
    for (auto it = m_rooms.begin(); it != m_rooms.end();) {
        advance(it->second, now);
        if (it->second.bSettled && now - closedAt(it->second) > kClosedKeepMs) {
            it = m_rooms.erase(it);
        } else {
            ++it;
        }
    }
}

// The pointer stays valid when other rooms are added to the map, but not after purge erases this
// one.
BattleRooms::Room* BattleRooms::find(int64_t roomId) {
    auto found = m_rooms.find(roomId);
    return found == m_rooms.end() ? nullptr : &found->second;
}

int64_t BattleRooms::enterRoom(int64_t userId, int arena) {
    const int64_t clock = now();
    std::lock_guard<std::mutex> lock(m_mutex);
    auto hardId = m_hardIdOf.find(userId);
    if (hardId == m_hardIdOf.end()) return 0;
    // An arena outside 0 to 4, such as the -1 for a request that names none, becomes the
    // configured one.
    if (arena < 0 || arena >= kArenaCount) arena = m_settings.nArena;
    purge(clock);
    // Asking again while waiting gives the same room whatever arena is named, so a player never
    // holds two waiting seats. Rooms that have begun are passed over, so a player can leave one
    // for a new game.
    for (auto& [id, room] : m_rooms) {
        if (stateAt(room, clock) != kWaiting) continue;
        for (const auto& member : room.members) {
            if (member.nUserId == userId) return id;
        }
    }
    Room* seat = nullptr;
    // The map is ordered by id, so the oldest waiting room fills first.
    for (auto& [id, room] : m_rooms) {
        if (room.nArena == arena && stateAt(room, clock) == kWaiting && room.members.size() < static_cast<size_t>(kRoomSize)) {
            seat = &room;
            break;
        }
    }
    if (!seat) {
        Room room;
        room.nId = m_nNextRoomId++;
        room.nArena = arena;
        room.nCreated = clock;
        seat = &m_rooms.emplace(room.nId, room).first->second;
    }
    const Player& player = m_players[hardId->second];
    Member member;
    member.nUserId = userId;
    member.strName = player.strName;
    member.nHeadIcon = player.nHeadIcon;
    // Every five wins raise the level by one: 7 wins give 1 + 7 / 5 = 2.
    member.nLevel = 1 + player.nChampion / 5;
    seat->members.push_back(member);
    // Joining counts as a post, so the member is live for its first five seconds.
    seat->lastPost[userId] = clock;
    if (seat->members.size() == static_cast<size_t>(kRoomSize)) seat->nBegin = clock;
    return seat->nId;
}

// The room is advanced before the post, to judge it in the right state, and again after it, so the
// ranks include the new score and a last final score can close the room at once.
bool BattleRooms::postScore(int64_t userId, int64_t roomId, int64_t timeMs, int64_t score) {
    const int64_t clock = now();
    std::lock_guard<std::mutex> lock(m_mutex);
    Room* room = find(roomId);
    if (!room) return false;
    advance(*room, clock);
    Member* self = nullptr;
    for (auto& member : room->members) {
        if (member.nUserId == userId && !member.bRival) self = &member;
    }
    if (!self) return false;
    const int state = stateAt(*room, clock);
    // A post to a closed room changes nothing but still returns true, so the sender can go on to
    // read the result.
    if (state == kClosed) return true;
    if (timeMs < 0) timeMs = 0;
    if (score < 0) score = 0;
    auto previous = room->lastTime.find(userId);
    const bool repeated = timeMs > 0 && previous != room->lastTime.end() && previous->second == timeMs;
    // Nothing becomes final while the room waits. In arena 0 a post at 15000 is final, and so is a
    // second post at 4200 straight after a first.
    if (state != kWaiting && (timeMs >= playMs(*room) || repeated || state == kOver)) {
        self->bFinished = true;
        self->nFinalTime = timeMs;
        self->nFinalScore = score;
    }
    self->nStamp = timeMs;
    self->nScore = score;
    self->bLive = true;
    room->lastPost[userId] = clock;
    room->lastTime[userId] = timeMs;
    // Only the first such moment is kept, since overAt and closedAt are derived from it. Rivals
    // are left out, as they finish only once the room is over.
    if (room->nAllFinished == 0) {
        bool all = true;
        for (const auto& member : room->members) all = all && (member.bRival || member.bFinished);
        if (all) room->nAllFinished = clock;
    }
    advance(*room, clock);
    return true;
}

bool BattleRooms::addRival(int64_t roomId) {
    const int64_t clock = now();
    std::lock_guard<std::mutex> lock(m_mutex);
    Room* room = find(roomId);
    if (!room) return false;
    advance(*room, clock);
    // advance comes first, so a room whose fill delay has just run out is refused here.
    if (stateAt(*room, clock) != kWaiting || room->members.size() >= static_cast<size_t>(kRoomSize)) return false;
    addRivalLocked(*room);
    if (room->members.size() == static_cast<size_t>(kRoomSize)) room->nBegin = clock;
    return true;
}

// Reading can itself begin, settle or pay out a room, so this is not const. An unknown room keeps
// the RoomView defaults, among them the closed state.
BattleRooms::RoomView BattleRooms::view(int64_t roomId) {
    const int64_t clock = now();
    std::lock_guard<std::mutex> lock(m_mutex);
    RoomView out;
    out.nRoomId = roomId;
    Room* room = find(roomId);
    if (!room) return out;
    advance(*room, clock);
    out.bKnown = true;
    out.nArena = room->nArena;
    out.nLevel = room->nArena + 1;
    out.nState = stateAt(*room, clock);
    out.nCreated = room->nCreated;
    out.nBegin = out.nState == kWaiting ? 0 : room->nBegin;
    out.members = room->members;
    return out;
}

int BattleRooms::roomCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_rooms.size());
}

}  // namespace services
