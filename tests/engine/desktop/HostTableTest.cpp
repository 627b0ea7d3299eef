// The desktop host: answers from host.json rules, refusals of bad rules, and the call log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/HostConsole.h"
#include "desktop/HostTable.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/storage/FileUtils.h"

using engine::HostValue;

namespace {

// Checks the table that turns host.json rules into answers on a bridge, and the console that logs
// calls on their way to such a table. loadText and loadFile register one method per good rule and
// return how many, or -1 when the whole input is unusable. A method is known by class, name and
// signature together, and the signature's return type decides the kind of the answer. Methods
// without a rule get the bridge's neutral answer: 0, "" or nothing.
constexpr const char* kHost = "com/example/Host";
constexpr const char* kText = "Ljava/lang/String;";

// A plain value is the answer itself, and "@a.b" takes a fact from the same file. An object either
// holds a fixed "answer", given as JSON text, or names the argument to look up with "arg", in its
// own "cases" or in the section named by "from". When nothing is found, "default" is a fixed
// answer and "defaultArg" gives back one of the caller's arguments. So query(16) finds "@network",
// which is 3, and returns the text "3".
const char* const kRules = R"({
  "network": 3,
  "cloud": {"banner": "on", "limit": "12"},
  "device": {"country": "tr", "cn": false},
  "methods": {"com/example/Host": {
    "constant()I": 7,
    "fact()Ljava/lang/String;": "@device.country",
    "network()I": "@network",
    "chinese()Z": "@device.cn",
    "offer()Ljava/lang/String;": {"answer": {"video": 1, "coins": [5, 10]}},
    "textAsInt()I": "1",
    "intAsText()Ljava/lang/String;": 42,
    "query(I)Ljava/lang/String;": {"arg": 0, "cases": {"1": "@device.country", "16": "@network"}, "default": "?"},
    "cloud(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;": {"arg": 0, "from": "cloud", "defaultArg": 1},
    "cloudInt(Ljava/lang/String;)I": {"arg": 0, "from": "cloud"},
    "flag(Z)Z": {"arg": 0, "cases": {"true": false}, "defaultArg": 0},
    "quiet(I)V": {},
    "notANumber()I": "twelve"
  }}
})";

struct Case {
    const char* method;
    std::string signature;
    std::vector<HostValue> args;
    // Compared together with its kind, so the number 3 would not pass for the text "3".
    HostValue expected;
};

TEST(HostTable, RulesAnswerConstantsFactsCasesAndCloudLookupsInTheSignaturesKind) {
    engine::InProcessHostBridge bridge;
    // All 13 rules count, notANumber too: its text is converted only when the method is called.
    ASSERT_EQ(desktop::HostTable::loadText(kRules, bridge), 13);
    const std::string s = kText;
    // Where lookups miss: cloud("missing", "fallback") returns its argument 1; cloudInt("missing")
    // has no default and gives 0; flag(false) has a case only for true, so it returns its own
    // argument.
    const Case cases[] = {
        {"constant", "()I", {}, HostValue(7)},
        {"fact", "()" + s, {}, HostValue("tr")},
        {"network", "()I", {}, HostValue(3)},
        {"chinese", "()Z", {}, HostValue(false)},
        {"offer", "()" + s, {}, HostValue(R"({"video":1,"coins":[5,10]})")},
        {"textAsInt", "()I", {}, HostValue(1)},
        {"intAsText", "()" + s, {}, HostValue("42")},
        {"query", "(I)" + s, {HostValue(1)}, HostValue("tr")},
        {"query", "(I)" + s, {HostValue(16)}, HostValue("3")},
        {"query", "(I)" + s, {HostValue(99)}, HostValue("?")},
        {"cloud", "(" + s + s + ")" + s, {HostValue("banner"), HostValue("off")}, HostValue("on")},
        {"cloud", "(" + s + s + ")" + s, {HostValue("missing"), HostValue("fallback")}, HostValue("fallback")},
        {"cloudInt", "(" + s + ")I", {HostValue("limit")}, HostValue(12)},
        {"cloudInt", "(" + s + ")I", {HostValue("missing")}, HostValue(0)},
        {"flag", "(Z)Z", {HostValue(true)}, HostValue(false)},
        {"flag", "(Z)Z", {HostValue(false)}, HostValue(false)},
        {"quiet", "(I)V", {HostValue(1)}, HostValue()},
        // Not in the file: the bridge's neutral answer.
        {"unknown", "()" + s, {}, HostValue("")},
        // The same name with another signature is another method.
        {"constant", "()J", {}, HostValue(0LL)},
    };
    // Capturing starts after the load, so the count of 0 below speaks for the calls alone, those
    // to unknown methods included.
    engine::ScopedLogCapture logs;
    for (const Case& c : cases) {
        EXPECT_EQ(bridge.call(kHost, c.method, c.signature, c.args), c.expected) << c.method << c.signature;
    }
    EXPECT_EQ(logs.count("host.json"), 0u);
    // A text that is no number answers neutral, and says so.
    EXPECT_EQ(bridge.call(kHost, "notANumber", "()I"), HostValue(0));
    EXPECT_EQ(logs.count("does not convert"), 1u);
    engine::PoolManager::drain();
}

TEST(HostTable, BadRulesAreSkippedOneByOneAndBrokenFilesRegisterNothing) {
    engine::InProcessHostBridge bridge;
    {
        // The block ends this capture, so the one further down starts from zero.
        engine::ScopedLogCapture logs;
        // Six of the seven rules are bad and log one line each. argTooFar, for one, has a single
        // parameter, so only index 0 exists; casesWithoutArg does not say which argument to
        // compare.
        const int registered = desktop::HostTable::loadText(R"({"methods": {"com/example/Host": {
            "good()I": 1,
            "noSignature": 1,
            "object()I": {"value": 1},
            "argTooFar(I)I": {"arg": 1},
            "casesWithoutArg(I)I": {"cases": {"1": 2}},
            "missingFact()I": "@device.nothing",
            "unsupported([B)I": 1
        }}})", bridge);
        EXPECT_EQ(registered, 1);
        EXPECT_EQ(logs.count("host.json"), 6u);
    }
    EXPECT_EQ(bridge.call(kHost, "good", "()I"), HostValue(1));
    // A skipped rule leaves its method unregistered, so this is the bridge's neutral 0.
    EXPECT_EQ(bridge.call(kHost, "argTooFar", "(I)I", {HostValue(5)}), HostValue(0));

    engine::InProcessHostBridge untouched;
    engine::ScopedLogCapture logs;
    // Broken JSON, a root that is not an object and a missing file all give -1, which tells them
    // apart from a readable file without good rules.
    EXPECT_EQ(desktop::HostTable::loadText("{\"methods\": {", untouched), -1);
    EXPECT_EQ(desktop::HostTable::loadText("[1, 2]", untouched), -1);
    EXPECT_EQ(desktop::HostTable::loadFile("/nonexistent/host.json", untouched), -1);
    EXPECT_GE(logs.count(), 3u);
    engine::PoolManager::drain();
}

TEST(HostTable, ShippedFileAnswersTheGamesNetworkAndCloudQuestions) {
    engine::InProcessHostBridge bridge;
    engine::ScopedLogCapture logs;
    ASSERT_GT(desktop::HostTable::loadFile(MARIVEL_HOST_FILE, bridge), 0);
    // The streamed part is evaluated only if the check fails, so front() is never called on an
    // empty list.
    EXPECT_EQ(logs.count(), 0u) << logs.lines().front();
    const char* host = "com/velkorstudio/utils/NativeUtils";
    const std::string s = kText;
    EXPECT_EQ(bridge.call(host, "doAction2", "(I)" + s, {HostValue(16)}), HostValue("3"));
    EXPECT_EQ(bridge.call(host, "doAction", "(I)I", {HostValue(31)}), HostValue(1)) << "a rewarded video is always ready";
    EXPECT_EQ(bridge.call(host, "getCloudCfgString", "(" + s + ")" + s, {HostValue("game_sdk_close_switch")}),
              HostValue("1"));
    // "nope" is not in the cloud section, so the caller's last argument comes back.
    EXPECT_EQ(bridge.call(host, "getCloudStringValue", "(I" + s + s + ")" + s,
                          {HostValue(0), HostValue("nope"), HostValue("dflt")}),
              HostValue("dflt"));
    EXPECT_EQ(bridge.call(host, "doAction3", "(I" + s + ")" + s, {HostValue(10), HostValue("some.package")}),
              HostValue("0"));
    EXPECT_EQ(logs.count(), 0u);

    // The game's language comes from the file's locale; facts that are missing or not text are "".
    std::string text;
    ASSERT_TRUE(engine::FileUtils::getInstance()->getContents(MARIVEL_HOST_FILE, text));
    // factText reads the file's text directly, without a bridge, and follows the dotted path.
    EXPECT_EQ(desktop::HostTable::factText(text, "device.locale"), "en_US");
    EXPECT_EQ(desktop::HostTable::factText(text, "device.nothing"), "");
    EXPECT_EQ(desktop::HostTable::factText(text, "device.start_count"), "") << "a number is no text";
    EXPECT_EQ(desktop::HostTable::factText("not json", "device.locale"), "");
    engine::PoolManager::drain();
}

TEST(HostConsole, EveryCallIsForwardedAndAppendedToTheLog) {
    // The process id keeps test runs going on at the same time out of each other's log.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("marivel-hostlog-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string logPath = (dir / "host_calls.log").string();
    engine::InProcessHostBridge table;
    ASSERT_EQ(desktop::HostTable::loadText(R"({"methods": {"com/example/Host": {"twice(I)I": 2}}})", table), 1);
    // The second console opens the same path, so finding both runs in the file proves that it
    // appends and does not truncate.
    for (int run = 0; run < 2; ++run) {
        desktop::HostConsole console(table, logPath, false);
        ASSERT_TRUE(console.hasLogFile());
        EXPECT_EQ(console.call(kHost, "twice", "(I)I", {HostValue(21)}), HostValue(2));
        // No rule exists for this method, yet the call must still reach the table and the log; a
        // void answer is logged without "->".
        EXPECT_EQ(console.call(kHost, "absent", "(Ljava/lang/String;)V", {HostValue("x")}), HostValue());
    }
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    size_t runs = 0, twice = 0;
    for (size_t at = log.find("--- run started"); at != std::string::npos; at = log.find("--- run started", at + 1)) ++runs;
    const std::string line = "com/example/Host.twice (I)I [int(21)] -> int(2)\n";
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++twice;
    EXPECT_EQ(runs, 2u) << log;
    EXPECT_EQ(twice, 2u) << log;
    EXPECT_NE(log.find("com/example/Host.absent (Ljava/lang/String;)V [text(\"x\")]\n"), std::string::npos) << log;
    // Two runs of two calls each: the unregistered method was forwarded as well.
    EXPECT_EQ(table.calls().size(), 4u);
    std::filesystem::remove_all(dir);
}

}  // namespace
