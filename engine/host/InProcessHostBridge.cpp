// The desktop's and tests' host: handlers looked up by exact class, method and signature.
#include "engine/host/InProcessHostBridge.h"

#include "engine/base/Log.h"

namespace engine {

InProcessHostBridge& InProcessHostBridge::shared() {
    static InProcessHostBridge* s_shared = new InProcessHostBridge();  // outlives every static user
    return *s_shared;
}

bool InProcessHostBridge::registerMethod(const std::string& className, const std::string& methodName,
                                         const std::string& signature, Handler handler) {
    HostSignature parsed;
    if (!HostSignature::parse(signature, parsed)) {
        log(LogLevel::Error, "in-process host: %s.%s not registered, signature \"%s\" is not one the bridge carries",
            className.c_str(), methodName.c_str(), signature.c_str());
        return false;
    }
    if (!handler) {
        log(LogLevel::Error, "in-process host: %s.%s%s not registered, empty handler", className.c_str(),
            methodName.c_str(), signature.c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handlers[Key(className, methodName, signature)] = std::move(handler);
    return true;
}

bool InProcessHostBridge::unregisterMethod(const std::string& className, const std::string& methodName,
                                           const std::string& signature) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handlers.erase(Key(className, methodName, signature)) > 0;
}

void InProcessHostBridge::clearMethods() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handlers.clear();
}

std::vector<InProcessHostBridge::Call> InProcessHostBridge::calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<InProcessHostBridge::Call> InProcessHostBridge::callsOf(const std::string& className,
                                                                    const std::string& methodName) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Call> out;
    for (const Call& call : m_calls) {
        if (call.className == className && call.methodName == methodName) out.push_back(call);
    }
    return out;
}

void InProcessHostBridge::clearCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

HostValue InProcessHostBridge::invoke(const std::string& className, const std::string& methodName,
                                      const std::string& signature, const HostSignature& parsed,
                                      const std::vector<HostValue>& args) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(Call{className, methodName, signature, args});
        auto it = m_handlers.find(Key(className, methodName, signature));
        if (it != m_handlers.end()) handler = it->second;
    }
    if (!handler) {
        logOnce(className, methodName, signature, "no such host method");
        return HostValue::neutral(parsed.resultKind());
    }
    // Run outside the lock: a handler may call the bridge again or register methods.
    return handler(args);
}

bool InProcessHostBridge::hasMethod(const std::string& className, const std::string& methodName,
                                    const std::string& signature) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handlers.count(Key(className, methodName, signature)) != 0;
}

}  // namespace engine
