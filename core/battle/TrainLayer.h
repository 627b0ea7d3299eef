// The practice entry: a notice that the player's cups no longer admit them to battles, and a
// practice button that starts a Classic round in the sub-mode the home screen last played.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Sprite;
}
class SpriteButton;

class TrainLayer : public engine::Layer {
public:
    static constexpr const char* kPanelPicture = "registerBg.png";

    // Autoreleased; its screen is built when it first enters the scene.
    static TrainLayer* create();

    // "lastplay_<mode>" from the store; 0 when none is stored or the stored one is out of range.
    int getLastSubmode(int mode);
    // Starts the round on the parent (the scene) and leaves it; false, logged, with the layer
    // still shown, when there is no parent or the mode has no board.
    bool game(int mode, int subMode);
    // A Classic round in the sub-mode played last.
    void gotoBattle();
    void onTrain(engine::Ref* sender);

    void onEnter() override;

    // ---- read-outs ----
    engine::Sprite* getBackground() const { return m_pBackground; }
    SpriteButton* getPracticeButton() const { return m_pPracticeButton; }
    engine::LabelTTF* getNotice() const { return m_pNotice; }

private:
    TrainLayer() = default;
    void build();

    engine::Sprite* m_pBackground = nullptr;
    SpriteButton* m_pPracticeButton = nullptr;
    engine::LabelTTF* m_pNotice = nullptr;
};
