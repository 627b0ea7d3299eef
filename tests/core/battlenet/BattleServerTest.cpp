// The battle server alone, on a fixed clock: its room timeline, matching, scripted rivals, the
// answers of every command, the signature and parameter checks, and the scripted refusals.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "support/BattleServerKit.h"

namespace {

using services::BattleRooms;
using services::BattleServerModule;

// 2027-01-04 09:00:00.000 UTC: a fixed moment for the server's clock.
constexpr int64_t kStart = 1798966800000;

class BattleServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(m_battle.start());
        // Fixed before the first request, so that room times can be reckoned from kStart. From
        // here on time moves when a test sets it, not with the real clock.
        rooms().setFixedClock(kStart);
    }

    // Reaches the server's state directly, without a request; the tests use it to move the clock
    // and to look at rooms from outside.
    BattleRooms& rooms() { return m_battle.rooms(); }

    // The answer as a JSON object, or a failed assertion.
    rapidjson::Document answer(int command, const std::string& content, const std::string& user = "0") {
        rapidjson::Document doc;
        auto result = m_battle.call(command, content, user);
        EXPECT_TRUE(result) << "no answer to command " << command;
        // EXPECT_TRUE records the failure but does not stop, so this return keeps the lines below
        // from reading a result that isn't there. The caller then gets a null document, which
        // code() turns into 12345.
        if (!result) return doc;
        EXPECT_EQ(result->status, 200);
        doc.Parse(result->body.c_str());
        EXPECT_TRUE(doc.IsObject()) << result->body;
        return doc;
    }
    static int code(const rapidjson::Document& doc) {
        // rapidjson asserts when a missing member is read or a value has another type, so both are
        // checked first. 12345 stands for "no integer code" and makes the caller's comparison fail
        // normally.
        return doc.IsObject() && doc.HasMember("code") && doc["code"].IsInt() ? doc["code"].GetInt() : 12345;
    }

    int64_t registerPlayer(const std::string& name, const std::string& hardId) {
        rapidjson::Document doc =
            answer(10, "{\"user_name\":\"" + name + "\",\"head_icon\":1,\"hardid\":\"" + hardId + "\",\"protocol_ver\":1}");
        EXPECT_EQ(code(doc), 0);
        // A missing or non-integer id gives 0. The failure is recorded and the test goes on, so 0
        // must not be taken for a player.
        return doc.HasMember("userid") && doc["userid"].IsInt64() ? doc["userid"].GetInt64() : 0;
    }
    int64_t enter(int64_t user) {
        // The user id travels twice, inside the content and as the request's user parameter. The
        // two have to name the same player: the refusal test shows command 15 turning down a
        // mismatch.
        rapidjson::Document doc = answer(13, "{\"protocol_ver\":1,\"user_id\":" + std::to_string(user) + "}", std::to_string(user));
        EXPECT_EQ(code(doc), 0);
        return doc.HasMember("roomid") && doc["roomid"].IsInt64() ? doc["roomid"].GetInt64() : 0;
    }
    // The room object of a command-15 answer (parsed again from "roominfo").
    rapidjson::Document sync(int64_t user, int64_t room, int64_t time, int64_t score) {
        rapidjson::Document doc = answer(15, "{\"protocol_ver\":1,\"user_id\":" + std::to_string(user) + ",\"room_id\":" +
                                                 std::to_string(room) + ",\"time\":" + std::to_string(time) +
                                                 ",\"score\":" + std::to_string(score) + "}",
                                         std::to_string(user));
        rapidjson::Document info;
        EXPECT_EQ(code(doc), 0);
        if (!doc.HasMember("roominfo") || !doc["roominfo"].IsString()) {
            ADD_FAILURE() << "no roominfo text";
            return info;
        }
        // "roominfo" is a string that itself holds JSON, so it takes a second parse. Parse copies
        // the text it needs, which lets info outlive doc.
        info.Parse(doc["roominfo"].GetString());
        EXPECT_TRUE(info.IsObject());
        return info;
    }

    // gtest builds a new fixture for each test, so each one starts a server of its own.
    battletest::BattleServer m_battle;
};

TEST_F(BattleServerTest, RoomRunsWaitingCountDownOverClosedOnTheServersClock) {
    const int64_t me = registerPlayer("Ana", "device-a");
    // An id above 4294967296 would lose its upper part if it were read as a 32-bit number anywhere
    // on the way.
    EXPECT_GT(me, int64_t{1} << 32) << "ids travel as 64-bit integers";
    const int64_t silent = registerPlayer("Ben", "device-b");
    const int64_t room = enter(me);
    EXPECT_GT(room, int64_t{1} << 32);
    EXPECT_EQ(enter(silent), room);

    // The moments come in pairs around each change: 2999 and 3000 for the fill, 20999 and 21000
    // for the end of play, 23999 and 24000 for the close. They must rise, as the room moves
    // forward with the clock. The count-down has no state of its own: 5999 and 20999 both read 1.
    struct Moment {
        int64_t at;     // ms after the room was made
        int state;
        size_t members;
    };
    // Fill after 3 s; 3 s of count-down; arena 0 plays 15 s; over for at most 3 s, as the
    // silent player never sends its final score.
    const Moment timeline[] = {{0, 0, 2},     {2999, 0, 2},  {3000, 1, 4},  {5999, 1, 4},
                               {20999, 1, 4}, {21000, 2, 4}, {23999, 2, 4}, {24000, 3, 4}};
    int64_t score = 0;
    for (const Moment& m : timeline) {
        rooms().setFixedClock(kStart + m.at);
        // The time reported counts from the start of play, 6000 ms after the room was made, and is
        // held at 0 before that: 3000 sends 0 and 21000 sends 15000.
        rapidjson::Document info = sync(me, room, m.at > 6000 ? m.at - 6000 : 0, score);
        SCOPED_TRACE("at " + std::to_string(m.at) + " ms");
        ASSERT_TRUE(info.IsObject());
        EXPECT_EQ(info["room_id"].GetInt64(), room);
        EXPECT_EQ(info["state"].GetInt(), m.state);
        EXPECT_EQ(info["data"].Size(), m.members);
        EXPECT_EQ(info["createtime"].GetString(), BattleRooms::timeText(kStart));
        // A waiting room has no begin time. Once filled it carries kStart + 3000, the moment the
        // count-down began and not the moment play began.
        if (m.state == 0) {
            EXPECT_FALSE(info.HasMember("beginstarttime"));
        } else {
            EXPECT_EQ(info["beginstarttime"].GetString(), BattleRooms::timeText(kStart + 3000));
        }
        for (const auto& member : info["data"].GetArray()) {
            if (member["userid"].GetInt64() == silent) {
                // The silent player is last heard from when entering at 0 and counts as live for 5
                // s: still live at 3000, no longer at 5999. It keeps its seat all the same, as the
                // member count stays at 4.
                EXPECT_EQ(member["islive"].GetInt(), m.at <= 5000 ? 1 : 0);
            }
        }
        score += 1;
    }
}

TEST_F(BattleServerTest, RivalsPlayTheirSeededScriptAndTheRoomIsRankedAndRewarded) {
    const int64_t me = registerPlayer("Ana", "device-a");
    const int64_t room = enter(me);
    // The 6000 is 3 s of waiting for players plus 3 s of count-down.
    rooms().setFixedClock(kStart + 6000 + 10000);  // 10 s into the play
    rapidjson::Document info = sync(me, room, 10000, 0);
    int rivals = 0;
    for (const auto& member : info["data"].GetArray()) {
        if (member["userid"].GetInt64() == me) {
            EXPECT_EQ(member["rank"].GetInt(), 4) << "a score of 0 is last";
            EXPECT_EQ(member["islive"].GetInt(), 1);
            continue;
        }
        rivals += 1;
        // The rival's score is the one its script has reached at 10000 ms of play, the same moment
        // as the player's report.
        EXPECT_EQ(member["scoreTimeStamp"].GetInt64(), 10000);
        EXPECT_GE(member["score"].GetInt64(), 25) << "at least 3 taps a second, less the jitter";
        EXPECT_LE(member["score"].GetInt64(), 75);
        EXPECT_EQ(member["aiTime"].GetInt(), BattleRooms::kRivalStepMs);
        EXPECT_FALSE(std::string(member["username"].GetString()).empty());
    }
    EXPECT_EQ(rivals, 3);

    // The same seed gives the same rivals in a second server.
    battletest::BattleServer twin;
    ASSERT_TRUE(twin.start());
    twin.rooms().setFixedClock(kStart);
    // A direct call takes the device before the name, the reverse of this fixture's own helper.
    // Device, name, icon and clock match the first server's, so the scores can be compared.
    const int64_t twinMe = twin.rooms().registerPlayer("device-a", "Ana", 1);
    const int64_t twinRoom = twin.rooms().enterRoom(twinMe, -1);
    // The same moment as in the first server, 6000 + 10000; at another one the rivals would have
    // other scores.
    twin.rooms().setFixedClock(kStart + 16000);
    const BattleRooms::RoomView copy = twin.rooms().view(twinRoom);
    ASSERT_EQ(copy.members.size(), info["data"].Size());
    // Seat 0 is the player, so the comparison starts with the first rival. The sizes were asserted
    // equal above, which keeps the index inside the JSON array.
    for (size_t i = 1; i < copy.members.size(); ++i) {
        EXPECT_EQ(copy.members[i].nScore, info["data"][static_cast<rapidjson::SizeType>(i)]["score"].GetInt64());
    }

    // The player finishes first: final score past the play time closes the room at once.
    rooms().setFixedClock(kStart + 6000 + 15000);
    sync(me, room, 15000, 500);
    rooms().setFixedClock(kStart + 6000 + 15001);
    // The time of 30000 is past the 15000 of play and so marks the score as final. No other real
    // player is left to wait for, and the room reads 3 at 21001 ms, where the silent player of the
    // timeline test held it at 2 until 24000.
    info = sync(me, room, 30000, 500);
    EXPECT_EQ(info["state"].GetInt(), 3);
    EXPECT_EQ(info["data"][0]["rank"].GetInt(), 1);
    EXPECT_EQ(info["data"][0]["cups"].GetInt(), 30);
    EXPECT_EQ(info["data"][0]["upstatus"].GetInt(), 1);
    rapidjson::Document profile = answer(11, R"({"hardid":"device-a","protocol_ver":1})");
    EXPECT_EQ(code(profile), 0);
    EXPECT_EQ(profile["userid"].GetInt64(), me);
    EXPECT_STREQ(profile["user_name"].GetString(), "Ana");
    // The win's 30 cups are already in the profile: 130 less 30 means the player began with 100.
    EXPECT_EQ(profile["cups"].GetInt(), 130);
    EXPECT_EQ(profile["gold"].GetInt(), 120);
    EXPECT_EQ(profile["pt"].GetInt(), 5);
    EXPECT_EQ(profile["highscore"].GetInt(), 500);
    EXPECT_EQ(profile["champion"].GetInt(), 1);
    EXPECT_EQ(profile["head_icon"].GetInt(), 1);
}

TEST_F(BattleServerTest, PlayersAskingTogetherShareARoomAndLateOnesGetANewOne) {
    const int64_t a = registerPlayer("Ana", "device-a");
    const int64_t b = registerPlayer("Ben", "device-b");
    const int64_t c = registerPlayer("Cy", "device-c");
    const int64_t first = enter(a);
    // Half-way through the 3 s of waiting, so the second player still finds the first one's room
    // open.
    rooms().setFixedClock(kStart + 1500);
    EXPECT_EQ(enter(b), first);
    EXPECT_EQ(enter(a), first) << "asking again while waiting keeps the seat";
    rooms().setFixedClock(kStart + 3000);
    const BattleRooms::RoomView room = rooms().view(first);
    EXPECT_EQ(room.nState, 1);
    ASSERT_EQ(room.members.size(), 4u);
    // Real players hold the first seats in the order they came, and rivals fill the two left when
    // the wait ends.
    EXPECT_FALSE(room.members[1].bRival);
    EXPECT_TRUE(room.members[2].bRival && room.members[3].bRival);
    EXPECT_NE(enter(c), first) << "a begun room takes nobody";

    // Four real players begin at once.
    rooms().setFixedClock(kStart + 100000);
    // At 100000 ms the rooms entered earlier are long over, so Ana is given a new one and not her
    // old seat.
    const int64_t full = enter(a);
    enter(b);
    enter(c);
    EXPECT_EQ(rooms().state(full), 0);
    const int64_t d = registerPlayer("Di", "device-d");
    EXPECT_EQ(enter(d), full);
    // The clock has not moved since the room was made, so it is the fourth player who begins it
    // and not the end of the 3 s wait.
    EXPECT_EQ(rooms().state(full), 1);
}

TEST_F(BattleServerTest, RegistrationLookupAndClock) {
    rapidjson::Document none = answer(11, R"({"hardid":"nobody","protocol_ver":1})");
    EXPECT_EQ(code(none), BattleServerModule::kCodeNoPlayer);
    const int64_t id = registerPlayer("Ana", "device-a");
    // Registering a known device again returns the same id but takes over the new name, as the
    // lookup below shows.
    EXPECT_EQ(registerPlayer("Anna", "device-a"), id) << "the device keeps its player";
    // The temporary document lives until the end of the statement, so the text from GetString is
    // still valid when compared.
    EXPECT_STREQ(answer(11, R"({"hardid":"device-a","protocol_ver":1})")["user_name"].GetString(), "Anna");
    EXPECT_EQ(code(answer(13, R"({"protocol_ver":1,"user_id":99})", "99")), BattleServerModule::kCodeNoPlayer);
    // The raw answer is needed here because the enter() helper returns the room id alone.
    rapidjson::Document entered = answer(13, "{\"protocol_ver\":1,\"user_id\":" + std::to_string(id) + "}", std::to_string(id));
    EXPECT_EQ(entered["time"].GetInt(), 15000) << "arena 0 plays 15 s";

    rooms().setFixedClock(kStart + 42);
    // The time text ends in a space and the milliseconds padded to three digits: 42 becomes "
    // 042".
    EXPECT_EQ(BattleRooms::timeText(kStart + 42).substr(BattleRooms::timeText(kStart + 42).size() - 4), " 042");
    EXPECT_STREQ(answer(21, "")["time"].GetString(), BattleRooms::timeText(kStart + 42).c_str());
    // The skew shifts the time the server reports and leaves the fixed clock alone: with -7000 it
    // answers 7 s behind.
    rooms().setSkewMs(-7000);
    EXPECT_STREQ(answer(21, "")["time"].GetString(), BattleRooms::timeText(kStart + 42 - 7000).c_str());

    // A room the server no longer knows, or one the player does not sit in, reads as closed.
    const int64_t other = rooms().registerPlayer("device-b", "Ben", 1);
    const int64_t theirs = rooms().enterRoom(other, 4);
    // The first id belongs to no room and the second to a room with another player in it. sync()
    // expects code 0, so both are ordinary answers showing a closed, empty room, not refusals.
    for (int64_t room : {int64_t{12345}, theirs}) {
        rapidjson::Document gone = sync(id, room, 0, 0);
        EXPECT_EQ(gone["state"].GetInt(), 3);
        EXPECT_EQ(gone["data"].Size(), 0u);
    }
    // An outsider's sync must not touch the room: it is still waiting for its own players.
    EXPECT_EQ(rooms().state(theirs), 0);
}

TEST_F(BattleServerTest, RefusesBadSignaturesVersionsUsersAndContent) {
    const int64_t id = rooms().registerPlayer("device-a", "Ana", 1);
    const std::string me = std::to_string(id);
    const std::string sync = "{\"protocol_ver\":1,\"user_id\":" + me + ",\"room_id\":1,\"time\":0,\"score\":0}";
    // One signature serves the whole table. Ordinary commands carry it as "checkout"; the
    // channel's command 15 carries it as "sign" with three digits added.
    const std::string sign = m_battle.signature();
    struct Case {
        const char* what;
        int command;
        httplib::Params params;
        int code;
    };
    // Each row names its fault and the code it must get. The row with sign + "007" is refused for
    // its user and not its signature, which shows that three digits pass, while none or four do
    // not. The wrong checkout keeps the right length, so length alone can't be what refuses it.
    const Case cases[] = {
        {"no checkout", 21, {{"user", "0"}, {"key", "21"}, {"sver", "2"}, {"content", ""}}, BattleServerModule::kCodeSignature},
        {"wrong checkout", 21, {{"user", "0"}, {"key", "21"}, {"sver", "2"}, {"checkout", sign.substr(1) + "0"}},
         BattleServerModule::kCodeSignature},
        {"channel sign without time digits", 15, {{"user", me}, {"key", "15"}, {"sver", "2"}, {"content", sync}, {"sign", sign}},
         BattleServerModule::kCodeSignature},
        {"channel sign with four digits", 15,
         {{"user", me}, {"key", "15"}, {"sver", "2"}, {"content", sync}, {"sign", sign + "1234"}},
         BattleServerModule::kCodeSignature},
        {"checkout on the channel", 15, {{"user", me}, {"key", "15"}, {"sver", "2"}, {"content", sync}, {"checkout", sign}},
         BattleServerModule::kCodeSignature},
        {"sver 1", 21, {{"user", "0"}, {"key", "21"}, {"sver", "1"}, {"checkout", sign}}, BattleServerModule::kCodeVersion},
        {"user not the content's", 15, {{"user", "-1"}, {"key", "15"}, {"sver", "2"}, {"content", sync}, {"sign", sign + "007"}},
         BattleServerModule::kCodeUser},
        {"protocol 2", 11,
         {{"user", "0"}, {"key", "11"}, {"sver", "2"}, {"content", R"({"hardid":"x","protocol_ver":2})"}, {"checkout", sign}},
         BattleServerModule::kCodeContent},
        {"content an array", 13, {{"user", me}, {"key", "13"}, {"sver", "2"}, {"content", "[1]"}, {"checkout", sign}},
         BattleServerModule::kCodeContent},
        {"register without a name", 10,
         {{"user", "0"}, {"key", "10"}, {"sver", "2"}, {"content", R"({"head_icon":1,"hardid":"x","protocol_ver":1})"},
          {"checkout", sign}},
         BattleServerModule::kCodeContent},
    };
    for (const Case& c : cases) {
        // get() sends the row's parameters as they stand, where call() is given just the content
        // and the user.
        auto result = m_battle.get(c.command, c.params);
        ASSERT_TRUE(result) << c.what;
        rapidjson::Document doc;
        doc.Parse(result->body.c_str());
        EXPECT_EQ(code(doc), c.code) << c.what << ": " << result->body;
    }
    // The path is command 21's but the key says 15. This is turned down with an HTTP status and
    // not with a code in a JSON answer.
    EXPECT_EQ(m_battle.get(21, {{"key", "15"}, {"checkout", sign}})->status, 404) << "15 is the channel's";

    // A scripted refusal plays its count after the signature check, then stops.
    const int before = m_battle.requestCount(21);
    m_battle.battle().refuse(21, -7, 1);
    EXPECT_EQ(code(answer(21, "")), -7);
    EXPECT_EQ(code(answer(21, "")), 0);

    // A dropped answer closes the connection mid-way.
    m_battle.script().setDrop(BattleServerModule::route(21), true, 1);
    auto dropped = m_battle.call(21, "");
    // Depending on how far the answer got, the client sees an error or an empty body, and both
    // count as dropped.
    EXPECT_TRUE(!dropped || dropped->body.empty());
    EXPECT_EQ(code(answer(21, "")), 0);
    // Four requests: the refused one, the good one after it, the dropped one and the last good
    // one. Refused and dropped requests are counted too.
    EXPECT_EQ(m_battle.requestCount(21), before + 4);
}

}  // namespace
