// An overlay that dims the board around one tile and tells the mode's rule; a touch on the tile
// goes through to the board and closes the overlay.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Sprite;
class Touch;
}

class HowToPlay : public engine::Layer {
public:
    static constexpr int kTipCount = 24;        // three per mode, in mode order
    static constexpr int kTouchPriority = 0;
    static constexpr int kDimOpacity = 128;

    // Tip a × b of the table; a tip number outside it shows no tip (logged). Autoreleased.
    static HowToPlay* create(engine::Sprite* tile, int a, int b);
    // The tip text of an index, empty (logged) outside the table.
    static std::string tipText(int index);

    engine::LabelTTF* getTitle() const { return m_pTitle; }
    engine::LabelTTF* getTip() const { return m_pTip; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    bool initWith(engine::Sprite* tile, int a, int b);
    engine::Layer* board() const;

    bool m_bPassed = false;     // the touch that began on the tile went to the board
    engine::LabelTTF* m_pTitle = nullptr;
    engine::LabelTTF* m_pTip = nullptr;
};
