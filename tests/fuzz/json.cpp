// JSON text to engine values, as the store, the host and the servers hand it over; what was read
// is written back and read again, so the writer meets every value the reader can make.
#include "FuzzValues.h"
#include "FuzzWorld.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/storage/JsonValues.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Ref* value = engine::JsonValues::fromJson(text);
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
