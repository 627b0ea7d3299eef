// The wire side of the battle server: parameters, signature, the content's JSON and the answers;
// the players and rooms themselves are BattleRooms.
#include "tools/services/BattleServerModule.h"

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cctype>
#include <cstdio>

#include "tools/services/ServicesServer.h"

namespace services {

namespace {

constexpr int kRegister = 10;
constexpr int kCheckRegister = 11;
constexpr int kBeginChallenge = 13;
constexpr int kSyncRoom = 15;
constexpr int kSyncTime = 21;
// Counted in bytes, so a UTF-8 name with multi-byte characters reaches the limit with fewer than
// 64 characters.
constexpr size_t kMaxNameBytes = 64;

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

std::string param(const httplib::Request& request, const char* name) {
    return request.has_param(name) ? request.get_param_value(name) : std::string();
}

void send(httplib::Response& response, const rapidjson::StringBuffer& buffer) {
    response.set_content(std::string(buffer.GetString(), buffer.GetSize()), "application/json");
}

// The refusal is carried by the code in the JSON body; the HTTP status is not set here. It uses
// its own buffer, so nothing the caller has begun to write is sent.
void refuseWith(httplib::Response& response, int code, const char* message) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("code");
    writer.Int(code);
    writer.Key("msg");
    writer.String(message);
    writer.EndObject();
    send(response, buffer);
}

// Empty text is refused. The cast matters because isdigit is undefined for a negative char.
bool isDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The content's player id when it is a 64-bit integer.
bool int64Member(const rapidjson::Value& object, const char* name, int64_t& out) {
    // HasMember has to come first, as RapidJSON's operator[] asserts on a missing name. On failure
    // out keeps its value.
    if (!object.HasMember(name) || !object[name].IsInt64()) return false;
    out = object[name].GetInt64();
    return true;
}

void writeMember(Writer& w, const BattleRooms::Member& m) {
    w.StartObject();
    w.Key("userid");
    w.Int64(m.nUserId);
    w.Key("username");
    w.String(m.strName.c_str(), static_cast<rapidjson::SizeType>(m.strName.size()));
    w.Key("level");
    w.Int(m.nLevel);
    w.Key("headicon");
    w.Int(m.nHeadIcon);
    w.Key("cups");
    w.Int(m.nCups);
    w.Key("golds");
    w.Int(m.nGolds);
    w.Key("scoreTimeStamp");
    w.Int64(m.nStamp);
    w.Key("score");
    w.Int64(m.nScore);
    w.Key("rank");
    w.Int(m.nRank);
    w.Key("islive");
    // Flags go out as the numbers 0 and 1, not as JSON booleans.
    w.Int(m.bLive ? 1 : 0);
    w.Key("wScore");
    w.Int(static_cast<int>(m.nFinalScore));
    w.Key("wTime");
    w.Int(static_cast<int>(m.nFinalTime));
    w.Key("aiTime");
    w.Int(m.nRivalStepMs);
    w.Key("upstatus");
    w.Int(m.bFinished ? 1 : 0);
    w.EndObject();
}

// Returns the room as JSON text, which the sync answer embeds as a string. An unknown room gives
// its id, level 1, state 3 and an empty data array, with no times.
std::string roomText(const BattleRooms::RoomView& room) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("room_id");
    w.Int64(room.nRoomId);
    w.Key("level");
    w.Int(room.nLevel);
    w.Key("state");
    w.Int(room.nState);
    if (room.bKnown) {
        const std::string created = BattleRooms::timeText(room.nCreated);
        w.Key("createtime");
        w.String(created.c_str());
        // view reports a begin of 0 while the room waits, so the key is left out until the room
        // has begun.
        if (room.nBegin != 0) {
            const std::string begin = BattleRooms::timeText(room.nBegin);
            w.Key("beginstarttime");
            w.String(begin.c_str());
        }
    }
    w.Key("data");
    w.StartArray();
    for (const auto& member : room.members) writeMember(w, member);
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

std::string BattleServerModule::route(int command) { return kRoutePrefix + std::to_string(command); }

void BattleServerModule::refuse(int command, int code, int times) {
    answerWith(command, "{\"code\":" + std::to_string(code) + ",\"msg\":\"refused\"}", times);
}

// A new script replaces the earlier one for the same command. A positive times is a number of
// answers, a negative one has no limit, and 0 turns the script off.
void BattleServerModule::answerWith(int command, const std::string& body, int times) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripted[command] = Scripted{body, times};
}

// With times at 2, two calls return the body and the third returns false. The test and the
// countdown share one lock, so two workers cannot both take the last answer.
bool BattleServerModule::takeScripted(int command, std::string& body) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_scripted.find(command);
    if (found == m_scripted.end() || found->second.nTimes == 0) return false;
    if (found->second.nTimes > 0) found->second.nTimes -= 1;
    body = found->second.strBody;
    return true;
}

// The handlers keep pointers to this module and to the server, so both must outlive every request
// they serve.
void BattleServerModule::mount(ServicesServer& server) {
    ServicesServer* owner = &server;
    auto handler = [this, owner](int command) {
        return [this, owner, command](const httplib::Request& request, httplib::Response& response) {
            answer(*owner, command, request, response);
        };
    };
    // Each text key must match the constant beside it, since answer sees only the constant.
    // Command 15 is mounted on its own path below.
    server.getByField("key", kOperationPath, kRoutePrefix,
                      {{"10", handler(kRegister)},
                       {"11", handler(kCheckRegister)},
                       {"13", handler(kBeginChallenge)},
                       {"21", handler(kSyncTime)}});
    server.getByField("key", kChannelPath, kRoutePrefix, {{"15", handler(kSyncRoom)}});
}

// The checks run in a fixed order: signature, version, scripted answer, then content. Each refusal
// returns at once, so rooms and players are touched only by requests that passed them all.
void BattleServerModule::answer(ServicesServer& server, int command, const httplib::Request& request,
                                httplib::Response& response) {
    rapidjson::Document section;
    // A missing or malformed section becomes an empty object, because HasMember may only be called
    // on an object. It then holds no signature, so every request is refused.
    if (!server.section(kSection, section) || !section.IsObject()) section.SetObject();
    // Starting from the defaults on every request means a changed section takes effect at once,
    // and a key removed from it goes back to its default.
    BattleRooms::Settings settings;
    if (section.HasMember("arena") && section["arena"].IsInt()) settings.nArena = section["arena"].GetInt();
    if (section.HasMember("fill_after_ms") && section["fill_after_ms"].IsInt64()) {
        settings.nFillAfterMs = section["fill_after_ms"].GetInt64();
    }
    if (section.HasMember("over_ms") && section["over_ms"].IsInt64()) settings.nOverMs = section["over_ms"].GetInt64();
    if (section.HasMember("seed") && section["seed"].IsUint()) settings.nSeed = section["seed"].GetUint();
    m_rooms.setSettings(settings);

    const std::string signature =
        section.HasMember("sign") && section["sign"].IsString() ? section["sign"].GetString() : std::string();
    bool signed_ = false;
    // An empty configured signature matches nothing, not even an empty parameter.
    if (!signature.empty()) {
        if (command == kSyncRoom) {
            const std::string sign = param(request, "sign");
            // The sync sign is the signature followed by exactly three digits: for a signature of
            // 8 characters it has 11. The size test comes first, so compare and substr stay within
            // the text.
            signed_ = sign.size() == signature.size() + 3 && sign.compare(0, signature.size(), signature) == 0 &&
                      isDigits(sign.substr(signature.size()));
        } else {
            signed_ = param(request, "checkout") == signature;
        }
    }
    if (!signed_) return refuseWith(response, kCodeSignature, "signature refused");
    if (param(request, "sver") != "2") return refuseWith(response, kCodeVersion, "unsupported sver");
    std::string scripted;
    // Requests refused above do not use up a scripted answer. Since content is not parsed yet, a
    // scripted answer goes out even for content that would be refused.
    if (takeScripted(command, scripted)) {
        response.set_content(scripted, "application/json");
        return;
    }

    rapidjson::Document content;
    // The time command reads no content, so the document stays null for it and its case must not
    // look inside.
    if (command != kSyncTime) {
        const std::string text = param(request, "content");
        content.Parse(text.c_str(), text.size());
        if (content.HasParseError() || !content.IsObject() || !content.HasMember("protocol_ver") ||
            !content["protocol_ver"].IsInt() || content["protocol_ver"].GetInt() != 1) {
            return refuseWith(response, kCodeContent, "content is no protocol 1 object");
        }
    }
    const std::string user = param(request, "user");
    rapidjson::StringBuffer buffer;
    // Written to by the case that succeeds and sent once after the switch.
    Writer w(buffer);

    switch (command) {
        case kRegister: {
            // Types are tested before any getter, as RapidJSON asserts on a mismatch. An empty
            // hardid is refused because players are keyed by it and all such devices would share
            // one player.
            if (!content.HasMember("user_name") || !content["user_name"].IsString() || !content.HasMember("hardid") ||
                !content["hardid"].IsString() || content["hardid"].GetStringLength() == 0 ||
                !content.HasMember("head_icon") || !content["head_icon"].IsInt()) {
                return refuseWith(response, kCodeContent, "register needs user_name, head_icon and hardid");
            }
            const std::string name = content["user_name"].GetString();
            if (name.empty() || name.size() > kMaxNameBytes) return refuseWith(response, kCodeContent, "bad user_name");
            const int64_t id = m_rooms.registerPlayer(content["hardid"].GetString(), name, content["head_icon"].GetInt());
            w.StartObject();
            w.Key("code");
            w.Int(0);
            w.Key("userid");
            w.Int64(id);
            w.EndObject();
            break;
        }
        case kCheckRegister: {
            if (!content.HasMember("hardid") || !content["hardid"].IsString()) {
                return refuseWith(response, kCodeContent, "check needs hardid");
            }
            BattleRooms::Player player;
            // A lookup only: an unknown device is told so and is not registered. The player is a
            // copy taken under the rooms' lock.
            if (!m_rooms.playerByHardId(content["hardid"].GetString(), player)) {
                return refuseWith(response, kCodeNoPlayer, "no battle player for this device");
            }
            w.StartObject();
            w.Key("code");
            w.Int(0);
            w.Key("userid");
            w.Int64(player.nId);
            w.Key("user_name");
            w.String(player.strName.c_str(), static_cast<rapidjson::SizeType>(player.strName.size()));
            w.Key("head_icon");
            w.Int(player.nHeadIcon);
            w.Key("cups");
            w.Int(player.nCups);
            w.Key("gold");
            w.Int(player.nGold);
            w.Key("pt");
            w.Int(player.nLives);
            w.Key("highscore");
            w.Int(player.nHighScore);
            w.Key("champion");
            w.Int(player.nChampion);
            w.EndObject();
            break;
        }
        case kBeginChallenge: {
            int64_t userId = 0;
            if (!int64Member(content, "user_id", userId)) return refuseWith(response, kCodeContent, "no user_id");
            // Compared as text, so the parameter has to be the plain decimal form: "007" does not
            // match 7.
            if (user != std::to_string(userId)) return refuseWith(response, kCodeUser, "user is not the content's");
            // -1 stands for no arena named and makes enterRoom use the configured one.
            const int arena = content.HasMember("arena") && content["arena"].IsInt() ? content["arena"].GetInt() : -1;
            const int64_t roomId = m_rooms.enterRoom(userId, arena);
            if (roomId == 0) return refuseWith(response, kCodeNoPlayer, "no such battle player");
            // The arena is read back from the room, since enterRoom may have used the configured
            // one or returned a room the player already waited in. The play time is in
            // milliseconds, 25000 for arena 2.
            const BattleRooms::RoomView room = m_rooms.view(roomId);
            w.StartObject();
            w.Key("code");
            w.Int(0);
            w.Key("roomid");
            w.Int64(roomId);
            w.Key("time");
            w.Int(BattleRooms::kArenaSeconds[room.nArena] * 1000);
            w.EndObject();
            break;
        }
        case kSyncRoom: {
            int64_t userId = 0;
            int64_t roomId = 0;
            int64_t time = 0;
            int64_t score = 0;
            if (!int64Member(content, "user_id", userId) || !int64Member(content, "room_id", roomId) ||
                !int64Member(content, "time", time) || !int64Member(content, "score", score)) {
                return refuseWith(response, kCodeContent, "sync needs user_id, room_id, time and score");
            }
            if (user != std::to_string(userId)) return refuseWith(response, kCodeUser, "user is not the content's");
            BattleRooms::Player player;
            // An unknown player is refused, whereas a known player who names a wrong room gets an
            // ordinary answer with a closed room.
            if (!m_rooms.playerById(userId, player)) return refuseWith(response, kCodeNoPlayer, "no such battle player");
            // A room the sender does not sit in reads as closed: nobody reads another's room.
            BattleRooms::RoomView view;
            view.nRoomId = roomId;
            // Posting comes before viewing, so the answer already counts this score. When
            // postScore returns false the view keeps its defaults, which read as closed.
            if (m_rooms.postScore(userId, roomId, time, score)) view = m_rooms.view(roomId);
            const std::string room = roomText(view);
            const std::string self = std::to_string(userId);
            w.StartObject();
            w.Key("code");
            w.Int(0);
            w.Key("roominfo");
            // The room is written as a JSON string, not as a nested object, so the reader has to
            // parse it a second time.
            w.String(room.c_str(), static_cast<rapidjson::SizeType>(room.size()));
            // What the server took from this post, under the sender's id.
            w.Key(self.c_str());
            w.StartObject();
            w.Key("time");
            w.Int64(time);
            w.Key("score");
            // Repeats the floor postScore applies: a score of -5 is answered as 0.
            w.Int64(score < 0 ? 0 : score);
            w.EndObject();
            w.EndObject();
            break;
        }
        case kSyncTime: {
            // The rooms' own clock, with any skew or fixed time, so it agrees with the room times
            // sent in a sync answer.
            const std::string now = BattleRooms::timeText(m_rooms.now());
            w.StartObject();
            w.Key("code");
            w.Int(0);
            w.Key("time");
            w.String(now.c_str());
            w.EndObject();
            break;
        }
        default:
            return refuseWith(response, kCodeContent, "unknown command");
    }
    send(response, buffer);
}

}  // namespace services
