// The launch's first cloud value: an empty text from the host leaves the event off.
#include "core/online/CloudCfg.h"

#include <string>

#include "core/app/GameApplication.h"
#include "core/app/Helper.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"

CloudCfg* CloudCfg::getInstance() {
    static CloudCfg* s_pInstance = new CloudCfg();
    return s_pInstance;
}

void CloudCfg::updateCloudRestrictedPartyCfg() {
    const std::string text = NativeUtils::getCloudCfgString(GameApplication::kRestrictedPartyCfgKey);
    if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->parseRestrictedPartyJson(text.c_str());
}
