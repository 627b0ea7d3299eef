// Formats log lines and hands them to the current sink.
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// Formats printf-style messages and passes each finished line to a replaceable sink, or to stderr
// when none is set. Both log overloads go through emit, which shares the sink with setLogSink
// under this mutex. ScopedLogCapture installs a sink of its own and puts the earlier one back when
// destroyed, so nested captures must end in reverse order. The mutex and sink are built on first
// use, which lets static initialisers elsewhere log.
std::mutex& sinkMutex() {
    static std::mutex s_mutex;
    return s_mutex;
}

LogSink& currentSink() {
    static LogSink s_sink;
    return s_sink;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warning: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

void emit(LogLevel level, const char* format, va_list args) {
    char stackBuffer[1024];
    va_list copy;
    // The first vsnprintf uses up its list, so it gets a copy and args stays fresh for a second
    // pass.
    va_copy(copy, args);
    int needed = vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
    va_end(copy);
    std::string text;
    // A negative result is a formatting error; the raw format is logged instead.
    if (needed < 0) {
        text = format;
    } else if (static_cast<size_t>(needed) < sizeof stackBuffer) {
        text.assign(stackBuffer, static_cast<size_t>(needed));
    } else {
        // needed leaves out the terminator, so 1023 characters still fit the stack buffer and 1024
        // come here. The extra byte is trimmed off afterwards.
        text.resize(static_cast<size_t>(needed) + 1);
        vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(needed));
    }
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        // Copied so that the sink runs unlocked and may itself log or replace the sink without
        // deadlocking.
        sink = currentSink();
    }
    if (sink) {
        sink(level, text);
    } else {
        std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
    }
}

}  // namespace

void log(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(level, format, args);
    va_end(args);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogLevel::Info, format, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

ScopedLogCapture::ScopedLogCapture() {
    m_previous = setLogSink([this](LogLevel, const std::string& line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(line);
    });
}

ScopedLogCapture::~ScopedLogCapture() { setLogSink(std::move(m_previous)); }

size_t ScopedLogCapture::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t n = 0;
    for (const std::string& line : m_lines) {
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
