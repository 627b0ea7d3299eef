// One exchange with the battle server: network check, spinner, URL, send, answer.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class JRPCRequest;

class JRPCLoader : public engine::Ref {
public:
    // How an answer reads: the callback's flag and the notice to show, if any.
    struct Verdict {
        bool bSuccess = false;
        int nPrompt = 0;    // a TipsType, 0 for none
    };

    // Autoreleased, with the player's battle id as it is now ("0" for none). The engine's HTTP
    // client keeps it alive from the send until the answer has been handled or dropped.
    static JRPCLoader* create();
    ~JRPCLoader() override;

    void load(JRPCRequest* request);
    void sendJRPC();
    // The operation end point's address (every command but 15).
    std::string createUrl() const;
    // The channel's address (command 15): the id read now, the signature and three clock digits.
    std::string createPhpUrl() const;
    void handleReponse(engine::HttpClient* client, engine::HttpResponse* response);

    // An answer body of a command, read as the transport reads it.
    static Verdict classify(int nCommand, const std::string& body);
    // The address as the log shows it: signature and device id left out.
    static std::string loggable(int nCommand, const std::string& url);
    // Loaders alive (made and not yet released), for tests of what a drop lets go.
    static int liveCount();

    const std::string& getUserId() const { return m_strUserId; }

private:
    JRPCLoader() = default;

    std::string m_strUserId;
    JRPCRequest* m_pRequest = nullptr;   // retained while the exchange lasts
    bool m_bHandled = false;             // the answer came: the callback never runs twice
    bool m_bCountedLock = false;         // counted among the locked calls pending
};
