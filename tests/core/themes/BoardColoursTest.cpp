// The board's colours: the choice made on the theme page reaching a round's black tiles, the
// automatic theme's fade from one theme to the next, and the fixed colours as the fallback.
#include <algorithm>
#include <set>

#include "ThemeFixture.h"
#include "core/app/AppConstants.h"

using namespace themetest;
using engine::Color3B;
using engine::Point;

namespace {

// Exact lookup of a black in the theme table; -1 means the colour belongs to no theme, as in the
// middle of a fade. If two themes shared a black, the lower index would be returned.
int themeOfBlack(const Color3B& c) {
    for (int t = 0; t < kThemeCount; ++t) {
        if (kThemeBlackColors[t] == c) return t;
    }
    return -1;
}

// Themes 0 to 7 are group 0, 8 to 15 group 1 and the rest group 2, so 7 and 8 already lie in
// different groups.
int groupOf(int theme) { return theme <= 7 ? 0 : theme <= 15 ? 1 : 2; }

// Inclusive, with the ends in either order, because a channel may rise or fall during a fade.
bool between(int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); }

}  // namespace

// Colours are read in two ways. newRow() deals real tiles, which coloursOf() reads back, while
// getTileColor() asks for a single colour. During a fade each request for black takes a step and a
// request for white reads the same step, so the tests ask for black first and white second.
class BoardColours : public ThemeFixture {
protected:
    // A Classic round's board as the home screen starts it.
    GameLayer* startBoard() {
        // Null when there is no home screen or the round is refused; callers assert on it before
        // using the board.
        if (!home() || !home()->game(kGameModeClassic, 0)) return nullptr;
        frames(1);
        return board();
    }
    static std::vector<Color3B> coloursOf(GameLayer* b, int tag) {
        // Keeps the order of the active tiles, which lets a test take back() as the black tile of
        // the newest row.
        std::vector<Color3B> out;
        for (engine::Sprite* t : b->getActiveTiles()) {
            if (t->getTag() == tag) out.push_back(t->getColor());
        }
        return out;
    }
};

TEST_F(BoardColours, ColoursChosenOnThePageColourTheNextRoundsBlackTiles) {
    launch();
    ThemeLayer* p = openPage();
    ASSERT_NE(p, nullptr);
    // Taps 27 units off the centre of the 90-unit circle, still inside its radius of 45. The first
    // tap also ends the automatic choice, which is why its eight colours are missing from the
    // selection below.
    tap(onCell(31, 0.5f, 0.2f));
    tap(onCell(33, 0.5f, 0.2f));
    ASSERT_EQ(p->getSelected(), (std::vector<unsigned int>{31, 33}));
    backKey();
    // Long enough for the page to slide out and be removed.
    seconds(0.5f);
    ASSERT_EQ(page(), nullptr);
    EXPECT_EQ(store()->getStringForKey(ThemeLayer::kSelectedColorsKey, ""), ThemeLayer::colorsText({31, 33}));

    GameLayer* b = startBoard();
    ASSERT_NE(b, nullptr);
    std::set<int> seen;
    // Colours are drawn at random, so many rows are dealt to let both appear; the fixed seed makes
    // the outcome repeatable.
    for (int row = 0; row < 40; ++row) {
        b->newRow();
        for (const Color3B& c : coloursOf(b, kTileBlack)) {
            EXPECT_TRUE(c == kThemeColors[31] || c == kThemeColors[33]) << int(c.r) << "," << int(c.g) << "," << int(c.b);
            seen.insert(colourValue(c));
        }
        for (const Color3B& c : coloursOf(b, kTileWhite)) EXPECT_EQ(c, kTileColor[kTileColorWhite]);
    }
    EXPECT_EQ(seen.size(), 2u) << "both colours are dealt";
    EXPECT_EQ(store()->getStringForKey(ThemeLayer::kSelectedColorsKey, ""), ThemeLayer::colorsText({31, 33}))
        << "with the automatic theme off the board keeps the choice";
}

TEST_F(BoardColours, StoredListsKeepOnlyTheirNumbersAndUnknownTagsTakeWhite) {
    // Numbers are packed as red * 65536 + green * 256 + blue: 16737792 is 255 * 65536 + 102 * 256,
    // hence (255, 102, 0). Empty pieces are passed over, and a list without one usable number
    // falls back to the fixed black.
    const struct {
        const char* stored;
        std::vector<Color3B> blacks;
    } kCases[] = {
        {"16737792,", {Color3B(255, 102, 0)}},
        {",16737792,,", {Color3B(255, 102, 0)}},
        {"255,65280", {Color3B(0, 0, 255), Color3B(0, 255, 0)}},
        {"", {kTileColor[kTileColorBlack]}},
        {"x,,-3,", {kTileColor[kTileColorBlack]}},
    };
    launch();
    // Must be off before a round starts, since a round with the automatic theme empties the stored
    // list.
    store()->setBoolForKey(ThemeLayer::kAutoThemeKey, false);
    for (const auto& k : kCases) {
        store()->setStringForKey(ThemeLayer::kSelectedColorsKey, k.stored);
        GameLayer* b = startBoard();
        ASSERT_NE(b, nullptr) << k.stored;
        for (int row = 0; row < 20; ++row) b->newRow();
        for (const Color3B& c : coloursOf(b, kTileBlack)) {
            EXPECT_NE(std::find(k.blacks.begin(), k.blacks.end(), c), k.blacks.end())
                << "\"" << k.stored << "\": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
        for (const Color3B& c : coloursOf(b, kTileWhite)) EXPECT_EQ(c, kTileColor[kTileColorWhite]) << k.stored;
        for (int tag : {-7, 6, 99}) EXPECT_EQ(b->getTileColor(tag), kTileColor[kTileColorWhite]) << tag;
        // The board is looked up by its tag, so this one has to leave the scene before the next
        // case starts its own.
        b->removeFromParentAndCleanup(true);
        frames(1);
    }
}

TEST_F(BoardColours, TheAutomaticThemeFadesInTwelveEqualStepsSnapsOnTheThirteenthAndLeavesItsGroup) {
    launch();
    // Gives the round a stored choice to clear, so the empty text below is the round's doing.
    store()->setStringForKey(ThemeLayer::kSelectedColorsKey, ThemeLayer::colorsText({4}));
    GameLayer* b = startBoard();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(store()->getStringForKey(ThemeLayer::kSelectedColorsKey, "x"), "") << "a round with the automatic theme";
    EXPECT_EQ(coloursOf(b, kTileBlack).front(), Color3B(32, 32, 32));
    EXPECT_EQ(coloursOf(b, kTileWhite).front(), Color3B(255, 255, 255));
    EXPECT_EQ(b->getTileColor(kTileBlack), Color3B(32, 32, 32)) << "no change asked yet: no fade";

    int theme = kThemePlain;
    std::set<int> groupsLeftFrom[3];
    for (int change = 0; change < 60; ++change) {
        // Taken before the change, as the start from which every step of the fade is computed.
        const Color3B black = kThemeBlackColors[theme], white = kThemeWhiteColors[theme];
        b->changeTheme();
        std::vector<Color3B> blacks, whites;
        // Twelve steps and the snap, thirteen requests in all.
        for (int row = 0; row < 13; ++row) {
            blacks.push_back(b->getTileColor(kTileBlack));     // one step per black tile dealt
            whites.push_back(b->getTileColor(kTileWhite));
        }
        const int next = themeOfBlack(blacks.back());
        ASSERT_GE(next, 0) << "the 13th row snaps to a theme";
        ASSERT_LE(next, 21);
        EXPECT_EQ(whites.back(), kThemeWhiteColors[next]);
        // Out of the group: blue-violet and red-orange lead elsewhere; green and plain to 0..15.
        if (theme >= 16) {
            EXPECT_LE(next, 15) << theme << " -> " << next;
        } else {
            EXPECT_NE(groupOf(next), groupOf(theme)) << theme << " -> " << next;
        }
        // Records which groups each group leads to; the sets are compared after the 60 changes.
        groupsLeftFrom[groupOf(theme)].insert(groupOf(next));
        const Color3B& to = kThemeBlackColors[next];
        const Color3B& toWhite = kThemeWhiteColors[next];
        for (int k = 1; k <= 12; ++k) {
            const Color3B& c = blacks[static_cast<size_t>(k - 1)];
            const Color3B& w = whites[static_cast<size_t>(k - 1)];
            // The division truncates before the multiplication. A channel going from 32 to 255
            // moves by 223 / 12 = 18 a step and stands at 248 after twelve, so the thirteenth
            // request has to snap over the last 7. The remainder is never more than 11 per
            // channel.
            ASSERT_EQ(c, Color3B(black.r + k * ((to.r - black.r) / 12), black.g + k * ((to.g - black.g) / 12),
                                 black.b + k * ((to.b - black.b) / 12)))
                << "step " << k << " of " << theme << " -> " << next;
            ASSERT_EQ(w, Color3B(white.r + k * ((toWhite.r - white.r) / 12), white.g + k * ((toWhite.g - white.g) / 12),
                                 white.b + k * ((toWhite.b - white.b) / 12)))
                << "step " << k << " of " << theme << " -> " << next;
        }
        EXPECT_EQ(b->getTileColor(kTileBlack), to) << "after the snap the colour rests";
        // The colour now rests exactly on this theme, so it can serve as the start of the next
        // change.
        theme = next;
    }
    EXPECT_EQ(groupsLeftFrom[0], (std::set<int>{1, 2}));
    EXPECT_EQ(groupsLeftFrom[1], (std::set<int>{0, 2}));
    EXPECT_EQ(groupsLeftFrom[2], (std::set<int>{0, 1}));
}

TEST_F(BoardColours, AChangeMidFadeLandsOnTheNewThemeWithoutWrappingAndDealtTilesKeepTheirColour) {
    launch();
    GameLayer* b = startBoard();
    ASSERT_NE(b, nullptr);
    for (int seed = 1; seed <= 40; ++seed) {
        // A different seed each time varies the themes chosen, and with them the direction in
        // which each channel moves.
        engine::Random::seed(seed);
        b->changeTheme();
        // Finishes the first fade, so the second one starts from an exact theme.
        for (int row = 0; row < 13; ++row) b->getTileColor(kTileBlack);
        b->changeTheme();
        for (int row = 0; row < 5; ++row) b->getTileColor(kTileBlack);
        // The sixth black request of the second fade, with white read at the same step: about
        // halfway, and normally no theme's own colour.
        const Color3B from = b->getTileColor(kTileBlack), fromWhite = b->getTileColor(kTileWhite);
        b->changeTheme();        // the song wraps again while the colours are on their way
        std::vector<Color3B> blacks, whites;
        for (int row = 0; row < 13; ++row) {
            blacks.push_back(b->getTileColor(kTileBlack));
            whites.push_back(b->getTileColor(kTileWhite));
        }
        const int next = themeOfBlack(blacks.back());
        ASSERT_GE(next, 0) << seed;
        const Color3B& to = kThemeBlackColors[next];
        const Color3B& toWhite = kThemeWhiteColors[next];
        // Leaves out the last entry, which themeOfBlack() has already matched exactly. A channel
        // that ran past 0 or 255 and wrapped would land outside the range between its two ends.
        for (size_t k = 0; k + 1 < blacks.size(); ++k) {
            EXPECT_TRUE(between(blacks[k].r, from.r, to.r) && between(blacks[k].g, from.g, to.g) &&
                        between(blacks[k].b, from.b, to.b))
                << "seed " << seed << " step " << k + 1;
            EXPECT_TRUE(between(whites[k].r, fromWhite.r, toWhite.r) && between(whites[k].g, fromWhite.g, toWhite.g) &&
                        between(whites[k].b, fromWhite.b, toWhite.b))
                << "seed " << seed << " step " << k + 1;
        }
    }

    // On the board: tiles dealt before a change keep their colour; the rows after it fade.
    std::vector<Color3B> before;
    for (engine::Sprite* t : b->getActiveTiles()) before.push_back(t->getColor());
    // The last fade ran its full thirteen requests, so this one reads a resting colour and moves
    // nothing.
    const Color3B start = b->getTileColor(kTileBlack);
    b->changeTheme();
    b->newRow();
    // Comparing by index relies on newRow() adding its tiles behind those already on the board.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(b->getActiveTiles()[i]->getColor(), before[i]) << i;
    const std::vector<Color3B> blacks = coloursOf(b, kTileBlack);
    EXPECT_NE(blacks.back(), start) << "the new row's black tile took the first step";
}

TEST_F(BoardColours, WithTheAutomaticThemeOffAndNothingChosenTilesTakeTheFixedColours) {
    launch();
    store()->setBoolForKey(ThemeLayer::kAutoThemeKey, false);
    // With no automatic theme and no list, only the fixed colours remain as a source.
    store()->setStringForKey(ThemeLayer::kSelectedColorsKey, "");
    GameLayer* b = startBoard();
    ASSERT_NE(b, nullptr);
    b->changeTheme();       // no automatic theme: a wrap changes nothing
    for (int row = 0; row < 15; ++row) b->newRow();
    for (const Color3B& c : coloursOf(b, kTileBlack)) EXPECT_EQ(c, kTileColor[kTileColorBlack]);
    for (const Color3B& c : coloursOf(b, kTileWhite)) EXPECT_EQ(c, kTileColor[kTileColorWhite]);
}
