// The room client's answers handled without a server: the clock offset from the sample with the
// least round trip, the count-down left, the room merged member by member with every field
// checked for kind and range, the callbacks, the arena's room time and the server time texts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RoomFixture.h"
#include "core/util/ObjectTools.h"

using namespace roomtest;

namespace {

// Hands made-up answers to PkManager's callbacks and reads the outcome back through its getters,
// with the device clock fixed and moved by hand. sample() and answerClock() set the clock offset,
// which later room answers use to work out the count-down. PkManager is one shared instance, so
// the order of answers within a test matters: a better sample, an anchor or a member stays until
// something replaces or resets it. Room texts are built by small helpers that vary one value at a
// time.
constexpr int64_t kSkew = 7000;   // the server's clock runs this far behind the device's

class PkManagerTest : public RoomFixture {
protected:
    // A clock sample of the given round trip, sent now, whose server time is off the true middle
    // of the round trip by error ms; the fixed clock ends at the answer's arrival.
    static void sample(int64_t rtt, int64_t error = 0) {
        // The clock has to be moved to the arrival time before the answer is handed over, because
        // the round trip is measured up to the moment of handling.
        const int64_t sent = engine::Clock::nowMillis();
        engine::Clock::setFixedMillis(sent + rtt);
        // A positive error puts the server's time later and so makes the offset smaller by the
        // same amount. With rtt 120 and error 30 the server says sent + 60 - 7000 + 30, and the
        // offset becomes 6970.
        answerClock(sent, sent + rtt / 2 - kSkew + error);
    }

    // The server's clock now, by the skew.
    static int64_t serverNow() { return engine::Clock::nowMillis() - kSkew; }

    // Writes each reporting call as its number, a colon and its text, so that a whole run can be
    // compared in one go.
    static std::vector<std::string> reports() {
        std::vector<std::string> out;
        for (const auto& call : host().callsOf(NativeUtils::kHostClass, "reportOrShowEnd")) {
            out.push_back(std::to_string(call.args[0].asInt()) + ":" + call.args[1].asText());
        }
        return out;
    }
};

}  // namespace

// ---- clock alignment ---------------------------------------------------------------------

TEST_F(PkManagerTest, TheSampleWithTheLeastRoundTripGivesTheOffset) {
    // The offset is the middle of the round trip on the device's clock less the server's time,
    // here 7000 - 30.
    sample(120, 30);
    EXPECT_EQ(pk()->getServerTimeOffset(), kSkew - 30);
    sample(80, 0);
    EXPECT_EQ(pk()->getServerTimeOffset(), kSkew);
    sample(80, 20);   // a tie keeps the older sample
    EXPECT_EQ(pk()->getServerTimeOffset(), kSkew);
    // Had this slow sample been taken, its error would have moved the offset to 6500.
    sample(200, 500);
    EXPECT_EQ(pk()->getServerTimeOffset(), kSkew);
    // This is the round trip of the sample that was kept, not of the latest one, which took 200.
    EXPECT_EQ(pk()->getLastAlignNetTime(), 80);
    EXPECT_TRUE(pk()->isTimeAligned());

    const std::string report = "gamemode=13&gamescore=0&player=0&dead_speed=0&game_time=%d&rank=0&rankid=0&action=6"
                               "&user=0&&tooluse=0&tooluse2=0&themeuse=0";
    std::vector<std::string> expected;
    // Samples that lose are reported as well, each with its own round trip, so four calls are
    // expected and not two.
    for (int cost : {120, 80, 80, 200}) {
        char text[256];
        std::snprintf(text, sizeof text, report.c_str(), cost);
        expected.push_back(std::string("10:") + text);
    }
    EXPECT_EQ(reports(), expected);
}

TEST_F(PkManagerTest, ASlowFirstSampleIsReplacedByAFastOne) {
    // The request went through in 50 ms and its answer took 850: half the round trip is wrong.
    const int64_t sent = engine::Clock::nowMillis();
    engine::Clock::setFixedMillis(sent + 900);
    answerClock(sent, sent + 50 - kSkew);
    // The middle of 900 is 450, while the server stamped its time at 50, so the offset comes out
    // 400 too large: 7400.
    EXPECT_EQ(pk()->getServerTimeOffset(), kSkew + 400);

    // Its round trip of 60 beats 900, so it replaces the wrong offset.
    sample(60);
    EXPECT_EQ(pk()->getServerTimeOffset(), kSkew);
}

TEST_F(PkManagerTest, ARoomRequestSentDuringASampleDoesNotShortenItsRoundTrip) {
    const int64_t sent = engine::Clock::nowMillis();
    engine::Clock::setFixedMillis(sent + 300);
    // Sent 300 ms into the sample. If the round trip were measured from the latest request, it
    // would come out as 100 instead of 400.
    pk()->synchronizedMsgPvp(0, 0, nullptr);
    engine::Clock::setFixedMillis(sent + 400);
    answerClock(sent, sent + 200 - kSkew);
    EXPECT_EQ(pk()->getLastAlignNetTime(), 400);
    EXPECT_EQ(pk()->getServerTimeOffset(), kSkew);
}

TEST_F(PkManagerTest, AnswersThatAreNoClockSampleChangeNothing) {
    // From a failed transfer through text that is not JSON, a wrong outer type and a missing time
    // to a time of the wrong kind or form. Even a plausible number is refused, as the time must be
    // text.
    const std::vector<std::pair<bool, std::string>> answers = {
        {false, ""},
        {true, "not json"},
        {true, "[1,2]"},
        {true, "{\"code\":0}"},
        {true, "{\"time\":1767139200000}"},
        {true, "{\"time\":\"yesterday\"}"},
        {true, "{\"time\":\"2025-12-31 00:00:00 1\"}"},
        {true, "{\"time\":\"0\"}"},
    };
    for (const auto& [ok, text] : answers) {
        SCOPED_TRACE(text);
        std::string body = text;
        pk()->onSynchronousTimeCallback(ok, body, kNow - 100);
        // Nothing is reset between the cases, so one wrongly accepted answer would fail the
        // following ones too.
        EXPECT_FALSE(pk()->isTimeAligned());
        EXPECT_EQ(pk()->getServerTimeOffset(), 0);
        EXPECT_EQ(pk()->getLastAlignNetTime(), 0);
    }
    EXPECT_TRUE(reports().empty());
}

TEST_F(PkManagerTest, EachChallengeForgetsTheBestRoundTrip) {
    // Without the new challenge this 40 ms sample would win over the one of 300 below, and the
    // offset would stay at 7000. Forgetting it lets the slower one in, giving 7000 - 100.
    sample(40);
    pk()->beginChallenge(nullptr);
    sample(300, 100);
    EXPECT_EQ(pk()->getServerTimeOffset(), kSkew - 100);
    EXPECT_TRUE(pk()->isTimeAligned());
}

// ---- count-down left ---------------------------------------------------------------------

TEST_F(PkManagerTest, TheCountDownLeftIsFullUntilTheClockIsAligned) {
    // No sample has been taken, so the 1200 ms already gone cannot be known and the full 3000 is
    // given. The begin time itself is still read.
    answerRoom(room(kRoomCountDown, {}, "\"beginstarttime\":\"" + serverTime(serverNow() - 1200) + "\""));
    EXPECT_EQ(pk()->getRemainBeginTime(), 3000);
    EXPECT_EQ(pk()->getBeginStartTime(), serverNow() - 1200);
}

TEST_F(PkManagerTest, TheCountDownLeftComesFromTheServerClock) {
    sample(80);
    answerRoom(room(kRoomCountDown, {}, "\"beginstarttime\":\"" + serverTime(serverNow() - 1200) + "\""));
    // Of the 3000 ms, 1200 are gone on the server's clock, which leaves 1800.
    EXPECT_EQ(pk()->getBeginElapsed(), 1200);
    EXPECT_EQ(pk()->getRemainBeginTime(), 1800);
    EXPECT_EQ(pk()->getOffsetOfServerAndBegin(), 1800);

    // The anchor is taken once: later answers leave it, while the device clock moves on.
    engine::Clock::advanceMillis(500);
    // The begin time is the same moment as before, now 1700 ms ago. The anchored value stays at
    // 1800, while the offset to the begin is worked out anew: 3000 - 1700 = 1300.
    answerRoom(room(kRoomCountDown, {}, "\"beginstarttime\":\"" + serverTime(serverNow() - 1700) + "\""));
    EXPECT_EQ(pk()->getRemainBeginTime(), 1800);
    EXPECT_EQ(pk()->getOffsetOfServerAndBegin(), 1300);
}

TEST_F(PkManagerTest, AnAlignedClockWithoutSkewIsStillAligned) {
    const int64_t sent = engine::Clock::nowMillis();
    engine::Clock::setFixedMillis(sent + 80);
    // The server's time is exactly the middle of the round trip, so the offset is 0. An offset of
    // 0 must not be read as "not aligned", or the count-down below would be 3000.
    answerClock(sent, sent + 40);
    ASSERT_EQ(pk()->getServerTimeOffset(), 0);
    // serverNow() would take off kSkew, but here the two clocks agree, so the device's time is
    // used directly.
    answerRoom(room(kRoomCountDown, {}, "\"beginstarttime\":\"" + serverTime(engine::Clock::nowMillis() - 1200) + "\""));
    EXPECT_EQ(pk()->getRemainBeginTime(), 1800);
}

TEST_F(PkManagerTest, ABetterSampleCorrectsTheCountDownAnchor) {
    const int64_t sent = engine::Clock::nowMillis();
    engine::Clock::setFixedMillis(sent + 900);
    answerClock(sent, sent + 50 - kSkew);   // 400 ms too much offset
    answerRoom(room(kRoomCountDown, {}, "\"beginstarttime\":\"" + serverTime(serverNow() - 1200) + "\""));
    // The server's clock is believed to be 400 ms earlier than it is, so only 800 of the 1200 ms
    // seem gone: 3000 - 800.
    EXPECT_EQ(pk()->getRemainBeginTime(), 2200);
    // The better offset takes the 400 ms back out of the anchor. The 60 ms that pass during the
    // sample do not count, as the anchor belongs to the moment it was taken.
    sample(60);
    EXPECT_EQ(pk()->getRemainBeginTime(), 1800);
}

TEST_F(PkManagerTest, TheCountDownLeftIsAtMostThreeSecondsAndMayBeNegative) {
    sample(80);
    // The begin lies 900 ms ahead, which would give 3900, and the result is held to 3000.
    answerRoom(room(kRoomCountDown, {}, "\"beginstarttime\":\"" + serverTime(serverNow() + 900) + "\""));
    EXPECT_EQ(pk()->getRemainBeginTime(), 3000);

    // Since the anchor is taken once, it has to be dropped before a second begin time can count.
    // The clock offset outlives this reset, or the next result would be 3000 and not 3000 - 4500.
    pk()->resetRoomInfo();
    answerRoom(room(kRoomCountDown, {}, "\"beginstarttime\":\"" + serverTime(serverNow() - 4500) + "\""));
    EXPECT_EQ(pk()->getRemainBeginTime(), -1500);
}

TEST_F(PkManagerTest, TheAnchorWaitsForTheCountDownState) {
    sample(80);
    // Had the waiting state set the anchor, 3000 - 5000 would give -2000 here and the next answer
    // could not change it.
    answerRoom(room(kRoomWaiting, {}, "\"beginstarttime\":\"" + serverTime(serverNow() - 5000) + "\""));
    EXPECT_EQ(pk()->getRemainBeginTime(), 3000);
    answerRoom(room(kRoomCountDown, {}, "\"beginstarttime\":\"" + serverTime(serverNow() - 200) + "\""));
    EXPECT_EQ(pk()->getRemainBeginTime(), 2800);
}

// ---- room answers ------------------------------------------------------------------------

namespace {

// Has to agree with the userid written out in fullRoom(), or snapshot() would not find the member.
constexpr int64_t kRival = 5001;

// The room and one rival as the client holds them, field by field, named as the answer names them.
std::map<std::string, std::string> snapshot() {
    PkManager* p = PkManager::getInstance();
    std::map<std::string, std::string> out = {
        {"room_id", std::to_string(p->getRoomId())},
        {"level", std::to_string(p->getRoomLevel())},
        {"state", std::to_string(p->getRoomState())},
        {"createtime", p->getCreateTime()},
        {"beginstarttime", std::to_string(p->getBeginStartTime())},
    };
    // A score of -1 means that none is handed in, so reading the members does not add or change
    // the player's own entry.
    const auto& members = p->getScoresInRoom(-1);
    auto it = members.find(PkManager::memberKey(kRival));
    // Without the rival only the five room fields are given, so a lost member shows up as a
    // difference between snapshots.
    if (it == members.end()) return out;
    const PkUserScore* m = it->second.get();
    out["m.username"] = m->getUserName();
    out["m.level"] = std::to_string(m->getLevel());
    out["m.headicon"] = m->getIcon();
    out["m.cups"] = std::to_string(m->getCupReward());
    out["m.golds"] = std::to_string(m->getCoinReward());
    out["m.scoreTimeStamp"] = std::to_string(m->getScoreTimeStamp());
    out["m.score"] = std::to_string(m->getRealScore());
    out["m.rank"] = std::to_string(m->getIndex());
    out["m.islive"] = std::to_string(m->getIsLive());
    out["m.wScore"] = std::to_string(m->getWScore());
    out["m.wTime"] = std::to_string(m->getWTime());
    out["m.aiTime"] = std::to_string(m->getAiTime());
    out["m.upstatus"] = std::to_string(m->getUploadResultState());
    return out;
}

// Made for n of 0 and 1 only, with every field different between the two. For n = 1 the room is 71
// at level 2, and the rival has level 3, score 16 and rank 1.
std::string fullRoom(int n) {
    const std::string memberJson =
        "{\"userid\":5001,\"username\":\"Rival" + std::to_string(n) + "\",\"level\":" + std::to_string(2 + n) +
        ",\"headicon\":" + std::to_string(3 + n) + ",\"cups\":" + std::to_string(n ? -6 : 4) +
        ",\"golds\":" + std::to_string(n ? -7 : 5) + ",\"scoreTimeStamp\":" + std::to_string(1000 + 1000 * n) +
        ",\"score\":" + std::to_string(10 + 6 * n) + ",\"rank\":" + std::to_string(2 - n) +
        ",\"islive\":" + std::to_string(1 - n) + ",\"wScore\":" + std::to_string(6 + n) +
        ",\"wTime\":" + std::to_string(7 + n) + ",\"aiTime\":" + std::to_string(8 + n) +
        ",\"upstatus\":" + std::to_string(n) + "}";
    return "{\"room_id\":" + std::to_string(70 + n) + ",\"level\":" + std::to_string(1 + n) +
           ",\"state\":" + std::to_string(n) + ",\"createtime\":\"2025-12-30 23:00:0" + std::to_string(n) +
           " 000\",\"beginstarttime\":\"" + serverTime(kNow - 5000 + 1000 * n) + "\",\"data\":[" + memberJson + "]}";
}

// The second full room with one field removed (wrong empty) or replaced by a value of the wrong kind.
std::string mutatedRoom(const std::string& field, const std::string& wrong) {
    rapidjson::Document room;
    room.Parse(fullRoom(1).c_str());
    rapidjson::Value* target = &room;
    std::string name = field;
    // Both the room and its member have a level, so the "m." prefix decides which one is meant.
    if (field.rfind("m.", 0) == 0) {
        target = &room["data"][0];
        name = field.substr(2);
    }
    if (wrong.empty()) {
        target->RemoveMember(name.c_str());
    } else {
        // The replacement is parsed in a document of its own that ends with this block, so it is
        // copied deeply with the room's allocator.
        rapidjson::Document value;
        value.Parse(wrong.c_str());
        (*target)[name.c_str()].CopyFrom(value, room.GetAllocator());
    }
    return ObjectTools::toJson(room);
}

}  // namespace

TEST_F(PkManagerTest, AMissingOrMistypedFieldKeepsItsEarlierValueAndNothingElse) {
    // Per field: the wrong kinds an answer could carry instead.
    const std::vector<std::pair<std::string, std::vector<std::string>>> fields = {
        {"room_id", {"\"71\"", "7.5"}},
        {"level", {"\"2\"", "true"}},
        {"state", {"\"1\"", "1.0"}},
        {"createtime", {"20251230", "null"}},
        {"beginstarttime", {"1767139196000", "\"2025-12-30 nonsense\""}},
        {"m.username", {"12", "[\"Rival1\"]"}},
        {"m.level", {"\"3\"", "{}"}},
        {"m.headicon", {"\"icon_4.png\"", "4.5"}},
        {"m.cups", {"\"-6\"", "false"}},
        {"m.golds", {"-7.25", "null"}},
        {"m.scoreTimeStamp", {"\"2000\"", "2000.5", "-5", "99999999999"}},
        {"m.score", {"\"16\"", "16.5", "-16", "123456789012"}},
        {"m.rank", {"\"1\"", "[]", "-1", "100000"}},
        {"m.islive", {"\"0\"", "0.5"}},
        {"m.wScore", {"\"7\"", "true"}},
        {"m.wTime", {"\"8\"", "{}"}},
        {"m.aiTime", {"\"9\"", "9.75"}},
        {"m.upstatus", {"\"1\"", "null"}},
    };
    answerRoom(fullRoom(0));
    const auto first = snapshot();
    answerRoom(fullRoom(1));
    const auto second = snapshot();
    ASSERT_EQ(first.size(), second.size());
    // If a field had the same value in both rooms, keeping the old one could not be told from
    // taking the new one.
    for (const auto& [key, value] : first) ASSERT_NE(value, second.at(key)) << key << " does not change between the two";

    for (const auto& [field, wrongs] : fields) {
        std::vector<std::string> cases = wrongs;
        // An empty text stands for the field being absent, so that case is tried before the wrong
        // kinds.
        cases.insert(cases.begin(), "");
        for (const std::string& wrong : cases) {
            SCOPED_TRACE(field + (wrong.empty() ? " missing" : " = " + wrong));
            // Each case starts from a new manager, so that nothing taken from the case before,
            // such as a later score time, can affect it.
            PkManager::destroyInstance();
            answerRoom(fullRoom(0));
            answerRoom(mutatedRoom(field, wrong));
            auto expected = second;
            // With level sent as the text "2", the level stays at 1 while all the others move to
            // the second room's values. This shows that one bad field does not make the whole
            // answer fail.
            expected[field] = first.at(field);
            EXPECT_EQ(snapshot(), expected);
        }
    }
}

TEST_F(PkManagerTest, ServerStatesOutsideTheKnownOnesReadAsClosed) {
    for (int state : {7, -2, 4, 1000}) {
        // Going back to waiting each time makes sure that the closed state comes from the answer
        // under test and is not left over.
        answerRoom(room(kRoomWaiting, {}));
        answerRoom(room(state, {}));
        EXPECT_EQ(pk()->getRoomState(), kRoomClosed) << state;
    }
}

TEST_F(PkManagerTest, AnswersWithoutARoomChangeNothingAndStillReachTheCallback) {
    answerRoom(fullRoom(0));
    const auto before = snapshot();
    std::vector<bool> seen;
    pk()->synchronizedMsgPvp(0, 0, [&seen](bool ok) { seen.push_back(ok); });
    // The room travels as JSON text inside the JSON answer, so a roominfo that is an object is
    // refused, and its room_id of 99 must not appear. In the last case the room is usable but its
    // data is not a list, so only the id is taken.
    const std::vector<std::pair<bool, std::string>> answers = {
        {false, ""},
        {true, "<html>busy</html>"},
        {true, "[]"},
        {true, "{\"code\":0}"},
        {true, "{\"roominfo\":5}"},
        {true, "{\"roominfo\":{\"room_id\":99}}"},
        {true, "{\"roominfo\":\"not json\"}"},
        {true, "{\"roominfo\":\"[1,2,3]\"}"},
        {true, roomAnswer("{\"room_id\":71,\"data\":{\"userid\":5001}}")},
    };
    for (const auto& [ok, text] : answers) {
        std::string body = text;
        pk()->onSynchronizedMsgPvp(ok, body);
    }
    auto expected = before;
    expected["room_id"] = "71";   // the last one is a room, without members
    EXPECT_EQ(snapshot(), expected);
    // The callback is told whether the transfer worked, not whether the answer was of use: only
    // the first of the nine gives false.
    EXPECT_EQ(seen, std::vector<bool>({false, true, true, true, true, true, true, true, true}));
}

TEST_F(PkManagerTest, MembersAreKeyedByTheLowHalfOfTheirIdAndEmptySlotsSkipped) {
    // Six entries leave two members. The id -1 marks an empty slot, 42 and null are no objects,
    // and a missing or textual id both read as 0, so the later of those two gives the shared entry
    // its name.
    answerRoom(room(kRoomWaiting, {member(-1, 0, 0), "{\"username\":\"NoId\"}", "{\"userid\":\"12\",\"username\":\"Text\"}",
                                   member(kMyId, 0, 3), "42", "null"}));
    const auto& members = pk()->getScoresInRoom(-1);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members.count(PkManager::memberKey(-1)), 0u);
    ASSERT_EQ(members.count(0), 1u);
    EXPECT_EQ(members.at(0)->getUserName(), "Text");   // a text id counts as 0 too, the same entry
    EXPECT_EQ(PkManager::memberKey(kMyId), static_cast<int>(kMyId & 0xffffffff));
    EXPECT_EQ(members.at(PkManager::memberKey(kMyId))->getUserId(), kMyId);
}

TEST_F(PkManagerTest, ARoomBeyondWhatTheBoardShowsKeepsTheFirstRivals) {
    // Four places are held, one of them for the player. That is why 14 is turned away although
    // only three members are in, and the player, coming fifth, still gets a place.
    answerRoom(room(kRoomWaiting, {member(11, 0, 0), member(12, 0, 0), member(13, 0, 0), member(14, 0, 0),
                                   member(kMyId, 0, 0), member(15, 0, 0)}));
    // A reference to the live map, so the second answer below shows through it without asking
    // again.
    const auto& members = pk()->getScoresInRoom(-1);
    EXPECT_EQ(members.size(), 4u);
    for (int64_t id : {11, 12, 13}) EXPECT_EQ(members.count(PkManager::memberKey(id)), 1u) << id;
    EXPECT_EQ(members.count(PkManager::memberKey(kMyId)), 1u);

    // A newcomer while full stays out; the kept ones are still updated.
    answerRoom(room(kRoomCountDown, {member(16, 1000, 5), member(12, 1000, 9)}));
    EXPECT_EQ(members.count(PkManager::memberKey(16)), 0u);
    EXPECT_EQ(members.at(PkManager::memberKey(12))->getRealScore(), 9);
}

TEST_F(PkManagerTest, TheOwnEntryTakesTheBoardsScoreAndIsMadeFromTheProfile) {
    // Asking with a score of 0 or more creates the player's entry when no answer has brought one.
    const auto& members = pk()->getScoresInRoom(7);
    ASSERT_EQ(members.size(), 1u);
    // The entry is updated in place by the later calls, which is why this pointer can be kept
    // across them.
    PkUserScore* own = members.begin()->second.get();
    EXPECT_EQ(own->getUserId(), kMyId);
    EXPECT_EQ(own->getUserName(), "Me");
    EXPECT_EQ(own->getRealScore(), 7);
    // A new score moves the earlier one, 7, into the old score; the -1 further down leaves both
    // alone.
    pk()->getScoresInRoom(9);
    EXPECT_EQ(own->getRealScore(), 9);
    EXPECT_EQ(own->getOldScore(), 7);
    pk()->getScoresInRoom(-1);
    EXPECT_EQ(own->getRealScore(), 9);
}

// ---- challenge ---------------------------------------------------------------------------

TEST_F(PkManagerTest, AChallengeAnswerGivesTheRoomAndRunsItsCallbackOnce) {
    // Fills the room first, so that the empty values after beginChallenge show it was really
    // cleared.
    answerRoom(fullRoom(0));
    int runs = 0;
    bool last = false;
    pk()->beginChallenge([&](bool ok) { ++runs; last = ok; });
    EXPECT_EQ(pk()->getRoomId(), -1);
    EXPECT_EQ(pk()->getRoomState(), kRoomNone);
    EXPECT_TRUE(pk()->getScoresInRoom(-1).empty());
    EXPECT_EQ(pk()->getCreateTime(), "");

    // The room id is wider than 32 bits and would be cut by an int on the way. The time is in
    // milliseconds and becomes 25 seconds.
    std::string body = "{\"code\":0,\"roomid\":123456789012,\"time\":25000}";
    pk()->onChallengeCallback(true, body);
    // A repeated answer must not run the callback again, as it is given up after the first run.
    pk()->onChallengeCallback(true, body);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(last);
    EXPECT_EQ(pk()->getRoomId(), 123456789012LL);
    EXPECT_FLOAT_EQ(pk()->getRoomSeconds(), 25.f);

    // Neither the id nor the time is taken when it is text, a fraction, negative or too large.
    // Each field is judged alone, and the values from the good answer stay.
    const std::vector<std::string> unusable = {"{\"roomid\":\"5\",\"time\":\"5000\"}", "{\"roomid\":5.5,\"time\":-1}",
                                               "{\"time\":600001}", "[5]", "nonsense"};
    for (const std::string& text : unusable) {
        std::string copy = text;
        pk()->onChallengeCallback(true, copy);
        EXPECT_EQ(pk()->getRoomId(), 123456789012LL) << text;
        EXPECT_FLOAT_EQ(pk()->getRoomSeconds(), 25.f) << text;
    }

    pk()->beginChallenge([&](bool ok) { ++runs; last = ok; });
    std::string failed;
    // The callback still runs and gets false. The id is -1 because the new challenge had already
    // cleared it.
    pk()->onChallengeCallback(false, failed);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(last);
    EXPECT_EQ(pk()->getRoomId(), -1);
}

TEST_F(PkManagerTest, ACallerClearsOnlyItsOwnCallback) {
    int board = 0;
    int home = 0;
    // Owners are told apart by address, not by value, so two variables that both hold 0 serve as
    // two owners.
    const int boardOwner = 0;
    const int homeOwner = 0;
    pk()->synchronizedMsgPvp(0, 0, [&](bool) { ++board; }, &boardOwner);
    std::string body = roomAnswer(room(kRoomWaiting, {}));
    pk()->onSynchronizedMsgPvp(true, body);
    pk()->onSynchronizedMsgPvp(true, body);
    EXPECT_EQ(board, 2);   // it stays until replaced

    // The callback belongs to the board, so clearing in the name of home leaves it in place and
    // the count goes on to 3.
    pk()->clearCallback(&homeOwner);
    pk()->onSynchronizedMsgPvp(true, body);
    EXPECT_EQ(board, 3);
    pk()->clearCallback(&boardOwner);
    pk()->onSynchronizedMsgPvp(true, body);
    EXPECT_EQ(board, 3);

    pk()->beginChallenge([&](bool) { ++home; }, &homeOwner);
    pk()->clearCallback(&boardOwner);
    // Without an owner the callback goes whoever set it, so the answer granted below runs nothing.
    pk()->clearCallback();
    std::string granted = "{\"roomid\":5}";
    pk()->onChallengeCallback(true, granted);
    EXPECT_EQ(home, 0);
}

// ---- arena and time texts ----------------------------------------------------------------

TEST_F(PkManagerTest, TheArenaSetsTheRoomTime) {
    // The last two types are not known ones: they are stored, but the 45 seconds are merely left
    // over from type 4.
    const std::vector<std::pair<int, int>> cases = {{0, 15}, {1, 15}, {2, 25}, {3, 35}, {4, 45}, {9, 45}, {-1, 45}};
    for (const auto& [type, seconds] : cases) {
        pk()->setArenaType(static_cast<ARENA_TYPE>(type));
        EXPECT_EQ(pk()->getArenaType(), type);
        EXPECT_EQ(pk()->getRoomTime(), seconds) << type;
    }
    pk()->setArenaType(kArena3);
    // The same unknown type after kArena3 leaves 35, which shows that it keeps the earlier time
    // and has no default of its own.
    pk()->setArenaType(static_cast<ARENA_TYPE>(9));
    EXPECT_EQ(pk()->getRoomTime(), 35);
}

TEST_F(PkManagerTest, ServerTimeTextsAreReadAsLocalTimeOrRefused) {
    struct tm parts {};
    // Years count from 1900 and months from 0, so 116 and 1 stand for February 2016.
    parts.tm_year = 116;
    parts.tm_mon = 1;
    parts.tm_mday = 7;
    parts.tm_hour = 10;
    parts.tm_min = 20;
    parts.tm_sec = 30;
    // timegm reads the parts as UTC, so the expected values match a local time only where the zone
    // is UTC.
    const int64_t base = static_cast<int64_t>(timegm(&parts)) * 1000;
    // Month and day may have one digit, and the milliseconds may be left out, but if present they
    // need exactly three digits after a space. The text with a zero byte is built with its length,
    // since reading it as a C string would stop there and see a valid time.
    const std::vector<std::pair<std::string, int64_t>> cases = {
        {"2016-02-07 10:20:30 123", base + 123},
        {"2016-2-7 10:20:30 007", base + 7},
        {"2016-02-07 10:20:30", base},
        {"2016-02-07 10:20:30 12", PkManager::kBadTime},
        {"2016-02-07 10:20:30 1234", PkManager::kBadTime},
        {"2016-02-07 10:20:30 abc", PkManager::kBadTime},
        {"2016-02-07 10:20:30.123", PkManager::kBadTime},
        {"2016-02-07", PkManager::kBadTime},
        {"", PkManager::kBadTime},
        {"12", PkManager::kBadTime},
        {"2016-13-07 10:20:30 000", PkManager::kBadTime},
        {"2016-02-07 24:00:00 000", PkManager::kBadTime},
        {"1969-12-31 23:59:59 999", PkManager::kBadTime},
        {"99999999999-02-07 10:20:30 000", PkManager::kBadTime},
        {std::string("2016-02-07 10:20:30\0 123", 23), PkManager::kBadTime},
        {std::string(5000, '9'), PkManager::kBadTime},
    };
    for (const auto& [text, millis] : cases) {
        EXPECT_EQ(PkManager::parseTimeString(text), millis) << "\"" << text << "\"";
    }
    // Writing a time and reading it back keeps the milliseconds, here 345.
    EXPECT_EQ(PkManager::parseTimeString(serverTime(kNow + 345)), kNow + 345);
}
