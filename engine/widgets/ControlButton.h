// A push button: a title label over a nine-slice background, both chosen by the button's state.
#pragma once

#include <map>
#include <string>

#include "engine/widgets/Control.h"

namespace engine {

class Scale9Sprite;

// States without their own title, colour or background use the normal state's. With
// adjustBackgroundImage on (the default) the background fits the title plus the margins, but
// never smaller than the preferred size; off, it takes the preferred size (or its own).
// Pressing zooms the button to kZoomScale of its scale when zoomOnTouchDown is on (the default).
class ControlButton : public Control {
public:
    static constexpr float kZoomScale = 1.1f;
    static constexpr float kDefaultMarginH = 24.f;
    static constexpr float kDefaultMarginV = 12.f;

    // The label must implement LabelProtocol; the background may be null (a title-only button).
    static ControlButton* create(Node* label, Scale9Sprite* background);
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);
    static ControlButton* create(Scale9Sprite* background);

    void setTitleForState(const std::string& title, ControlState state);
    std::string getTitleForState(ControlState state) const;
    std::string getCurrentTitle() const;
    void setTitleColorForState(const Color3B& color, ControlState state);
    Color3B getTitleColorForState(ControlState state) const;
    void setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state);
    Scale9Sprite* getBackgroundSpriteForState(ControlState state) const;
    Scale9Sprite* getBackgroundSprite() const { return m_pShownBackground; }
    Node* getTitleLabel() const { return m_pTitleLabel; }

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return m_obPreferredSize; }
    void setAdjustBackgroundImage(bool adjust);
    bool doesAdjustBackgroundImage() const { return m_bAdjustBackgroundImage; }
    void setZoomOnTouchDown(bool zoom) { m_bZoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return m_bZoomOnTouchDown; }
    void setMargins(float horizontal, float vertical);

    void setHighlighted(bool highlighted) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    ~ControlButton() override;

protected:
    bool initWithLabel(Node* label, Scale9Sprite* background);
    void needsLayout() override;

    Node* m_pTitleLabel = nullptr;                          // a child
    Scale9Sprite* m_pShownBackground = nullptr;             // a child, one of m_backgrounds
    std::map<ControlState, std::string> m_titles;
    std::map<ControlState, Color3B> m_titleColors;
    std::map<ControlState, Scale9Sprite*> m_backgrounds;    // retained
    Size m_obPreferredSize;
    bool m_bAdjustBackgroundImage = true;
    bool m_bZoomOnTouchDown = true;
    bool m_bPushed = false;
    bool m_bLaidOut = false;
    float m_fMarginH = kDefaultMarginH;
    float m_fMarginV = kDefaultMarginV;
};

}  // namespace engine
