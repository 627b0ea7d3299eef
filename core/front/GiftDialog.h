// The modal card that offers notes for watching a rewarded video: raised when notes are short
// (Play On, boost start, song unlock) and after a video to offer another.
#pragma once

#include <climits>
#include <string>

#include "core/front/CardDialog.h"

namespace engine {
class Node;
class Touch;
}

class GiftDialog : public CardDialog {
public:
    static constexpr int kKindPlain = 0;
    static constexpr int kKindPlayOn = 1;       // the Play On panel lacked notes
    static constexpr int kKindUnlock = 2;       // a boost start or a song unlock lacked notes
    static constexpr int kKindMore = 3;         // after a video, another one
    static constexpr int kButtonTouchPriority = INT_MIN;
    static constexpr int kVideoAction = 30;     // the host's rewarded video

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

    // The main button: the video, the kind's report, then the card closes.
    void playVideo(engine::Ref* sender, unsigned int event);

    int getKind() const { return m_nKind; }
    engine::Node* getCloseItem() const { return m_pCloseItem; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    explicit GiftDialog(int kind);
    bool buildCard() override;
    void sendReport(int action) const;

    int m_nKind = 0;
    engine::Node* m_pCloseItem = nullptr;
};
