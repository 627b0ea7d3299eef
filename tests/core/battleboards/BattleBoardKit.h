// What the battle board tests share: the battle's process-wide pieces let go between tests, so
// no lock layer, notice, room or profile of one test reaches the next.
#pragma once

#include "core/battle/JRPC.h"
#include "core/battle/PkManager.h"
#include "core/battle/PlayerManager.h"
#include "engine/net/HttpClient.h"

namespace battleboards {

inline void releaseBattlePieces() {
    engine::HttpClient::destroyInstance();
    JRPC::hideLock();
    PkManager::destroyInstance();
    PlayerManager::destroyInstance();
}

}  // namespace battleboards
