// The game's button: a sprite with normal, selected and disabled frames that takes its own touches.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Selectors.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SpriteFrame;
class Texture2D;
class Touch;
}
class SpriteButtonDelegate;

// Push fires on release; toggle fires activated and deactivated on alternate releases; repeat
// fires on press and then every activation interval while held.
enum SpriteButtonType { kSpriteButtonPush = 0, kSpriteButtonToggle = 1, kSpriteButtonRepeat = 2 };

class SpriteButton : public engine::Sprite, public engine::TargetedTouchDelegate {
public:
    static constexpr int kDefaultTouchPriority = -128;

    // All autoreleased. An empty button takes no touches until it has a touch rectangle or radius.
    static SpriteButton* create();
    // Pictures by file; a null name skips that frame. rectOnly: never hit-test by radius.
    static SpriteButton* create(const char* normal, const char* selected, const char* disabled, bool rectOnly = false);
    // A frame covering each whole texture; a null texture skips that frame.
    static SpriteButton* createWithTextures(engine::Texture2D* normal, engine::Texture2D* selected,
                                            engine::Texture2D* disabled);
    // Frames from the sprite-frame cache; a null name skips that frame.
    static SpriteButton* createWithSpriteFrameNames(const char* normal, const char* selected, const char* disabled);
    static SpriteButton* createWithSpriteFrames(engine::SpriteFrame* normal, engine::SpriteFrame* selected,
                                                engine::SpriteFrame* disabled);

    virtual bool init(const char* normal, const char* selected, const char* disabled);
    virtual bool initWithTextures(engine::Texture2D* normal, engine::Texture2D* selected, engine::Texture2D* disabled);
    virtual bool initWithSpriteFrameNames(const char* normal, const char* selected, const char* disabled);
    // Fails without a usable normal frame; the touch rectangle takes the sprite's size.
    virtual bool initWithSpriteFrames(engine::SpriteFrame* normal, engine::SpriteFrame* selected,
                                      engine::SpriteFrame* disabled);

    // Called with the button on every activation; the target is not retained.
    virtual void setListner(engine::Ref* target, engine::SEL_MenuHandler handler);
    virtual void setUnListener();
    virtual SpriteButtonDelegate* getDelegate() const { return m_pDelegate; }
    // Not retained.
    virtual void setDelegate(SpriteButtonDelegate* delegate) { m_pDelegate = delegate; }

    // Both take effect when the button next enters the stage.
    virtual bool isTouchEnabled() const { return m_bTouchEnabled; }
    virtual void setTouchEnabled(bool enabled) { m_bTouchEnabled = enabled; }
    virtual int getTouchPriority() const { return m_nTouchPriority; }
    virtual void setTouchPriority(int priority) { m_nTouchPriority = priority; }

    virtual bool isEnabled() const { return m_bEnabled; }
    // Shows the disabled frame (or the normal one again) when there is one, then tells the delegate.
    virtual void setEnabled(bool enabled);
    virtual SpriteButtonType getButtonType() const { return m_eButtonType; }
    virtual void setButtonType(SpriteButtonType type) { m_eButtonType = type; }
    virtual bool isSelected() const { return m_bSelected; }
    virtual void setSelected(bool selected);
    // True only for a toggle button that is activated.
    virtual bool isActivated() const;
    virtual void setActivated(bool activated) { m_bActivated = activated; }
    virtual float getActivatedInterval() const { return m_fActivatedInterval; }
    virtual void setActivatedInterval(float seconds) { m_fActivatedInterval = seconds; }

    virtual const engine::Rect& getTouchRect() const { return m_obTouchRect; }
    // In the button's own coordinates; switches the circle off.
    virtual void setTouchRect(const engine::Rect& rect);
    virtual float getTouchRadius() const { return m_fTouchRadius; }
    // Around the centre of the content; clears the rectangle.
    virtual void setTouchRadius(float radius);

    // Retained; shown at once when the button is in that frame's state.
    virtual void setNormalFrame(engine::SpriteFrame* frame);
    virtual void setSelectedFrame(engine::SpriteFrame* frame);
    virtual void setDisabledFrame(engine::SpriteFrame* frame);
    engine::SpriteFrame* getNormalFrame() const { return m_pNormalFrame; }
    engine::SpriteFrame* getSelectedFrame() const { return m_pSelectedFrame; }
    engine::SpriteFrame* getDisabledFrame() const { return m_pDisabledFrame; }

    // Marks the button activated, calls the listener, then the delegate.
    virtual void activated();
    // The repeat timer's entry.
    virtual void activated(float dt);
    virtual void deactivated();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // A cancelled press still inside the button counts as a release.
    void onTouchCancelled(engine::Touch* touch) override;
    virtual bool isTouchInside(engine::Touch* touch) const;

    // The sprite's; the normal frame follows (as the button's own copy, never a shared frame),
    // and so does the touch rectangle's size while no radius is set.
    using engine::Sprite::setTextureRect;
    void setTextureRect(const engine::Rect& rect) override;

    void onEnter() override;
    void onExit() override;
    ~SpriteButton() override;

protected:
    explicit SpriteButton(int rectOnly = 0) : m_bRectOnly(rectOnly != 0) {}
    bool init() override;

private:
    void show(engine::SpriteFrame* frame);
    void replaceFrame(engine::SpriteFrame*& field, engine::SpriteFrame* frame);
    void stopRepeat();
    void finishPress();

    bool m_bRectOnly = false;
    engine::Ref* m_pListener = nullptr;             // not retained
    engine::SEL_MenuHandler m_pfnHandler = nullptr;
    SpriteButtonDelegate* m_pDelegate = nullptr;    // not retained
    bool m_bTouchEnabled = true;
    int m_nTouchPriority = kDefaultTouchPriority;
    bool m_bRegistered = false;
    SpriteButtonType m_eButtonType = kSpriteButtonPush;
    bool m_bActivated = false;
    bool m_bEnabled = true;
    bool m_bSelected = false;
    engine::Rect m_obTouchRect;
    float m_fTouchRadius = 0.f;
    float m_fActivatedInterval = 0.f;
    engine::SpriteFrame* m_pNormalFrame = nullptr;      // retained
    engine::SpriteFrame* m_pSelectedFrame = nullptr;    // retained
    engine::SpriteFrame* m_pDisabledFrame = nullptr;    // retained
    bool m_bNormalFrameOwned = false;   // m_pNormalFrame is the button's private copy
};
