// One call to the battle server as JRPC::Call made it: command, encoded content, callback, lock.
#pragma once

#include <string>

#include "core/battle/JRPC.h"
#include "engine/base/Ref.h"

class JRPCRequest : public engine::Ref {
public:
    // Autoreleased; `content` is already URL-encoded.
    static JRPCRequest* create(int nCommand, const std::string& content, JRPC::Callback callback, bool bLock);
    ~JRPCRequest() override;

    int getCommand() const { return m_nCommand; }
    std::string getRequestData() const { return m_strRequestData; }
    JRPC::Callback getCallback() const { return m_callback; }
    bool isLock() const { return m_bLock; }

private:
    JRPCRequest() = default;

    int m_nCommand = 0;
    std::string m_strRequestData;
    JRPC::Callback m_callback;
    bool m_bLock = false;
};
