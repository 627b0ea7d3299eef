// The festival-item activity board (mode 7): the items and their bursts are the host activity's
// pictures, with built-in ones in their place when the host has none.
#pragma once

#include <string>
#include <vector>

#include "core/game/events/GameFestivalItems.h"

namespace engine {
class LabelTTF;
}

class GameSnow : public GameFestivalItems {
public:
    static constexpr const char* kItemFallback = "red_packet.png";
    static constexpr const char* kPeachFallback = "peach.png";
    static constexpr const char* kGoldCoinFallback = "gold_coin.png";
    static constexpr const char* kBlessingFallback = "blessing.png";

    GameSnow(int subMode, int mode);
    ~GameSnow() override;

    engine::Texture2D* burstTexture(int kind) const override;

    // The batch of the next item kind from the host picture of that key (or the red packet).
    void SetGiftRes(const std::string& name);
    // The three burst pictures from the host keys (or their built-in ones).
    void SetPeachRes(const std::string& name);
    void SetGlodCoinRes(const std::string& name);
    void SetBlessingRes(const std::string& name);
    // Drops every host picture this board loaded from the texture cache.
    void releaseRes();

    const std::vector<std::string>& getResPaths() const { return m_resPaths; }
    engine::LabelTTF* getIntroLabel() const { return m_pIntro; }

protected:
    bool init() override;
    EventBoardKind eventKind() const override { return EventBoardKind::Snow; }
    float burstSizeVar() const override { return 15.f; }
    void reloadExtras() override;
    void setBurst(engine::Texture2D*& field, const std::string& name, const char* fallback);

    std::vector<std::string> m_resPaths;
    engine::LabelTTF* m_pIntro = nullptr;    // child of the scroll node
};
