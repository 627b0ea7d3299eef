// The frame every settings page shares: the grey page, the header bar with its title and blue
// back button, and a back that turns that button off before the page slides out.
#pragma once

#include <string>

#include "core/front/StackPage.h"
#include "engine/base/Color.h"

namespace engine {
class LabelTTF;
class Sprite;
class SpriteBatchNode;
}
class SpriteButton;

class SettingsPage : public StackPage {
public:
    static constexpr int kBackButtonTag = 98;
    static constexpr int kTextTag = 1;            // a text button's label
    static constexpr float kHeaderHeight = 100.f;
    static constexpr float kTitleFontSize = 42.f;
    static constexpr float kBackX = 40.f;
    static constexpr float kBackTouchRadius = 60.f;
    static constexpr const char* kFont = "SourceSansPro-Bold.ttf";
    static constexpr const char* kBlockPicture = "whiteBlock.png";
    static const engine::Color3B kBlue;           // the back button, highlights and check marks
    static const engine::Color3B kPageGrey;       // the page behind the rows
    static const engine::Color3B kLineGrey;       // separators and the header's grey bar

    // Slides in from the right over `behind` (nothing without one).
    void show(engine::Node* behind) { showOver(behind); }
    // The back button or the back key: ignored while a slide runs or once leaving; otherwise
    // the back button goes dark and the page slides out.
    void back(engine::Ref* sender) override;

    SpriteButton* getBackButton() const { return m_pBackButton; }
    engine::LabelTTF* getTitleLabel() const { return m_pTitleLabel; }

    // The GL view's horizontal scale (1 without a view), and the active table's text of a key.
    static float viewScaleX();
    static std::string localized(const std::string& key);
    // A separator's thickness: one design point, or one frame pixel where a point is thinner,
    // so a line never falls between two pixel rows.
    static float hairline();

protected:
    // The frame: page background, header (white with a line at its bottom, or grey), title and
    // back button; false only when the block picture cannot be had.
    bool initFrame(const std::string& titleKey, bool whiteHeader);
    // The y of the header's middle, where the title and back button sit.
    float titleLineY() const;
    // A flat block of the batch's picture, anchored at its lower-left corner.
    engine::Sprite* addBlock(float x, float y, float width, float height, const engine::Color3B& colour, int z = 0);
    // A TTF label drawn at `size` design points (made at size * s, shown at 1/s).
    static engine::LabelTTF* makeLabel(const std::string& text, float size, const engine::Color3B& colour,
                                       const char* font = kFont, float wrapWidth = 0.f);
    // A button made from the texture of a text, in the back button's colour (Confirm, Reset).
    SpriteButton* makeTextButton(const std::string& key, float size, engine::SEL_MenuHandler handler, int tag);
    // Scales a label down so it is no wider than `room` (never above 1/s).
    static void fitLabel(engine::LabelTTF* label, float room, float base = 0.f);
    // The page's own touches besides the back button (rows, sliders, buttons).
    virtual void setPageTouches(bool) {}
    void setStackTouches(bool enabled) override;

    engine::SpriteBatchNode* m_pBatch = nullptr;
    SpriteButton* m_pBackButton = nullptr;
    engine::LabelTTF* m_pTitleLabel = nullptr;
};
