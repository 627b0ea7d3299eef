// The event boards on the real board: started as the home screen starts them, with a host
// activity the test fills (texts and picture paths; empty by default, as a host without an
// activity answers) and the analytics recorded.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "core/app/Analytics.h"
#include "core/game/GameArcade.h"
#include "core/game/events/GameShiftNew.h"

namespace eventstest {

using namespace boardtest;

constexpr const char* kHostClass = "com/velkorstudio/utils/NativeUtils";

class EventBoards : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        if (!sharedContext()) return;
        Analytics::setSink(m_events);
        auto answer = [](const std::map<std::string, std::string>* table) {
            return [table](const std::vector<engine::HostValue>& args) {
                if (args.size() != 2) return engine::HostValue(std::string());
                auto it = table->find(args[1].asText());
                return engine::HostValue(it == table->end() ? std::string() : it->second);
            };
        };
        host().registerMethod(kHostClass, "getActiveString", "(ILjava/lang/String;)Ljava/lang/String;", answer(&m_texts));
        host().registerMethod(kHostClass, "getActiveResPath", "(ILjava/lang/String;)Ljava/lang/String;",
                              answer(&m_pictures));
    }
    void TearDown() override {
        if (sharedContext()) {
            host().unregisterMethod(kHostClass, "getActiveString", "(ILjava/lang/String;)Ljava/lang/String;");
            host().unregisterMethod(kHostClass, "getActiveResPath", "(ILjava/lang/String;)Ljava/lang/String;");
        }
        Analytics::setSink(nullptr);
        BoardFixture::TearDown();
    }

    // The desktop's sample activity: its pictures are the asset tool's.
    void useSampleActivity() {
        const std::string dir = std::string(MARIVEL_RES_DIR) + "/activity/";
        m_texts = {{"active_id", "act_7"}, {"game_introduce_content", "Catch the pictures!"}};
        m_pictures = {{"tiles_egg_1", dir + "egg_lantern.png"},    {"tiles_egg_2", dir + "egg_gift.png"},
                      {"tiles_egg_3", dir + "egg_moon.png"},       {"tiles_float_1", dir + "float_star.png"},
                      {"tiles_float_2", dir + "float_heart.png"},  {"tiles_float_3", dir + "float_moon.png"},
                      {"bomb_black_tile", dir + "tile_panda.png"}, {"bomb_bomb_tile", dir + "tile_bomb.png"},
                      {"tiles_shift", dir + "shift_balloon.png"},  {"black_tiles_shift", dir + "tile_note.png"},
                      {"game_background", dir + "background_sky.png"}};
    }

    // Starts the festival board as the runner does: scene tag 1, board at 899, reloaded.
    GameLayer* startFestival() {
        m_pScene->setTag(kGameModeArcade);
        GameLayer* board = GameLayer::createFestival();
        if (!board) return nullptr;
        m_pScene->addChild(board, 0, kTagBoard);
        board->reload();
        frames(1);
        return board;
    }
    GameLayer* startEvent(int mode, int sub = 0) {
        return mode < 0 ? startFestival() : startBoard(mode, sub);
    }
    void removeBoard() {
        m_pScene->removeChildByTag(kTagBoard);
        frames(1);
    }
    // Where a player aims for a touchable tile: a sliding picture where it is now, else the tile.
    static engine::Point aimOf(GameLayer* board, engine::Sprite* tile) {
        if (auto* shift = dynamic_cast<GameShiftNew*>(board)) {
            engine::Sprite* picture = shift->pictureOf(tile);
            if (picture && picture->getTag() == GameShiftNew::kSlidingPicture) {
                return board->getTilesNode()->convertToWorldSpace(picture->getPosition());
            }
        }
        return centreOf(board, tile);
    }
    // As hitWhenLow, aiming as a player would.
    static bool hitEventWhenLow(GameLayer* board) {
        engine::Sprite* tile = board->getTouchableTile(0);
        if (!tile) return false;
        const engine::Point c = centreOf(board, tile);
        if (c.y > 0.45f * kDesignH || c.y < 0.f) return false;
        tap(aimOf(board, tile));
        return true;
    }
    // Plays (hits when low) for up to n frames or until `done` holds; false when it never held
    // or the round ended.
    template <typename Done>
    bool playUntil(GameLayer* board, int n, Done done) {
        for (int f = 0; f < n && !done(); ++f) {
            hitEventWhenLow(board);
            frames(1);
            if (board->isEnded()) return false;
        }
        return done();
    }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : m_events->events) out.push_back(e.name);
        return out;
    }
    size_t countEvent(const std::string& name) const {
        size_t n = 0;
        for (const AnalyticsEvent& e : m_events->events) n += e.name == name ? 1 : 0;
        return n;
    }
    // Ends the game on a white tile of the hit row; false when there is none.
    bool touchWhite(GameLayer* board) {
        engine::Sprite* white = whiteTileInHitRow(board);
        if (!white) return false;
        tap(centreOf(board, white));
        return true;
    }
    // The record the board handed on: the Play On panel's, else the result's.
    const GameOverDef* lastRecord() const {
        if (!m_handOvers.panels.empty()) return &m_handOvers.panels.back().record;
        if (!m_handOvers.results.empty()) return &m_handOvers.results.back();
        return nullptr;
    }

    std::map<std::string, std::string> m_texts;
    std::map<std::string, std::string> m_pictures;
    std::shared_ptr<EventLog> m_events = std::make_shared<EventLog>();
};

}  // namespace eventstest
