// The room client: commands 13, 15 and 21 and what their answers leave behind.
#include "core/battle/PkManager.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <ctime>
#include <utility>

#include "core/app/NativeUtils.h"
#include "core/battle/JRPC.h"
#include "core/battle/PlayerManager.h"
#include "core/util/ObjectTools.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

using engine::LogLevel;

namespace {

constexpr int kProtocolVersion = 1;
constexpr int kBattleGameMode = 13;
constexpr int kClockSampleAction = 6;
// The conversions take, in this order, an int, a long long and an int: the game mode, the round
// trip in milliseconds and the action. The snprintf in onSynchronousTimeCallback has to pass them
// in the same order and with the same widths.
constexpr const char* kClockSampleReport =
    "gamemode=%d&gamescore=0&player=0&dead_speed=0&game_time=%lld&rank=0&rankid=0&action=%d&user=0&&tooluse=0&"
    "tooluse2=0&themeuse=0";

// The member when present; its kind is the caller's to check.
const rapidjson::Value* find(const rapidjson::Value& object, const char* name) {
    // FindMember may only be asked of an object, so any other kind is answered with null before it
    // gets there.
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// A missing member, a string such as "5", a fraction or a number beyond 32 bits leaves out
// untouched. mergeRoom relies on this when it passes m_nRoomLevel itself: an answer without the
// field keeps the old level.
bool readInt(const rapidjson::Value& object, const char* name, int& out) {
    const rapidjson::Value* v = find(object, name);
    if (!v || !v->IsInt()) return false;
    out = v->GetInt();
    return true;
}

bool readInt64(const rapidjson::Value& object, const char* name, int64_t& out) {
    const rapidjson::Value* v = find(object, name);
    if (!v || !v->IsInt64()) return false;
    out = v->GetInt64();
    return true;
}

bool readString(const rapidjson::Value& object, const char* name, std::string& out) {
    const rapidjson::Value* v = find(object, name);
    if (!v || !v->IsString()) return false;
    // Copied by length, so a zero character inside the text survives. parseTimeString looks for
    // one before it hands the text to sscanf.
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

// Both ends belong to the range.
bool inRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

}  // namespace

PkManager::PkManager() = default;

PkManager::~PkManager() = default;

// ---- challenge ---------------------------------------------------------------------------

void PkManager::beginChallenge(Callback callback, const void* pOwner) {
    m_callback = std::move(callback);
    m_pCallbackOwner = pOwner;
    // Raised before the request below captures it, so answers to requests sent for the previous
    // room no longer pass isCurrent.
    ++m_nEpoch;
    m_pScores.clear();
    m_nBeginElapsed = 0;
    m_bBeginAnchored = false;
    m_nBeginSeenTime = 0;
    // Zero means no sample yet, so the next clock sample sets the offset whatever its round trip
    // was. The offset already known and m_bTimeAligned stay as they are until then.
    m_nLastAlignNetTime = 0;
    m_nBeginStartTime = 0;
    m_nReceiveTime = 0;
    m_nRoomState = kRoomNone;
    m_nRoomId = -1;
    m_strCreateTime.clear();

    rapidjson::Document body;
    // A new Document holds null, and AddMember needs an object.
    body.SetObject();
    auto& allocator = body.GetAllocator();
    addNumberMember(body, "protocol_ver", kProtocolVersion, allocator);
    addNumberMember(body, "user_id", PlayerManager::getInstance()->getUserId(), allocator);
    outputAddTimeLog("beginChallenge");

    // The lambda holds a raw this. The weak copy expires with m_pAlive, which tells a late answer
    // that the object behind this is gone.
    std::weak_ptr<char> alive = m_pAlive;
    const uint64_t epoch = m_nEpoch;
    JRPC::Call(kBattleCmdBeginChallenge, ObjectTools::toJson(body),
               [this, alive, epoch](bool bSuccess, std::string& answer) {
                   // This test has to come first, because isCurrent already reads a member through
                   // this.
                   if (alive.expired()) return;
                   // The stored callback by now belongs to the newer challenge. Letting an older
                   // answer through would use it up and write the older room's id.
                   if (!isCurrent(epoch)) {
                       engine::log(LogLevel::Info, "PkManager: the answer of an earlier challenge is dropped");
                       return;
                   }
                   onChallengeCallback(bSuccess, answer);
               },
               true);
}

void PkManager::onChallengeCallback(bool bSuccess, std::string& body) {
    if (bSuccess) {
        rapidjson::Document answer;
        if (ObjectTools::parseObject(body, answer)) {
            int64_t roomId = 0;
            if (readInt64(answer, "roomid", roomId)) m_nRoomId = roomId;
            int64_t roomTime = 0;
            if (readInt64(answer, "time", roomTime)) {
                if (inRange(roomTime, 0, kMaxRoomTimeMillis)) {
                    // Milliseconds become seconds, divided as doubles and only then narrowed:
                    // 90500 gives 90.5.
                    m_fRoomTime = static_cast<float>(static_cast<double>(roomTime) / 1000.0);
                    outputAddTimeLog("onChallengeCallback");
                } else {
                    engine::log(LogLevel::Warning, "PkManager: room time %lld ms out of range, not taken",
                                static_cast<long long>(roomTime));
                }
            }
        }
    }
    // It runs once: taken out before the call, so the callback may start a new challenge.
    Callback callback = std::move(m_callback);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    // This has to happen before the call, or it would wipe the callback of a challenge started
    // from inside it.
    m_callback = nullptr;
    m_pCallbackOwner = nullptr;
    if (callback) callback(bSuccess);
}

// ---- room synchronisation ----------------------------------------------------------------

void PkManager::synchronizedMsgPvp(int score, int64_t timeMs, Callback callback, const void* pOwner) {
    // The epoch is not raised here: requests for the same room share it, so several may be on
    // their way and each answer is merged as it arrives. An answer runs whichever callback is
    // stored at that moment, not the one given with its own request.
    m_callback = std::move(callback);
    m_pCallbackOwner = pOwner;

    rapidjson::Document body;
    body.SetObject();
    auto& allocator = body.GetAllocator();
    addNumberMember(body, "protocol_ver", kProtocolVersion, allocator);
    addNumberMember(body, "user_id", PlayerManager::getInstance()->getUserId(), allocator);
    addNumberMember(body, "room_id", m_nRoomId, allocator);
    addNumberMember(body, "time", timeMs, allocator);
    addNumberMember(body, "score", score < 0 ? 0 : score, allocator);

    m_nSendTime = getLocalTime();
    outputAddTimeLog("synchronizedMsgPvp");
    std::weak_ptr<char> alive = m_pAlive;
    const uint64_t epoch = m_nEpoch;
    JRPC::Call(kBattleCmdSyncRoom, ObjectTools::toJson(body),
               [this, alive, epoch](bool bSuccess, std::string& answer) {
                   // The short circuit matters: once alive has expired, isCurrent must not be
                   // reached.
                   if (alive.expired() || !isCurrent(epoch)) return;
                   onSynchronizedMsgPvp(bSuccess, answer);
               },
               false);
}

void PkManager::onSynchronizedMsgPvp(bool bSuccess, std::string& body) {
    outputAddTimeLog("onSynchronizedMsgPvp");
    if (!bSuccess) {
        runCallback(false);
        return;
    }
    m_nReceiveTime = getLocalTime();
    rapidjson::Document answer;
    std::string roomText;
    rapidjson::Document room;
    // The room arrives as JSON text inside a JSON string, so it takes two parses: the outer object
    // gives roominfo, and that text gives the room. The order of the three tests is the order in
    // which each fills what the next one reads.
    if (!ObjectTools::parseObject(body, answer) || !readString(answer, "roominfo", roomText) ||
        !ObjectTools::parseObject(roomText, room)) {
        engine::log(LogLevel::Warning, "PkManager: the room answer holds no room");
        runCallback(bSuccess);
        return;
    }
    // Merged before the callback runs, so the callback reads the new state and members.
    mergeRoom(room);
    runCallback(bSuccess);
}

// Takes over the fields that are present and of the right kind; the others keep their earlier
// values. The state is read before the start time because the anchoring below depends on it.
void PkManager::mergeRoom(const rapidjson::Value& room) {
    int64_t roomId = 0;
    if (readInt64(room, "room_id", roomId)) m_nRoomId = roomId;
    readInt(room, "level", m_nRoomLevel);
    int state = 0;
    // States 0 to 3 are kept. A sent -1 becomes kRoomClosed too, so the server cannot put the room
    // back to kRoomNone.
    if (readInt(room, "state", state)) m_nRoomState = inRange(state, kRoomWaiting, kRoomClosed) ? state : kRoomClosed;
    readString(room, "createtime", m_strCreateTime);
    std::string begin;
    if (readString(room, "beginstarttime", begin)) {
        const int64_t beginTime = parseTimeString(begin);
        if (beginTime != kBadTime) {
            m_nBeginStartTime = beginTime;
            // Only the first answer seen in the count-down state fixes the anchor. Later ones may
            // still update m_nBeginStartTime, but m_nBeginElapsed is then recomputed only by a
            // better clock sample.
            if (m_nRoomState == kRoomCountDown && !m_bBeginAnchored) {
                m_bBeginAnchored = true;
                m_nBeginSeenTime = getLocalTime();
                anchorCountDown();
            }
        } else {
            engine::log(LogLevel::Warning, "PkManager: the count-down start is not a time");
        }
    }
    const rapidjson::Value* data = find(room, "data");
    // Without a list the members stay as they were. A member missing from a list is not removed
    // either: entries go only when beginChallenge clears the map.
    if (!data || !data->IsArray()) return;
    for (const auto& member : data->GetArray()) {
        if (member.IsObject()) mergeMember(member);
    }
}

// Finds or creates the entry for one member and writes into it the fields that were sent. The
// player's own entry goes through here as well.
void PkManager::mergeMember(const rapidjson::Value& member) {
    int64_t userId = 0;
    readInt64(member, "userid", userId);
    if (userId == -1) return;
    const int key = memberKey(userId);
    auto it = m_pScores.find(key);
    if (it == m_pScores.end()) {
        // Counted only for a member not yet in the map; known members are updated however many
        // there are. The player is left out of the count: with three rivals stored, a fourth is
        // refused, while the player's own entry can still be added.
        size_t rivals = 0;
        const int own = memberKey(PlayerManager::getInstance()->getUserId());
        for (const auto& entry : m_pScores) {
            if (entry.first != own) ++rivals;
        }
        if (key != own && rivals >= kMaxRivals) {
            engine::log(LogLevel::Info, "PkManager: a room member beyond the %zu rivals shown is left out", kMaxRivals);
            return;
        }
        // create() hands out an autoreleased object; the RefPtr stored in the map is what keeps
        // it.
        engine::RefPtr<PkUserScore> score(PkUserScore::create());
        score->setUserId(userId);
        it = m_pScores.emplace(key, score).first;
    }
    PkUserScore* entry = it->second.get();

    std::string text;
    if (readString(member, "username", text)) entry->setUserName(text);
    int value = 0;
    if (readInt(member, "level", value)) entry->setLevel(value);
    if (readInt(member, "headicon", value)) {
        // The longest int has 11 characters, so the name needs at most 5 + 11 + 4 and the closing
        // zero, 21 bytes.
        char icon[32];
        std::snprintf(icon, sizeof icon, "icon_%d.png", value);
        entry->setIcon(icon);
    }
    if (readInt(member, "cups", value)) entry->setCupReward(value);
    if (readInt(member, "golds", value)) entry->setCoinReward(value);

    // The old score moves only with the stamp: a score sent again under the same stamp is the
    // same measurement, and the speed keeps coming from the last two distinct ones.
    int64_t stamp = 0;
    if (readInt64(member, "scoreTimeStamp", stamp)) {
        if (!inRange(stamp, 0, kMaxScoreStamp)) {
            engine::log(LogLevel::Warning, "PkManager: score stamp %lld out of range, not taken",
                        static_cast<long long>(stamp));
        } else if (stamp != entry->getScoreTimeStamp()) {
            // The old pair is saved before either half is overwritten. With 50 points at 4000
            // stored and 56 at 5000 arriving, the old pair becomes 50 at 4000, and getScore later
            // measures 6 points over 1000 ms.
            entry->setLastScoreTimeStamp(entry->getScoreTimeStamp());
            entry->setOldScore(entry->getRealScore());
            entry->setScoreTimeStamp(stamp);
        }
    }
    int64_t score = 0;
    if (readInt64(member, "score", score) && score >= 0) {
        if (score > kMaxServerScore) {
            engine::log(LogLevel::Warning, "PkManager: score %lld out of range, not taken", static_cast<long long>(score));
        } else {
            // With a new stamp the old score was moved above, with it.
            entry->reviseScore(score);
        }
    }
    // Ranks 0 to 99 are taken, both ends included; otherwise the entry keeps its earlier index.
    if (readInt(member, "rank", value)) {
        if (inRange(value, 0, kMaxRank)) {
            entry->setIndex(value);
        } else {
            engine::log(LogLevel::Warning, "PkManager: rank %d out of range, not taken", value);
        }
    }
    if (readInt(member, "islive", value)) entry->setIsLive(value);
    if (readInt(member, "wScore", value)) entry->setWScore(value);
    if (readInt(member, "wTime", value)) entry->setWTime(value);
    if (readInt(member, "aiTime", value)) entry->setAiTime(value);
    if (readInt(member, "upstatus", value)) entry->setUploadResultState(value);
}

void PkManager::runCallback(bool bSuccess) {
    // A copy: the callback may replace or clear the stored one.
    Callback callback = m_callback;
    if (callback) callback(bSuccess);
}

void PkManager::clearCallback() {
    m_callback = nullptr;
    m_pCallbackOwner = nullptr;
}

void PkManager::clearCallback(const void* pOwner) {
    // A null owner matches nothing, so a callback stored without an owner can only be dropped by
    // the version without arguments.
    if (pOwner && pOwner == m_pCallbackOwner) clearCallback();
}

// ---- clock -------------------------------------------------------------------------------

void PkManager::synchronousTime() {
    m_nSendTime = getLocalTime();
    // m_nSendTime is shared with synchronizedMsgPvp and may be overwritten before the answer
    // comes, so the lambda carries its own copy.
    const int64_t sendTime = m_nSendTime;
    std::weak_ptr<char> alive = m_pAlive;
    JRPC::Call(kBattleCmdSyncTime, "",
               [this, alive, sendTime](bool bSuccess, std::string& answer) {
                   // No epoch is checked: the clock offset belongs to the device and not to a
                   // room, so a sample that spans a new challenge still counts.
                   if (alive.expired()) return;
                   onSynchronousTimeCallback(bSuccess, answer, sendTime);
               },
               false);
}

void PkManager::onSynchronousTimeCallback(bool bSuccess, std::string& body, int64_t sendTime) {
    if (!bSuccess) return;
    rapidjson::Document answer;
    std::string timeText;
    if (!ObjectTools::parseObject(body, answer) || !readString(answer, "time", timeText)) return;
    const int64_t serverTime = parseTimeString(timeText);
    if (serverTime == kBadTime) {
        engine::log(LogLevel::Warning, "PkManager: the server clock is not a time");
        return;
    }
    m_nReceiveTime = getLocalTime();
    // This sample's own send time: a room request sent meanwhile must not shorten its round trip.
    const int64_t cost = m_nReceiveTime - sendTime;
    // A negative round trip would pass as the shortest one below and spoil the offset.
    if (cost < 0) {
        engine::log(LogLevel::Warning, "PkManager: the device clock went back during a clock sample");
        return;
    }

    char report[256];
    std::snprintf(report, sizeof report, kClockSampleReport, kBattleGameMode, static_cast<long long>(cost),
                  kClockSampleAction);
    NativeUtils::reportOrShowEnd(10, report);
    engine::log(LogLevel::Info, "nServerTime : %lld, nLocalTime : %lld, m_nLastAlignNetTime : %lld, nNetCostTime : %lld",
                static_cast<long long>(serverTime), static_cast<long long>(m_nReceiveTime),
                static_cast<long long>(m_nLastAlignNetTime), static_cast<long long>(cost));

    // The server's time was taken somewhere within the round trip, so halving the trip is wrong by
    // at most cost / 2. A shorter trip therefore gives a better offset, and a longer one is
    // ignored.
    if (m_nLastAlignNetTime == 0 || cost < m_nLastAlignNetTime) {
        m_nLastAlignNetTime = cost;
        // Device clock minus server clock, taken at the middle of the trip. Sent at 10000,
        // received at 10200, server time 5100: cost is 200 and the offset (10200 - 5100) - 100 =
        // 5000.
        m_nServerTimeOffset = (m_nReceiveTime - serverTime) - cost / 2;
        // The count-down was worked out with the previous offset; m_nBeginSeenTime was kept so
        // that it can be worked out again.
        if (m_bBeginAnchored) anchorCountDown();
    }
    m_bTimeAligned = true;
    m_nSendTime = 0;
    m_nReceiveTime = 0;
}

void PkManager::anchorCountDown() {
    // The time the first count-down answer was seen, moved to the server's clock, minus the start.
    // Seen at 20000 with offset 5000 and start 14200 gives 800. Offset and start both come from
    // parseTimeString, so a constant time zone difference between server and device cancels out.
    m_nBeginElapsed = (m_nBeginSeenTime - m_nServerTimeOffset) - m_nBeginStartTime;
}

// The value belongs to the moment the anchoring answer was seen and does not run on between calls;
// getOffsetOfServerAndBegin is the one that reads the clock.
int64_t PkManager::getRemainBeginTime() const {
    if (!m_bTimeAligned) return kCountDownMillis;
    const float remain = static_cast<float>(kCountDownMillis) - static_cast<float>(m_nBeginElapsed);
    // An elapsed time of 800 leaves 2200 and one of 3500 leaves -500. An elapsed time of -400, a
    // start still ahead, is cut to 3000.
    if (remain >= static_cast<float>(kCountDownMillis)) return kCountDownMillis;
    // Converting a float below the int64 range is undefined, so the lower end is caught before the
    // cast.
    if (remain <= static_cast<float>(INT64_MIN)) return INT64_MIN;
    return static_cast<int64_t>(remain);
}

int64_t PkManager::getOffsetOfServerAndBegin() const {
    // The bracket is the present time on the server's clock. With start 14200, offset 5000 and a
    // device time of 21000 this is 14200 + 3000 - 16000 = 1200. The result is not clamped and
    // turns negative after the start.
    return m_nBeginStartTime + kCountDownMillis - (getLocalTime() - m_nServerTimeOffset);
}

// ---- members and room --------------------------------------------------------------------

int PkManager::memberKey(int64_t userId) {
    // Ids beyond 31 bits wrap into the int: 4294967301 gives 5 and 3000000000 gives -1294967296.
    // Own and rival ids must both pass through here before keys are compared.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(userId) & 0xffffffffu));
}

// Returns the live map, not a copy: later room answers add to it and beginChallenge empties it.
const PkManager::Members& PkManager::getScoresInRoom(int score) {
    if (score == -1) return m_pScores;
    PlayerManager* profile = PlayerManager::getInstance();
    const int key = memberKey(profile->getUserId());
    auto it = m_pScores.find(key);
    if (it != m_pScores.end()) {
        it->second->setScore(score);
    } else {
        engine::RefPtr<PkUserScore> own(PkUserScore::create());
        own->setUserId(profile->getUserId());
        own->setUserName(profile->getUserName());
        own->setScore(score);
        m_pScores.emplace(key, own);
    }
    return m_pScores;
}

void PkManager::resetRoomInfo() {
    // Room answers still on their way carry the old epoch and are dropped, so they cannot fill the
    // forgotten room again. The clock offset is kept, as it does not depend on the room.
    ++m_nEpoch;
    m_nRoomId = -1;
    m_nRoomLevel = 0;
    m_strCreateTime.clear();
    m_nBeginElapsed = 0;
    m_bBeginAnchored = false;
    m_nRoomState = kRoomNone;
}

void PkManager::setArenaType(ARENA_TYPE type) {
    m_eArenaType = type;
    const int index = static_cast<int>(type);
    // The limit follows the length of the table. The lower test is needed because an enum with an
    // int base can hold negative values.
    if (index >= 0 && index < static_cast<int>(sizeof kArenaRoomTimes / sizeof kArenaRoomTimes[0])) {
        m_nRoomTime = kArenaRoomTimes[index];
    }
}

// ---- time texts and logs -----------------------------------------------------------------

int64_t PkManager::getLocalTime() { return engine::Clock::nowMillis(); }

int64_t PkManager::parseTimeString(const std::string& text) {
    // sscanf stops at a zero character while the rest below is cut from the whole string, so such
    // a text is refused at once.
    if (text.size() > 64 || text.find('\0') != std::string::npos) return kBadTime;
    // No number may overflow the scan: a field of ten digits or more is no time anyway.
    size_t run = 0;
    for (char c : text) {
        run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0;
        if (run > 9) return kBadTime;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n stores how many characters were read and does not count in the result, so a full match is
    // 6, not 7.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%n", &year, &month, &day, &hour, &minute, &second, &used) != 6) {
        return kBadTime;
    }
    // After the seconds: a blank and the three digits of the milliseconds, or nothing.
    int millis = 0;
    const std::string rest = text.substr(static_cast<size_t>(used));
    if (!rest.empty()) {
        if (rest.size() != 4 || rest[0] != ' ' || !std::isdigit(static_cast<unsigned char>(rest[1])) ||
            !std::isdigit(static_cast<unsigned char>(rest[2])) || !std::isdigit(static_cast<unsigned char>(rest[3]))) {
            return kBadTime;
        }
        // The three digits are a plain number of milliseconds: " 045" gives 45.
        millis = (rest[1] - '0') * 100 + (rest[2] - '0') * 10 + (rest[3] - '0');
    }
    // %d also accepts signs, so negative parts are refused here. Second 60 admits a leap second,
    // which mktime carries into the next minute.
    if (!inRange(year, 1970, 9999) || !inRange(month, 1, 12) || !inRange(day, 1, 31) || !inRange(hour, 0, 23) ||
        !inRange(minute, 0, 59) || !inRange(second, 0, 60)) {
        return kBadTime;
    }
    struct tm parts {};
    // struct tm counts years from 1900 and months from 0.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // Zero makes mktime read the parts as standard time, so a summer-time change on the device
    // does not shift one server time against another.
    parts.tm_isdst = 0;
    const time_t seconds = std::mktime(&parts);
    if (seconds == static_cast<time_t>(-1)) return kBadTime;
    return static_cast<int64_t>(seconds) * 1000 + millis;
}

std::string PkManager::getCurTimeStr() {
    const int64_t now = getLocalTime();
    const time_t seconds = static_cast<time_t>(now / 1000);
    struct tm parts {};
    localtime_r(&seconds, &parts);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    // strftime returns the length without the closing zero, so the milliseconds are written over
    // that zero. They are padded to three digits: 7 becomes " 007".
    std::snprintf(text + length, sizeof text - length, " %03d", static_cast<int>(now % 1000));
    return text;
}

void PkManager::outputAddTimeLog(const std::string& text) {
    // The text is passed as an argument and not as the format, so a percent sign in it is printed
    // as it is.
    engine::log(LogLevel::Info, "%s  %s", getCurTimeStr().c_str(), text.c_str());
}

void PkManager::addStringMember(rapidjson::Document& document, const char* name, const std::string& value,
                                rapidjson::Document::AllocatorType& allocator) {
    // Name and value are both copied into the document's allocator, so the caller's string may go
    // away before the document is written out.
    document.AddMember(rapidjson::Value(name, allocator), rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), allocator),
                       allocator);
}

void PkManager::addNumberMember(rapidjson::Document& document, const char* name, int64_t value,
                                rapidjson::Document::AllocatorType& allocator) {
    document.AddMember(rapidjson::Value(name, allocator), rapidjson::Value(static_cast<int64_t>(value)), allocator);
}
