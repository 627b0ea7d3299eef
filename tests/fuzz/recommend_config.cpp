// The recommendation configuration as the service sends it and the store keeps it: every section
// read as cards, the switches, one card on its own, and the UTC+8 time bounds.
#include <cstdint>

#include "FuzzWorld.h"
#include "core/online/CardInfo.h"
#include "core/online/RecommendManager.h"
#include "core/online/RecommendSwitch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::UserDefault::getInstance()->setStringForKey(RecommendManager::kConfigKey, text);
    RecommendManager* cards = RecommendManager::getInstance();
    for (int type = 0; type <= RecommendManager::kTypeSplash + 1; ++type) {
        const CardInfo card = cards->getCardInfo(type);
        // Nothing is downloaded, so no card can be accepted.
        if (card.status == 0) __builtin_trap();
    }
    RecommendSwitch::getInstance()->reset();
    const SwitchInfo info = RecommendSwitch::getInstance()->getSwitchInfo();
    (void)info;
    const CardInfo one = CardInfo::fromJson(text);
    if (one.status != -1 && one.status != 0) __builtin_trap();
    const int64_t when = RecommendManager::StringToDatetime(text);
    if (when != RecommendManager::kNoTime && when < -8 * 3600) __builtin_trap();
    RecommendManager::isInTime(text, text);
    FuzzWorld::endInput();
    return 0;
}
