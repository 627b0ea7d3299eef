// Bomb: skull rows that pass by themselves, a touched skull below the next black tile ending the
// round, note tiles and their showers, the decoration pools, and the typing step.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PlusRowsFixture.h"
#include "core/game/GameBomb.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/text/LabelTTF.h"

using namespace plusrows;

namespace {

// User data is an untyped pointer, so the cast holds only while a tile carries a sprite or nothing
// there. An undecorated tile gives null, which callers check before using the result.
engine::Sprite* decoration(engine::Sprite* tile) { return static_cast<engine::Sprite*>(tile->getUserData()); }

}  // namespace

class BombBoard : public PlusRows {
protected:
    GameBomb* startBomb() { return startPlus<GameBomb>(GameBomb::kSubModeBomb); }
    // Deals a skull row on top and returns its skull tile.
    static engine::Sprite* dealSkullRow(GameBomb* board) {
        // Asking for the special row directly spares the tests from dealing rows until the random
        // gap is reached.
        board->newSpecial();
        return tagged(topRow(board), kTileBomb);
    }
};

TEST_F(BombBoard, ASkullRowPassesByItselfAndItsSkullGoesBackToThePool) {
    GameBomb* board = startBomb();
    ASSERT_NE(board, nullptr);
    // Each pool holds two free sprites at the start. Later counts are read against this: one skull
    // in use leaves one free.
    EXPECT_EQ(board->getFreeBombCount(), 2u);
    EXPECT_EQ(board->getFreeNoteCount(), 2u);
    engine::Sprite* tile = dealSkullRow(board);
    ASSERT_NE(tile, nullptr);
    const std::vector<engine::Sprite*> row = topRow(board);
    // With four tiles in a row, three white ones and the skull leave no ordinary black tile, so
    // there is nothing in this row to hit.
    EXPECT_EQ(countTagged(row, kTileWhite), 3);
    EXPECT_EQ(tile->getColor(), kTileColor[kTileColorBlack]);
    engine::Sprite* skull = decoration(tile);
    ASSERT_NE(skull, nullptr);
    // The link back from the skull to its tile also marks it as in use, which is why later checks
    // look for null there.
    EXPECT_EQ(skull->getUserData(), tile) << "linked both ways";
    EXPECT_EQ(skull->getParent(), board->getSkullBatch());
    EXPECT_EQ(board->getSkullBatch()->getParent(), board->getScrollNode());
    EXPECT_EQ(board->getSkullBatch()->getZOrder(), 1);
    EXPECT_TRUE(skull->isVisible());
    EXPECT_EQ(skull->getPosition(), tile->getPosition());
    EXPECT_EQ(board->getFreeBombCount(), 1u);
    EXPECT_FALSE(board->isTouchable(tile));

    // The height is kept as the identity of this row. Once the row has passed, its skull may
    // already lie on another one, so the pointers alone could not tell the two apart.
    const float y = tile->getPositionY();
    ASSERT_TRUE(hitNext(board));
    ASSERT_TRUE(playUntil(board, 900, [&] { return passedOut(board, y); })) << "the round goes on";
    // Three black tiles lie below the skull row when it is dealt, so a fourth hit must be above
    // it: play went on past the skull.
    EXPECT_GE(board->getTilesHit(), 4);
    EXPECT_EQ(m_handOvers.errors, 0);
    // Every skull in use lies on a bomb tile of the board, and that one is no longer among them.
    size_t carried = 0;
    for (engine::Sprite* t : board->getActiveTiles()) {
        if (!t->getUserData()) continue;
        ++carried;
        EXPECT_EQ(t->getTag(), kTileBomb);
        EXPECT_EQ(decoration(t)->getUserData(), t);
        EXPECT_NE(decoration(t)->getPositionY(), y);
    }
    // A difference here would mean a skull taken from the pool without a tile, or one still linked
    // to a tile after its return.
    EXPECT_EQ(board->getUsedBombCount(), carried);
    // Both outcomes are right: the skull is free and unlinked, or it has been dealt again at
    // another height.
    EXPECT_TRUE(skull->getUserData() == nullptr || skull->getPositionY() != y) << "its skull went home";

    // A new game starts with every skull and note back in its pool.
    dealSkullRow(board);
    // The skull row dealt just before gives the reload something to return, so the zero counts
    // below are not met by an idle board.
    board->reload();
    EXPECT_EQ(board->getUsedBombCount(), 0u);
    EXPECT_EQ(board->getUsedNoteCount(), 0u);
    for (engine::Sprite* t : board->getActiveTiles()) EXPECT_EQ(t->getUserData(), nullptr);

    // The board takes its two pictures out of the texture cache when it goes.
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The picture must be found under its full path first, or the null after the removal would
    // prove nothing.
    ASSERT_NE(cache->textureForKey(cache->fullPathForName(GameBomb::kSkullPicture)), nullptr);
    // The test holds no reference of its own to the board, so nothing after this goes through that
    // pointer.
    m_pScene->removeChildByTag(kTagBoard);
    frames(1);
    EXPECT_EQ(cache->textureForKey(cache->fullPathForName(GameBomb::kSkullPicture)), nullptr);
    EXPECT_EQ(cache->textureForKey(cache->fullPathForName(GameBomb::kNotePicture)), nullptr);
}

TEST_F(BombBoard, ASkullAboveTheNextBlackTileIsIgnoredAndOneBelowItEndsTheRoundBlinking) {
    GameBomb* board = startBomb();
    ASSERT_NE(board, nullptr);
    engine::Sprite* tile = dealSkullRow(board);
    ASSERT_NE(tile, nullptr);
    engine::Sprite* skull = decoration(tile);
    const float h = board->getTileSize().height;
    ASSERT_TRUE(hitNext(board));
    while (centreOf(board, tile).y > kDesignH - 0.6f * h) frames(1);
    ASSERT_FALSE(board->isEnded());
    // The wait above ends with the tile's centre at least 0.6 of its height below the top. For a
    // height of 100 the upper edge is then at least 10 inside the screen and this touch at least
    // 85, so it lands on the visible tile.
    tap(centreOf(board, tile, 0.f, -0.25f * h));
    EXPECT_FALSE(board->isEnded()) << "two black tiles still lie below it";
    EXPECT_EQ(m_handOvers.errors, 0);
    EXPECT_EQ(skull->getOpacity(), 255);

    ASSERT_TRUE(hitNext(board));
    ASSERT_TRUE(hitNext(board));
    // The second tap repeats the first at the same spot of the same tile. Only the order has
    // changed: the next black tile now lies above the skull.
    ASSERT_LT(centreOf(board, tile).y, centreOf(board, board->getTouchableTile(0)).y);
    tap(centreOf(board, tile, 0.f, -0.25f * h));
    EXPECT_EQ(m_handOvers.errors, 1);
    EXPECT_EQ(tile->getColor(), kTileColor[kTileColorError]);
    ASSERT_EQ(m_handOvers.panels.size(), 1u);
    EXPECT_FALSE(m_handOvers.panels[0].offer) << "Bomb never offers Play On";
    EXPECT_EQ(m_handOvers.panels[0].record.color, kTileColor[kTileColorError]);
    // The three hits on black tiles count, the touch on the skull does not.
    EXPECT_EQ(m_handOvers.panels[0].record.tilesHit, 3);
    // Two blinks of 0.3 s: gone, back, gone.
    frames(3);
    EXPECT_LT(skull->getOpacity(), 255);
    frames(40);
    EXPECT_EQ(skull->getOpacity(), 0);
    // With no action left running, the zero opacity is where the skull rests and not a moment
    // within a blink.
    EXPECT_EQ(skull->getNumberOfRunningActions(), 0u);

    // After a Play On the skull shows again, growing from nothing.
    board->save(tile);
    // This is read before another frame runs, so save itself must set the scale to zero, not the
    // first step of the growing.
    EXPECT_FLOAT_EQ(skull->getScaleX(), 0.f);
    EXPECT_EQ(skull->getOpacity(), 255);
    frames(20);
    EXPECT_FLOAT_EQ(skull->getScaleX(), 1.f);
}

TEST_F(BombBoard, ANoteTileScoresShowersFiveColoursAndItsNoteReturnsWithTheTile) {
    GameBomb* board = startBomb();
    ASSERT_NE(board, nullptr);
    // Index 1 is second in the order of touching, so a single hit below makes this tile the next
    // one.
    engine::Sprite* tile = board->getTouchableTile(1);
    ASSERT_TRUE(board->layMusicNote(tile));
    EXPECT_FALSE(board->layMusicNote(tile)) << "one note a tile";
    EXPECT_EQ(tile->getTag(), kTileNote);
    engine::Sprite* note = decoration(tile);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getParent(), board->getNoteBatch());
    EXPECT_EQ(note->getUserData(), tile);
    EXPECT_TRUE(note->isVisible());

    ASSERT_TRUE(hitNext(board));
    // Counting after the first hit and right before the second leaves only the children that the
    // note hit adds.
    const size_t before = board->getChildrenCount();
    ASSERT_EQ(board->getTouchableTile(0), tile);
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(board->getTilesHit(), 2) << "one point, like a black tile";
    EXPECT_EQ(board->getScoreText(), "02");
    ASSERT_EQ(board->getChildrenCount(), before + 5);
    std::set<engine::Texture2D*> textures;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (engine::Node* child : board->getChildren()) {
        auto* shower = dynamic_cast<engine::ParticleSystem*>(child);
        if (!shower) continue;
        EXPECT_EQ(shower->getTotalParticles(), 2u);
        EXPECT_FLOAT_EQ(shower->getGravity().y, -175.f);
        // The set folds repeated textures together, so a colour used twice in place of another
        // leaves it short of the expected set.
        textures.insert(shower->getTexture());
    }
    std::set<engine::Texture2D*> expected;
    // Textures are compared by pointer, which relies on addImage handing back the one already
    // cached for the picture.
    for (const char* picture : GameBomb::kShowerPictures) expected.insert(cache->addImage(picture));
    EXPECT_EQ(textures, expected) << "one shower of each colour";

    // Hit, the tile is no longer a note tile; its note still leaves with it.
    const float y = tile->getPositionY();
    ASSERT_TRUE(playUntil(board, 900, [&] { return passedOut(board, y); }));
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(note->getUserData(), nullptr);
    EXPECT_EQ(board->getUsedNoteCount(), 0u);
    // Both notes are free again and the total is unchanged, so the one used came from the pool and
    // went back there.
    EXPECT_EQ(board->getFreeNoteCount(), 2u) << "no note was made beyond the pool";
}

TEST_F(BombBoard, ANoteTileLeftUnhitIsAMiss) {
    GameBomb* board = startBomb();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(hitNext(board));
    engine::Sprite* tile = board->getTouchableTile(0);
    // The note goes on the tile that is next to be hit, so leaving it alone is what ends the
    // round.
    ASSERT_TRUE(board->layMusicNote(tile));
    // The frame limit keeps the test from hanging if the round does not end; the panel check after
    // the loop then fails.
    int frame = 0;
    while (m_handOvers.panels.empty() && frame++ < 600) frames(1);
    ASSERT_EQ(m_handOvers.panels.size(), 1u);
    EXPECT_EQ(m_handOvers.errors, 1);
    // The missed tile keeps its place as the next one even after the round is over.
    EXPECT_EQ(board->getTouchableTile(0), tile);
    EXPECT_EQ(m_handOvers.panels[0].record.tilesHit, 1);
}

TEST_F(BombBoard, TypingShowsOneMoreCharacterACallAndStopsAfterTheLast) {
    GameBomb* board = startBomb();
    ASSERT_NE(board, nullptr);
    engine::Scheduler* scheduler = director()->getScheduler();
    const auto typing = schedule_selector(GameBomb::animateCallback);

    // Without a label nothing happens at all, even while scheduled.
    board->schedule(typing);
    frames(3);
    EXPECT_TRUE(scheduler->isScheduled(typing, board));
    // The count rests at 1, the number of characters the next working call will show. Calls
    // without a label leave it alone.
    EXPECT_EQ(GameBomb::typedCount(), 1);

    engine::LabelTTF* label = engine::LabelTTF::create("kept", "SourceSansPro-Bold.ttf", 20.f);
    ASSERT_NE(label, nullptr);
    board->setTypingLabel(label);
    frames(1);
    EXPECT_FALSE(scheduler->isScheduled(typing, board)) << "an empty text stops at the first call";
    EXPECT_EQ(label->getString(), "kept");
    EXPECT_EQ(GameBomb::typedCount(), 1);

    board->setTypingText(L"Tap \u266A");
    board->schedule(typing);
    // The text is counted in characters but the label holds UTF-8: the fifth step adds one
    // character and three bytes.
    const char* const steps[] = {"T", "Ta", "Tap", "Tap ", "Tap \xE2\x99\xAA"};
    for (const char* step : steps) {
        frames(1);
        EXPECT_EQ(label->getString(), step);
    }
    EXPECT_TRUE(scheduler->isScheduled(typing, board));
    // Five calls showed the five characters. The sixth finds nothing more to show, so it
    // unschedules itself and sets the count back to 1.
    frames(1);
    EXPECT_FALSE(scheduler->isScheduled(typing, board));
    EXPECT_EQ(GameBomb::typedCount(), 1);

    // The count is shared: a second board goes on where the first one stopped.
    board->schedule(typing);
    frames(2);
    // Unscheduling from outside leaves the count alone: after "T" and "Ta" it stands at 3.
    board->unschedule(typing);
    EXPECT_EQ(label->getString(), "Ta");
    auto* other = dynamic_cast<GameBomb*>(GameLayer::create(kGameModeArcadePlus, GameBomb::kSubModeBomb));
    ASSERT_NE(other, nullptr);
    engine::LabelTTF* second = engine::LabelTTF::create("", "SourceSansPro-Bold.ttf", 20.f);
    other->setTypingLabel(second);
    other->setTypingText(L"Tap \u266A");
    // This board is not in the scene, so the step is called by hand. With the count at 3, its
    // first call shows three characters at once.
    other->animateCallback(0.f);
    EXPECT_EQ(second->getString(), "Tap");
    // Two calls show the fourth and fifth characters and the third one ends the typing, which
    // leaves the shared count at 1 again.
    for (int i = 0; i < 3; ++i) other->animateCallback(0.f);
    EXPECT_EQ(GameBomb::typedCount(), 1);
}
