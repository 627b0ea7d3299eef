// The colour-theme page as the player meets it: the first opening, touches on the turned palette
// landing on the colour drawn under the finger, the automatic choice, the ten-colour limit, an
// emptied choice, stored colours that are not in the palette, the preview's pause and the slides.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "ThemeFixture.h"
#include "core/app/AppConstants.h"
#include "engine/base/Log.h"
#include "engine/text/LabelTTF.h"

using namespace themetest;
using engine::Color3B;
using engine::Point;

namespace {

// Builds the text the page stores for these palette indexes: index 4 is (255, 102, 0), stored as
// "16737792,".
std::string textOf(std::initializer_list<unsigned int> indexes) { return ThemeLayer::colorsText(indexes); }

// Compares channel by channel and ignores alpha; the tolerance absorbs small differences between a
// drawn pixel and the table's colour.
bool near(const engine::Color4B& px, const Color3B& c, int tolerance = 3) {
    return std::abs(px.r - c.r) <= tolerance && std::abs(px.g - c.g) <= tolerance && std::abs(px.b - c.b) <= tolerance;
}

}  // namespace

// Palette indexes 0 to 35 are single colours; cell 36 is the automatic choice and stands for the
// eight colours 36 to 43. The page takes up the stored choice when it opens, so tests prepare the
// store before openPage(). It writes the choice back as it leaves, so stored text is checked after
// backKey() or another way out.
class ThemePage : public ThemeFixture {};

TEST_F(ThemePage, FirstOpeningShowsTheAutomaticChoiceInTheCellTheStripAndThePreview) {
    launch(true);
    // Starts after the launch, so only lines logged while the page opens are examined.
    engine::ScopedLogCapture logs;
    ThemeLayer* p = openPage();
    ASSERT_NE(p, nullptr);
    for (const std::string& line : logs.lines()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;

    // The automatic choice is held as its eight colours, not as the single index 36.
    ASSERT_EQ(p->getSelected().size(), 8u);
    for (unsigned int k = 0; k < 8; ++k) EXPECT_EQ(p->getSelected()[k], 36u + k);
    // Every picture is there: the back arrow and each cell's disc, badge and check.
    ASSERT_NE(p->getBackButton(), nullptr);
    for (unsigned int index : {35u, 36u}) {
        ASSERT_NE(cell(index), nullptr) << index;
        for (int tag : {ThemeLayer::kCircleTag, ThemeLayer::kDynamicTag, ThemeLayer::kCheckTag}) {
            ASSERT_NE(cell(index)->getChildByTag(tag), nullptr) << index << " " << tag;
        }
    }
    // The automatic cell sits at the left end of the palette, checked and badged.
    EXPECT_LT(onCell(36).x, 110.f);
    EXPECT_NEAR(onCell(36).y, 65.f, 1.f);
    EXPECT_TRUE(checkShown(36));
    EXPECT_TRUE(cell(36)->getChildByTag(ThemeLayer::kDynamicTag)->isVisible());
    EXPECT_FALSE(checkShown(35));
    EXPECT_FALSE(cell(35)->getChildByTag(ThemeLayer::kDynamicTag)->isVisible());
    EXPECT_EQ(cell(35)->getChildByTag(ThemeLayer::kCircleTag)->getColor(), kThemeColors[35]);

    const std::vector<Color3B> strip = stripColours();
    ASSERT_EQ(strip.size(), 8u);
    for (unsigned int k = 0; k < 8; ++k) EXPECT_EQ(strip[k], kThemeColors[36 + k]);
    const std::vector<Color3B> coloured = colouredPreviewTiles();
    EXPECT_EQ(p->getTiles().size(), 24u);
    EXPECT_EQ(coloured.size(), 6u) << "one coloured tile per row";
    // Each preview tile must take its colour from the strip, whichever one the random source
    // picked.
    for (const Color3B& c : coloured) EXPECT_NE(std::find(strip.begin(), strip.end(), c), strip.end());

    // Draws a frame with the state just checked before the picture and the pixel are read.
    frames(1);
    const std::string shot = std::string(MARIVEL_TEST_OUTPUT_DIR) + "/theme_page.png";
    EXPECT_TRUE(engine::SceneRenderer::getInstance()->saveScreenshot(shot));
    // Drawn as laid out: the automatic colours under the palette's left end, the grey band between.
    EXPECT_TRUE(near(pixelAt(Point(onCell(35).x, 100.f)), kThemeColors[35]));
}

TEST_F(ThemePage, TouchesOnTheTurnedPaletteChooseTheColourDrawnUnderTheFinger) {
    // Drawing is on because this test reads back pixels to learn which colour lies under each
    // touch.
    launch(true);
    // The store holds no colours here, so turning the automatic choice off makes the page open
    // with nothing selected.
    store()->setBoolForKey(ThemeLayer::kAutoThemeKey, false);
    ThemeLayer* p = openPage();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->getSelected().empty());
    ASSERT_TRUE(p->isPreviewScrolling());

    auto paletteColourAt = [](const Point& at) -> int {
        // The nearest palette colour, when it is that colour (two of them differ by one step).
        const engine::Color4B px = pixelAt(at);
        // Starts above any possible distance, whose maximum is 3 * 255 = 765.
        int best = -1, bestDistance = 1 << 30;
        for (int i = 0; i < 36; ++i) {
            const Color3B& c = kThemeColors[i];
            const int d = std::abs(px.r - c.r) + std::abs(px.g - c.g) + std::abs(px.b - c.b);
            // Strictly smaller, so on a tie the lower index stays.
            if (d < bestDistance) best = i, bestDistance = d;
        }
        // A gap or the background lies far from every palette colour and gives -1, which the
        // caller skips.
        return bestDistance <= 4 ? best : -1;
    };
    // Points off the cells' centres (where the check mark draws), at steps that fall on every
    // part of a cell and on the gaps between them; each gap is skipped.
    auto chooseAlongTheBand = [&](float x0, float step, int count) {
        int chosen = 0;
        // Cells are 100 apart, so a step of 83 lands 17 units earlier within each following cell,
        // and the touches wander across the discs and into the gaps.
        for (float x = x0; chosen < count && x < kDesignW - 5.f; x += step) {
            const Point at(x, 101.f);
            const int drawn = paletteColourAt(at);
            // Besides gaps, this skips colours already chosen, because tapping one of those would
            // remove it.
            if (drawn < 0 || p->isColorSelected(static_cast<unsigned int>(drawn))) continue;
            const size_t before = p->getSelected().size();
            tap(at);
            EXPECT_EQ(p->getSelected().size(), before + 1) << "at x " << x;
            // Guards back(), which must not be called on an empty selection if the tap failed.
            if (p->getSelected().size() == before + 1) {
                EXPECT_EQ(p->getSelected().back(), static_cast<unsigned int>(drawn)) << "at x " << x;
            }
            // Lets the screen be drawn with the new selection before the next pixel is read.
            frames(1);
            ++chosen;
        }
        return chosen;
    };
    EXPECT_EQ(chooseAlongTheBand(120.f, 83.f, 5), 5);
    EXPECT_TRUE(p->isPreviewScrolling()) << "the palette takes its touches; the preview keeps moving";

    // A drag along the band scrolls the palette with the finger: the cells move left under it.
    const float before = p->getPalette()->getContentOffset().y;
    drag(Point(450.f, 60.f), Point(150.f, 60.f));
    // Gives the scrolling time to come to rest, so that the pixels read next belong to cells that
    // no longer move.
    seconds(2.f);
    EXPECT_LT(p->getPalette()->getContentOffset().y, before - 250.f) << "cells follow the finger";
    EXPECT_EQ(cell(36), nullptr) << "the automatic cell went out at the left";
    EXPECT_EQ(p->getSelected().size(), 5u) << "a drag chooses nothing";
    // Five and three make eight, below the limit of ten, so none of these touches is refused.
    EXPECT_EQ(chooseAlongTheBand(40.f, 97.f, 3), 3);
}

TEST_F(ThemePage, ChoosingAColourWithTheAutomaticChoiceOnTurnsItOffAndLeavingWritesThatColour) {
    launch();
    ThemeLayer* p = openPage();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->isColorSelected(36));
    // Cells exist only while they are shown, and index 4 lies 32 cells away from the end at which
    // the page opens.
    bringIntoView(4);
    ASSERT_NE(cell(4), nullptr);
    tap(onCell(4, 0.5f, 0.2f));

    // The first single colour replaces all eight automatic ones instead of joining them.
    ASSERT_EQ(p->getSelected(), std::vector<unsigned int>{4});
    EXPECT_TRUE(checkShown(4));
    // The default is the opposite of the expected value, so a key that was never written fails the
    // check.
    EXPECT_FALSE(store()->getBoolForKey(ThemeLayer::kAutoThemeKey, true));
    EXPECT_EQ(stripColours(), std::vector<Color3B>{Color3B(255, 102, 0)});
    for (const Color3B& c : colouredPreviewTiles()) EXPECT_EQ(c, Color3B(255, 102, 0));
    bringIntoView(36);
    EXPECT_FALSE(checkShown(36));

    backKey();
    seconds(0.5f);
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(store()->getStringForKey(ThemeLayer::kSelectedColorsKey, "x"), "16737792,");
    // Comparing whole lists also proves that there was exactly one report.
    EXPECT_EQ(redDotReports(), std::vector<std::string>{"tab=0&area=0&reddot=0&action=3"});
}

TEST_F(ThemePage, TheAutomaticCellTakesBackItsEightColoursAndIsReportedWhenItWasOff) {
    // Written before the launch, so the game starts with a stored choice of its own.
    store()->setBoolForKey(ThemeLayer::kAutoThemeKey, false);
    store()->setStringForKey(ThemeLayer::kSelectedColorsKey, textOf({30, 31}));
    launch();
    ThemeLayer* p = openPage();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->getSelected(), (std::vector<unsigned int>{30, 31}));
    EXPECT_TRUE(checkShown(30));
    tap(onCell(36, 0.5f, 0.2f));
    EXPECT_EQ(p->getSelected().size(), 8u);
    EXPECT_FALSE(checkShown(30)) << "the old colours' checks go";
    EXPECT_TRUE(checkShown(36));
    EXPECT_TRUE(store()->getBoolForKey(ThemeLayer::kAutoThemeKey, false));

    // Off again: nothing chosen at all.
    tap(onCell(36, 0.5f, 0.2f));
    // Switching the automatic cell off does not bring back the earlier 30 and 31.
    EXPECT_TRUE(p->getSelected().empty());
    EXPECT_FALSE(store()->getBoolForKey(ThemeLayer::kAutoThemeKey, true));
    // Turned on once more so the page leaves with it on, the opposite of the state it opened in.
    tap(onCell(36, 0.5f, 0.2f));
    ASSERT_EQ(p->getSelected().size(), 8u);

    backKey();
    seconds(0.5f);
    std::string autoText;
    // Put together here from the colour table instead of by colorsText(), so the page's text is
    // checked independently of its own helper.
    for (unsigned int k = 36; k < 44; ++k) autoText += std::to_string(colourValue(kThemeColors[k])) + ",";
    EXPECT_EQ(store()->getStringForKey(ThemeLayer::kSelectedColorsKey, ""), autoText);
    EXPECT_EQ(redDotReports(), std::vector<std::string>{"tab=0&area=0&reddot=0&action=2"});
}

TEST_F(ThemePage, WithTenColoursAnEleventhOrTheAutomaticCellShowsMaxInTheInverseColourAndChangesNothing) {
    store()->setBoolForKey(ThemeLayer::kAutoThemeKey, false);
    // Ten colours fill the selection exactly, so the next addition is the first to be refused.
    store()->setStringForKey(ThemeLayer::kSelectedColorsKey, textOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    launch();
    ThemeLayer* p = openPage();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->getSelected().size(), 10u);
    engine::LabelTTF* max = p->getMaxLabel();
    ASSERT_NE(max, nullptr);
    EXPECT_FALSE(max->isVisible());

    // The second round also checks that the one label moves to the newly tapped cell and takes
    // that cell's inverse.
    for (unsigned int index : {30u, 36u}) {
        tap(onCell(index, 0.5f, 0.2f));
        EXPECT_EQ(p->getSelected().size(), 10u) << index;
        EXPECT_FALSE(checkShown(index)) << index;
        ASSERT_TRUE(max->isVisible()) << index;
        const Color3B c = kThemeColors[index];
        // A cell of (255, 102, 0), for example, would give a label of (0, 153, 255).
        EXPECT_EQ(max->getColor(), Color3B(255 - c.r, 255 - c.g, 255 - c.b)) << index;
        EXPECT_NEAR(max->getPosition().x, onCell(index).x, 0.5f) << index;
        EXPECT_NEAR(max->getPosition().y, onCell(index).y, 0.5f) << index;
        // Not an exact 255, which leaves room for a fade that has already begun.
        EXPECT_GT(max->getOpacity(), 200) << "it appears at full opacity";
    }
    EXPECT_FALSE(store()->getBoolForKey(ThemeLayer::kAutoThemeKey, true)) << "the automatic cell stayed off";
    seconds(1.6f);
    EXPECT_EQ(max->getOpacity(), 0) << "faded out";

    // The tip has faded out by now, so it is shown afresh to give the drag something to hide.
    tap(onCell(30, 0.5f, 0.2f));
    ASSERT_TRUE(max->isVisible());
    drag(Point(300.f, 60.f), Point(400.f, 60.f));
    EXPECT_FALSE(max->isVisible()) << "scrolling the palette hides the tip";
}

TEST_F(ThemePage, RemovingTheLastColourLeavesTheBoardsBlackAndWritesNothing) {
    store()->setBoolForKey(ThemeLayer::kAutoThemeKey, false);
    store()->setStringForKey(ThemeLayer::kSelectedColorsKey, textOf({30}));
    launch();
    ThemeLayer* p = openPage();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->getSelected(), std::vector<unsigned int>{30});
    // Tapping a chosen colour removes it.
    tap(onCell(30, 0.5f, 0.2f));
    EXPECT_TRUE(p->getSelected().empty());
    EXPECT_TRUE(stripColours().empty());
    // With the selection empty, the preview falls back to the board's fixed black.
    for (const Color3B& c : colouredPreviewTiles()) EXPECT_EQ(c, kTileColor[kTileColorBlack]);

    tap(Point(50.f, kDesignH - 50.f));     // the back button, top left
    // Off at once, while the page is still sliding, so a second press cannot start another exit.
    EXPECT_FALSE(p->getBackButton()->isEnabled());
    seconds(0.5f);
    EXPECT_EQ(page(), nullptr);
    // The old text has given way to an empty one; "x" would come back if the key were absent.
    EXPECT_EQ(store()->getStringForKey(ThemeLayer::kSelectedColorsKey, "x"), "");
    EXPECT_EQ(redDotReports(), std::vector<std::string>{"tab=0&area=0&reddot=0&action=1"});
}

TEST_F(ThemePage, StoredColoursOutsideThePaletteAreDroppedOnOpeningAndGoneAfterClosing) {
    store()->setBoolForKey(ThemeLayer::kAutoThemeKey, false);
    const std::string kept = std::to_string(colourValue(kThemeColors[30]));
    // The kept colour stands between entries that must go: 16711680 is (255, 0, 0), which the
    // palette lacks, and 99999999 exceeds the largest packed colour, 16777215. The list also has
    // an empty piece, a word, a negative number and a repeat.
    store()->setStringForKey(ThemeLayer::kSelectedColorsKey, "16711680," + kept + ",,bad,-5,99999999," + kept + ",");
    launch();
    engine::ScopedLogCapture logs;
    ThemeLayer* p = openPage();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getSelected(), std::vector<unsigned int>{30}) << "once, in the palette";
    size_t dropped = 0;
    for (const std::string& line : logs.lines()) dropped += line.find("not in the palette") != std::string::npos;
    // Matches 16711680, bad, -5 and 99999999; the empty pieces and the repeated colour go without
    // a message.
    EXPECT_EQ(dropped, 4u);

    backKey();
    seconds(0.5f);
    EXPECT_EQ(store()->getStringForKey(ThemeLayer::kSelectedColorsKey, ""), kept + ",");
}

TEST_F(ThemePage, ATouchOnThePreviewStopsItsScrollingAndTheNextStartsItAgain) {
    launch();
    ThemeLayer* p = openPage();
    ASSERT_NE(p, nullptr);
    engine::Sprite* tile = p->getTiles()[10];
    float y = tile->getPositionY();
    frames(1);
    EXPECT_FLOAT_EQ(tile->getPositionY(), y + ThemeLayer::kScrollStep);

    tap(Point(320.f, 600.f));
    EXPECT_FALSE(p->isPreviewScrolling());
    y = tile->getPositionY();
    frames(10);
    EXPECT_FLOAT_EQ(tile->getPositionY(), y);

    tap(Point(320.f, 600.f));
    EXPECT_TRUE(p->isPreviewScrolling());
    // Rows come round: after a long run the 24 tiles still tile the screen from below its bottom.
    seconds(5.f);
    float lowest = 1e9f, highest = -1e9f;
    for (engine::Sprite* t : p->getTiles()) {
        lowest = std::min(lowest, t->getPositionY());
        highest = std::max(highest, t->getPositionY());
    }
    const float h = kDesignH / 4.f;
    // Six rows of a quarter screen cover 1.5 screen heights, so the lowest row's bottom edge and
    // the highest row's top edge must lie at or beyond the screen's edges.
    EXPECT_LE(lowest - h / 2.f, 0.f);
    EXPECT_GE(highest + h / 2.f, kDesignH);
    // Six evenly spaced rows have centres spanning five row heights; a row put back in the wrong
    // place would change this.
    EXPECT_NEAR(highest - lowest, 5.f * h, 0.5f);
}

TEST_F(ThemePage, TheBackKeyAndButtonAreIgnoredWhileThePageSlides) {
    launch();
    // Returns one frame after opening, with the slide still under way.
    ThemeLayer* p = openPage(false);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(home(), nullptr);
    EXPECT_TRUE(p->isSliding());
    EXPECT_FALSE(home()->getMenu()->isEnabled()) << "the home tiles sleep under the page";
    backKey();
    // Calls the button directly, without a touch, so the page itself has to ignore the press.
    p->getBackButton()->activated();
    seconds(0.2f);
    ASSERT_EQ(page(), p) << "halfway in: both ignored";
    seconds(0.2f);
    EXPECT_FALSE(p->isSliding());
    EXPECT_FLOAT_EQ(p->getPositionX(), 0.f);
    EXPECT_FALSE(home()->isVisible());
    EXPECT_TRUE(p->getBackButton()->isEnabled());

    backKey();
    EXPECT_FALSE(p->getBackButton()->isEnabled());
    // Home was hidden behind the settled page and must be shown again as soon as the slide out
    // begins.
    EXPECT_TRUE(home()->isVisible());
    frames(5);
    // The page's back observer is gone, so the next key reaches the sliding home screen, which
    // ignores it; the page's button is off.
    backKey();
    p->getBackButton()->activated();
    seconds(0.4f);
    EXPECT_EQ(page(), nullptr);
    ASSERT_NE(home(), nullptr);
    // Home has to end exactly at its resting place with its menu awake, despite the presses during
    // the slide.
    EXPECT_FLOAT_EQ(home()->getPositionX(), 0.f);
    EXPECT_TRUE(home()->getMenu()->isEnabled());
    EXPECT_EQ(UniqueNotificationCenter::getInstance()->hasObserver(home(), "KNotificationPressBackKey"), true);
}

TEST_F(ThemePage, TheChoiceIsCommittedAsThePageLeavesByBackOrWithItsScene) {
    // What a process killed now would leave: only what the store has committed.
    auto committed = [this]() {
        namespace fs = std::filesystem;
        // Lives only as long as this call, so the store must be pointed back at m_store before
        // returning.
        TempFolder copy;
        // Committed data may still sit in the write-ahead log and not yet in the main file, so
        // both are copied; the log is skipped when it does not exist.
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = fs::path(engine::UserDefault::getStoreFilePath() + suffix);
            if (fs::exists(from)) fs::copy_file(from, fs::path(copy.path()) / from.filename());
        }
        // Switched only after the copy is made, so anything the switch itself might write cannot
        // appear in it.
        engine::UserDefault::setStoreFolder(copy.path());
        const std::string value = store()->getStringForKey(ThemeLayer::kSelectedColorsKey, "lost");
        engine::UserDefault::setStoreFolder(m_store.path());
        return value;
    };
    store()->setBoolForKey(ThemeLayer::kAutoThemeKey, false);
    // Commits the starting state, so later copies differ from it only by what the page does.
    store()->flush();
    launch();
    ThemeLayer* p = openPage();
    ASSERT_NE(p, nullptr);
    tap(onCell(31, 0.5f, 0.2f));
    ASSERT_EQ(p->getSelected(), std::vector<unsigned int>{31});
    backKey();
    // A single frame leaves the slide unfinished, so the value found next cannot come from the end
    // of the slide.
    frames(1);
    ASSERT_EQ(page(), p) << "still sliding out";
    EXPECT_EQ(committed(), textOf({31})) << "written before the back slide's flush";
    seconds(0.5f);
    ASSERT_EQ(page(), nullptr);
    EXPECT_EQ(committed(), textOf({31}));

    // The host opens the page again, the choice grows, and the host goes home under it.
    p = openPage();
    ASSERT_NE(p, nullptr);
    tap(onCell(32, 0.5f, 0.2f));
    ASSERT_EQ(p->getSelected(), (std::vector<unsigned int>{31, 32}));
    // Replaces the scene with the page still open and no back press, so the choice must be written
    // as the page goes with its scene.
    HomeLayer::gotoHome(false);
    frames(2);
    ASSERT_EQ(page(), nullptr);
    EXPECT_EQ(committed(), textOf({31, 32}));
}
