// The rest reminder and tile movement pages: opened over the settings menu, dragged by their
// thumbs, their keys written while the thumb moves and committed once on leaving, their reports,
// and the way back to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <sqlite3.h>

#include "SettingsFixture.h"
#include "core/app/UserData.h"
#include "core/front/RestReminder.h"
#include "core/front/TileMovement.h"
#include "core/ui/SpriteButton.h"
#include "core/ui/ValueSlider.h"
#include "engine/scene/Sprite.h"

using namespace settingstest;

namespace {

// Opens a slider page over the settings menu, moves its thumb with made-up touches and leaves
// again, watching each key from two sides. The open store gives the value as written; committedInt
// gives what has reached the disk, and a difference between them means the write is not flushed
// yet. A test runs openOverMenu, dragThumb, then the back key or button, and waits out the slide
// before it looks at the menu.
class SliderPages : public SettingsFixture {
protected:
    // With a handler the page opens the way the menu opens it; without one it is created and shown
    // directly. The result is null when the menu didn't open or the topmost page is of another
    // type, so callers assert on it first.
    template <class Page>
    Page* openOverMenu(void (MoreLayer::*handler)(engine::Ref*) = nullptr) {
        MoreLayer* m = openMenu();
        if (!m) return nullptr;
        if (handler) {
            (m->*handler)(nullptr);
        } else if (Page* page = Page::create()) {
            page->show(m);
        }
        frames(1);
        seconds(StackPage::kSlideDuration + 0.05f);
        return topmost<Page>();
    }
    // A drag of the slider's thumb by dx design points, in steps, then a release.
    static void dragThumb(ValueSlider* slider, float dx, bool release = true) {
        // The thumb's centre is taken once, before the touch. Every step is measured from this
        // point and not from the moving thumb, so no error builds up.
        const engine::Point from = slider->getThumb()->convertToWorldSpace(
            engine::Point(slider->getThumb()->getContentSize().width / 2.f, slider->getThumb()->getContentSize().height / 2.f));
        auto frame = [](const engine::Point& p) {
            // One scale serves both axes, and Y is flipped because design points count from the
            // bottom and frame pixels from the top: a Y of kDesignH becomes 0.
            return std::make_pair(p.x * kFrameW / kDesignW, (kDesignH - p.y) * kFrameW / kDesignW);
        };
        auto [x0, y0] = frame(from);
        view()->handleTouchesBegin({1}, {x0}, {y0});
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) {
            // dx * i is already a float when it is divided, so the step isn't cut to a whole
            // number; at i = 8 the touch stands exactly at dx.
            auto [x, y] = frame(engine::Point(from.x + dx * i / steps, from.y));
            view()->handleTouchesMove({1}, {x}, {y});
        }
        // Without the release touch 1 stays down, and the caller has to end it before the next
        // drag.
        if (release) {
            auto [x1, y1] = frame(engine::Point(from.x + dx, from.y));
            view()->handleTouchesEnd({1}, {x1}, {y1});
        }
    }
    // What a process killed now would leave under an int key (-1 when absent): a copy of the
    // store's files read on the side, so the store itself stays open and uncommitted.
    static int committedInt(const char* key) {
        namespace fs = std::filesystem;
        TempFolder copy;
        const fs::path file = fs::path(engine::UserDefault::getStoreFilePath());
        // In write-ahead mode SQLite keeps recent commits in the "-wal" file until a checkpoint,
        // so the main file alone could miss them. The copies keep their names because SQLite finds
        // the log by the database's name.
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = fs::path(file.string() + suffix);
            if (fs::exists(from)) fs::copy_file(from, fs::path(copy.path()) / from.filename());
        }
        sqlite3* db = nullptr;
        int value = -1;
        const std::string path = (fs::path(copy.path()) / file.filename()).string();
        // A failed open or prepare leaves -1 as well, the same as an absent key.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* row = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &row, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(row, 1, key, -1, SQLITE_TRANSIENT);
                if (sqlite3_step(row) == SQLITE_ROW) value = sqlite3_column_int(row, 0);
            }
            sqlite3_finalize(row);
        }
        // Runs after a failed open too, since SQLite usually hands out a handle even then, and
        // closing null does nothing.
        sqlite3_close(db);
        return value;
    }
};

TEST_F(SliderPages, RestReminderStoresTheNumberAndItsTargetShowsTheBubbleOnlyWhileHeldAndKeepsItAfterARestart) {
    launch();
    store()->setIntegerForKey(RestReminder::kFrequencyKey, 10);
    // Some plays are added so that the target, number plus plays, can be told apart from the
    // number alone.
    Sharer::shareApp()->shareUserData()->addPlayTimes(0, 7, false);
    store()->flush();
    const int plays = Sharer::shareApp()->shareUserData()->getTotalPlayTimes();
    auto events = std::make_shared<EventLog>();
    Analytics::setSink(events);

    RestReminder* page = openOverMenu<RestReminder>(&MoreLayer::rest);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getUserObject(), menu());
    EXPECT_FALSE(menu()->isVisible());
    // The slider's full width stands for 50 games, so 10 sits at 0.2.
    EXPECT_FLOAT_EQ(page->getSlider()->getValue(), 10.f / 50.f);
    EXPECT_EQ(page->getValueLabel()->getString(), "10");
    EXPECT_FALSE(page->getBubble()->isVisible());

    // 31 % of the slider's width to the right: 25 games.
    dragThumb(page->getSlider(), 0.31f * SliderPage::kSliderWidth, false);
    EXPECT_TRUE(page->getBubble()->isVisible()) << "shown while the thumb is held";
    // The thumb goes from 0.20 to 0.51 of the width; times 50 that is about 25.5, kept as the
    // whole number 25.
    EXPECT_EQ(store()->getIntegerForKey(RestReminder::kFrequencyKey, -1), 25);
    EXPECT_EQ(page->getValueLabel()->getString(), "25");
    EXPECT_EQ(store()->getIntegerForKey(RestReminder::kTargetKey, -1), 25 + plays);
    EXPECT_EQ(committedInt(RestReminder::kFrequencyKey), 10) << "written while moving, committed on leaving";
    // Ends the touch the drag left down. The next drag begins with the same touch id.
    view()->handleTouchesEnd({1}, {0.f}, {0.f});
    seconds(0.5f);
    EXPECT_EQ(page->getBubble()->getOpacity(), 0) << "it fades when the thumb is let go";

    // All the way left: 0 turns the reminder off, the target is the play count now.
    dragThumb(page->getSlider(), -SliderPage::kSliderWidth);
    // A full width to the left from about the middle would end below zero, so the value has to
    // stop at 0.
    EXPECT_EQ(store()->getIntegerForKey(RestReminder::kFrequencyKey, -1), 0);
    EXPECT_EQ(store()->getIntegerForKey(RestReminder::kTargetKey, -1), plays);

    backKey();
    // Read before the slide out has run: the commit happens as the page starts to leave. The back
    // button is off from the same moment, so the page can't be left twice.
    EXPECT_EQ(committedInt(RestReminder::kFrequencyKey), 0);
    EXPECT_FALSE(page->getBackButton()->isEnabled());
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(topmost<RestReminder>(), nullptr);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(menu()->getMenu()->isEnabled());
    // Two drags but one event: the number is reported on leaving, not while the thumb moves.
    EXPECT_EQ(events->labelsOf("rest_set"), std::vector<std::string>{"0"});

    restart();
    page = openOverMenu<RestReminder>(&MoreLayer::rest);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getValueLabel()->getString(), "0");
    EXPECT_FLOAT_EQ(page->getSlider()->getValue(), 0.f);
}

TEST_F(SliderPages, LeavingWithoutMovingTheThumbCommitsNothing) {
    launch();
    RestReminder* rest = openOverMenu<RestReminder>(&MoreLayer::rest);
    ASSERT_NE(rest, nullptr);
    // A flush writes out everything pending in the store, so one made by the page on leaving would
    // carry this key to disk too. Its absence there shows that no flush took place.
    store()->setIntegerForKey("probe", 1);   // written by someone else, not yet flushed
    backKey();
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(committedInt("probe"), -1);

    // The page is already gone; this back key leaves the settings menu itself, so that
    // openOverMenu can open it afresh.
    backKey();
    seconds(StackPage::kSlideDuration + 0.05f);
    TileMovement* tiles = openOverMenu<TileMovement>();
    ASSERT_NE(tiles, nullptr);
    backKey();
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(committedInt("probe"), -1);
    EXPECT_EQ(topmost<TileMovement>(), nullptr);
}

TEST_F(SliderPages, TileMovementAtTheRightEndStoresOneAndReportsOnePointZeroZero) {
    launch();
    store()->setFloatForKey(TileMovement::kMovementKey, 0.25f);
    store()->flush();
    auto events = std::make_shared<EventLog>();
    Analytics::setSink(events);
    TileMovement* page = openOverMenu<TileMovement>();
    ASSERT_NE(page, nullptr);
    EXPECT_FLOAT_EQ(page->getSlider()->getValue(), 0.25f);
    // Starting from 0.25, a full width to the right would reach 1.25, so this also shows the stop
    // at 1.
    dragThumb(page->getSlider(), SliderPage::kSliderWidth);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(TileMovement::kMovementKey, -1.f), 1.f);
    // Leaves by the page's own button, where the other tests use the back key. The point is in the
    // button's coordinates and is converted for the tap.
    tap(page->getBackButton()->convertToWorldSpace(engine::Point(32.f, 32.f)));
    frames(1);
    EXPECT_EQ(events->labelsOf("moves_set"), std::vector<std::string>{"1.00"});
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_TRUE(menu()->isVisible());

    restart();
    // The fallback of -1 can't be mistaken for a stored position, so 1 must have come from disk.
    EXPECT_FLOAT_EQ(store()->getFloatForKey(TileMovement::kMovementKey, -1.f), 1.f) << "committed on leaving";
}

}  // namespace
