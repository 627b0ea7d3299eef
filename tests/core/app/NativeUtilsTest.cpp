// The host wrappers: exact methods and signatures, converted results, and refused outside text.
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "core/app/NativeUtils.h"
#include "engine/base/Log.h"

using engine::HostValue;

namespace {

// Checks the NativeUtils wrappers against a fake host reached through host(). A handler is
// registered under class name, method name and signature; a test then calls the wrapper and
// compares the converted answer and the recorded call with what it expects. Some tests leave a
// method unregistered to pin the fallback answer, and others pass malformed text and expect that
// no call is recorded. Recorded calls pile up, so a test that makes several rounds clears them in
// between.
const std::string kHost = "com/velkorstudio/utils/NativeUtils";
// JNI descriptor of a Java String, spliced into the signatures below: "(I" + kStr + ")Z" takes an
// int and a string and returns a boolean. J stands for long and V for void.
const std::string kStr = "Ljava/lang/String;";

class NativeUtilsTest : public AppFixture {};

}  // namespace

TEST_F(NativeUtilsTest, EachWrapperCallsItsHostMethodAndConvertsTheAnswer) {
    struct Case {
        const char* what;
        // Wraps the answer in a HostValue so that wrappers with different return types fit one
        // table. Rows for void wrappers return an empty HostValue, which is also what they expect.
        std::function<HostValue()> call;
        std::string method;
        std::string signature;
        // Compared as a whole, so number, order and values of the arguments all count. The score
        // 5000000000 does not fit in 32 bits, so a wrapper that narrowed it to int would fail its
        // row.
        std::vector<HostValue> args;
        HostValue answer;    // what the host handler answers
        HostValue expected;  // what the wrapper answers, as a host value
    } cases[] = {
        {"int, two strings -> string", [] { return HostValue(NativeUtils::getCloudStringValue(2, "k", "d")); },
         "getCloudStringValue", "(I" + kStr + kStr + ")" + kStr, {2, "k", "d"}, HostValue("v\xC3\xA9"),
         HostValue("v\xC3\xA9")},
        {"int, two strings -> int", [] { return HostValue(NativeUtils::getCloudIntValue(0, "k", "7")); },
         "getCloudIntValue", "(I" + kStr + kStr + ")I", {0, "k", "7"}, HostValue(7), HostValue(7)},
        {"() -> bool", [] { return HostValue(NativeUtils::isCN()); }, "isCnLanguage", "()Z", {}, HostValue(true),
         HostValue(true)},
        {"bool -> void", [] { NativeUtils::signIn(false); return HostValue(); }, "gameServicesSignIn", "(Z)V",
         {false}, HostValue(), HostValue()},
        {"string, long -> void", [] { NativeUtils::submitScore("CgkI", 5000000000LL); return HostValue(); },
         "submitScore", "(" + kStr + "J)V", {"CgkI", 5000000000LL}, HostValue(), HostValue()},
        {"string, int -> void", [] { NativeUtils::incrementAchievement("a", 3); return HostValue(); },
         "incrementAchievement", "(" + kStr + "I)V", {"a", 3}, HostValue(), HostValue()},
        {"int, string, int, string, int -> void",
         [] { NativeUtils::configerAds(4, "first", 0, "second", 1); return HostValue(); }, "configerAds",
         "(I" + kStr + "I" + kStr + "I)V", {4, "first", 0, "second", 1}, HostValue(), HostValue()},
        {"int, bool, int -> void", [] { NativeUtils::showFullScreenAd(4, true, 0); return HostValue(); },
         "showFullScreenAd", "(IZI)V", {4, true, 0}, HostValue(), HostValue()},
        {"int, two strings -> bool", [] { return HostValue(NativeUtils::socialShare(9, "t", "x")); }, "socialShare",
         "(I" + kStr + kStr + ")Z", {9, "t", "x"}, HostValue(true), HostValue(true)},
        {"bool, string -> void", [] { NativeUtils::registerPush(true, "Google_Store"); return HostValue(); },
         "registerPush", "(Z" + kStr + ")V", {true, "Google_Store"}, HostValue(), HostValue()},
        {"int -> int", [] { return HostValue(NativeUtils::doAction(31)); }, "doAction", "(I)I", {31}, HostValue(1),
         HostValue(1)},
        {"int -> string", [] { return HostValue(NativeUtils::doAction2(16)); }, "doAction2", "(I)" + kStr, {16},
         HostValue("3"), HostValue("3")},
        {"int, string -> string", [] { return HostValue(NativeUtils::doAction3(21, "zh_CN")); }, "doAction3",
         "(I" + kStr + ")" + kStr, {21, "zh_CN"}, HostValue("ok"), HostValue("ok")},
        {"int, string -> void", [] { NativeUtils::reportOrShowEnd(12, "tab=1&area=17"); return HostValue(); },
         "reportOrShowEnd", "(I" + kStr + ")V", {12, "tab=1&area=17"}, HostValue(), HostValue()},
        {"string -> string", [] { return HostValue(NativeUtils::getCloudCfgString("restricted_party_cfg")); },
         "getCloudCfgString", "(" + kStr + ")" + kStr, {"restricted_party_cfg"}, HostValue("{}"), HostValue("{}")},
        {"string -> bool", [] { return HostValue(NativeUtils::openUrl("https://example.org/a?b=c")); }, "openUrl",
         "(" + kStr + ")Z", {"https://example.org/a?b=c"}, HostValue(true), HostValue(true)},
        {"() -> int", [] { return HostValue(NativeUtils::getGameStartCount()); }, "getGameStartCount", "()I", {},
         HostValue(12), HostValue(12)},
        {"() -> void", [] { NativeUtils::prepareExitAds(); return HostValue(); }, "prepareExitAds", "()V", {},
         HostValue(), HostValue()},
        {"store page", [] { return HostValue(NativeUtils::openStoreDetail("com.example.game")); }, "openUrl",
         "(" + kStr + ")Z", {"market://details?id=com.example.game"}, HostValue(true), HostValue(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the calls of earlier rows would still be counted, and the check for exactly
        // one call would fail from the second row on.
        host().clearCalls();
        // Drops the handler of the previous row, so a wrapper can only be answered by the method
        // its own row names.
        host().clearMethods();
        // The handler captures this copy by value, so it holds no reference to the row or to a
        // local of the loop.
        HostValue answer = c.answer;
        host().registerMethod(kHost, c.method, c.signature, [answer](const std::vector<HostValue>&) { return answer; });
        EXPECT_EQ(c.call(), c.expected);
        auto calls = host().calls();
        // Stops the test here when the count is wrong, because calls[0] is read next. Exactly one
        // call also rules out a wrapper that asks the host twice.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].className, kHost);
        EXPECT_EQ(calls[0].methodName, c.method);
        EXPECT_EQ(calls[0].signature, c.signature);
        EXPECT_EQ(calls[0].args, c.args);
    }
}

// Nothing is registered here, so the wrappers must supply the answer themselves: 0 for an int, an
// empty string for a string and false for a bool.
TEST_F(NativeUtilsTest, MissingHostMethodsAnswerNeutralValues) {
    EXPECT_EQ(NativeUtils::doAction(31), 0);
    EXPECT_EQ(NativeUtils::doAction2(18), "");
    EXPECT_FALSE(NativeUtils::isSignedIn());
    EXPECT_FALSE(NativeUtils::isPackageInstalled("com.example.game")) << "no doAction3: never installed";
    EXPECT_EQ(NativeUtils::getDeviceId(), "");
    EXPECT_EQ(host().callsOf(kHost, "getDeviceId").size(), 0u);
}

TEST_F(NativeUtilsTest, PackageInstalledOnlyWhenTheHostAnswersOne) {
    // The handler holds a reference to this string and reads it when called, so one registration
    // serves all five texts. The string has to outlive every call made through the handler.
    std::string answer;
    host().registerMethod(kHost, "doAction3", "(I" + kStr + ")" + kStr,
                          [&answer](const std::vector<HostValue>&) { return HostValue(answer); });
    for (const char* text : {"1", "0", "", "11", "true"}) {
        answer = text;
        // Only the exact text "1" counts as installed. "11" would slip through a prefix test, and
        // "true" through a test for any non-empty answer.
        EXPECT_EQ(NativeUtils::isPackageInstalled("com.example.game"), answer == "1") << text;
    }
    auto calls = host().callsOf(kHost, "doAction3");
    ASSERT_FALSE(calls.empty());
    // The query travels as action 10 of doAction3, with the package name as its text.
    EXPECT_EQ(calls[0].args, (std::vector<HostValue>{10, "com.example.game"}));
}

TEST_F(NativeUtilsTest, HostileLinksAndPackageNamesNeverReachTheHost) {
    // Every text goes through the link wrappers and the package wrappers alike, so an entry must
    // be invalid as both. A plain "com.example.game" could not stand here, because it is a valid
    // package name.
    const char* hostile[] = {
        "javascript:alert(1)", "file:///data/data/x", "intent://scan/#Intent;scheme=zxing;end", "com.x;rm",
        "../a", "", "http://", "https://a b", "http://a\nb", "content://x", "market:details?id=a", "com",
        "com..x", ".com.x", "com.x.", "1com.x", "com.x/../y", "ftp://x", "mailto:", "mailto:a b@x", "mailto:a\\b",
    };
    for (const char* text : hostile) {
        SCOPED_TRACE(text);
        // A new capture for each text, so the count below starts from zero every time.
        engine::ScopedLogCapture capture;
        EXPECT_FALSE(NativeUtils::openUrl(text));
        EXPECT_FALSE(NativeUtils::openStoreDetail(text));
        EXPECT_FALSE(NativeUtils::checkInstalled(text));
        EXPECT_FALSE(NativeUtils::isPackageInstalled(text));
        // The text of a doAction3 call is checked too, whatever wrapper it comes from; a refusal
        // answers the empty string.
        EXPECT_EQ(NativeUtils::doAction3(99, text), "");
        EXPECT_EQ(capture.count(), 5u) << "each refusal says so";
    }
    EXPECT_TRUE(host().calls().empty());

    // The sound forms still pass.
    EXPECT_TRUE(NativeUtils::isAllowedUrl("market://details?id=com.example.game"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(NativeUtils::isAllowedUrl("HTTP://Example.org"));
    EXPECT_TRUE(NativeUtils::isMailLink("MAILTO:feedback@example.org?subject=Feedback"));
    EXPECT_FALSE(NativeUtils::isAllowedUrl("mailto:feedback@example.org")) << "mail is for openUrl only";
    // Digits and underscores are allowed inside a segment, and so are capitals; "1com.x" above is
    // refused for starting with a digit.
    EXPECT_TRUE(NativeUtils::isValidPackageName("com.example_2.Game"));
    // Same action number as in the refused calls above, so the text alone decides. Both a package
    // name and a web link get through.
    NativeUtils::doAction3(99, "com.example.game");
    NativeUtils::doAction3(99, "https://example.org/app");
    EXPECT_EQ(host().callsOf(kHost, "doAction3").size(), 2u);
}

TEST_F(NativeUtilsTest, FloatBallFollowsTheBoostSwitch) {
    NativeUtils::showFloatBall();
    NativeUtils::hideFloatBall();
    auto calls = host().callsOf(kHost, "doAction");
    ASSERT_EQ(calls.size(), 2u) << "the switch defaults to on";
    // Showing the ball is action 41 and hiding it is action 42; the order of the recorded calls
    // tells them apart.
    EXPECT_EQ(calls[0].args, std::vector<HostValue>{41});
    EXPECT_EQ(calls[1].args, std::vector<HostValue>{42});

    // Forgets the two calls made with the switch on, so that the empty record below speaks for the
    // switched-off half alone.
    host().clearCalls();
    // The switch is read on each call, so changing it takes effect at once. Off silences hiding as
    // well as showing.
    engine::UserDefault::getInstance()->setBoolForKey("kboost_enable", false);
    NativeUtils::showFloatBall();
    NativeUtils::hideFloatBall();
    EXPECT_TRUE(host().calls().empty());
}

// These two wrappers call a different host class. Their fallback is -100 rather than 0, because 0
// is an answer networkCheck can really give, as the last check shows.
TEST_F(NativeUtilsTest, SecondHostClassAnswersMinus100WhenMissing) {
    EXPECT_EQ(NativeUtils::u2init("cfg"), -100);
    EXPECT_EQ(NativeUtils::u2networkCheck("a", "b", "c"), -100);
    EXPECT_TRUE(host().calls().empty());
    // Answers the length of its argument, so the 3 for "cfg" proves both that the text arrived and
    // that the result came back.
    host().registerMethod("com/qorv/netsdk/NetSdk", "init", "(" + kStr + ")I",
                          [](const std::vector<HostValue>& args) { return HostValue(int(args[0].asText().size())); });
    EXPECT_EQ(NativeUtils::u2init("cfg"), 3);
    host().registerMethod("com/qorv/netsdk/NetSdk", "networkCheck", "(" + kStr + kStr + kStr + ")I",
                          [](const std::vector<HostValue>&) { return HostValue(0); });
    EXPECT_EQ(NativeUtils::u2networkCheck("a", "b", "c"), 0);
}
