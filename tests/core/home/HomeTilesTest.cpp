// The home tiles: which mode each starts, the sub-mode lists they unfold, the sub-mode bar's
// contents, the random entrance, and the home screen drawn in two languages.
#include <gtest/gtest.h>

#include <cstdlib>

#include "HomeFixture.h"
#include "core/app/LocalizedString.h"
#include "core/front/GameSubHandler.h"
#include "engine/render/Renderer.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/TableViewCell.h"

using namespace hometest;

// Checks how a tile, a sub-mode row or a shuffle on the home screen turns into a round, from the
// static tag tables up to the pixels drawn. The two plain tests call only static functions of
// HomeLayer and GameModeSelectLayer and launch nothing. The fixture tests launch the app first,
// move time on with seconds() and frames(), act through the home layer, and read the outcome from
// board() or bar(). The shuffle tests share one random generator with the code they exercise, so
// they seed it again just before shuffle(). The drawing test replaces the home layer once per
// language and samples single pixels.
class HomeTiles : public HomeFixture {};

TEST(HomeTileMap, EveryTileStartsItsOwnModeAndUnfoldsItsOwnSubModes) {
    const struct {
        int tag;
        int mode;             // what item starts
        bool levelList;
        int listMode;         // the tile's sub-mode list (tags 0..7 only), -1 none
    } cases[] = {
        {0, kGameModeClassic, false, kGameModeClassic},
        {1, kGameModeArcade, false, kGameModeArcade},
        {2, 2, true, -1},
        {3, kGameModeRush, false, kGameModeRush},
        {4, kGameModeZen, false, kGameModeZen},
        {5, kGameModeArcadePlus, false, kGameModeArcadePlus},
        {6, HomeLayer::kShuffleMode, false, -1},
        {7, 7, false, -1},
        {13, kGameModeRelay, false, -1},
        {14, 14, true, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HomeLayer::modeForTag(c.tag), c.mode) << "tag " << c.tag;
        EXPECT_EQ(HomeLayer::opensLevelList(c.tag), c.levelList) << "tag " << c.tag;
        // The guard keeps tags 13 and 14 away from subListModeForTile, which is asked about tile
        // indexes only; their -1 in the table is never compared.
        if (c.tag < HomeLayer::kTileCount) {
            EXPECT_EQ(HomeLayer::subListModeForTile(c.tag), c.listMode) << "tile " << c.tag;
        }
    }
}

TEST(GameModeSelect, BarItemsPerModeAndTheSweepTarget) {
    // The index is the mode: Classic (0) has 6 entries and mode 5 has 12. Adding a sub-mode to a
    // bar means changing its count here.
    const size_t counts[] = {6, 5, 5, 5, 5, 12};
    for (int mode = 0; mode < 6; ++mode) EXPECT_EQ(GameModeSelectLayer::itemsForMode(mode).size(), counts[mode]);
    // A mode outside 0..5, negative ones included, yields an empty list, so callers can ask
    // without checking the range first.
    for (int mode : {-1, 6, 9, 13, 99}) EXPECT_TRUE(GameModeSelectLayer::itemsForMode(mode).empty()) << mode;
    EXPECT_EQ(GameModeSelectLayer::itemsForMode(0)[2], "Change");
    // The expected values fit max(0, min(selected - 1, count - 3)): one entry stays visible before
    // the selected one, and the window stops three entries before the end. For 4 of 6 that is
    // min(3, 3) = 3, for 5 of 6 min(4, 3) = 3, for 11 of 12 min(10, 9) = 9, and an empty bar gives
    // 0.
    const struct {
        int selected, count, first;
    } sweeps[] = {{0, 6, 0}, {1, 6, 0}, {2, 6, 1}, {3, 6, 2}, {4, 6, 3}, {5, 6, 3}, {11, 12, 9}, {0, 0, 0}};
    for (const auto& s : sweeps) {
        EXPECT_EQ(GameModeSelectLayer::firstVisibleIndex(s.selected, s.count), s.first)
            << s.selected << " of " << s.count;
    }
    EXPECT_EQ(GameModeSelectLayer::lastPlayKey(5), "lastplay_5");
}

TEST_F(HomeTiles, BarOfAModeWithoutSubModesIsEmpty) {
    ASSERT_NE(launch(), nullptr);
    // Mode 9 has no items, yet create() must still return a layer: an empty bar is a valid object,
    // not a failure.
    GameModeSelectLayer* empty = GameModeSelectLayer::create(9, 3);
    ASSERT_NE(empty, nullptr);
    scene()->addChild(empty, GameModeSelectLayer::kZOrder, GameModeSelectLayer::kTag);
    seconds(1.f);
    EXPECT_TRUE(empty->getItems().empty());
    EXPECT_TRUE(empty->getTable()->getCellsUsed().empty());
    tap(engine::Point(100.f, 50.f));
    frames(2);
    // The tap must neither remove the bar nor put another in its place, so the same pointer has to
    // come back.
    EXPECT_EQ(bar(), empty);
}

TEST_F(HomeTiles, SubModeListsFollowTheTileModeAndARowStartsItsSubMode) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    HomeLayer* h = home();
    h->showSubItems(4, 0);
    seconds(1.2f);
    GameSubList* zen = h->getSubList(4);
    ASSERT_NE(zen, nullptr);
    EXPECT_EQ(zen->getMode(), kGameModeZen) << "the Zen tile lists Zen's sub-modes";
    engine::TableViewCell* row0 = zen->cellAtIndex(0);
    ASSERT_NE(row0, nullptr);
    auto* label = dynamic_cast<engine::LabelTTF*>(row0->getChildByTag(GameSubHandler::kLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "15\"");
    EXPECT_EQ(row0->getChildByTag(GameSubHandler::kBackgroundTag)->getColor(), engine::Color3B(255, 255, 255))
        << "a white list starts with a white row";
    EXPECT_EQ(label->getColor(), engine::Color3B(0, 0, 0));
    h->showSubItems(2, 0);
    EXPECT_EQ(h->getSubList(2), nullptr) << "the level-list tile unfolds nothing";

    h->showSubItems(0, 2);
    seconds(1.2f);
    GameSubList* classic = h->getSubList(0);
    ASSERT_NE(classic, nullptr);
    // The tile shows one row fewer than the bar, whose Classic list has 6 entries, so the two
    // counts must not be taken for each other.
    EXPECT_EQ(classic->getHandler()->numberOfCellsInTableView(classic), 5u) << "no 6 x 6 row on the tile";
    // Row 2 matches entry 2 of the Classic bar, "Change"; the row index is also the sub-mode that
    // the board reports below.
    engine::TableViewCell* change = classic->cellAtIndex(2);
    ASSERT_NE(change, nullptr);
    tap(inside(change, 0.5f, 0.5f));
    frames(2);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getMode(), kGameModeClassic);
    EXPECT_EQ(board()->getSubMode(), 2) << "the third row starts Change";
}

TEST_F(HomeTiles, ShuffleBlinksTheDrawnRowThenStartsItOrStartsAtOnce) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    // A seed whose draw lands on the Classic tile.
    long seed = 1;
    // Looks for a seed instead of fixing one, so the test does not depend on the generator's
    // actual sequence. Draws 0..4 out of 38 belong to Classic.
    for (;; ++seed) {
        engine::Random::seed(seed);
        if (engine::Random::next() % 38 < 5) break;
    }
    // The search has used up the first draw, so the seed is set again to read the same number. As
    // that draw is below 5, % 5 leaves it unchanged: a draw of 3 means sub-mode 3.
    engine::Random::seed(seed);
    const int sub = static_cast<int>(engine::Random::next() % 38) % 5;
    // Seeded once more because the prediction also took a draw. shuffle() must make its choice
    // with the first number it takes, or mode and sub-mode would no longer match.
    engine::Random::seed(seed);
    home()->shuffle();
    frames(1);
    EXPECT_EQ(board(), nullptr) << "the row blinks first";
    seconds(3.f);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getMode(), kGameModeClassic);
    EXPECT_EQ(board()->getSubMode(), sub);
}

TEST_F(HomeTiles, ShuffleWithoutAPlacedRowStartsTheSubModeDirectly) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    long seed = 1;
    for (;; ++seed) {
        engine::Random::seed(seed);
        if (engine::Random::next() % 38 < 5) break;
    }
    engine::Random::seed(seed);
    const int sub = static_cast<int>(engine::Random::next() % 38) % 5;
    // A list that places no rows.
    HomeLayer* h = home();
    // Hangs a list on the Classic tile by hand, under the tag that marks a tile's sub-list, so
    // that a list exists but has no row to blink.
    GameSubList* list = GameSubList::create(h->getItem(0)->getContentSize(), kGameModeClassic);
    h->getItem(0)->addChild(list, 3, GameSubList::kTag);
    // The source has to go before reloadData(), which then finds nothing to build rows from.
    list->setDataSource(nullptr);
    list->reloadData();
    // Seeded after the list is built, so a draw made while building it could not shift the one
    // shuffle() takes.
    engine::Random::seed(seed);
    h->shuffle();
    // Two frames are far too short for the blinking the previous test waits 3 s for, so a board by
    // now shows that the direct path was taken.
    frames(2);
    ASSERT_NE(board(), nullptr) << "no row to blink: the sub-mode starts at once";
    EXPECT_EQ(board()->getMode(), kGameModeClassic);
    EXPECT_EQ(board()->getSubMode(), sub);
}

namespace {

engine::Color4B pixelAtDesign(const engine::Point& p) {
    std::vector<uint8_t> rgba;
    // Both axes use the width ratio, as the design is scaled evenly; a separate height ratio would
    // miss the tiles if the surface had other proportions.
    const int x = static_cast<int>(p.x * kSurfaceW / kDesignW);
    const int y = static_cast<int>(p.y * kSurfaceW / kDesignW);
    if (!engine::Renderer::getInstance()->readPixels(x, y, 1, 1, rgba) || rgba.size() < 4) return {1, 2, 3, 4};
    return engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

::testing::AssertionResult grey(engine::Color4B c, int level) {
    // Each channel may be off by 3, so level 202 accepts 199 to 205. All three must be close,
    // which also rejects a tinted colour.
    if (std::abs(c.r - level) <= 3 && std::abs(c.g - level) <= 3 && std::abs(c.b - level) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ") is not grey "
                                         << level;
}

}  // namespace

class HomeDraw : public HomeFixture, public ::testing::WithParamInterface<int> {};

TEST_P(HomeDraw, TilesFormTheCheckerboardWithLabelsInTheLanguage) {
    ASSERT_NE(launch(), nullptr);
    LocalizedString* strings = Sharer::shareApp()->shareLocalizedString();
    strings->changeLanguage(GetParam());
    // Taken before the new layer is added: both carry the same tag, so a later lookup by tag could
    // return either one.
    engine::Node* old = home();
    // A new layer is built after the language change so that its labels are made with the new
    // strings; the one from launch() was built before it.
    HomeLayer* h = HomeLayer::create();
    scene()->addChild(h, HomeLayer::kZOrder, HomeLayer::kTag);
    old->removeFromParent();
    engine::SceneRenderer::getInstance()->install(sharedContext());
    seconds(2.f);
    const std::string shot = std::string(MARIVEL_TEST_OUTPUT_DIR) + "/home_" +
                             LocalizedString::kLanguages[GetParam()].code + ".png";
    EXPECT_TRUE(engine::SceneRenderer::getInstance()->saveScreenshot(shot));

    const float w = kDesignW / 2.f, t = kDesignH / 4.f;
    // Full tiles 0..5, sampled near a corner where no label sits.
    for (int i = 0; i < 6; ++i) {
        // Two columns, with rows counted down from the highest y: tile 0 starts at (0, 3t), tile 3
        // at (w, 2t), tile 5 at (w, t). White on 0, 3 and 4 makes the colours alternate both
        // across and down.
        const float x0 = (i % 2) * w, y0 = (3 - i / 2) * t;
        const int level = (i == 0 || i == 3 || i == 4) ? 255 : 0;
        EXPECT_TRUE(grey(pixelAtDesign(engine::Point(x0 + 12.f, y0 + 12.f)), level)) << "tile " << i;
    }
    // The halves of the last row: Relay over Shuffle, Songs over Setting.
    EXPECT_TRUE(grey(pixelAtDesign(engine::Point(12.f, t * 0.5f + 12.f)), 0)) << "Relay";
    EXPECT_TRUE(grey(pixelAtDesign(engine::Point(12.f, 12.f)), 202)) << "Shuffle";
    EXPECT_TRUE(grey(pixelAtDesign(engine::Point(w + 12.f, t * 0.5f + 12.f)), 202)) << "Songs";
    EXPECT_TRUE(grey(pixelAtDesign(engine::Point(w + 12.f, 12.f)), 40)) << "Setting";
    // Labels are drawn: the Classic tile's centre row holds dark text pixels.
    int dark = 0;
    // Steps through the middle of tile 0, which spans 3t to 4t. The tile is white, so red values
    // below 128 can only come from something drawn on it.
    for (float x = 20.f; x < w - 20.f; x += 2.f) dark += pixelAtDesign(engine::Point(x, 3.5f * t)).r < 128 ? 1 : 0;
    EXPECT_GT(dark, 3) << "the Classic label";
    // English only needs a label that is not empty; the other language must show something other
    // than the English word, which proves the text was looked up anew.
    EXPECT_NE(h->getLabel(0)->getString(), GetParam() == LocalizedString::kEnglish ? "" : "Classic");
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeDraw,
                         ::testing::Values(LocalizedString::kEnglish, 10 /* jp */));
