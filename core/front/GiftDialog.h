// The modal card that offers notes for watching a rewarded video: raised when notes are short
// (Play On, boost start, song unlock) and after a video to offer another.
#pragma once

#include <climits>
#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Node;
class Scale9Sprite;
class Touch;
}

class GiftDialog : public engine::LayerColor {
public:
    static constexpr int kKindPlain = 0;
    static constexpr int kKindPlayOn = 1;       // the Play On panel lacked notes
    static constexpr int kKindUnlock = 2;       // a boost start or a song unlock lacked notes
    static constexpr int kKindMore = 3;         // after a video, another one
    static constexpr int kTouchPriority = INT_MIN + 1;   // nothing behind the card reacts
    static constexpr int kButtonTouchPriority = INT_MIN;
    static constexpr int kVideoAction = 30;     // the host's rewarded video
    static constexpr float kShowTime = 0.5f;

    // Autoreleased and already showing; null when it cannot be built. The caller adds it.
    static GiftDialog* create(int kind);
    // The video gift's slots in the service registry, the home screen and the result screens.
    static void installHooks();
    // The area, video and action numbers of the kind's report; false when the kind has none.
    static bool reportOf(int kind, int action, int* area, int* video);
    // A localised text with a single "%d" filled with n; a text without it is left as it is.
    static std::string withCount(const std::string& text, int n);
    // Never shown on its own.
    static bool isShow() { return false; }

    void show();
    // Closes the card: stops observing the back key, then removes it. Once only.
    void Exit(engine::Ref* sender = nullptr);
    // The main button: the video, the kind's report, then the card closes.
    void playVideo(engine::Ref* sender, unsigned int event);

    int getKind() const { return m_nKind; }
    bool isClosed() const { return m_bClosed; }
    engine::Node* getContainer() const { return m_pContainer; }
    engine::Node* getMainButton() const { return m_pMainButton; }
    engine::Node* getCloseItem() const { return m_pCloseItem; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onExit() override;
    ~GiftDialog() override;

private:
    bool init() override;
    void sendReport(int action) const;

    int m_nKind = 0;
    bool m_bClosed = false;
    engine::Node* m_pContainer = nullptr;        // the card, scaled and faded as one
    engine::Scale9Sprite* m_pButtonBg = nullptr; // "button_blue.png" under the main button
    engine::Node* m_pMainButton = nullptr;
    engine::Node* m_pCloseItem = nullptr;
};
