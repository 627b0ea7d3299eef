// The in-process host: handlers, the call record, and the checks every bridge makes first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/host/InProcessHostBridge.h"

using namespace engine;

namespace {
// Registers lambdas as host methods and checks what call() answers, records and logs. Each test
// builds its own InProcessHostBridge, so handlers, call record and log-once state start empty. A
// call first has its names, signature and arguments checked; a refused one logs a line and leaves
// no record. An accepted call is recorded before its handler runs, and a missing handler or an
// answer of the wrong kind yields the neutral value of the signature's return type.
// ScopedLogCapture counts the log lines written while it is in scope, so its place in a test
// decides what is counted.
const char kHost[] = "com/example/Host";
}  // namespace

TEST(InProcessHostBridge, RegisteredHandlersAnswerAndEveryCallIsRecordedInOrder) {
    InProcessHostBridge host;
    ASSERT_TRUE(host.registerMethod(kHost, "doAction", "(I)I",
                                    [](const std::vector<HostValue>& args) { return HostValue(args[0].asInt() * 2); }));
    ASSERT_TRUE(host.registerMethod(kHost, "doAction3", "(ILjava/lang/String;)Ljava/lang/String;",
                                    [](const std::vector<HostValue>& args) {
                                        return HostValue(std::to_string(args[0].asInt()) + ":" + args[1].asText());
                                    }));

    EXPECT_EQ(host.call(kHost, "doAction", "(I)I", {HostValue(21)}), HostValue(42));
    EXPECT_EQ(host.call(kHost, "doAction3", "(ILjava/lang/String;)Ljava/lang/String;", {HostValue(10), HostValue("pkg")}),
              HostValue("10:pkg"));
    // No handler exists for this method. A void signature answers the empty HostValue, and the
    // call still takes index 2 of the record.
    EXPECT_EQ(host.call(kHost, "reportOrShowEnd", "(ILjava/lang/String;)V", {HostValue(12), HostValue("tab=1")}),
              HostValue());
    EXPECT_EQ(host.call(kHost, "doAction", "(I)I", {HostValue(6)}), HostValue(12));

    // Held by value, so clearCalls() further down cannot change what is checked here.
    const std::vector<InProcessHostBridge::Call> calls = host.calls();
    // ASSERT, because the indexing below would run past the end of a shorter record.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].methodName, "doAction");
    EXPECT_EQ(calls[1].args, (std::vector<HostValue>{HostValue(10), HostValue("pkg")}));
    EXPECT_EQ(calls[2].className, kHost);
    EXPECT_EQ(calls[2].signature, "(ILjava/lang/String;)V");
    EXPECT_EQ(calls[2].args, (std::vector<HostValue>{HostValue(12), HostValue("tab=1")}));
    const std::vector<InProcessHostBridge::Call> actions = host.callsOf(kHost, "doAction");
    ASSERT_EQ(actions.size(), 2u);
    // callsOf() drops the two other methods and keeps call order: the call with 21 is entry 0, the
    // one with 6 is entry 1.
    EXPECT_EQ(actions[1].args[0], HostValue(6));

    host.clearCalls();
    EXPECT_TRUE(host.calls().empty());
}

TEST(InProcessHostBridge, UnregisteredMethodAnswersNeutralLogsOnceAndIsStillRecorded) {
    struct Case {
        const char* signature;
        HostValue neutral;
    } cases[] = {
        {"()V", HostValue()},
        {"(I)I", HostValue(0)},
        {"()Z", HostValue(false)},
        {"()F", HostValue(0.f)},
        {"(Ljava/lang/String;J)J", HostValue(int64_t(0))},
        {"(I)Ljava/lang/String;", HostValue("")},
    };
    InProcessHostBridge host;
    ScopedLogCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        HostSignature parsed;
        ASSERT_TRUE(HostSignature::parse(c.signature, parsed));
        std::vector<HostValue> args;
        // Arguments are built from the signature itself, so they pass the argument check and the
        // missing handler is the sole reason for the neutral answer. "(Ljava/lang/String;J)J" gets
        // a text and a long.
        for (HostValue::Kind kind : parsed.argumentKinds()) args.push_back(HostValue::neutral(kind));
        EXPECT_EQ(host.call(kHost, "absent", c.signature, args), c.neutral);
        // The repeat must answer the same but add no log line.
        EXPECT_EQ(host.call(kHost, "absent", c.signature, args), c.neutral);
    }
    const size_t kinds = sizeof cases / sizeof cases[0];
    // The method name is the same in all rows, so six lines for twelve calls show that log-once
    // goes by signature as well as by name.
    EXPECT_EQ(capture.count(), kinds) << "one line per missing method and signature";
    EXPECT_EQ(host.calls().size(), 2 * kinds);
}

TEST(InProcessHostBridge, CallsNotMatchingTheirSignatureNeverReachTheHost) {
    struct Case {
        const char* what;
        const char* signature;
        std::vector<HostValue> args;
        // Follows the return type wherever one can be read, even if the arguments are unusable:
        // "(D)I" still answers 0. "()[I" and "doAction" give no supported return kind and answer
        // the empty value.
        HostValue answer;
    } cases[] = {
        {"too few", "(II)I", {HostValue(1)}, HostValue(0)},
        {"too many", "()Z", {HostValue(true)}, HostValue(false)},
        {"int for long", "(J)J", {HostValue(1)}, HostValue(int64_t(0))},
        {"bool for int", "(I)Ljava/lang/String;", {HostValue(true)}, HostValue("")},
        {"text for float", "(F)F", {HostValue("1.5")}, HostValue(0.f)},
        {"void argument", "(I)V", {HostValue()}, HostValue()},
        {"double argument", "(D)I", {}, HostValue(0)},
        {"other object", "(Ljava/lang/Object;)Z", {}, HostValue(false)},
        {"array result", "()[I", {}, HostValue()},
        {"not a signature", "doAction", {}, HostValue()},
    };
    InProcessHostBridge host;
    int reached = 0;
    for (const Case& c : cases) {
        // The result is ignored because the table mixes usable signatures with ones like
        // "doAction". Registering in a loop of its own also keeps any log lines it causes out of
        // the per-row counts below.
        host.registerMethod(kHost, "m", c.signature, [&](const std::vector<HostValue>&) {
            ++reached;
            return HostValue();
        });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each row, so the count of one belongs to that row's call.
        ScopedLogCapture capture;
        EXPECT_EQ(host.call(kHost, "m", c.signature, c.args), c.answer);
        EXPECT_EQ(capture.count(), 1u);
    }
    EXPECT_EQ(reached, 0);
    // The checks come before recording as well as before the handler, so a refused call leaves no
    // trace here.
    EXPECT_TRUE(host.calls().empty());
}

TEST(InProcessHostBridge, NamesThatAreNotJniNamesNeverReachTheHost) {
    struct Case {
        const char* className;
        const char* methodName;
    } cases[] = {
        {"com.example.Host", "m"}, {"", "m"}, {"/com/example/Host", "m"}, {"com//Host", "m"},
        {"com/example/Host/", "m"}, {"com/exa mple/Host", "m"}, {"com/example/H\xC3\xB6st", "m"},
        {kHost, ""}, {kHost, "<init>"}, {kHost, "do.Action"}, {kHost, "m(I)I"},
    };
    InProcessHostBridge host;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.methodName);
        ScopedLogCapture capture;
        // Signature and argument are valid, which leaves the name as the only ground for refusal.
        // The 0 still comes from the "I" return type.
        EXPECT_EQ(host.call(c.className, c.methodName, "(I)I", {HostValue(1)}), HostValue(0));
        EXPECT_EQ(capture.count(), 1u);
    }
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(host.call("com/example/Host_2$Inner", "m_1$", "()V"), HostValue()) << "JNI names pass";
    // A refused void call would answer the same empty value, so it is the record entry that proves
    // the digits, underscores and dollar signs were accepted.
    EXPECT_EQ(host.calls().size(), 1u);
}

TEST(InProcessHostBridge, HandlerAnsweringAnotherKindIsReplacedByNeutral) {
    InProcessHostBridge host;
    host.registerMethod(kHost, "doAction2", "(I)Ljava/lang/String;", [](const std::vector<HostValue>&) {
        return HostValue(16);
    });
    ScopedLogCapture capture;
    // The int 16 is dropped, not converted to the text "16".
    EXPECT_EQ(host.call(kHost, "doAction2", "(I)Ljava/lang/String;", {HostValue(16)}), HostValue(""));
    EXPECT_EQ(capture.count("answered int, text expected"), 1u);
}

TEST(InProcessHostBridge, RegistrationRefusesWhatCouldNeverBeCalledAndReplacesOnRepeat) {
    InProcessHostBridge host;
    ScopedLogCapture capture;
    // Two separate grounds for refusal: a byte argument, which the bridge does not support, and a
    // default-constructed Handler with nothing to run. Each logs one line.
    EXPECT_FALSE(host.registerMethod(kHost, "m", "(B)V", [](const std::vector<HostValue>&) { return HostValue(); }));
    EXPECT_FALSE(host.registerMethod(kHost, "m", "()V", InProcessHostBridge::Handler()));
    EXPECT_EQ(capture.count(), 2u);

    host.registerMethod(kHost, "v", "()I", [](const std::vector<HostValue>&) { return HostValue(1); });
    // Same class, name and signature, so this handler takes the place of the one answering 1. The
    // "(I)I" one below is a separate entry.
    host.registerMethod(kHost, "v", "()I", [](const std::vector<HostValue>&) { return HostValue(2); });
    host.registerMethod(kHost, "v", "(I)I", [](const std::vector<HostValue>&) { return HostValue(3); });
    EXPECT_EQ(host.call(kHost, "v", "()I"), HostValue(2));
    EXPECT_EQ(host.call(kHost, "v", "(I)I", {HostValue(0)}), HostValue(3)) << "the signature is part of the key";
    EXPECT_TRUE(host.unregisterMethod(kHost, "v", "()I"));
    EXPECT_FALSE(host.unregisterMethod(kHost, "v", "()I"));
    // Neutral 0, not 1: replacing a handler does not keep the earlier one to fall back on.
    EXPECT_EQ(host.call(kHost, "v", "()I"), HostValue(0));
}

TEST(InProcessHostBridge, HandlerMayCallTheBridgeAgain) {
    InProcessHostBridge host;
    host.registerMethod(kHost, "inner", "(I)I", [](const std::vector<HostValue>& args) {
        return HostValue(args[0].asInt() + 1);
    });
    host.registerMethod(kHost, "outer", "()I", [&](const std::vector<HostValue>&) {
        // Re-enters call() while the outer call is still running, so the bridge must not hold a
        // non-recursive lock or an iterator it still needs across a handler.
        return host.call(kHost, "inner", "(I)I", {HostValue(41)});
    });
    EXPECT_EQ(host.call(kHost, "outer", "()I"), HostValue(42));
    ASSERT_EQ(host.calls().size(), 2u);
    // The outer call comes first although it finishes last, since recording happens before the
    // handler runs.
    EXPECT_EQ(host.calls()[0].methodName, "outer");
    EXPECT_EQ(host.calls()[1].methodName, "inner");
}

TEST(InProcessHostBridge, SetCurrentOverridesTheDefaultUntilClearedOrDestroyed) {
    HostBridge& fallback = HostBridge::current();
    {
        // The inner block ends this bridge's life without a setCurrent(nullptr), so its destructor
        // has to withdraw it.
        InProcessHostBridge mine;
        mine.registerMethod(kHost, "isCnLanguage", "()Z", [](const std::vector<HostValue>&) { return HostValue(true); });
        HostBridge::setCurrent(&mine);
        EXPECT_EQ(HostBridge::current().call(kHost, "isCnLanguage", "()Z"), HostValue(true));
    }
    EXPECT_EQ(&HostBridge::current(), &fallback) << "a destroyed bridge must not stay current";
}

TEST(InProcessHostBridge, HasStaticMethodAsksWithoutCallingOrLogging) {
    InProcessHostBridge bridge;
    bridge.registerMethod("org/x/Host", "init", "(Ljava/lang/String;)I",
                          [](const std::vector<HostValue>&) { return HostValue(1); });
    ScopedLogCapture capture;
    EXPECT_TRUE(bridge.hasStaticMethod("org/x/Host", "init", "(Ljava/lang/String;)I"));
    EXPECT_FALSE(bridge.hasStaticMethod("org/x/Host", "init", "(I)I"));
    EXPECT_FALSE(bridge.hasStaticMethod("org/x/Host", "missing", "()V"));
    // call() would log a line for a dotted class name or a double argument; the query just answers
    // false, as the zero count below confirms.
    EXPECT_FALSE(bridge.hasStaticMethod("org.x.Host", "init", "(Ljava/lang/String;)I"));
    EXPECT_FALSE(bridge.hasStaticMethod("org/x/Host", "init", "(D)I"));
    EXPECT_TRUE(bridge.calls().empty());
    EXPECT_EQ(capture.count(), 0u);
}
