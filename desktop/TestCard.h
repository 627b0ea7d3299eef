// The engine's test card (`marivel --card`): one screen showing what the engine and the game's
// toolkit widgets draw, for checking them apart from the game.
#pragma once

#include <string>

#include "core/ui/PopupDelegate.h"
#include "core/ui/ValueSliderDelegate.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class Scene;
class Touch;
}
class SpriteProgressBar;

namespace desktop {

class TestCard : public engine::Layer,
                 public engine::TableViewDataSource,
                 public PopupDelegate,
                 public ValueSliderDelegate {
public:
    static constexpr float kToastDelay = 0.3f;     // seconds after the card shows
    static constexpr float kPopupDelay = 2.5f;     // after the toast has gone
    static constexpr int kPopupTag = 0x7e58;

    // A scene holding the card; autoreleased.
    static engine::Scene* createScene();
    static TestCard* create();
    // The card of the running scene, or null.
    static TestCard* running();

    // A tap leaves a fading ring where it landed and is named on the status line.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // The back key brings the popup back when it is not showing.
    void keyBackClicked() override;
    void keyMenuClicked() override;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    void popupLayerClickedButtonAtIndex(PopupLayer* popup, int index) override;
    void sliderValueUpdated(ValueSlider* slider, float value) override;

    unsigned int getTapCount() const { return m_uTaps; }

    ~TestCard() override;

private:
    bool init() override;
    void addTiles();
    void addCircle();
    void addScripts();
    void addTable();
    void addParticles();
    void addScore();
    void addEditBox();
    void addProgressBar();
    void addSlider();
    void showToast(float dt);
    void showPopup(float dt);
    void update(float dt) override;
    void setStatus(const std::string& text);

    engine::LabelTTF* m_pStatus = nullptr;  // a child
    engine::LabelBMFont* m_pScore = nullptr; // a child; counts the taps
    unsigned int m_uTaps = 0;
    SpriteProgressBar* m_pProgress = nullptr; // a child; fills and empties in a loop
    float m_fElapsed = 0.f;
};

}  // namespace desktop
