// The engine's test card: one screen showing what the engine can draw, until the game's screens exist.
#pragma once

#include <string>

#include "engine/widgets/TableViewDataSource.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class Scene;
class Touch;
}

namespace desktop {

class TestCard : public engine::Layer, public engine::TableViewDataSource {
public:
    // A scene holding the card; autoreleased.
    static engine::Scene* createScene();
    static TestCard* create();
    // The card of the running scene, or null.
    static TestCard* running();

    // A tap leaves a fading ring where it landed and is named on the status line.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

    unsigned int getTapCount() const { return m_uTaps; }

private:
    bool init() override;
    void addTiles();
    void addCircle();
    void addScripts();
    void addTable();
    void addParticles();
    void addScore();
    void addEditBox();
    void setStatus(const std::string& text);

    engine::LabelTTF* m_pStatus = nullptr;  // a child
    engine::LabelBMFont* m_pScore = nullptr; // a child; counts the taps
    unsigned int m_uTaps = 0;
};

}  // namespace desktop
