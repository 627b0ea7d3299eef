// The battle room client's answers: the room channel's answer (raw, or its room text wrapped in
// "roominfo" as the server sends it), the room grant, the clock and the server time texts; then
// every member's shown score over a battle's game times.
#include <cstdint>
#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "FuzzWorld.h"
#include "core/battle/PkManager.h"
#include "core/battle/PlayerManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    PlayerManager::getInstance()->setUserId(424242424242LL);
    return 0;
}

namespace {

std::string wrapRoom(const std::string& room) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("roominfo");
    writer.String(room.c_str(), static_cast<rapidjson::SizeType>(room.size()));
    writer.EndObject();
    return buffer.GetString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t mode = in.byte();
    const int64_t skew = static_cast<int64_t>(static_cast<int8_t>(in.byte())) * 997;
    PkManager::destroyInstance();
    PkManager* room = PkManager::getInstance();

    // A clock sample first, so the count-down anchor is reckoned with an offset.
    if (mode & 1) {
        std::string clock = "{\"time\":\"2025-12-31 0:0:0 500\"}";
        room->onSynchronousTimeCallback(true, clock, 1767139200000LL - 80 + skew);
    }
    // The input as it comes, then each of its parts as the room text of an answer: the members
    // merge across answers as they do between polls.
    std::string raw = in.rest();
    std::string body = raw;
    switch ((mode >> 1) % 4) {
        case 0: room->onSynchronizedMsgPvp(true, body); break;
        case 1: room->onChallengeCallback(true, body); break;
        case 2: room->onSynchronousTimeCallback(true, body, 1767139200000LL - 40); break;
        default: break;
    }
    size_t start = 0;
    while (start <= raw.size()) {
        size_t end = raw.find('\n', start);
        if (end == std::string::npos) end = raw.size();
        std::string answer = wrapRoom(raw.substr(start, end - start));
        room->onSynchronizedMsgPvp(true, answer);
        start = end + 1;
    }
    const int64_t when = PkManager::parseTimeString(raw);
    if (when != PkManager::kBadTime && when < 0) __builtin_trap();

    // The board and the player: me plus at most the three rivals the board shows.
    const auto& members = room->getScoresInRoom(static_cast<int>(mode) - 1);
    if (members.size() > PkManager::kMaxRivals + 1) __builtin_trap();
    if (room->getRoomState() < kRoomNone || room->getRoomState() > kRoomClosed) __builtin_trap();
    if (room->getRemainBeginTime() > PkManager::kCountDownMillis) __builtin_trap();
    room->getOffsetOfServerAndBegin();
    for (const auto& [key, member] : members) {
        if (member->getUserId() == PlayerManager::getInstance()->getUserId()) continue;
        for (int64_t t : {0LL, 500LL, 1500LL, 1500LL, 4700LL, 30000LL, 29000LL}) {
            if (member->getScore(t) < 0) __builtin_trap();
        }
    }
    PkManager::destroyInstance();
    FuzzWorld::endInput();
    return 0;
}
