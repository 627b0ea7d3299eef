// The user's stored state as the store file holds it: the scrambled notes count "kTC" and the
// cached server messages "NOTICES_KEY" (JSON), read by a fresh UserData, changed and read again.
#include <climits>

#include "FuzzWorld.h"
#include "core/app/UserData.h"
#include "engine/base/Array.h"
#include "engine/storage/UserDefault.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int credit = in.byte() * 1000003;
    const std::string count = in.part('\n');
    const std::string messages = in.rest();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey("kTC", count);
    store->setStringForKey("NOTICES_KEY", messages);

    auto* user = new UserData();
    const int read = user->getTilesCollected();
    if (read < 0) __builtin_trap();
    user->getUnCheckMessageCount();
    user->getLocalMessgaes()->count();
    user->addTilesCollected(credit, false);
    const int now = user->getTilesCollected();
    if (now < read || (now != INT_MAX && now != read + credit)) __builtin_trap();
    user->release();

    // What was written back reads as what was held.
    auto* again = new UserData();
    if (again->getTilesCollected() != now) __builtin_trap();
    again->release();
    FuzzWorld::endInput();
    return 0;
}
