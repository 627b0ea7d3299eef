// XML property lists to engine values (atlases, particle lists, the added-songs list); what was
// read is written back and reads as the same values.
#include "FuzzValues.h"
#include "FuzzWorld.h"
#include "engine/storage/PropertyList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Ref* value = engine::PropertyList::objectFromString(text);
    engine::PropertyList::dictionaryFromString(text);
    engine::PropertyList::arrayFromString(text);
    if (value) {
        const std::string written = engine::PropertyList::toString(value);
        // Text holding NUL is the one thing a read value may carry that the writer refuses;
        // anything written reads back as the same values.
        if (!written.empty() && !sameValue(engine::PropertyList::objectFromString(written), value)) __builtin_trap();
    }
    FuzzWorld::endInput();
    return 0;
}
