// Small colour, text and file helpers; file writes go through the engine's crash-safe writes.
#include "core/util/Tools.h"

#include <curl/curl.h>

#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/ZipArchive.h"

// The bytes are promoted to int before the shifts, so the result stays within 0 to 0xFFFFFF: (1,
// 2, 3) gives 66051.
int Tools::convertColorToInt(uint8_t r, uint8_t g, uint8_t b) { return r << 16 | g << 8 | b; }

engine::Color3B Tools::convertColorFromInt(int color) {
    // Unsigned, so that a negative colour shifts without sign bits. Anything above the low 24 bits
    // is dropped.
    const unsigned int c = static_cast<unsigned int>(color);
    return engine::Color3B(static_cast<uint8_t>(c >> 16 & 0xff), static_cast<uint8_t>(c >> 8 & 0xff),
                           static_cast<uint8_t>(c & 0xff));
}

void Tools::splitString(const std::string& text, const std::string& separator,
                        std::vector<std::string>& list) {
    if (text.empty()) return;
    if (separator.empty()) {
        engine::log(engine::LogLevel::Warning, "Tools: splitString with an empty separator");
        list.push_back(text);
        return;
    }
    size_t start = 0;
    // For "a,,b," with "," this adds "a", "" and "b"; start then equals the text's size, so no
    // last piece follows.
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        list.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    if (start < text.size()) list.push_back(text.substr(start));
}

std::string Tools::make_key(const std::string& a, const std::string& b) { return a + "_" + b; }

bool Tools::saveToFile(const void* bytes, size_t length, const std::string& path) {
    if (!bytes && length > 0) return false;
    // Stands in for a null pointer with length 0, so an empty file is written from a valid
    // address.
    static const char kNothing = 0;
    return engine::FileUtils::getInstance()->writeDataToFile(bytes ? bytes : &kNothing, length, path);
}

bool Tools::removeFile(const std::string& path) { return engine::FileUtils::getInstance()->removeFile(path); }

bool Tools::createDirectory(const std::string& path) {
    return engine::FileUtils::getInstance()->createDirectory(path);
}

void Tools::replace_string(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // Going on after the inserted text keeps the loop finite when `to` contains `from`: "a" to
    // "aa" turns "aba" into "aabaa".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string Tools::percentEncode(const std::string& text) {
    // curl takes a length of 0 as a request to measure the text with strlen, so an empty text is
    // answered here.
    if (text.empty()) return "";
    // Passing the size makes a zero byte inside the text come out as %00 instead of ending it.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) {
        engine::log(engine::LogLevel::Error, "Tools: cannot escape a text of %zu bytes", text.size());
        return "";
    }
    // The buffer belongs to curl: copy it first, then release it with curl_free, not free or
    // delete.
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

engine::String* Tools::urlEncode(const std::string& text) { return engine::String::create(percentEncode(text)); }

std::string Tools::trimString(const std::string& text, size_t length) {
    return text.size() <= length ? text : text.substr(0, length);
}

std::string Tools::getCategoryFileName(const std::string& folder, const std::string& name) {
    // The folder must bring its own "/" at the end.
    return folder + name;
}

std::string Tools::getPureFileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    // A path ending in "/" gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Tools::uncompress(const std::string& zipPath, const std::string& folder) {
    return engine::ZipArchive::extractAll(zipPath, folder);
}
