// The festival board with built-in New Year pictures and two greeting labels; its games count
// as Arcade's and go straight to the result.
#pragma once

#include "core/game/events/GameFestivalItems.h"

namespace engine {
class LabelTTF;
}

class GameFestival : public GameFestivalItems {
public:
    static constexpr const char* kItemPictures[kKindCount] = {"red_packet.png", "fire_cracker.png", "chinese_knot.png"};
    static constexpr const char* kPeachPicture = "peach.png";
    static constexpr const char* kGoldCoinPicture = "gold_coin.png";
    static constexpr const char* kBlessingPicture = "blessing.png";
    static constexpr const char* kTitleKey = "NewYearModeTitleDesc";
    static constexpr const char* kDescKey = "NewYearModeDesc";

    GameFestival(int subMode, int mode);
    ~GameFestival() override;

    engine::Texture2D* burstTexture(int kind) const override;

    engine::LabelTTF* getTitleLabel() const { return m_pTitle; }
    engine::LabelTTF* getDescLabel() const { return m_pDesc; }

protected:
    bool init() override;
    EventBoardKind eventKind() const override { return EventBoardKind::Festival; }
    float burstSizeVar() const override { return 5.f; }
    void reloadExtras() override;
    engine::LabelTTF* greeting(const char* key, const char* fallback, float y);
    void placeGreetings();

    engine::LabelTTF* m_pTitle = nullptr;   // children of the scroll node
    engine::LabelTTF* m_pDesc = nullptr;
};
