// The battle server of the local services program for tests: started in-process on a free port
// with a signature made for this run (both sides read it from the server's content, as the
// desktop reads it from its content file), its rooms and clock at hand, and a second game
// process played by plain HTTP. A folder using it links marivel_services and cpp-httplib.
#pragma once

#include <httplib.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "tools/services/BattleServerModule.h"
#include "tools/services/ServicesServer.h"

namespace battletest {

// 32 lower-case hexadecimal digits, new for each call.
inline std::string freshSignature() {
    std::random_device device;
    std::string text;
    char digit[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(digit, sizeof digit, "%02x", static_cast<unsigned>(device() & 0xff));
        text += digit;
    }
    return text;
}

struct BattleSettings {
    int nArena = 0;
    int nFillAfterMs = 3000;
    int nOverMs = 3000;
    unsigned nSeed = 7;
};

class BattleServer {
public:
    explicit BattleServer(const BattleSettings& settings = BattleSettings()) : m_signature(freshSignature()) {
        m_server = services::ServicesServer::createWithAllModules();
        setSettings(settings);
    }
    ~BattleServer() { m_server->stop(); }

    // Content with the "battle" section (and `extra` members of other modules, comma-led) replaced.
    bool setSettings(const BattleSettings& settings, const std::string& extra = "") {
        const std::string text = "{\"battle\":{\"sign\":\"" + m_signature + "\",\"arena\":" + std::to_string(settings.nArena) +
                                 ",\"fill_after_ms\":" + std::to_string(settings.nFillAfterMs) +
                                 ",\"over_ms\":" + std::to_string(settings.nOverMs) +
                                 ",\"seed\":" + std::to_string(settings.nSeed) + "}" + extra + "}";
        // The server takes them at its next request; a test driving the rooms directly needs them now.
        services::BattleRooms::Settings now;
        now.nArena = settings.nArena;
        now.nFillAfterMs = settings.nFillAfterMs;
        now.nOverMs = settings.nOverMs;
        now.nSeed = settings.nSeed;
        rooms().setSettings(now);
        return m_server->setContent(text);
    }
    bool start() { return m_server->start(0); }

    services::ServicesServer& server() { return *m_server; }
    services::FaultScript& script() { return m_server->script(); }
    services::BattleServerModule& battle() { return *m_server->module<services::BattleServerModule>(); }
    services::BattleRooms& rooms() { return battle().rooms(); }
    const std::string& signature() const { return m_signature; }
    std::string baseUrl() const { return m_server->baseUrl(); }
    int requestCount(int command) const { return m_server->script().requestCount(services::BattleServerModule::route(command)); }

    // One command as a game process sends it (the parameters as the client writes them, the
    // signature right), or with the parameters a test gives instead.
    httplib::Result call(int command, const std::string& content, const std::string& user = "0") {
        httplib::Params params{{"user", user}, {"key", std::to_string(command)}, {"sver", "2"}, {"content", content}};
        if (command == 15) {
            params.emplace("sign", m_signature + "123");
        } else {
            params.emplace("checkout", m_signature);
        }
        return get(command, params);
    }
    httplib::Result get(int command, const httplib::Params& params) {
        httplib::Client client("127.0.0.1", m_server->port());
        client.set_read_timeout(5, 0);
        return client.Get(command == 15 ? services::BattleServerModule::kChannelPath
                                        : services::BattleServerModule::kOperationPath,
                          params, httplib::Headers());
    }

private:
    std::string m_signature;
    std::unique_ptr<services::ServicesServer> m_server;
};

}  // namespace battletest
