// The sliding-picture activity board (mode 9): a host picture on every black tile, and every
// special row a white band across the row with a second host picture sliding back and forth
// over it; the row's black tile is hidden and brought under the picture at the moment of a
// touch, so only a touch on the picture hits.
#pragma once

#include <string>
#include <vector>

#include "core/game/GameDouble.h"
#include "core/game/events/EventRules.h"

namespace engine {
class LabelTTF;
class SpriteBatchNode;
class Texture2D;
}

class GameShiftNew : public GameDouble {
public:
    static constexpr int kSlidingPicture = 1;
    static constexpr int kBlackPicture = 2;
    static constexpr int kPicturesPerKind = 10;
    static constexpr const char* kFallbackPicture = "peach.png";
    static constexpr float kToEdgeTime = 0.3f;
    static constexpr float kCellTime = 0.2f;

    GameShiftNew();
    ~GameShiftNew() override;

    using GameDouble::end;
    void reload() override;
    void reset() override;
    void end(const engine::Point& point, const engine::Color3B& color) override;
    void newRowCallback(int column, int y, engine::Sprite* tile) override;
    void touch(engine::Sprite* tile) override;
    void recycleTile(engine::Node* tile) override;
    void miss(engine::Sprite* tile) override;
    void newSpecial() override;
    // Slides a sliding picture: from the row's centre to an edge cell, then between the edge
    // cells for ever.
    virtual void shift(engine::Node* picture);
    bool onTouchBegan(engine::Touch* touch) override;

    // Both batches and pools made again from a random piece of each host list.
    void initActRes();
    // The picture file of the list for this game: a random piece, or the fallback for an empty
    // list or piece (no random number is drawn for an empty list).
    static std::string pickPicture(const std::string& list);
    void initRes(const std::string& list, int kind);
    engine::Sprite* getPic(int kind);
    void recycleBomb(engine::Node* picture);

    // ---- read-outs ----
    engine::SpriteBatchNode* getShiftPicBatch() const { return m_pShiftPicBatch; }
    engine::SpriteBatchNode* getBlackPicBatch() const { return m_pBlackPicBatch; }
    size_t getFreePicCount() const { return m_freePics.size(); }
    size_t getUsedPicCount() const { return m_usedPics.size(); }
    engine::Sprite* pictureOf(engine::Node* tile) const;
    engine::LabelTTF* getIntroLabel() const { return m_pIntro; }

protected:
    bool init() override;
    // A hit or missed tile: its sliding stops and, for a sliding picture, the tile shows.
    void uncover(engine::Sprite* tile, bool toPicture);
    void fillCell(engine::Sprite* sprite) const;

    std::vector<engine::Sprite*> m_freePics;
    std::vector<engine::Sprite*> m_usedPics;
    std::vector<engine::Texture2D*> m_picTextures;  // retained; dropped from the cache with the board
    engine::SpriteBatchNode* m_pBlackPicBatch = nullptr;    // children of the scroll node
    engine::SpriteBatchNode* m_pShiftPicBatch = nullptr;
    engine::LabelTTF* m_pIntro = nullptr;
};
