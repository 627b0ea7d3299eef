// The transport's process-wide settings and the one lock spinner; each call's work is JRPCLoader's.
#include "core/battle/JRPC.h"

#include "core/battle/JRPCLoader.h"
#include "core/battle/JRPCRequest.h"
#include "core/battle/LockLoadingLayer.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// Holds the state that outlives a single call (server address, signature, current lock layer) and
// hands each call to a fresh loader. Call() encodes the content once, and the loader puts it into
// the URL as it stands. The address and signature are read when a URL is built, so they must be
// set before the first call.
std::string JRPC::m_strServerUrl;

namespace {

std::string& signature() {
    static std::string s_signature;
    return s_signature;
}

LockLoadingLayer* s_pLockLayer = nullptr;   // retained while remembered

bool isAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

// Both objects start autoreleased: load() retains the request, and a loader that returns early
// simply goes with the pool.
void JRPC::Call(int nCommand, const std::string& strContent, Callback callback, bool bLock) {
    JRPCRequest* request = JRPCRequest::create(nCommand, UrlEncode(strContent), std::move(callback), bLock);
    JRPCLoader::create()->load(request);
}

std::string JRPC::UrlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Without the unsigned cast a byte of 0x80 or more could be negative and index outside
        // kHex. As it is, 0xE9 gives "%E9" and a space "%20".
        const auto c = static_cast<unsigned char>(ch);
        if (isAsciiAlnum(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

void JRPC::CleanNetCache() { engine::HttpClient::getInstance()->dropUnsentRequests(); }

void JRPC::init(const std::string& url) {
    // An empty address passes this test and clears the stored one.
    if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        engine::log(engine::LogLevel::Warning, "JRPC: battle server address refused: not http or https");
        return;
    }
    m_strServerUrl = url;
    if (!m_strServerUrl.empty() && m_strServerUrl.back() != '/') m_strServerUrl += '/';
}

void JRPC::setSignature(const std::string& value) { signature() = value; }

const std::string& JRPC::getSignature() { return signature(); }

void JRPC::showLock() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (s_pLockLayer && s_pLockLayer->getParent() && (!running || s_pLockLayer->getParent() == running)) return;
    // One that left the screen some other way (its scene replaced, or pushed under another) is
    // taken off first: the spinner belongs on the scene the player sees.
    hideLock();
    s_pLockLayer = LockLoadingLayer::show();
    if (s_pLockLayer) s_pLockLayer->retain();
}

void JRPC::hideLock() {
    if (!s_pLockLayer) return;
    LockLoadingLayer* layer = s_pLockLayer;
    // Forgotten before removal, while the retained reference keeps the layer alive until
    // release().
    s_pLockLayer = nullptr;
    layer->removeFromParent();
    layer->release();
}

LockLoadingLayer* JRPC::getLockLayer() { return s_pLockLayer; }
