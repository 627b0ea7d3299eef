// The engine's log, with a sink that tests and the desktop runner can replace.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string&)>;

// printf-style; the text goes to the sink (stderr when none is set).
void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink; an empty sink restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

// Captures every log line while alive; restores the previous sink after.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();

    size_t count() const { return m_lines.size(); }
    // Number of lines containing the text.
    size_t count(const std::string& text) const;
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    mutable std::mutex m_mutex;         // worker threads may log too
    std::vector<std::string> m_lines;
    LogSink m_previous;
};

}  // namespace engine
