// The scrolling board whose special rows carry a festival item on their black tile: hit like
// any black tile, it showers five bursts of its kind's picture over the board. The festival and
// snow boards differ only in where the pictures come from and which burst each kind gets.
#pragma once

#include <vector>

#include "core/game/GameDouble.h"
#include "core/game/events/EventRules.h"

namespace engine {
class SpriteBatchNode;
class Texture2D;
}

class GameFestivalItems : public GameDouble {
public:
    static constexpr int kKindCount = 3;
    static constexpr int kItemTagBase = 8;      // an item of kind k (and its tile) is tagged 8 + k
    static constexpr int kGapMin = 15;
    static constexpr int kGapMax = 30;
    static constexpr int kBurstsPerHit = 5;

    ~GameFestivalItems() override;

    using GameDouble::end;
    using GameDouble::save;
    void reload() override;
    void reset() override;
    void end(const engine::Point& point, const engine::Color3B& color) override;
    void save(engine::Sprite* tile) override;
    void touch(engine::Sprite* tile) override;
    void recycleTile(engine::Node* tile) override;
    bool isTouchable(engine::Node* tile) override;
    void newSpecial() override;

    // An item from the pool (in kind order), or a new one of a random kind when it is empty;
    // shown, scaled to the tile and in use. Null without the three batches.
    engine::Sprite* getFreeFestivalNode();
    void recycleBomb(engine::Node* item);
    // One snow burst of the picture over the parent; the point is not used.
    void createParticleSnowRing(const engine::Point& point, engine::Texture2D* texture, engine::Node* parent);

    // ---- read-outs ----
    size_t getFreeItemCount() const { return m_freeItems.size(); }
    size_t getUsedItemCount() const { return m_usedItems.size(); }
    const std::vector<engine::Sprite*>& getFreeItems() const { return m_freeItems; }
    const std::vector<engine::SpriteBatchNode*>& getItemBatches() const { return m_itemBatches; }
    // The item's kind, or -1 for a sprite that carries no item record.
    static int kindOf(const engine::Node* item);
    // The burst picture of an item kind on this board.
    virtual engine::Texture2D* burstTexture(int kind) const = 0;

protected:
    GameFestivalItems(int subMode, int mode);
    // The event board's own row of the end table.
    virtual EventBoardKind eventKind() const = 0;
    // Start size variance of the bursts.
    virtual float burstSizeVar() const = 0;
    // What the board adds after its base reload (labels, reports).
    virtual void reloadExtras() = 0;
    // Adds a batch of the texture to the scroll node for the next item kind.
    void addItemBatch(engine::Texture2D* texture);
    engine::Sprite* newItem(int kind);
    engine::Sprite* itemOf(engine::Node* tile) const;

    std::vector<engine::SpriteBatchNode*> m_itemBatches;    // children of the scroll node
    std::vector<engine::Sprite*> m_freeItems;
    std::vector<engine::Sprite*> m_usedItems;
    engine::Texture2D* m_pPeachTexture = nullptr;           // retained
    engine::Texture2D* m_pGoldCoinTexture = nullptr;        // retained
    engine::Texture2D* m_pBlessingTexture = nullptr;        // retained
};
