// The result of the endless slide game: the score, the best under the mode's name ("NEW BEST"
// when beaten), and Share / Exit / Again, on a dimming colour layer over the board.
#pragma once

#include <string>
#include <vector>

#include "core/ui/SpriteButtonDelegate.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class LabelTTF;
class Node;
class Touch;
}
class SpriteButton;

class UIGameOver : public engine::LayerColor, public SpriteButtonDelegate {
public:
    static constexpr int kTag = 835;
    static constexpr int kZOrder = 3;
    static constexpr int kButtonsTag = 111;
    static constexpr int kDimOpacity = 120;
    static constexpr float kLeaveDelay = 0.8f;
    static constexpr int kTouchPriority = -128;   // the home screen's menu and the buttons' own
    static constexpr const char* kShotName = "tessaly_shooter.jpg";
    static constexpr const char* kShareFlash = "share_white.png";
    static constexpr const char* kCameraSound = "camera.wav";

    // Autoreleased; the board adds it to the running scene at z 3 with tag 835.
    static UIGameOver* create();

    // The score, the title "<name> - ∞" and the best line; a beaten best is stored and flushed.
    virtual void initResult(const std::string& name, int score);
    virtual void initBtns();
    virtual void again(engine::Ref* sender);
    virtual void exit(engine::Ref* sender);
    virtual void share(engine::Ref* sender);
    virtual void backToHome(engine::Ref* sender);
    // The running scene into "tessaly_shooter.jpg" of the writable folder, once per screen; every
    // time the white flash and the shutter.
    void screenShoot();
    void popupAd();
    void showResult() {}

    static std::vector<std::string> splitWord(const std::string& text);
    // Word by word; once the label is wider than width - 30 the text so far plus the tail is kept.
    static void limitTextWidth(engine::LabelTTF* label, const std::string& text, int width, const char* tail);

    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
    ~UIGameOver() override;

    // ---- read-outs ----
    const std::string& getName() const { return m_strName; }
    engine::LabelTTF* getScoreLabel() const { return m_pScoreLabel; }
    engine::LabelTTF* getTitleLabel() const { return m_pTitleLabel; }
    engine::LabelTTF* getBestLabel() const { return m_pBestLabel; }
    engine::Node* getContent() const { return m_pContent; }
    // The button of the row by tag (0 Share, 1 Exit, 2 Again), or null.
    SpriteButton* getButton(int tag) const;
    bool isShotTaken() const { return m_bShot; }

protected:
    UIGameOver();
    bool init() override;
    // The screen's own layout, built when it enters the scene.
    virtual void buildLayout();
    // The three buttons; the third one's text given.
    void makeButtons(const char* third);
    engine::LabelTTF* makeLabel(const std::string& text, float size) const;
    SpriteButton* makeLabelButton(const std::string& text, int tag);
    // The level board in the scene, when there is one.
    engine::Node* levelBoard() const;
    void setButtonsEnabled(bool enabled);
    void setBestText(const std::string& text);
    void fitTitle();

    std::string m_strName;
    engine::LabelTTF* m_pScoreLabel = nullptr;
    engine::LabelTTF* m_pTitleLabel = nullptr;
    engine::LabelTTF* m_pBestLabel = nullptr;
    engine::Node* m_pContent = nullptr;
    float m_fTitleRoom = 0.f;           // the title picture's width less 100
    bool m_bShot = false;
    bool m_bBackAllowed = true;
    bool m_bBuilt = false;
};
