// A host made of C++ handlers, for the desktop and tests; it records every call it receives.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/host/HostBridge.h"

namespace engine {

class InProcessHostBridge : public HostBridge {
public:
    using Handler = std::function<HostValue(const std::vector<HostValue>&)>;

    // One call as the host saw it. Calls refused by the signature check never reach the host and
    // are not recorded.
    struct Call {
        std::string className;
        std::string methodName;
        std::string signature;
        std::vector<HostValue> args;
    };

    InProcessHostBridge() = default;

    // The table the default current bridge uses when no Java VM is known.
    static InProcessHostBridge& shared();

    // Replaces any handler of the same class, method and signature. A signature the bridge
    // cannot carry, or an empty handler, is refused with a log line. A handler answering a kind
    // other than the signature's result is logged and its answer replaced by the neutral value.
    bool registerMethod(const std::string& className, const std::string& methodName,
                        const std::string& signature, Handler handler);
    bool unregisterMethod(const std::string& className, const std::string& methodName,
                          const std::string& signature);
    void clearMethods();

    // In order of arrival; a copy, so handlers may call the bridge while a test reads it.
    std::vector<Call> calls() const;
    // The calls of one method (any signature), in order.
    std::vector<Call> callsOf(const std::string& className, const std::string& methodName) const;
    void clearCalls();

protected:
    HostValue invoke(const std::string& className, const std::string& methodName,
                     const std::string& signature, const HostSignature& parsed,
                     const std::vector<HostValue>& args) override;
    // A handler is registered; not recorded as a call.
    bool hasMethod(const std::string& className, const std::string& methodName,
                   const std::string& signature) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    mutable std::mutex m_mutex;          // the desktop host may be called from worker threads
    std::map<Key, Handler> m_handlers;
    std::vector<Call> m_calls;
};

}  // namespace engine
