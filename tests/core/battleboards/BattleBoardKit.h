// What the battle board tests share: the battle's process-wide pieces let go between tests, so
// no lock layer, notice, room or profile of one test reaches the next.
#pragma once

#include <string>
#include <vector>

#include "core/battle/JRPC.h"
#include "core/battle/PkManager.h"
#include "core/battle/PlayerManager.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/net/HttpClient.h"

namespace battleboards {

inline void releaseBattlePieces() {
    engine::HttpClient::destroyInstance();
    JRPC::hideLock();
    PkManager::destroyInstance();
    PlayerManager::destroyInstance();
}

// Offline: the registration check a reload sends goes nowhere, so a board stays as a test sets
// it, without a room.
inline void goOffline(engine::InProcessHostBridge& host) {
    host.registerMethod("com/velkorstudio/utils/NativeUtils", "doAction2", "(I)Ljava/lang/String;",
                        [](const std::vector<engine::HostValue>&) { return engine::HostValue(std::string("0")); });
}

}  // namespace battleboards
