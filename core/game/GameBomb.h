// Arcade+ "Bomb": now and then a row whose one dark tile carries a skull; touching a skull below
// the lowest black tile ends the game, and the row passes by itself untouched.
#pragma once

#include <string>
#include <vector>

#include "core/game/GameDouble.h"

namespace engine {
class LabelTTF;
class SpriteBatchNode;
}

class GameBomb : public GameDouble {
public:
    static constexpr int kSubModeBomb = 0;
    static constexpr const char* kSkullPicture = "skull.png";
    static constexpr const char* kNotePicture = "white_note.png";
    // The five colours a hit note tile showers.
    static const char* const kShowerPictures[5];

    GameBomb();
    ~GameBomb() override;

    using GameDouble::save;
    void newSpecial() override;
    bool isTouchable(engine::Node* tile) override;
    void touch(engine::Sprite* tile) override;
    void save(engine::Sprite* tile) override;
    void recycleTile(engine::Node* tile) override;
    void reset() override;
    bool onTouchBegan(engine::Touch* touch) override;

    // Decorations: a skull or a note from its pool (a new one when the pool is empty), shown and
    // scaled to the tile; null only when its picture could not be loaded.
    engine::Sprite* getFreeBomb();
    void recycleBomb(engine::Node* skull);
    engine::Sprite* getFreeMusicNote();
    void recycleMusicNote(engine::Node* note);
    // One shower of the picture over the whole board; the point is not used.
    void createParticleSnowRing(const engine::Point& point, const char* picture, engine::Node* parent);
    // Makes a dark tile a note tile (tag 7) carrying a note; no row deals one by itself.
    bool layMusicNote(engine::Sprite* tile);

    // Types the text into the label, one more character per call, and unschedules itself once all
    // of it shows; nothing without a label. Nothing in the game schedules it yet.
    void animateCallback(float dt);
    // The label is retained by the board; either may be cleared with null or an empty text.
    void setTypingLabel(engine::LabelTTF* label);
    void setTypingText(const std::wstring& text) { m_sTypingText = text; }
    // Characters the next call shows; shared by every Bomb board.
    static int typedCount() { return s_nTypedCount; }

    // ---- read-outs ----
    size_t getFreeBombCount() const { return m_freeBombs.size(); }
    size_t getUsedBombCount() const { return m_usedBombs.size(); }
    size_t getFreeNoteCount() const { return m_freeNotes.size(); }
    size_t getUsedNoteCount() const { return m_usedNotes.size(); }
    engine::SpriteBatchNode* getSkullBatch() const { return m_pSkullBatch; }
    engine::SpriteBatchNode* getNoteBatch() const { return m_pNoteBatch; }

protected:
    bool init() override;
    // Takes a decoration from the pool or makes one in the batch; null without the batch.
    engine::Sprite* takeDecoration(engine::SpriteBatchNode* batch, std::vector<engine::Sprite*>& pool,
                                   std::vector<engine::Sprite*>& used);
    void returnDecoration(engine::Node* decoration, std::vector<engine::Sprite*>& pool,
                          std::vector<engine::Sprite*>& used);
    // The skull or note in use that lies on the tile, or null.
    engine::Sprite* decorationOf(engine::Node* tile) const;
    // Sends the tile's skull or note back to its pool.
    void returnDecorationOf(engine::Node* tile);

    engine::SpriteBatchNode* m_pSkullBatch = nullptr;   // child of the scroll node, z 1
    engine::SpriteBatchNode* m_pNoteBatch = nullptr;    // child of the scroll node
    std::vector<engine::Sprite*> m_freeBombs;           // children of their batch, hidden
    std::vector<engine::Sprite*> m_usedBombs;
    std::vector<engine::Sprite*> m_freeNotes;
    std::vector<engine::Sprite*> m_usedNotes;
    engine::LabelTTF* m_pTypingLabel = nullptr;         // retained
    std::wstring m_sTypingText;

    static int s_nTypedCount;
};
