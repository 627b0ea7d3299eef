// What the battle board tests share: the battle's process-wide pieces let go between tests, so
// no lock layer, notice, room or profile of one test reaches the next.
#pragma once

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "core/battle/GamePvpBase.h"
#include "core/battle/JRPC.h"
#include "core/battle/PkManager.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/PromptTips.h"
#include "core/game/BoardTables.h"
#include "core/game/GameMode.h"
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

// A battle board of a test, offline: made by `make` on the running scene as the battle's board,
// reloaded without a room (the notice of the missing network taken away) and playing, as the
// tiles are played only while the battle runs.
class OfflineBattleFixture : public boardtest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        if (IsSkipped()) return;
        goOffline(host());
    }
    void TearDown() override {
        releaseBattlePieces();
        BoardFixture::TearDown();
    }
    template <class Make>
    auto placePlaying(Make make) -> decltype(make()) {
        m_pScene->setTag(kGameModeSpeedPvp);
        auto* board = make();
        if (!board) return nullptr;
        m_pScene->addChild(board, 0, kTagBoard);
        board->reload();
        if (PromptTips* notice = PromptTips::getShown(kTipsNoNetwork)) notice->removeFromParent();
        board->setState(kPvpPlaying);
        frames(1);
        return board;
    }
};

}  // namespace battleboards
