// The Arcade rating: levels from one table, the marks each level shows, the pop of a threshold
// crossed in a round, and the rating sound.
#include "ExtrasFixture.h"
#include "core/front/GiftDialog.h"
#include "core/game/GameMode.h"
#include "core/game/GameOver.h"
#include "core/game/GameOverDef.h"
#include "core/game/StarsNode.h"

#include <algorithm>
#include "engine/scene/Sprite.h"

using namespace extrastest;

namespace {

// Reads the rating by the pictures its three marks show, which keeps the tests independent of how
// a level is stored.
class Stars : public ExtrasFixture {
protected:
    // Which picture each of the three marks shows: the base's name, and the active's name or
    // "" when the active mark is hidden.
    static std::vector<std::string> marks(StarsNode* node, bool small) {
        // Each entry is "base|active": a lit star reads "ic_star_disable|ic_star_active" and an
        // unlit one "ic_star_disable|". The small set differs by the "_s" in the file name, which
        // is left out of the entry.
        const std::string s = small ? "_s" : "";
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i) {
            std::string entry;
            for (const char* name : {"ic_star_disable", "ic_crown_disable"}) {
                // Compares texture pointers from the cache. A base that matches neither picture
                // leaves the name empty, so a wrong set, such as large pictures in a small rating,
                // fails the comparison.
                if (node->getBase(i)->getTexture() == picture(name + s + ".png")) entry = name;
            }
            entry += "|";
            engine::Sprite* active = node->getActive(i);
            if (active->isVisible()) {
                for (const char* name : {"ic_star_active", "ic_crown_active"}) {
                    if (active->getTexture() == picture(name + s + ".png")) entry += name;
                }
            }
            out.push_back(entry);
        }
        return out;
    }
};

const std::string kEmptyStar = "ic_star_disable|";
const std::string kStar = "ic_star_disable|ic_star_active";
const std::string kEmptyCrown = "ic_crown_disable|";
const std::string kCrown = "ic_crown_disable|ic_crown_active";

}  // namespace

// One table drives both sizes, so the round's display and the small one cannot drift apart in
// their levels.
TEST_F(Stars, EveryScoreShowsTheMarksOfItsLevelLargeAndSmall) {
    struct Case {
        int score;
        int level;
        std::vector<std::string> shown;
    };
    // Each threshold is tried at its last score below and at the score itself: 49 and 50, 199 and
    // 200, up to 2500. At 900 the row starts again with crowns, the two unlit marks included.
    const Case cases[] = {
        {-5, 0, {kEmptyStar, kEmptyStar, kEmptyStar}},   {0, 0, {kEmptyStar, kEmptyStar, kEmptyStar}},
        {49, 0, {kEmptyStar, kEmptyStar, kEmptyStar}},   {50, 1, {kStar, kEmptyStar, kEmptyStar}},
        {199, 1, {kStar, kEmptyStar, kEmptyStar}},       {200, 2, {kStar, kStar, kEmptyStar}},
        {499, 2, {kStar, kStar, kEmptyStar}},            {500, 3, {kStar, kStar, kStar}},
        {899, 3, {kStar, kStar, kStar}},                 {900, 4, {kCrown, kEmptyCrown, kEmptyCrown}},
        {1499, 4, {kCrown, kEmptyCrown, kEmptyCrown}},   {1500, 5, {kCrown, kCrown, kEmptyCrown}},
        {2499, 5, {kCrown, kCrown, kEmptyCrown}},        {2500, 6, {kCrown, kCrown, kCrown}},
        {2147483647, 6, {kCrown, kCrown, kCrown}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score);
        EXPECT_EQ(StarsNode::levelForScore(c.score), c.level);
        StarsNode* large = StarsNode::create(StarsNode::kKindRound);
        large->initLevel(c.score);
        EXPECT_EQ(large->getLevel(), c.level);
        EXPECT_EQ(marks(large, false), c.shown);
        StarsNode* small = StarsNode::create(StarsNode::kKindSmall);
        // The small kind is filled through initSelect, the large one through initLevel; both must
        // lead to the same marks.
        small->initSelect(c.score);
        EXPECT_EQ(marks(small, true), c.shown);
    }
}

// Samples the entrance at three moments: during the wait, just after the first mark, and when
// everything has settled.
TEST_F(Stars, TheResultKindEntersLateAndPopsItsMarksOneAfterAnother) {
    StarsNode* node = StarsNode::create(StarsNode::kKindResult);
    node->initLevel(500);
    m_pScene->addChild(node);
    EXPECT_FALSE(node->isVisible());
    frames(30);   // 0.5 s
    EXPECT_FALSE(node->isVisible());
    EXPECT_FALSE(node->getActive(0)->isVisible());
    // Now 54 frames in, about 0.9 s.
    frames(24);   // past 0.8 s
    EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(node->getActive(0)->isVisible());
    EXPECT_FALSE(node->getActive(2)->isVisible()) << "the third waits 0.6 s more";
    // The scale that brings a 32-point picture to its share of the screen: on a width of 640 it is
    // 0.3 x 384 / 32 = 3.6, so a mark is 115.2 points wide.
    const float settled = 0.3f * (0.3f * 2.f * director()->getVisibleSize().width) / 32.f;
    // Another 1.5 s, enough for the third mark's extra wait and for its pop to swing back.
    frames(90);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(node->getActive(i)->isVisible());
        EXPECT_NEAR(node->getActive(i)->getScale(), settled, 1e-4f) << "back to its own size";
    }
    EXPECT_EQ(node->getOpacity(), 255);
}

// A promotion needs the exact score of a threshold: 51 and 199 do nothing, 50 and 200 do. The
// scores are fed in rising order, as each step builds on the marks already lit.
TEST_F(Stars, OnlyAnExactThresholdPromotesTheRoundDisplay) {
    StarsNode* node = StarsNode::create(StarsNode::kKindRound);
    node->initLevel(0);
    m_pScene->addChild(node);
    // Stands in for the round's score label; showAction fades whatever node it is given.
    engine::Node* score = engine::Node::create();
    m_pScene->addChild(score);

    node->showAction(1, score, nullptr, 51);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(marks(node, false), (std::vector<std::string>{kEmptyStar, kEmptyStar, kEmptyStar}));
    EXPECT_FALSE(node->checkStar(199));
    node->showAction(0, score, nullptr, 50);
    EXPECT_FALSE(node->isVisible()) << "flag 0 shows nothing";

    // Both thresholds arrive with no frame between them, so the second must not cancel the star of
    // the first.
    for (int s : {50, 200}) EXPECT_TRUE(node->checkStar(s));
    frames(30);
    EXPECT_EQ(marks(node, false), (std::vector<std::string>{kStar, kStar, kEmptyStar}));
    EXPECT_EQ(node->getLevel(), 2);

    // Timeline from here: shown after 2 frames, the score at zero after 14, the rating hidden
    // again by 84, the score fully back by 94, about 1.6 s in all.
    node->showAction(1, score, nullptr, 500);
    frames(2);
    EXPECT_TRUE(node->isVisible());
    frames(12);
    EXPECT_EQ(score->getOpacity(), 0) << "the score stands aside while the new star shows";
    frames(70);
    EXPECT_FALSE(node->isVisible());
    frames(10);
    EXPECT_EQ(score->getOpacity(), 255);

    // From three stars the next step changes all three marks to crowns, one lit and two unlit.
    EXPECT_TRUE(node->checkStar(900));
    frames(30);
    EXPECT_EQ(marks(node, false), (std::vector<std::string>{kCrown, kEmptyCrown, kEmptyCrown}));
    for (int s : {1500, 2500}) EXPECT_TRUE(node->checkStar(s));
    frames(30);
    EXPECT_EQ(marks(node, false), (std::vector<std::string>{kCrown, kCrown, kCrown}));
    // Must bring back the star pictures too, not merely hide the crowns, so that the next round
    // starts from empty stars.
    node->resetStars();
    EXPECT_EQ(marks(node, false), (std::vector<std::string>{kEmptyStar, kEmptyStar, kEmptyStar}));
}

// The sound file follows the level: 3000 is level 6 and plays p6.mp3, while 10 is level 0 and
// stays silent.
TEST_F(Stars, TheRatingSoundFollowsTheLevelAfterItsDelay) {
    StarsNode* none = StarsNode::create(StarsNode::kKindResult);
    none->initLevel(10);
    none->playStart();
    EXPECT_TRUE(effects().empty());

    StarsNode* crowns = StarsNode::create(StarsNode::kKindResult);
    crowns->initLevel(3000);
    m_pScene->addChild(crowns);
    crowns->playSound();
    // Forty frames are about 0.67 s and the fifteen after them make it 0.92 s, one on each side of
    // the delay.
    frames(40);
    EXPECT_TRUE(effects().empty()) << "waits 0.8 s";
    frames(15);
    EXPECT_EQ(effects(), (std::vector<std::string>{"p6.mp3"}));
}

// Two slots in two hook tables give different kinds: 250 comes back small with two stars, 1600 as
// a result of level 5.
TEST_F(Stars, TheScreensGetTheirRatingThroughTheirSlots) {
    engine::Node* small = FrontHooks::hooks().createStars(250);
    ASSERT_NE(dynamic_cast<StarsNode*>(small), nullptr);
    EXPECT_EQ(static_cast<StarsNode*>(small)->getKind(), StarsNode::kKindSmall);
    EXPECT_EQ(marks(static_cast<StarsNode*>(small), true), (std::vector<std::string>{kStar, kStar, kEmptyStar}));
    engine::Node* result = GameOver::hooks().createStars(1600);
    ASSERT_NE(dynamic_cast<StarsNode*>(result), nullptr);
    EXPECT_EQ(static_cast<StarsNode*>(result)->getKind(), StarsNode::kKindResult);
    EXPECT_EQ(static_cast<StarsNode*>(result)->getLevel(), 5);
}

// Runs the whole result screen once for each best state and listens for the two-star sound, which
// must be heard for state 0 and not for 1.
TEST_F(Stars, ARoundWithoutARecordLetsTheResultScreensStarsRing) {
    GiftDialog::installHooks();
    for (int state : {0, 1}) {
        // Both passes share one recorder, so the sound of the first would otherwise be found in
        // the second.
        engine::SoundEngine::getInstance()->getRecorder().clear();
        GameOverDef def;
        def.mode = kGameModeArcade;
        def.subMode = 0;
        def.score = 250;   // two stars
        def.tilesHit = 250;
        def.bestState = state;
        GameOver* screen = GameOver::create(&def);
        ASSERT_NE(screen, nullptr);
        m_pScene->addChild(screen);
        // A full second, past the 0.8 s that the rating sound waits.
        frames(60);
        const std::vector<std::string> played = effects();
        // Searched for rather than compared as a whole list, so other sounds of the result screen
        // do not disturb the check.
        const bool rang = std::find(played.begin(), played.end(), "p2.mp3") != played.end();
        EXPECT_EQ(rang, state == 0) << "best state " << state;
        // Taken out so that the second screen runs alone, and while def, which the screen was
        // built from, still exists.
        screen->removeFromParent();
    }
}
