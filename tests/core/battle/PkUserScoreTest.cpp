// The score shown for a rival between room answers: extrapolated from the last two server
// scores at a capped speed for at most 3 s, never falling while the data are fresh, replaced by
// a server score as new as the question; the own entry and a finished room show the real score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomFixture.h"

using namespace roomtest;

namespace {

constexpr int64_t kRival = 9001;

// Either a room answer carrying the rival's (stamp, score), or a question at game time t with
// the score expected.
struct Step {
    enum Kind { Answer, Ask } kind;
    int64_t a;   // stamp, or t
    int64_t b;   // score, or the expected shown score
};

Step answer(int64_t stamp, int64_t score) { return {Step::Answer, stamp, score}; }
Step ask(int64_t t, int64_t shown) { return {Step::Ask, t, shown}; }

struct Case {
    const char* name;
    std::vector<Step> steps;
};

class PkUserScoreTest : public RoomFixture {};

}  // namespace

TEST_F(PkUserScoreTest, ShownScoresFollowTheServerStamps) {
    const std::vector<Case> cases = {
        {"speed of the last two scores, then the cache, then stale data only keep the larger",
         {answer(1000, 10), answer(2000, 16), ask(2500, 19), ask(2500, 19), ask(5001, 19)}},
        {"a burst above 0.008 per ms rises at 0.0075",
         {answer(1000, 10), answer(2000, 30), ask(3000, 37)}},
        {"exactly 0.008 per ms is above the cap once held as a float",
         {answer(1000, 10), answer(2000, 18), ask(3000, 25)}},
        {"a score as new as the question replaces the shown one, also downwards",
         {answer(1000, 10), answer(2000, 16), ask(2500, 19), answer(2600, 17), ask(2600, 17), ask(2550, 17)}},
        {"the shown score never falls while the data are fresh",
         {answer(1000, 10), answer(2000, 16), ask(2900, 21), answer(3000, 17), ask(3100, 21)}},
        {"a repeated stamp keeps the pair the speed comes from",
         {answer(1000, 10), answer(2000, 16), answer(2000, 16), ask(2500, 19)}},
        {"a repeated stamp with a corrected score extrapolates from the correction",
         {answer(1000, 10), answer(2000, 16), answer(2000, 17), ask(2500, 20)}},
        {"a new server score is not hidden behind the answer for the same game time",
         {answer(1000, 10), answer(2000, 16), ask(2500, 19), answer(2500, 25), ask(2500, 25)}},
        {"more than 3 s after the last stamp nothing is extrapolated",
         {answer(1000, 10), answer(2000, 16), ask(6000, 16)}},
        {"a falling score extrapolates downwards from a low shown score",
         {answer(1000, 20), answer(2000, 14), ask(2500, 11)}},
        {"a negative score is ignored",
         {answer(1000, 10), answer(2000, -4), ask(2000, 10)}},
        {"the first score rises from nothing at the start of the game",
         {answer(1000, 4), ask(1500, 6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PkManager::destroyInstance();
        for (const Step& step : c.steps) {
            if (step.kind == Step::Answer) {
                answerRoom(room(kRoomCountDown, {member(kRival, step.a, step.b)}));
            } else {
                PkUserScore* rival = memberOf(kRival);
                ASSERT_NE(rival, nullptr);
                EXPECT_EQ(rival->getScore(step.a), step.b) << "at t = " << step.a;
            }
        }
    }
}

TEST_F(PkUserScoreTest, TheOwnEntryAndAFinishedRoomShowTheRealScore) {
    answerRoom(room(kRoomCountDown, {member(kRival, 1000, 10), member(kMyId, 1000, 10)}));
    answerRoom(room(kRoomCountDown, {member(kRival, 2000, 16), member(kMyId, 2000, 16)}));
    EXPECT_EQ(memberOf(kMyId)->getScore(2500), 16);
    EXPECT_EQ(memberOf(kRival)->getScore(2500), 19);

    for (int state : {kRoomOver, kRoomClosed}) {
        SCOPED_TRACE(state);
        answerRoom(room(state, {}));
        EXPECT_EQ(memberOf(kRival)->getScore(2900), 16);
    }
}

TEST_F(PkUserScoreTest, SetScoreKeepsThePreviousAsTheOldScore) {
    engine::RefPtr<PkUserScore> score(PkUserScore::create());
    score->setScore(5);
    score->setScore(9);
    EXPECT_EQ(score->getOldScore(), 5);
    EXPECT_EQ(score->getRealScore(), 9);
}
