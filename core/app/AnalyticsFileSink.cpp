// JSON lines through RapidJSON, appended with O_APPEND so a line lands whole or not at all.
#include "core/app/AnalyticsFileSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/host/Utf16.h"
#include "engine/storage/FileUtils.h"

namespace {

// Turns analytics records into JSON lines and appends them to a file. record() builds the whole
// line through toJsonLine(), then opens, writes and closes the file for that one record, so no
// descriptor is held between calls. Text passes through writeText(), which mends it by a round
// trip through UTF-16.
std::string mended(const std::string& text) { return engine::Utf16::toUtf8(engine::Utf16::fromUtf8(text)); }

template <class Writer>
void writeText(Writer& writer, const std::string& text) {
    const std::string safe = mended(text);
    // The length is passed explicitly so that a NUL inside the text does not end it; the writer
    // escapes line feeds, which keeps one record on one line.
    writer.String(safe.c_str(), static_cast<rapidjson::SizeType>(safe.size()));
}

}  // namespace

std::string AnalyticsFileSink::defaultPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kDefaultFileName;
}

AnalyticsFileSink::AnalyticsFileSink(std::string path) : m_sPath(std::move(path)) {}

std::string AnalyticsFileSink::toJsonLine(const AnalyticsEvent& event) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("time");
    writer.Int64(event.timeMillis);
    writer.Key("kind");
    writeText(writer, event.kind);
    writer.Key("name");
    writeText(writer, event.name);
    // Empty parts are left out, so a plain event gives {"time":5,"kind":"event","name":"tap"} with
    // no label or values.
    if (!event.label.empty()) {
        writer.Key("label");
        writeText(writer, event.label);
    }
    if (!event.values.empty()) {
        writer.Key("values");
        writer.StartObject();
        for (const auto& [key, value] : event.values) {
            writeText(writer, key);
            writeText(writer, value);
        }
        writer.EndObject();
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void AnalyticsFileSink::record(const AnalyticsEvent& event) {
    // The line feed joins the text before the write so that both go out in one append.
    const std::string line = toJsonLine(event) + "\n";
    int fd = ::open(m_sPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        ssize_t written = ::write(fd, line.data(), line.size());
        ok = written == static_cast<ssize_t>(line.size());
        if (::close(fd) != 0) ok = false;
    }
    // The flag is never cleared: later records are still tried, but this sink warns only once.
    if (!ok && !m_bFailureLogged) {
        m_bFailureLogged = true;
        engine::log(engine::LogLevel::Warning, "analytics: cannot append to %s (%s); records are lost",
                    m_sPath.c_str(), std::strerror(errno));
    }
}
