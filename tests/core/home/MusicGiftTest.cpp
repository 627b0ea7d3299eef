// The festival song gift: which campaign day gives which songs and when nothing is given, the
// card's texts and layout on the generated pictures, and a touch that plays the songs in Arcade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "HomeFixture.h"
#include "core/app/LocalizedString.h"
#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/front/MusicDialog.h"
#include "core/game/SongTable.h"
#include "core/util/OBTimeUtil.h"
#include "engine/widgets/ControlButton.h"

using namespace hometest;

namespace {

// Moves a fixed clock through the days of a song campaign and checks what is given, what the card
// shows and what a touch on it starts. Control runs from setNow() to MusicDialog::isShow(), which
// picks the gift, marks its songs and stores its index, and then to MusicDialog::create(), which
// builds the card for the index picked. That order matters, because create() returns null while
// the index is 0. The index, the song types and the stored key outlive a single call, so the tests
// reset them between cases. The remaining helpers flatten the card's node tree into labels, texts
// and world boxes to compare.
class MusicGift : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // A skip in the base SetUp() only ends that function, so without this return the lines
        // below would run on a fixture that was not set up.
        if (IsSkipped()) return;
        MusicDialog::setGiftIndex(0);
        Sound::initNewVersion();
    }
    void TearDown() override {
        // The index is static and would otherwise carry over into the next test in the same
        // process.
        MusicDialog::setGiftIndex(0);
        HomeFixture::TearDown();
    }

    // Local time on a day of February 2016, hours after its midnight.
    static void setNow(int day, double hours) {
        // Fourteen digits and the terminator need 15 bytes: day 7 gives "20160207000000".
        char text[16];
        std::snprintf(text, sizeof text, "201602%02d000000", day);
        const time_t midnight = OBTimeUtil::strtotime(text, MusicDialog::kDayFormat);
        // Widened to 64 bits before the multiplication, since milliseconds since 1970 do not fit
        // in 32. Hours may be fractions: 23.9 adds 86040000 ms, which is 23:54. The clock then
        // stands there until it is set again.
        engine::Clock::setFixedMillis(static_cast<int64_t>(midnight) * 1000 + static_cast<int64_t>(hours * 3600000.0));
    }
    // A missing key reads as 0, so "nothing given yet" and a deleted key look the same.
    static int stored() { return engine::UserDefault::getInstance()->getIntegerForKey(MusicDialog::kGivenKey, 0); }
    // Collected in index order, so the result compares directly with the ascending lists in the
    // tests.
    static std::vector<int> givenSongs() {
        std::vector<int> out;
        for (int i = 0; i < kNewSongCount; ++i) {
            if (Sound::getBuildInSongType(i) == Sound::kSongGiven) out.push_back(i);
        }
        return out;
    }
    static std::string tr(const std::string& key) {
        return Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key);
    }
    static std::vector<engine::LabelTTF*> labels(engine::Node* node) {
        std::vector<engine::LabelTTF*> out;
        // A std::function, because the lambda has to call itself. The walk takes a node before its
        // children and includes the start node, so labels inside buttons are found too.
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* l = dynamic_cast<engine::LabelTTF*>(n)) out.push_back(l);
            for (engine::Node* child : n->getChildren()) walk(child);
        };
        walk(node);
        return out;
    }
    static std::vector<std::string> texts(engine::Node* node) {
        std::vector<std::string> out;
        for (engine::LabelTTF* l : labels(node)) out.push_back(l->getString());
        return out;
    }
    static engine::Rect worldBox(engine::Node* n) {
        const engine::Size s = n->getContentSize();
        const engine::Point a = n->convertToWorldSpace(engine::Point(0.f, 0.f));
        const engine::Point b = n->convertToWorldSpace(engine::Point(s.width, s.height));
        // Minimum and absolute difference keep the size positive even if a negative scale swaps
        // the corners. Two opposite corners describe the box only while the node is not rotated.
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    static bool within(const engine::Rect& inner, const engine::Rect& outer) {
        // Half a unit of slack absorbs rounding from the conversions to world space.
        return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
               inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
    }
    MusicDialog* dialogInScene() const {
        // Looks at direct children of the scene only, which is where the tests add the card.
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* d = dynamic_cast<MusicDialog*>(child)) return d;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(MusicGift, EachCampaignDayGivesItsTwoSongsOnceAndOtherDaysGiveNothing) {
    struct Visit {
        int day;
        double hours;
        bool gives;
    };
    struct Case {
        const char* name;
        std::vector<Visit> visits;
        std::vector<int> songs;     // given at the end
        int stored;                 // "giftIndex2" at the end
    };
    // Day 7 is gift 1, day 8 gift 2 and day 9 gift 3, and gift n gives songs 2n - 2 and 2n - 1.
    // Only a gift above the stored index is given: after day 9 has stored 3, going back to day 8
    // gives nothing, while going from day 7 straight to day 9 leaves songs 2 and 3 for sale.
    const Case cases[] = {
        {"the three days in turn", {{7, 9, true}, {8, 0.5, true}, {9, 23, true}}, {0, 1, 2, 3, 4, 5}, 3},
        {"only the third day", {{9, 12, true}}, {4, 5}, 3},
        {"a day's gift is given once", {{7, 1, true}, {7, 20, false}}, {0, 1}, 1},
        {"a later day is not given again after the last", {{9, 1, true}, {8, 12, false}}, {4, 5}, 3},
        {"the eve of the campaign", {{6, 23.9, false}}, {}, 0},
        {"the day after the campaign", {{11, 0.1, false}}, {}, 0},
        {"a skipped day stays skipped", {{7, 2, true}, {9, 2, true}}, {0, 1, 4, 5}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored key, the song types and the index in memory are reset together; a leftover in
        // any of them would change what the next case gives.
        engine::UserDefault::getInstance()->deleteValueForKey(MusicDialog::kGivenKey);
        for (int i = 0; i < kNewSongCount; ++i) Sound::setBuildInSongType(i, Sound::kSongForSale);
        MusicDialog::setGiftIndex(0);
        for (const Visit& v : c.visits) {
            setNow(v.day, v.hours);
            // Asked exactly once per visit, because the call itself hands out the songs; a second
            // call on the same day answers false.
            EXPECT_EQ(MusicDialog::isShow(), v.gives) << "day " << v.day;
        }
        EXPECT_EQ(givenSongs(), c.songs);
        EXPECT_EQ(stored(), c.stored);
        // The index in memory is compared only where something was given; for the other cases the
        // table makes no claim about it.
        if (!c.songs.empty()) {
            EXPECT_EQ(MusicDialog::getGiftIndex(), c.stored);
        }
    }

    // A gift decided before the song list is built is not lost.
    engine::UserDefault::getInstance()->deleteValueForKey(MusicDialog::kGivenKey);
    for (int i = 0; i < kNewSongCount; ++i) Sound::setBuildInSongType(i, Sound::kSongForSale);
    // Empties the lists to stand for the time before they are built. The gift must still be
    // recorded by song index, and the play order must still be changed.
    Sound::songNames.clear();
    Sound::notation2.clear();
    setNow(8, 3);
    EXPECT_TRUE(MusicDialog::isShow());
    EXPECT_EQ(givenSongs(), (std::vector<int>{2, 3}));
    // Day 8 gives songs 2 and 3, so the slot after the current position must hold 2.
    EXPECT_EQ(Sound::playOrder[Sound::playOrderPos + 1], 2) << "the next song change lands on the first gift";
}

TEST_F(MusicGift, TheCardNamesTheGiftsSongsAndTheNextDayAndFitsTheScreen) {
    ASSERT_NE(launch(), nullptr);
    seconds(1.6f);
    // SetUp() left the index at 0, so this has to come before the first isShow() below.
    EXPECT_EQ(MusicDialog::create(0), nullptr) << "no gift chosen, no card";

    struct Case {
        int day;
        const char* nextLine;   // "" when the last gift
    };
    // The days must rise: each round stores its gift, and an earlier day after a later one would
    // be given nothing and stop at the ASSERT. The expected dates carry no leading zeros.
    for (const Case& c : {Case{7, "2016.2.8"}, Case{8, "2016.2.9"}, Case{9, ""}}) {
        SCOPED_TRACE(c.day);
        setNow(c.day, 10);
        ASSERT_TRUE(MusicDialog::isShow());
        MusicDialog* dialog = MusicDialog::create(0);
        ASSERT_NE(dialog, nullptr);
        scene()->addChild(dialog, 10);
        EXPECT_EQ(dialog->getTouchPriority(), MusicDialog::kTouchPriority);
        // The first song comes from the gift table through the chosen index; for day 8 that is
        // index 2 and song 2, so titles 2 and 3 are expected.
        const int first = MusicDialog::dayOf(MusicDialog::getGiftIndex())->firstSong;
        std::vector<std::string> expected = {tr("You unlocked 2 new songs!"), tr(kNewSongs[first].title),
                                             tr(kNewSongs[first + 1].title), tr("Try now!")};
        if (*c.nextLine) expected.insert(expected.begin(), tr("Time for the next bonus:") + c.nextLine);
        std::vector<std::string> shown = texts(dialog);
        // Both lists are sorted because the order of nodes in the tree is not part of the promise.
        // A missing, extra or doubled text still makes them differ.
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);

        // Lets the entrance finish, since the opacities and positions below are those of the card
        // at rest.
        frames(40);
        EXPECT_EQ(dialog->getOpacity(), 128) << "the screen behind is dimmed";
        // Every part of the card ends opaque: the dimming does not reach it.
        std::function<void(engine::Node*)> opaque = [&](engine::Node* n) {
            EXPECT_EQ(n->getDisplayedOpacity(), 255);
            for (engine::Node* child : n->getChildren()) opaque(child);
        };
        opaque(dialog->getContainer());

        // The card lies on the screen; texts and button lie on the card, apart from each other.
        const engine::Size win = director()->getWinSize();
        // Relies on the card picture being the container's first child; a node put in front of it
        // would be measured instead.
        engine::Node* card = dialog->getContainer()->getChildren().front();
        const engine::Rect cardBox = worldBox(card);
        EXPECT_TRUE(within(cardBox, engine::Rect(0.f, 0.f, win.width, win.height)));
        EXPECT_NEAR(cardBox.size.width, 0.92f * win.width, 1.f);
        std::vector<engine::Rect> boxes;
        for (engine::LabelTTF* l : labels(dialog)) {
            // The button's own label lies inside the button and would count as an overlap, so the
            // button's box is added once in its place.
            if (l->getParent() != dialog->getMainButton()) boxes.push_back(worldBox(l));
        }
        boxes.push_back(worldBox(dialog->getMainButton()));
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(within(boxes[i], cardBox)) << i;
            // Starting at i + 1 tests each pair once and never a box against itself.
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].intersectsRect(boxes[j]))
                    << i << " " << j << ": " << boxes[i].getMinY() << ".." << boxes[i].getMaxY() << " and "
                    << boxes[j].getMinY() << ".." << boxes[j].getMaxY();
            }
        }
        const engine::Rect button = worldBox(dialog->getMainButton());
        EXPECT_NEAR(button.size.width, 0.65f * cardBox.size.width, 1.f);
        EXPECT_NEAR(button.size.height, 0.16f * cardBox.size.height, 1.f);

        // The card must be gone as soon as the notification returns, as no frame runs before the
        // check. The next round also needs the scene without it.
        UniqueNotificationCenter::getInstance()->postNotification(kNotificationPressBackKey);
        EXPECT_EQ(dialogInScene(), nullptr) << "the back key closes the card";
        EXPECT_EQ(board(), nullptr) << "and plays nothing";
    }
}

TEST_F(MusicGift, ATouchPlaysTheGiftInArcadeFromTheHomeScreenAndClosesTheCard) {
    ASSERT_NE(launch(), nullptr);
    seconds(1.6f);
    setNow(8, 10);
    ASSERT_TRUE(MusicDialog::isShow());
    MusicDialog* dialog = MusicDialog::create(0);
    ASSERT_NE(dialog, nullptr);
    scene()->addChild(dialog, 10);
    // Gives the card the same time to come to rest as the layout test does before it is touched.
    frames(40);

    // Anywhere, even over a home tile: nothing behind the card takes the touch.
    tap(inside(home()->getItem(0)));
    EXPECT_EQ(dialogInScene(), nullptr);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getMode(), kGameModeArcade);
    EXPECT_EQ(board()->getSubMode(), 0);
    // The scene's tag follows the mode being played, so it must change together with the board.
    EXPECT_EQ(scene()->getTag(), kGameModeArcade);
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->getMode(), kGameModeArcade);
    EXPECT_EQ(bar()->getZOrder(), MusicDialog::kArcadeZOrder);
    // Day 8 is gift 2, whose first song is index 2.
    EXPECT_EQ(Sound::getCurrentMusic(), 2) << "the round plays the first song given";
}
