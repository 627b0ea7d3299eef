// A plain record; the loader reads it back.
#include "core/battle/JRPCRequest.h"

// Packs one call's data into an autoreleased object without checking it; whoever needs it beyond
// the current pool has to retain it.
JRPCRequest* JRPCRequest::create(int nCommand, const std::string& content, JRPC::Callback callback, bool bLock) {
    auto* request = new JRPCRequest();
    request->m_nCommand = nCommand;
    request->m_strRequestData = content;
    request->m_callback = std::move(callback);
    request->m_bLock = bLock;
    request->autorelease();
    return request;
}

JRPCRequest::~JRPCRequest() = default;
