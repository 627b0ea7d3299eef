// The timed event from the cloud text: windows as inclusive pairs that accumulate, the switch,
// the description's localised fallback, and the launch step that reads the host's text.
#include "AdsFixture.h"

#include "core/app/GameApplication.h"
#include "core/front/FrontHooks.h"
#include "core/game/BoardHooks.h"

namespace adstest {
namespace {

// Feeds cloud text to the shared helper under a fixed clock and reads the outcome from the
// CRestrictedPartyCfg singleton. That singleton keeps its windows and its chosen item from one
// text to the next, so the tests call reset() between unrelated cases. In each case the clock is
// set before the text is parsed. The last test takes the longer way, from the launch hook through
// a host method to the same singleton.
class RestrictedPartyTest : public AdsFixture {
protected:
    static CRestrictedPartyCfg* party() { return CRestrictedPartyCfg::getInstance(); }
    static void parse(const char* text) { Sharer::shareApp()->shareHelper()->parseRestrictedPartyJson(text); }
    // Windows are given in seconds and the clock in milliseconds: at(150) sets 150000.
    static void at(int64_t seconds) { engine::Clock::setFixedMillis(seconds * 1000); }
};

constexpr const char* kWindow =
    R"({"restricted_conf":{"switch_restricted_party":1,"restricted_party_desc":"Party!","restricted_time":[100,200]}})";

TEST_F(RestrictedPartyTest, AWindowIncludesBothEnds) {
    struct Case {
        int64_t now;
        bool on;
    } cases[] = {{99, false}, {100, true}, {200, true}, {201, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        // Parsing only adds windows, so without this each case would also carry those of the cases
        // before it.
        party()->reset();
        at(c.now);
        parse(kWindow);
        EXPECT_EQ(party()->isPartyRock(), c.on);
        if (c.on) {
            // While the party is on, the item is a valid index from 0 to kItemCount - 1; outside
            // the window it is -1, which callers must not use as an index.
            EXPECT_GE(party()->getRandomItemIndex(), 0);
            EXPECT_LT(party()->getRandomItemIndex(), CRestrictedPartyCfg::kItemCount);
        } else {
            EXPECT_EQ(party()->getRandomItemIndex(), -1);
        }
        // The description is taken over even at 99 and 201, when the party itself is off.
        EXPECT_EQ(party()->getPartyDesc(), "Party!");
    }
}

TEST_F(RestrictedPartyTest, SwitchOddElementsRepeatsAndNonJsonText) {
    at(150);
    parse(R"({"restricted_conf":{"switch_restricted_party":0,"restricted_time":[100,200]}})");
    EXPECT_FALSE(party()->isPartyRock()) << "switch 0 with a matching window";

    party()->reset();
    // The clock stands exactly on the unpaired value, so the party would come on if 300 were taken
    // as a window of its own.
    at(300);
    parse(R"({"restricted_conf":{"switch_restricted_party":1,"restricted_time":[100,200,300]}})");
    EXPECT_EQ(party()->windowCount(), 1u) << "the odd 300 is ignored";
    EXPECT_FALSE(party()->isPartyRock());

    party()->reset();
    at(150);
    // The same pair given twice is stored twice; repeats are not merged.
    parse(kWindow);
    parse(kWindow);
    EXPECT_EQ(party()->windowCount(), 2u) << "windows accumulate";
    EXPECT_TRUE(party()->isPartyRock());
    // Remembered so that the bad texts below can be shown to leave the choice alone as well as the
    // windows.
    const int item = party()->getRandomItemIndex();
    parse("not json {");
    parse("");
    parse(nullptr);
    EXPECT_EQ(party()->windowCount(), 2u);
    EXPECT_TRUE(party()->isPartyRock());
    EXPECT_EQ(party()->getRandomItemIndex(), item) << "a text that is no JSON changes nothing";
    // The front screen, the game-over screen and the boards each ask through their own hook, and
    // all three must name the same item.
    EXPECT_EQ(FrontHooks::hooks().partyBadgeRow(), item);
    EXPECT_EQ(GameOver::hooks().partyItemIndex(), item);
    EXPECT_EQ(BoardHooks::services().partyItem(), item) << "the boards' own-result rule asks the same";

    party()->reset();
    // Valid JSON without the expected section, unlike the broken texts above; after the reset
    // there is no window and no description to keep.
    parse("{}");
    EXPECT_FALSE(party()->isPartyRock());
    EXPECT_EQ(party()->getPartyDesc(), "Limited-time party: one Arcade+ mode pays double notes!")
        << "no description: the localised text";
    EXPECT_EQ(FrontHooks::hooks().partyBadgeRow(), -1);
}

TEST_F(RestrictedPartyTest, TheLaunchReadsTheHostsCloudText) {
    host().registerMethod(kHostClass, "getCloudCfgString", "(Ljava/lang/String;)Ljava/lang/String;",
                          [](const std::vector<engine::HostValue>& a) {
        // Answers with the window only for the expected key and with empty text for others, so the
        // party can come on only if the launch asks for the right key.
        return engine::HostValue(a[0].asText() == GameApplication::kRestrictedPartyCfgKey ? kWindow : "");
    });
    at(180);
    GameApplication::launchHooks().updateCloudRestrictedPartyCfg();
    EXPECT_TRUE(party()->isPartyRock());
    EXPECT_EQ(party()->getPartyDesc(), "Party!");
    // The launch hooks are shared by the whole process and would otherwise carry over into later
    // tests.
    GameApplication::resetLaunchHooks();
}

}  // namespace
}  // namespace adstest
