// The one way to the battle server: a command number and its JSON in, one GET on the engine's
// HTTP client, the answer classified and handed to a callback on the main thread.
#pragma once

#include <functional>
#include <string>

class LockLoadingLayer;

// The commands of the battle server.
constexpr int kBattleCmdRegister = 10;        // register a new battle player
constexpr int kBattleCmdCheckRegister = 11;   // the player registered for this device
constexpr int kBattleCmdBeginChallenge = 13;  // ask for a room
constexpr int kBattleCmdSyncRoom = 15;        // own score and time out, the room back
constexpr int kBattleCmdSyncTime = 21;        // the server's clock

class JRPC {
public:
    // (success, answer text): the body also when the server refused or sent no JSON object;
    // empty after a failed transfer.
    using Callback = std::function<void(bool, std::string&)>;

    static constexpr int kTimeoutSeconds = 5;
    static constexpr int kChannelTimeoutSeconds = 1;   // command 15, polled every 1/8 s
    static constexpr int kNoUserCode = -9;

    // URL-encodes the content and sends it. Without a network (the host answers "0" or "4")
    // the no-network notice shows, nothing is sent and the callback never runs; otherwise it
    // runs once, on the main thread, unless the call is dropped unsent (CleanNetCache). A
    // locked call keeps the touch-swallowing spinner up until it ends.
    static void Call(int nCommand, const std::string& strContent, Callback callback, bool bLock);
    // Letters and digits stay; every other byte becomes "%" and two upper-case hex digits.
    static std::string UrlEncode(const std::string& text);
    // Drops every request still queued unsent on the engine's HTTP client; their loaders are
    // released without a callback, and a dropped locked call takes the spinner down.
    static void CleanNetCache();
    // The base address, "http://" or "https://" (certificates checked), "/" added when
    // missing; anything else is refused and the old one stays.
    static void init(const std::string& url);
    static const std::string& getServerUrl() { return m_strServerUrl; }
    // The 32-digit signature the battle server expects of this client: a deployment setting,
    // never logged.
    static void setSignature(const std::string& signature);
    static const std::string& getSignature();

    // The lock spinner: shown on the running scene when none is there; removed by whichever
    // locked call ends.
    static void showLock();
    static void hideLock();
    static LockLoadingLayer* getLockLayer();

    static std::string m_strServerUrl;
};
