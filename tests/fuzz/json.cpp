// JSON text to engine values, as the store, the host and the servers hand it over; what was read
// is written back and read again, so the writer meets every value the reader can make.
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
        if (container && !engine::JsonValues::fromJson(compact)) __builtin_trap();
    }
    FuzzWorld::endInput();
    return 0;
}
