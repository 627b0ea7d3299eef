// JSON text to engine values, as the store, the host and the servers hand it over; what was read
// is written back and read again, so the writer meets every value the reader can make. What the
// converter accepts is held against RapidJSON's strict reader, both ways: nothing that is not
// JSON gets in, and valid JSON is not refused.
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstring>

#include "FuzzValues.h"
#include "FuzzWorld.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/storage/JsonValues.h"

namespace {

// Sees what the converter refuses on purpose although it is JSON: an escaped NUL, a lone
// surrogate (RapidJSON writes a lone low one out as it is), nesting past the limit.
struct Watcher : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Watcher> {
    int depth = 0;
    int deepest = 0;
    bool special = false;
    bool String(const char* text, rapidjson::SizeType length, bool) {
        for (rapidjson::SizeType i = 0; i < length; ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c == 0) special = true;
            if (c == 0xED && i + 1 < length && static_cast<unsigned char>(text[i + 1]) >= 0xA0) special = true;
        }
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return String(text, length, copy); }
    bool StartObject() { return open(); }
    bool StartArray() { return open(); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }
    bool open() {
        deepest = std::max(deepest, ++depth);
        return true;
    }
    bool close() {
        --depth;
        return true;
    }
};

// The strict reader's verdict on the text (after a byte-order mark, which both may skip).
rapidjson::ParseErrorCode strictVerdict(const std::string& text, Watcher& watcher) {
    const size_t skip = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    rapidjson::StringStream in(text.c_str() + skip);
    rapidjson::Reader reader;
    reader.Parse<rapidjson::kParseIterativeFlag>(in, watcher);
    return reader.GetParseErrorCode();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Ref* value = nullptr;
    bool accepted = false;
    {
        engine::ScopedLogCapture capture;
        value = engine::JsonValues::fromJson(text);
        accepted = value || capture.count() == 0;   // a null root reads as nothing, unlogged
    }
    // NUL is never JSON; RapidJSON's stream would take it for the end of the text.
    if (std::memchr(text.data(), 0, text.size())) {
        if (accepted) __builtin_trap();
    } else {
        Watcher watcher;
        const rapidjson::ParseErrorCode verdict = strictVerdict(text, watcher);
        // 1e400 is JSON, read as infinity here; RapidJSON refuses to hold it.
        if (accepted && verdict != rapidjson::kParseErrorNone && verdict != rapidjson::kParseErrorNumberTooBig) {
            __builtin_trap();
        }
        if (!accepted && verdict == rapidjson::kParseErrorNone && !watcher.special &&
            watcher.deepest <= engine::JsonValues::kMaxDepth) {
            __builtin_trap();
        }
    }
    engine::JsonValues::dictionaryFromJson(text);
    engine::JsonValues::arrayFromJson(text);
    if (value) {
        const std::string compact = engine::JsonValues::toJson(value);
        const std::string pretty = engine::JsonValues::toJson(value, true);
        // A container that was read is written, and what was written reads again.
        const bool container = dynamic_cast<engine::Dictionary*>(value) || dynamic_cast<engine::Array*>(value);
        if (container && (compact.empty() || pretty.empty())) __builtin_trap();
        engine::Ref* again = container ? engine::JsonValues::fromJson(compact) : nullptr;
        if (container && !again) __builtin_trap();
        // Numbers may change kind once (3.0 is read as 3) and non-finite ones become null; after
        // one trip the values are a fixed point, in both layouts.
        if (again) {
            const std::string second = engine::JsonValues::toJson(again);
            if (!sameValue(engine::JsonValues::fromJson(second), again)) __builtin_trap();
            if (!sameValue(engine::JsonValues::fromJson(engine::JsonValues::toJson(again, true)), again)) __builtin_trap();
        }
    }
    FuzzWorld::endInput();
    return 0;
}
