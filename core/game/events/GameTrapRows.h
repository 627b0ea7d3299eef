// The scrolling board whose black tiles all carry a picture and whose special rows hold a trap:
// a black tile fully covered by a second picture, which must not be touched and passes by
// itself. The dress and bomb-picture boards differ in their pictures and in how much of the
// cover the normal black tiles show.
#pragma once

#include <string>
#include <vector>

#include "core/game/GameDouble.h"
#include "core/game/events/EventRules.h"

namespace engine {
class SpriteBatchNode;
class Texture2D;
}

class GameTrapRows : public GameDouble {
public:
    static constexpr int kTileTrap = 3;         // a trap tile, and a cover laid over a picture
    static constexpr int kPictureTag = 11;      // the picture of a normal black tile
    static constexpr int kCoversAtStart = 30;
    static constexpr int kPicturesAtStart = 20;
    static constexpr const char* kCoverPicture = "WhiteGold.png";
    static constexpr const char* kBlackPicture = "BlackBlue.png";

    ~GameTrapRows() override;

    using GameDouble::end;
    using GameDouble::save;
    void reload() override;
    void reset() override;
    void end(const engine::Point& point, const engine::Color3B& color) override;
    void save(engine::Sprite* tile) override;
    void newRowCallback(int column, int y, engine::Sprite* tile) override;
    void touch(engine::Sprite* tile) override;
    void recycleTile(engine::Node* tile) override;
    bool isTouchable(engine::Node* tile) override;
    void newSpecial() override;
    bool onTouchBegan(engine::Touch* touch) override;

    // Pools: a sprite from the pool (or a new one of the batch's picture), shown at full
    // opacity, scaled to fill a cell and in use; null without the batch.
    engine::Sprite* getFreeBomb();
    void recycleBomb(engine::Node* cover);
    engine::Sprite* getFreeBlackBlue();
    void recycleBlackBlue(engine::Node* picture);

    // ---- read-outs ----
    int getBombOpacity() const { return m_nBombOpacity; }
    size_t getFreeBombCount() const { return m_freeBombs.size(); }
    size_t getUsedBombCount() const { return m_usedBombs.size(); }
    size_t getFreeBlackBlueCount() const { return m_freeBlackBlues.size(); }
    size_t getUsedBlackBlueCount() const { return m_usedBlackBlues.size(); }
    engine::SpriteBatchNode* getBombBatch() const { return m_pBombBatch; }
    engine::SpriteBatchNode* getBlackBlueBatch() const { return m_pBlackBlueBatch; }
    // What a tile carries: its black-tile picture, its cover (trap tile, or over the picture).
    engine::Sprite* pictureOf(engine::Node* tile) const;
    engine::Sprite* coverOf(engine::Node* tileOrPicture) const;

protected:
    GameTrapRows() = default;
    GameTrapRows(int subMode, int mode) : GameDouble(subMode, mode) {}
    bool init() override;
    virtual EventBoardKind eventKind() const = 0;
    // The pictures: the cover and the black tiles' (host pictures with their fallbacks).
    virtual engine::Texture2D* coverTexture() = 0;
    virtual engine::Texture2D* blackTexture() = 0;
    // The opacity of the cover laid on the next normal black tile.
    virtual int nextCoverOpacity() = 0;
    // The festival flag around the base reload, and what the board adds after it.
    virtual bool festivalReload() const = 0;
    virtual void reloadExtras() {}
    engine::Sprite* takeFrom(engine::SpriteBatchNode* batch, std::vector<engine::Sprite*>& pool,
                             std::vector<engine::Sprite*>& used);
    void giveBack(engine::Node* sprite, std::vector<engine::Sprite*>& pool, std::vector<engine::Sprite*>& used);
    void fillCell(engine::Sprite* sprite) const;
    void returnWhatItCarries(engine::Node* tile);
    void layPicture(engine::Sprite* tile, bool withCover);

    engine::SpriteBatchNode* m_pBombBatch = nullptr;        // child of the scroll node, z 1
    std::vector<engine::Sprite*> m_usedBombs;
    std::vector<engine::Sprite*> m_freeBombs;
    engine::SpriteBatchNode* m_pBlackBlueBatch = nullptr;   // child of the scroll node, z 0
    std::vector<engine::Sprite*> m_usedBlackBlues;
    std::vector<engine::Sprite*> m_freeBlackBlues;
    int m_nBombOpacity = 0;
};
