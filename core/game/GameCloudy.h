// Cloudy: the endless board with a cloud, one row high, that sweeps down from above the board to
// the second row and back, hiding the rows it passes.
#pragma once

#include "core/game/GameArcade.h"

namespace engine {
class Action;
class Sprite;
}

class GameCloudy : public GameArcade {
public:
    static constexpr int kSubMode = 9;
    static constexpr const char* kCloudPicture = "cloud.png";
    static constexpr float kCloudPictureHeight = 256.f;
    static constexpr float kSweepTime = 2.5f;             // each way

    ~GameCloudy() override;

    using GameArcade::end;
    using GameArcade::pause;
    using GameArcade::resume;
    using GameArcade::save;
    void reload() override;
    void start() override;
    void end(GameOverDef& record) override;
    void save(engine::Node* panel) override;
    void pause() override;
    void resume() override;

    engine::Sprite* getCloud() const { return m_pCloud; }
    engine::Action* getCloudAction() const { return m_pCloudAction; }

protected:
    friend class GameLayer;
    GameCloudy();
    bool init() override;
    void stopCloud();
    void restartCloud();

    engine::Sprite* m_pCloud = nullptr;         // child of the layer, over the board
    engine::Action* m_pCloudAction = nullptr;   // retained, reused for every sweep run
};
