// Arcade+ "Bilayer": now and then a row whose black tile lies under a cover; the first hit only
// lifts the cover, the second scores.
#pragma once

#include <vector>

#include "core/game/GameDouble.h"

namespace engine {
class SpriteBatchNode;
}

class GameBilayer : public GameDouble {
public:
    static constexpr int kSubModeBilayer = 4;
    static constexpr const char* kCoverPicture = "bilayer.png";

    GameBilayer();
    ~GameBilayer() override;

    using GameDouble::save;
    void newSpecial() override;
    bool isTouchable(engine::Node* tile) override;
    void touch(engine::Sprite* tile) override;
    void miss(engine::Sprite* tile) override;
    void popupStart() override;
    void save(engine::Sprite* tile) override;
    void recycleTile(engine::Node* tile) override;
    void reset() override;

    // A cover from the pool (a new one when it is empty), shown and fitted to a cell; null only
    // when the picture could not be loaded.
    engine::Sprite* getFreeCover();
    void recycleCover(engine::Node* cover);
    // The cover lying on the tile, or null.
    engine::Sprite* coverOf(engine::Node* tile) const;

    // ---- read-outs ----
    size_t getFreeCoverCount() const { return m_freeCovers.size(); }
    size_t getUsedCoverCount() const { return m_usedCovers.size(); }
    engine::SpriteBatchNode* getCoverBatch() const { return m_pCoverBatch; }

protected:
    bool init() override;
    // The covered tile becomes a plain black tile.
    void uncover(engine::Sprite* tile);

    engine::SpriteBatchNode* m_pCoverBatch = nullptr;   // child of the scroll node, z 1
    std::vector<engine::Sprite*> m_freeCovers;          // children of the batch, hidden
    std::vector<engine::Sprite*> m_usedCovers;
};
