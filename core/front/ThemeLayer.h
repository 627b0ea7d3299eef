// The colour-theme page: a palette of tile colours with an automatic cell, a scrolling preview
// board in the colours chosen, and the strip of chosen colours; the board's rounds read the choice.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "core/front/StackPage.h"
#include "engine/base/Geometry.h"
#include "engine/widgets/TableViewDelegate.h"

namespace engine {
class LabelTTF;
class Sprite;
class SpriteBatchNode;
class TableViewCell;
class Touch;
}
class ColorDataSource;
class SpriteButton;
class TableViewExt;

class ThemeLayer : public StackPage, public engine::TableViewDelegate {
public:
    static constexpr int kBatchTag = 98;
    static constexpr int kBackButtonTag = 98;
    static constexpr int kCircleTag = 115;          // in a palette cell
    static constexpr int kDynamicTag = 100;         // in a palette cell
    static constexpr int kCheckTag = 99;            // in a palette cell
    static constexpr int kStripTag = 990;           // 990 to 999
    static constexpr int kPreviewColouredTag = 1;
    static constexpr int kPreviewWhiteTag = 2;
    static constexpr unsigned int kAutoCell = 36;   // the automatic cell; 36..43 its colours
    static constexpr unsigned int kAutoCount = 8;
    static constexpr unsigned int kPaletteCells = 37;
    static constexpr size_t kMaxChoice = 10;
    static constexpr int kPreviewRows = 6;
    static constexpr float kSlideDuration = StackPage::kSlideDuration;
    static constexpr float kScrollStep = 10.f;      // preview units per frame
    static constexpr float kMaxTipFade = 1.5f;
    static constexpr const char* kAutoThemeKey = "auto_theme";
    static constexpr const char* kSelectedColorsKey = "SelectedColors";

    // Autoreleased; null when the page cannot be built.
    static ThemeLayer* create();
    // The decimal text the board reads: each colour as r*65536 + g*256 + b followed by ",".
    static std::string colorsText(const std::vector<unsigned int>& selected);

    // Slides in from the right over `page` (the page stack's slide).
    void show(engine::Node* page) { showOver(page); }
    // Saves the choice (durably) and, given the page behind, slides both back and removes itself.
    void hide(engine::Node* page) { hideTo(page); }
    // The back button or the back key; ignored while a slide runs.
    void back(engine::Ref* sender) override;
    void reset(engine::Ref*) {}

    void initTiles();
    void initColorPicker();
    void initColorStrip();
    void showColorStrip();
    void scroll(float dt);
    void setTileRandomColor(engine::Sprite* tile);
    // A preview tile of a row: the row's coloured one, or white.
    void paintPreviewTile(engine::Sprite* tile, bool coloured);
    // Every coloured preview tile takes a new colour of the choice.
    void setTapTileColor();
    bool isColorSelected(unsigned int index) const;
    void showMaxTip(engine::TableViewCell* cell);

    // ---- the palette's listener ----
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}

    // A touch on the page stops or starts the preview.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch*) override {}

    // ---- read-outs ----
    const std::vector<unsigned int>& getSelected() const { return m_selected; }
    const std::deque<engine::Sprite*>& getTiles() const { return m_tiles; }
    bool isPreviewScrolling() const { return m_bScrolling; }
    TableViewExt* getPalette() const { return m_pPalette; }
    engine::LabelTTF* getMaxLabel() const { return m_pMaxLabel; }
    engine::Sprite* getStripSprite(int k) const;
    SpriteButton* getBackButton() const { return m_pBackButton; }
    // The colour a chosen palette index stands for.
    static engine::Color3B colorOf(unsigned int index);

    ~ThemeLayer() override;

private:
    ThemeLayer();
    bool init() override;
    void readChoice();
    // Writes "SelectedColors" with its report once; later calls only write the same text again.
    void saveChoice();
    void setAutoTheme(bool on);
    void refreshCell(unsigned int index);
    void willLeave() override;

    engine::SpriteBatchNode* m_pBatch = nullptr;
    ColorDataSource* m_pDataSource = nullptr;       // owned
    TableViewExt* m_pPalette = nullptr;             // a child
    SpriteButton* m_pBackButton = nullptr;          // a child
    std::deque<engine::Sprite*> m_tiles;            // batch children; the lowest row at the front
    std::vector<unsigned int> m_selected;           // palette indexes in the order chosen
    engine::Size m_tileSize;
    bool m_bScrolling = true;
    engine::LabelTTF* m_pMaxLabel = nullptr;        // a child
    bool m_bAutoThemeAtOpen = true;
    bool m_bSaved = false;                          // the choice and its report went out
};
