// The bomb-picture activity board (mode 8): the host activity's pictures on the black tiles and
// on the traps; normal black tiles never show the cover.
#pragma once

#include <string>
#include <vector>

#include "core/game/events/GameTrapRows.h"

namespace engine {
class LabelTTF;
}

class GameSchema : public GameTrapRows {
public:
    GameSchema(int subMode, int mode);
    ~GameSchema() override;

    engine::LabelTTF* getIntroLabel() const { return m_pIntro; }
    const std::vector<std::string>& getResPaths() const { return m_resPaths; }

protected:
    EventBoardKind eventKind() const override { return EventBoardKind::Schema; }
    engine::Texture2D* coverTexture() override;
    engine::Texture2D* blackTexture() override;
    int nextCoverOpacity() override { return 0; }
    bool festivalReload() const override { return true; }
    void reloadExtras() override;

    std::vector<std::string> m_resPaths;        // host pictures loaded, dropped with the board
    engine::LabelTTF* m_pIntro = nullptr;       // child of the scroll node
};
