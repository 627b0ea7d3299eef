// The festival song gift: on each of three campaign days two festival songs are given once,
// and this card tells the player which; a tap on it plays them in Arcade.
#pragma once

#include <ctime>
#include <string>

#include "core/front/CardDialog.h"

namespace engine {
class Touch;
}

// One campaign day: the gift it gives, the first of the two songs (indexes of the song table),
// and the day of the next gift shown on the card ("" for the last day).
struct MusicGiftDay {
    int gift;
    const char* day;        // local midnight, "%Y%m%d%H%M%S"
    int firstSong;
    const char* nextBonus;
};

class MusicDialog : public CardDialog {
public:
    static constexpr int kGiftDays = 3;
    static constexpr const char* kGivenKey = "giftIndex2";   // the highest gift already given
    static constexpr const char* kDayFormat = "%Y%m%d%H%M%S";
    static constexpr time_t kDaySeconds = 86400;
    static constexpr int kArcadeZOrder = 4;                  // the sub-mode bar it adds
    static const MusicGiftDay kDays[kGiftDays];

    // Autoreleased and already showing the gift of the last isShow; null when no gift was
    // chosen (or the card cannot be built). The caller adds it.
    static MusicDialog* create(int kind);
    // Decides today's gift: on a campaign day whose gift is not given yet it gives the day's
    // two songs, stores the gift and answers true. A day that passes without a call is skipped.
    static bool isShow();
    // The gift chosen by the last isShow (0: none); the desktop runner sets it to preview a card.
    static int getGiftIndex();
    static void setGiftIndex(int gift);
    // The campaign day of a gift, null for none.
    static const MusicGiftDay* dayOf(int gift);

    int getKind() const { return m_nKind; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    explicit MusicDialog(int kind);
    bool buildCard() override;
    // Starts the gift's songs in Arcade when the home screen is in the scene.
    void playSongs();

    int m_nKind = 0;
};
