// The first-time guide of the boost start: the screen dimmed except for a window over the boost
// buttons. It takes no touch: the board under it plays on, and its first hit removes the guide.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class DrawNode;
class Scene;
class Touch;
}

class GameTileGuidLayer : public engine::Layer {
public:
    static constexpr int kTag = 88;                         // inside a board
    static constexpr int kTouchPriority = -125;
    static constexpr int kDimOpacity = 200;
    static constexpr float kWindowSide = 100.f;
    static constexpr const char* kFirstUseKey = "is_first_use_boost_start";
    static constexpr const char* kReportEvent = "must_boost_start_show";

    static GameTileGuidLayer* create();
    // Whether the guide is still to be shown (true until it has been hidden once).
    static bool isFirstUse();

    bool initLayer();
    // Moves the window onto this box of the layer's own space (the guided button's cell): made,
    // the window is a square at the middle of the screen, which nothing stands under.
    void frameWindow(const engine::Rect& box);
    engine::Rect getWindow() const { return m_tWindow; }
    // Over the whole scene, once.
    void show(engine::Scene* scene);
    // In a board at z 1, tag 88, once; reports "show".
    void show(engine::Node* node);
    // Leaves the board and is not shown again.
    void hide();
    void doReport(const char* name);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    void drawWindow(const engine::Rect& box);

    engine::DrawNode* m_pWindowShape = nullptr;     // the inverted stencil's shape
    engine::Rect m_tWindow;
};
