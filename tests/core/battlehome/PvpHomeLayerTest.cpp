// The battle home over the launched game: the top bar first shows the values before the
// profile's last changes and counts them in, cups then coins then energy, one flying icon per
// step on the fixed frame clock; starting a round from it, and the back key home.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/battle/BattleScreen.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/PvpHomeLayer.h"
#include "core/battle/StrokeLabel.h"
#include "core/game/GameClassic.h"
#include "core/home/HomeFixture.h"
#include "core/ui/SpriteButton.h"
#include "engine/widgets/Menu.h"

using namespace hometest;

namespace {

constexpr int kFlyFrames = 12;   // 0.2 s at 60 frames a second
constexpr int kFirstStep = 1;    // an action's first frame starts it without moving it

// The player profile is a singleton that outlives a single test, so it is dropped on both sides of
// each one; values or pending changes left by one test would otherwise show in the next test's
// bar.
class PvpHomeTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        PlayerManager::destroyInstance();
    }
    void TearDown() override {
        // The profile goes last, so whatever the fixture's teardown still reads from it finds the
        // instance the test used, not a fresh one.
        HomeFixture::TearDown();
        PlayerManager::destroyInstance();
    }

    static PlayerManager* profile() { return PlayerManager::getInstance(); }

    // The launched game with the start-up logo gone and the battle home in the home screen's
    // place, as the runner opens it.
    PvpHomeLayer* openBattleHome() {
        // Launching happens once per test. A test that opens the battle home repeatedly, as the
        // table of cases does, reuses the running scene and skips the 1.6 s wait.
        if (!scene()) {
            launch();
            seconds(1.6f);
        }
        if (home()) home()->removeFromParentAndCleanup(true);
        // The profile must hold its final values before this call. The pending changes are already
        // taken when it returns, with no frame run in between, so later edits would not be part of
        // this count.
        PvpHomeLayer* layer = PvpHomeLayer::create();
        if (layer) scene()->addChild(layer, 20);
        return layer;
    }
    static PvpHomeLayer* battleHome() {
        for (engine::Node* child : scene()->getChildren()) {
            // The search goes by type over the scene's direct children, so it needs a launched
            // scene; null means that no battle home is on it.
            if (auto* layer = dynamic_cast<PvpHomeLayer*>(child)) return layer;
        }
        return nullptr;
    }
    static size_t flyingIcons(PvpHomeLayer* layer) {
        size_t n = 0;
        // An icon in flight is recognised only by z-order 1 among the layer's direct children.
        // Another child given that z-order would be counted as an icon too.
        for (engine::Node* child : layer->getChildren()) n += child->getZOrder() == 1 ? 1 : 0;
        return n;
    }

    // Each label's texts in the order shown, with the frame each first showed.
    struct Shown {
        // The two lists run in parallel: texts[i] first appeared on frames[i]. Entry 0 is the
        // starting text at frame 0.
        std::vector<std::string> texts;
        std::vector<int> frames;
    };
    static std::map<std::string, Shown> watch(PvpHomeLayer* layer, int frameCount) {
        std::map<std::string, Shown> out;
        const std::pair<const char*, StrokeLabel*> labels[] = {
            {"cups", layer->getCupLabel()}, {"energy", layer->getEnergyLabel()}, {"coins", layer->getCoinLabel()}};
        // Pass 0 reads the labels before any frame runs, which records the starting values; each
        // later pass advances one frame first, so exactly frameCount frames go by.
        for (int f = 0; f <= frameCount; ++f) {
            if (f > 0) frames(1);
            for (const auto& [name, label] : labels) {
                Shown& shown = out[name];
                // Only the last text is compared, so an unchanged label adds nothing, while a
                // value that comes back later gets a new entry: 100, 101, 100 would be three.
                if (shown.texts.empty() || shown.texts.back() != label->getString()) {
                    shown.texts.push_back(label->getString());
                    shown.frames.push_back(f);
                }
            }
        }
        return out;
    }
};

TEST_F(PvpHomeTest, TheBarCountsEachLastChangeInFromTheValueBeforeIt) {
    struct Case {
        const char* name;
        std::function<void(PlayerManager*)> change;
        // Each list starts with the value before the change, so a label that should not move still
        // has one entry.
        std::vector<std::string> cups, coins, energy;
    };
    const Case kCases[] = {
        {"three cups won", [](PlayerManager* p) { p->addCup(3); },
         {"100", "101", "102", "103"}, {"50"}, {"5"}},
        {"25 coins: two tens, then five ones", [](PlayerManager* p) { p->addCoin(25); },
         {"100"}, {"50", "60", "70", "71", "72", "73", "74", "75"}, {"5"}},
        {"cups lost count down", [](PlayerManager* p) { p->minusCup(2); },
         {"100", "99", "98"}, {"50"}, {"5"}},
        {"coins lost, ten at a time while more than nine remain", [](PlayerManager* p) { p->minusCoin(12); },
         {"100"}, {"50", "40", "39", "38"}, {"5"}},
        {"all three, cups then coins then energy", [](PlayerManager* p) {
             p->addCup(1);
             p->addCoin(2);
             p->minusLife(2);
         },
         {"100", "101"}, {"50", "51", "52"}, {"5", "4", "3"}},
        {"no change: the values as they are, nothing flies", [](PlayerManager*) {},
         {"100"}, {"50"}, {"5"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh profile for each case, then the base values, then the change: only what the last
        // step adds or takes away may be counted in.
        PlayerManager::destroyInstance();
        profile()->setCup(100);
        profile()->setCoin(50);
        profile()->setLife(5);
        c.change(profile());
        // Read before the layer opens, so the final check compares the bar with the profile's own
        // result as well as with the table.
        const int cups = profile()->getCup(), coins = profile()->getCoin(), energy = profile()->getEnergy();

        PvpHomeLayer* layer = openBattleHome();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(profile()->getAddedCup(), 0) << "each change is counted in once";
        EXPECT_EQ(profile()->getAddedCoin(), 0);
        EXPECT_EQ(profile()->getAddedLife(), 0);
        // One flight per text after the first, hence minus one for each of the three lists. For 25
        // coins: 1 + 8 + 1 - 3 = 7 flights.
        const size_t steps = c.cups.size() + c.coins.size() + c.energy.size() - 3;
        EXPECT_EQ(flyingIcons(layer), steps > 0 ? 1u : 0u) << "one icon at a time";

        // The ten spare frames would reveal a step too many. Seven flights are watched for 7 * 12
        // + 1 + 10 = 95 frames, and a case without changes for 11.
        std::map<std::string, Shown> shown = watch(layer, static_cast<int>(steps) * kFlyFrames + kFirstStep + 10);
        EXPECT_EQ(shown["cups"].texts, c.cups);
        EXPECT_EQ(shown["coins"].texts, c.coins);
        EXPECT_EQ(shown["energy"].texts, c.energy);
        EXPECT_EQ(shown["cups"].texts.back(), std::to_string(cups)) << "ending on the current values";
        EXPECT_EQ(shown["coins"].texts.back(), std::to_string(coins));
        EXPECT_EQ(shown["energy"].texts.back(), std::to_string(energy));
        // Chained on the fixed step: one landing every flight, cups first, then coins, then energy.
        std::vector<int> landings;
        for (const char* item : {"cups", "coins", "energy"}) {
            const std::vector<int>& f = shown[item].frames;
            // The first entry is the starting text, not a landing. The lists are joined in the
            // expected order and not sorted, so a coin landing before the last cup fails the check
            // below.
            landings.insert(landings.end(), f.begin() + 1, f.end());
        }
        for (size_t i = 0; i < landings.size(); ++i) {
            // Landing 0 is due on frame 1 + 12 = 13, landing 1 on frame 25, and the seventh on
            // frame 85.
            EXPECT_EQ(landings[i], kFirstStep + static_cast<int>(i + 1) * kFlyFrames) << "landing " << i;
        }
        EXPECT_EQ(flyingIcons(layer), 0u) << "every icon leaves as it lands";
        // Opening a battle home does not remove an earlier one, so each case has to take its own
        // away.
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(PvpHomeTest, TheScreenHasItsColoursEmblemButtonAndBar) {
    PvpHomeLayer* layer = openBattleHome();
    ASSERT_NE(layer, nullptr);
    const engine::Size size = layer->getContentSize();
    ASSERT_NE(layer->getBackground(), nullptr);
    EXPECT_EQ(layer->getBackground()->getColor(), BattleScreen::kBackgroundColor);
    EXPECT_EQ(layer->getBackground()->getContentSize(), size);
    ASSERT_NE(layer->getChallengeButton(), nullptr);
    EXPECT_EQ(layer->getChallengeButton()->getPosition(), engine::Point(size.width / 2.f, size.height / 2.f - 200.f));
    EXPECT_EQ(layer->cupTarget(), engine::Point(66.f, size.height - 50.f));
    // That is 49 to the left of the centre; cups and coins are measured from the side edges
    // instead, so the bar follows the width of the screen.
    EXPECT_EQ(layer->energyTarget(), engine::Point(size.width / 2.f - 65.f + 16.f, size.height - 50.f));
    EXPECT_EQ(layer->coinTarget(), engine::Point(size.width - 130.f - 50.f, size.height - 50.f));
    // An icon's target has to coincide with the bar item holding the label, or the icons would
    // land beside the value they change.
    EXPECT_EQ(layer->getCupLabel()->getParent()->getPosition(), layer->cupTarget());
    EXPECT_EQ(layer->getCoinLabel()->getParent()->getPosition(), layer->coinTarget());
    EXPECT_EQ(layer->getEnergyLabel()->getParent()->getPosition(), layer->energyTarget());
    for (StrokeLabel* label : {layer->getCupLabel(), layer->getCoinLabel(), layer->getEnergyLabel()}) {
        EXPECT_EQ(label->getParent()->getChildrenCount(), 3u) << "the backing, the icon and the value";
        EXPECT_NE(label->getSprite(), nullptr) << "outlined in a texture";
    }
    EXPECT_EQ(layer->getCupLabel()->getTextColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(layer->getCupLabel()->getStrokeColor(), engine::Color3B(0, 0, 0));
}

TEST_F(PvpHomeTest, StartingARoundReplacesTheBattleHomeWithTheBoard) {
    PvpHomeLayer* layer = openBattleHome();
    ASSERT_NE(layer, nullptr);
    // Two markers: one on the layer, to show that a refused start clears nothing, and one on the
    // scene, to show that a successful start clears an old result.
    engine::Node* transient = engine::Node::create();
    layer->addChild(transient, 0, PvpHomeLayer::kTransientTag);
    engine::Node* oldResult = engine::Node::create();
    scene()->addChild(oldResult, 5, kTagGameOver);

    EXPECT_FALSE(layer->game(kGameModeClassic, 42)) << "a mode without a board";
    EXPECT_EQ(battleHome(), layer) << "the battle home stays as it was";
    EXPECT_NE(layer->getChildByTag(PvpHomeLayer::kTransientTag), nullptr);

    // The same layer is used again after the refusal, so a refused start must leave it able to
    // start a round. Once this succeeds the layer has left the scene and the pointer may dangle;
    // the checks below go through the scene.
    ASSERT_TRUE(layer->game(kGameModeClassic, 1));
    EXPECT_EQ(battleHome(), nullptr);
    EXPECT_EQ(scene()->getTag(), kGameModeClassic);
    EXPECT_EQ(scene()->getChildByTag(kTagGameOver), nullptr) << "an old result goes";
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getSubMode(), 1);
    EXPECT_EQ(childrenTagged(kTagBoard), 1u);
}

TEST_F(PvpHomeTest, TheBackKeyPutsTheHomeScreenInItsPlace) {
    PvpHomeLayer* layer = openBattleHome();
    ASSERT_NE(layer, nullptr);
    // With no home screen present beforehand, the one found after the back key can only have been
    // put there by it.
    ASSERT_EQ(home(), nullptr);
    backKey();
    EXPECT_EQ(battleHome(), nullptr);
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(home()->getZOrder(), HomeLayer::kZOrder);
    EXPECT_EQ(childrenTagged(HomeLayer::kTag), 1u);
    // The menu is checked only after two seconds of frames, to give the entrance time to finish.
    seconds(2.f);
    EXPECT_TRUE(home()->getMenu()->isEnabled()) << "shown: its tiles slid in and it takes taps";
    backKey();
    EXPECT_NE(home(), nullptr) << "the back key is the home screen's again";
}

}  // namespace
