// Calls static methods of the host's Java layer by class, method and JNI signature.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/host/HostSignature.h"
#include "engine/host/HostValue.h"

namespace engine {

class HostBridge {
public:
    virtual ~HostBridge();

    // Answers a value of the signature's result kind, always. A class name that is not a JNI
    // binary name ("com/example/Host"; no dots), a method name that is not an identifier, a
    // signature the bridge cannot carry, or arguments whose count or kinds differ from it, answer neutral with a log line on
    // every such call and never reach the host. A missing class or method answers neutral with
    // one log line per distinct class, method and signature for the life of this bridge (the game
    // asks for optional host methods often; one line says enough).
    HostValue call(const std::string& className, const std::string& methodName,
                   const std::string& signature, const std::vector<HostValue>& args = {});

    // Whether the host has this static method, without calling it or logging a missing one.
    // Names or a signature the bridge would refuse answer false.
    bool hasStaticMethod(const std::string& className, const std::string& methodName,
                         const std::string& signature);

    // The bridge the game talks to. When none is set: the JNI bridge once a Java VM is known
    // (captured in JNI_OnLoad or set), otherwise the shared in-process table.
    static HostBridge& current();
    // Not owned; nullptr restores the default. Returns the bridge set before (nullptr for default).
    static HostBridge* setCurrent(HostBridge* bridge);

protected:
    HostBridge() = default;

    // Called with arguments already checked against the signature; must answer the result kind.
    virtual HostValue invoke(const std::string& className, const std::string& methodName,
                             const std::string& signature, const HostSignature& parsed,
                             const std::vector<HostValue>& args) = 0;

    // Called with names and signature already checked. False unless the implementation knows.
    virtual bool hasMethod(const std::string& className, const std::string& methodName,
                           const std::string& signature);

    // Logs "<what>" only for the first problem of this class, method and signature; thread-safe.
    void logOnce(const std::string& className, const std::string& methodName,
                 const std::string& signature, const std::string& what);

private:
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    std::mutex m_logMutex;
    std::set<std::string> m_loggedKeys;  // "class.method(signature)" already reported
};

}  // namespace engine
