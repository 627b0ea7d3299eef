// The festival-item boards: items dealt in kind order on special rows, hit like black tiles
// with five bursts of the kind's picture (the two boards map kinds to bursts differently),
// shown again after a Play On, and a miss when they pass unhit.
#include <gtest/gtest.h>

#include <vector>

#include "EventsFixture.h"
#include "core/game/events/GameFestival.h"
#include "core/game/events/GameSnow.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSnow.h"
#include "engine/text/LabelTTF.h"

using namespace eventstest;

namespace {

// Looks only at the board's direct children, where the showers are added, and returns borrowed
// pointers. Take the list afresh after each tap instead of keeping it across frames.
std::vector<engine::ParticleSystem*> bursts(GameLayer* board) {
    std::vector<engine::ParticleSystem*> out;
    for (engine::Node* child : board->getChildren()) {
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) out.push_back(p);
    }
    return out;
}

// An item tile's tag is 8 plus its kind, so the three kinds cover tags 8 to 10. Returns the first
// one in the board's active order, or null when no item is on the board.
engine::Sprite* itemTileOf(GameLayer* board) {
    for (engine::Sprite* tile : board->getActiveTiles()) {
        if (tile->getTag() >= 8 && tile->getTag() <= 10) return tile;
    }
    return nullptr;
}

}  // namespace

// Both boards go through their common base, GameFestivalItems. Mode -1 has startEvent take the
// festival path, since that board has its own create function.
TEST_F(EventBoards, ItemsComeOutInKindOrderThenAtRandom) {
    for (int mode : {-1, static_cast<int>(kGameModeSnow)}) {
        SCOPED_TRACE(mode);
        auto* board = dynamic_cast<GameFestivalItems*>(startEvent(mode));
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->getFreeItemCount(), 3u);
        EXPECT_GE(board->getSpecialGap(), 15);
        EXPECT_LE(board->getSpecialGap(), 29);
        // Four deals are asked of a pool of three. The first three must give kinds 0, 1 and 2,
        // tags 8, 9 and 10. The fourth may give any kind, so only its presence is checked, and it
        // has to come from beyond the initial pool.
        for (int kind = 0; kind < 4; ++kind) {
            board->newSpecial();
            const auto& tiles = board->getActiveTiles();
            int items = 0, whites = 0;
            engine::Sprite* itemTile = nullptr;
            // A new row is appended to the active tiles, so the last four entries are the row just
            // dealt.
            for (size_t i = tiles.size() - 4; i < tiles.size(); ++i) {
                if (tiles[i]->getTag() == kTileWhite) ++whites;
                if (tiles[i]->getTag() >= 8) itemTile = tiles[i], ++items;
            }
            ASSERT_EQ(items, 1);
            EXPECT_EQ(whites, 3);
            if (kind < 3) EXPECT_EQ(itemTile->getTag(), 8 + kind) << "kind order";
            // The item is a sprite of its own, reached through the tile's user data. It has to be
            // set at the tile's position, and its kind must agree with the tag, as the tag decides
            // how the tile is treated.
            auto* item = static_cast<engine::Sprite*>(itemTile->getUserData());
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(GameFestivalItems::kindOf(item), itemTile->getTag() - 8);
            EXPECT_TRUE(item->isVisible());
            EXPECT_EQ(item->getPosition(), itemTile->getPosition());
        }
        // All four items are still out, as nothing has scrolled away between the deals.
        EXPECT_EQ(board->getUsedItemCount(), 4u);
        // A new game gives every item back and makes the pool of three again.
        board->reload();
        EXPECT_EQ(board->getUsedItemCount(), 0u);
        EXPECT_EQ(board->getFreeItemCount(), 3u);
        // The board goes before the next mode starts, so the two never share the scene.
        removeBoard();
    }
}

TEST_F(EventBoards, AHitItemScoresOneAndShowersFiveBurstsOfItsKindsPicture) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const struct {
        int mode;
        const char* burstOfKind0;
    } cases[] = {{-1, "gold_coin.png"}, {kGameModeSnow, "peach.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* board = dynamic_cast<GameFestivalItems*>(startEvent(c.mode));
        ASSERT_NE(board, nullptr);
        engine::Sprite* item = nullptr;
        // playUntil asks this before it hits, so play stops with the item tile low enough to tap
        // but still unhit. The pointer is cleared on each call, so a tile seen earlier cannot be
        // left in it.
        ASSERT_TRUE(playUntil(board, 4000, [&] {
            engine::Sprite* next = board->getTouchableTile(0);
            item = next && next->getTag() == 8 ? next : nullptr;
            return item != nullptr && centreOf(board, next).y < 0.45f * kDesignH;
        }));
        const int before = board->getTilesHit();
        // Kind 0 is the first item dealt, so no other item can have been hit and left a shower
        // behind.
        EXPECT_TRUE(bursts(board).empty());
        tap(centreOf(board, item));
        EXPECT_EQ(board->getTilesHit(), before + 1);
        const auto showers = bursts(board);
        ASSERT_EQ(showers.size(), 5u);
        for (engine::ParticleSystem* p : showers) {
            EXPECT_EQ(p->getTexture(), cache->addImage(c.burstOfKind0));
            EXPECT_EQ(p->getTotalParticles(), 3u);
            EXPECT_EQ(p->getStartSizeVar(), c.mode < 0 ? 5.f : 15.f);
        }
        // The variable holds the tile here. The picture is the sprite in the tile's user data.
        EXPECT_TRUE(static_cast<engine::Sprite*>(item->getUserData())->isVisible()) << "the item stays on its hit tile";
        // Bursts of the other kinds: the festival board gives peaches to the crackers, the snow
        // board gold coins to its second item.
        EXPECT_EQ(board->burstTexture(1), cache->addImage(c.mode < 0 ? "peach.png" : "gold_coin.png"));
        EXPECT_EQ(board->burstTexture(2), cache->addImage("blessing.png"));
        removeBoard();
    }
}

TEST_F(EventBoards, AnItemLeavingUnhitIsAMissAndShowsAgainAfterPlayOn) {
    auto* board = dynamic_cast<GameSnow*>(startEvent(kGameModeSnow));
    ASSERT_NE(board, nullptr);
    // Stops as soon as an item of any kind is next in line, at whatever height, so that it is left
    // unhit from here on.
    ASSERT_TRUE(playUntil(board, 4000, [&] {
        engine::Sprite* next = board->getTouchableTile(0);
        return next && next->getTag() >= 8;
    }));
    engine::Sprite* tile = board->getTouchableTile(0);
    auto* item = static_cast<engine::Sprite*>(tile->getUserData());
    // Frames run without a single tap, up to ten seconds at sixty a second, and stop once the
    // panel has come.
    for (int f = 0; f < 600 && m_handOvers.panels.empty(); ++f) frames(1);
    ASSERT_EQ(m_handOvers.panels.size(), 1u) << "the item tile is touchable, so letting it pass ends the game";
    EXPECT_TRUE(m_handOvers.panels[0].offer);
    // Hidden by hand first, so that finding it visible afterwards proves that save shows it and
    // not that it was never hidden.
    item->setVisible(false);
    board->save(tile);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->getOpacity(), 255);
    EXPECT_EQ(itemTileOf(board) != nullptr, true);
}

TEST_F(EventBoards, TheFestivalBoardGreetsInThePlayersLanguage) {
    auto* board = dynamic_cast<GameFestival*>(startEvent(-1));
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->getTitleLabel(), nullptr);
    ASSERT_NE(board->getDescLabel(), nullptr);
    EXPECT_EQ(board->getTitleLabel()->getString(), "Happy Chinese New Year!");
    // Only a part of the text is looked for, so the words around it may change.
    EXPECT_NE(board->getDescLabel()->getString().find("03-05 24:00"), std::string::npos);
    // The description stands under the title without touching it, inside the board.
    engine::LabelTTF* title = board->getTitleLabel();
    engine::LabelTTF* desc = board->getDescLabel();
    EXPECT_GT(title->boundingBox().getMinY(), desc->boundingBox().getMaxY());
    EXPECT_GT(desc->boundingBox().getMinY(), 0.f);
    // startFestival has already reloaded the board once, so this is its second game. Two greetings
    // made for each game would come to four labels here, over the limit of three.
    board->reload();
    size_t labels = 0;
    for (engine::Node* child : board->getScrollNode()->getChildren()) labels += dynamic_cast<engine::LabelTTF*>(child) ? 1 : 0;
    EXPECT_LE(labels, 3u) << "the greetings are made once, not once a game";
}
