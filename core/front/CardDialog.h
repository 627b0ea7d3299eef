// A modal card over the dimmed screen: its parts stand in one container that scales and fades
// in as one, the back key and every touch are the card's while it shows, and the pictures it
// names leave the texture cache with it.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Node;
class Sprite;
struct Color3B;
}

class CardDialog : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = INT_MIN + 1;   // nothing behind the card reacts
    static constexpr float kShowTime = 0.5f;
    static constexpr int kDimOpacity = 128;

    void show();
    // Closes the card: stops observing the back key, then removes it. Once only.
    void Exit(engine::Ref* sender = nullptr);

    bool isClosed() const { return m_bClosed; }
    engine::Node* getContainer() const { return m_pContainer; }
    engine::Node* getMainButton() const { return m_pMainButton; }

    void onExit() override;
    ~CardDialog() override;

protected:
    // name: the class, for the log; dropped: the pictures that leave the cache with the card.
    CardDialog(const char* name, std::vector<const char*> dropped);

    // The clear window-sized dim with the container at its centre; buildCard fills it, then the
    // back key and the touches are taken.
    bool init() override;
    // A new card built and showing, autoreleased; null (the card deleted) when it cannot be built.
    template <class Card>
    static Card* shown(Card* card) {
        if (!card->init()) {
            delete card;
            return nullptr;
        }
        card->autorelease();
        card->show();
        return card;
    }
    virtual bool buildCard() = 0;

    // The card picture in the container, drawn 0.92 of the layer's width; without the picture
    // an empty sprite of the fallback size stands in.
    engine::Sprite* addCard(const char* picture, const engine::Size& fallback);
    // The main button on "button_blue.png": its text at most maxTextWidth wide, at the given size.
    engine::ControlButton* makeButton(const std::string& text, float maxTextWidth, const engine::Size& size);
    // Made at the design size times the screen scale, drawn at most at design size and never
    // wider than the given width.
    static engine::LabelTTF* label(const std::string& text, float size, float maxWidth, const engine::Color3B& colour);

    std::string m_sName;
    bool m_bClosed = false;
    engine::Node* m_pContainer = nullptr;   // the card, scaled and faded as one
    engine::Node* m_pMainButton = nullptr;

private:
    std::vector<const char*> m_vDropped;
};
