// Checks every host call against its signature before any implementation sees it.
#include "engine/host/HostBridge.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/host/JniHostBridge.h"

namespace engine {

namespace {
std::atomic<HostBridge*> s_current{nullptr};

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// Binary class names as JNI wants them ("com/example/Host"): segments of identifier characters.
// Anything else could never name a host class, and odd bytes are no business of the VM.
bool isClassName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '/') {
            if (name[i - 1] == '/') return false;
        } else if (!isNameChar(name[i])) {
            return false;
        }
    }
    return true;
}

bool isMethodName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!isNameChar(c)) return false;
    }
    return true;
}

}  // namespace

HostBridge::~HostBridge() {
    // A bridge that dies while current must not leave a dangling default behind.
    HostBridge* self = this;
    s_current.compare_exchange_strong(self, nullptr);
}

HostValue HostBridge::call(const std::string& className, const std::string& methodName,
                           const std::string& signature, const std::vector<HostValue>& args) {
    HostSignature parsed;
    const bool signatureOk = HostSignature::parse(signature, parsed);
    if (!isClassName(className) || !isMethodName(methodName)) {
        log(LogLevel::Error, "host call \"%s\" . \"%s\": not a JNI class and method name; answering neutral",
            className.c_str(), methodName.c_str());
        return HostValue::neutral(parsed.resultKind());
    }
    if (!signatureOk) {
        log(LogLevel::Error, "host call %s.%s: signature \"%s\" is not one the bridge carries; answering neutral",
            className.c_str(), methodName.c_str(), signature.c_str());
        return HostValue::neutral(parsed.resultKind());
    }
    std::string why;
    if (!parsed.accepts(args, &why)) {
        log(LogLevel::Error, "host call %s.%s%s refused: %s; answering neutral", className.c_str(),
            methodName.c_str(), signature.c_str(), why.c_str());
        return HostValue::neutral(parsed.resultKind());
    }
    HostValue result = invoke(className, methodName, signature, parsed, args);
    if (result.kind() != parsed.resultKind()) {
        log(LogLevel::Error, "host call %s.%s%s answered %s, %s expected; answering neutral",
            className.c_str(), methodName.c_str(), signature.c_str(), HostValue::kindName(result.kind()),
            HostValue::kindName(parsed.resultKind()));
        return HostValue::neutral(parsed.resultKind());
    }
    return result;
}

bool HostBridge::hasStaticMethod(const std::string& className, const std::string& methodName,
                                 const std::string& signature) {
    HostSignature parsed;
    if (!isClassName(className) || !isMethodName(methodName) || !HostSignature::parse(signature, parsed)) return false;
    return hasMethod(className, methodName, signature);
}

bool HostBridge::hasMethod(const std::string&, const std::string&, const std::string&) { return false; }

HostBridge& HostBridge::current() {
    if (HostBridge* bridge = s_current.load()) return *bridge;
    if (JniHostBridge::javaVM()) return JniHostBridge::shared();
    return InProcessHostBridge::shared();
}

HostBridge* HostBridge::setCurrent(HostBridge* bridge) { return s_current.exchange(bridge); }

void HostBridge::logOnce(const std::string& className, const std::string& methodName,
                         const std::string& signature, const std::string& what) {
    {
        std::lock_guard<std::mutex> lock(m_logMutex);
        if (!m_loggedKeys.insert(className + "." + methodName + signature).second) return;
    }
    log(LogLevel::Warning, "host call %s.%s%s: %s; answering neutral", className.c_str(), methodName.c_str(),
        signature.c_str(), what.c_str());
}

}  // namespace engine
