// The battle server: GETs at "qxbattle/operation" for commands 10 (register), 11 (look up the
// device's player), 13 (ask for a room) and 21 (the server's clock), and at "channel.php" for
// command 15 (own score and time in, the whole room out). Every request carries "user", "key"
// (the command), "sver" 2, "content" (the command's JSON) and the signature: "checkout" on the
// operation end point, "sign" followed by three digits of the sender's clock on the channel.
// Answers are JSON objects whose "code" is 0 when accepted.
//
// Content, member "battle" (every member optional):
//   {"sign": the 32-digit signature both sides share (without it every request is refused),
//    "arena": 0..4 the arena of a room when the request names none, "fill_after_ms": waiting
//    time before rivals fill a room, "over_ms": longest results window, "seed": the rivals' scripts}
// Refusals: -9 unknown device (11) or player (13, 15); -100 signature; -101 a content that is
// no JSON object of protocol 1 or lacks a member; -102 "sver" not 2; -103 "user" not the
// content's player. Tests may make any command answer another code (refuse) or any text.
// Each command is a route of its own in the script: route(command).
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tools/services/BattleRooms.h"
#include "tools/services/ServiceModule.h"

namespace httplib {
struct Request;
struct Response;
}

namespace services {

class BattleServerModule : public ServiceModule {
public:
    static constexpr const char* kOperationPath = "/qxbattle/operation";
    static constexpr const char* kChannelPath = "/channel.php";
    static constexpr const char* kSection = "battle";
    static constexpr const char* kRoutePrefix = "battle/";

    static constexpr int kCodeNoPlayer = -9;
    static constexpr int kCodeSignature = -100;
    static constexpr int kCodeContent = -101;
    static constexpr int kCodeVersion = -102;
    static constexpr int kCodeUser = -103;

    // "battle/10" ... : the script's name of a command's route.
    static std::string route(int command);

    const char* name() const override { return "battle server"; }
    void mount(ServicesServer& server) override;

    BattleRooms& rooms() { return m_rooms; }
    // The next `times` requests of the command (< 0: all, 0: none again) answer {"code": code}
    // after the signature check.
    void refuse(int command, int code, int times = -1);
    // The next `times` requests of the command answer exactly this text (any bytes, JSON or not).
    void answerWith(int command, const std::string& body, int times = -1);

private:
    void answer(ServicesServer& server, int command, const httplib::Request& request, httplib::Response& response);
    bool takeScripted(int command, std::string& body);

    BattleRooms m_rooms;
    std::mutex m_mutex;
    struct Scripted {
        std::string strBody;
        int nTimes = 0;
    };
    std::map<int, Scripted> m_scripted;
};

}  // namespace services
