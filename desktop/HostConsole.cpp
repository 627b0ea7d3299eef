// Each call is one line, written at once, so a person can follow the game's requests live.
#include "desktop/HostConsole.h"

#include <ctime>

#include "engine/base/Log.h"

namespace desktop {

HostConsole::HostConsole(engine::HostBridge& target, const std::string& logPath, bool echo)
    : m_target(target), m_bEcho(echo) {
    // m_pFile stays null here and after a failed open. The destructor and invoke both test it, so
    // the calls still get through.
    if (logPath.empty()) return;
    m_pFile = std::fopen(logPath.c_str(), "a");
    if (!m_pFile) {
        engine::log(engine::LogLevel::Warning, "host: cannot append to %s; host calls go to the console only",
                    logPath.c_str());
        return;
    }
    // If the time cannot be broken down, the stamp stays empty and the run line is still written.
    char stamp[32] = "";
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::fprintf(m_pFile, "--- run started %s\n", stamp);
    std::fflush(m_pFile);
}

HostConsole::~HostConsole() {
    if (m_pFile) std::fclose(m_pFile);
}

std::string HostConsole::describe(const std::string& className, const std::string& methodName,
                                  const std::string& signature, const std::vector<engine::HostValue>& args,
                                  const engine::HostValue& answer) {
    std::string line = className + "." + methodName + " " + signature + " [";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) line += ", ";
        line += args[i].describe();
    }
    line += "]";
    // A void answer adds no arrow, which tells it apart in the log from a method that returned a
    // neutral value.
    if (!answer.isVoid()) line += " -> " + answer.describe();
    return line;
}

engine::HostValue HostConsole::invoke(const std::string& className, const std::string& methodName,
                                      const std::string& signature, const engine::HostSignature&,
                                      const std::vector<engine::HostValue>& args) {
    // The target is called before the lock is taken, so a slow host method does not hold up other
    // threads and one that calls back into this console does not deadlock. Lines therefore appear
    // in the order calls finish, not the order they start.
    engine::HostValue answer = m_target.call(className, methodName, signature, args);
    const std::string line = describe(className, methodName, signature, args, answer);
    // One lock covers console and file, which keeps both in the same order.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bEcho) std::printf("host: %s\n", line.c_str());
    if (m_pFile) {
        std::fprintf(m_pFile, "%s\n", line.c_str());
        std::fflush(m_pFile);
    }
    return answer;
}

}  // namespace desktop
