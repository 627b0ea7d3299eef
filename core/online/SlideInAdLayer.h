// A promotion's picture over a dark veil that slides up from one screen height below. Every
// touch is claimed at once, so nothing under the veil reacts, but a tap counts only once the
// picture is in: on the picture it acts after a short delay, on the close button when lifted.
#pragma once

#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Node;
class Sprite;
class Touch;
}

class SlideInAdLayer : public engine::LayerColor {
public:
    static constexpr int kContentTag = 100;
    static constexpr int kTouchPriority = -130;
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kClickDelay = 0.3f;
    static constexpr int kButtonOpacity = 200;

    // How a promotion's picture is shown on a screen of the given size: sized by
    // EnteringAdLayer::targetWidth at the view's scale, then centred.
    struct Fit {
        float width;
        float height;
        float scale;
    };
    static Fit fitPicture(engine::Sprite* picture, const engine::Size& win);

    void finish();
    // Once leaving, no touch counts; the parent may hold the last reference.
    virtual void removeSelf();

    bool isReady() const { return m_bReady; }
    bool isLeaving() const { return m_bLeaving; }
    engine::Node* getContent() const { return m_pContent; }
    engine::Sprite* getPicture() const { return m_pPicture; }
    engine::Sprite* getCloseButton() const { return m_pCloseBtn; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    ~SlideInAdLayer() override;

protected:
    SlideInAdLayer() = default;
    // The veil and the picture in the content node, fitted; false, with a warning ending in
    // whatNot, when the picture does not load.
    bool initPicture(int veilAlpha, const std::string& picture, const char* owner, const char* whatNot);
    // Animated: in kSlideTime, touches counting from its end.
    void slideIn(bool animated);
    // Drops the picture from the texture cache.
    void dropPicture();

    virtual void pictureTapped() = 0;
    virtual void closeTapped() = 0;

    engine::Node* m_pContent = nullptr;
    engine::Sprite* m_pPicture = nullptr;
    engine::Sprite* m_pCloseBtn = nullptr;
    std::string m_sPicture;
    bool m_bReady = false;
    bool m_bLeaving = false;

private:
    bool hits(engine::Sprite* sprite, engine::Touch* touch) const;
};
