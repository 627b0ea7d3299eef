// The bridge the desktop game talks to: hands each call to the host table and tells a person
// about it, on the console and in "host_calls.log" of the writable folder.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "engine/host/HostBridge.h"

namespace desktop {

class HostConsole : public engine::HostBridge {
public:
    // The target answers (InProcessHostBridge::shared() in the runner); not owned.
    // logPath "" keeps no file; echo false keeps the console quiet (tests).
    HostConsole(engine::HostBridge& target, const std::string& logPath, bool echo = true);
    ~HostConsole() override;

    // Whether the log file could be opened (a run goes on without it).
    bool hasLogFile() const { return m_pFile != nullptr; }
    // "com/example/Host.method (I)I [Int(6)] -> Int(0)", as printed and logged.
    static std::string describe(const std::string& className, const std::string& methodName,
                                const std::string& signature, const std::vector<engine::HostValue>& args,
                                const engine::HostValue& answer);

protected:
    engine::HostValue invoke(const std::string& className, const std::string& methodName,
                             const std::string& signature, const engine::HostSignature& parsed,
                             const std::vector<engine::HostValue>& args) override;

private:
    engine::HostBridge& m_target;
    std::mutex m_mutex;                 // host calls may come from worker threads
    std::FILE* m_pFile = nullptr;
    bool m_bEcho = true;
};

}  // namespace desktop
