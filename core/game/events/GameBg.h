// The background activity board (mode 11): the white tiles are not drawn, so the black tiles run
// over the host activity's picture; hit tiles turn half transparent.
#pragma once

#include <string>

#include "core/game/GameArcade.h"

class GameBg : public GameArcade {
public:
    static constexpr int kHitOpacity = 150;
    static constexpr float kErrorShowTime = 1.8f;

    GameBg();
    ~GameBg() override;

    using GameArcade::end;
    void reload() override;
    void end(const engine::Point& point, const engine::Color3B& color) override;
    void end(engine::Node* tile) override;
    void newRow() override;
    void touchAfter(engine::Sprite* tile) override;

    engine::Sprite* getBackgroundPicture() const { return m_pPicture; }
    const std::string& getActiveId() const { return m_strActiveId; }

protected:
    bool init() override;

    std::string m_strActiveId;
    std::string m_strPicturePath;           // the host picture loaded, dropped with the board
    engine::Sprite* m_pPicture = nullptr;   // child of the board, over its black background
};
