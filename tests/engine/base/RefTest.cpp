// Reference counting, autorelease and the engine values.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

using namespace engine;

namespace {
// Checks object lifetimes and the readings of the engine's value classes. Probe adds one to a
// counter owned by the test when it is destroyed, so a test can tell the exact step at which the
// last reference went. Objects handed to the autorelease pool stay alive until
// PoolManager::drain(), which the tests call themselves, as no main loop runs here.
struct Probe : Ref {
    explicit Probe(int* deaths) : m_pDeaths(deaths) {}
    ~Probe() override { ++*m_pDeaths; }
    int* m_pDeaths;
};
}  // namespace

TEST(Ref, AutoreleasedObjectLivesUntilTheDrain) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    p->autorelease();
    EXPECT_EQ(deaths, 0);
    PoolManager::drain();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, RetainedObjectSurvivesTheDrain) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    p->autorelease();
    // This reference outweighs the one the drain drops, so the release below is the one that
    // destroys p.
    p->retain();
    PoolManager::drain();
    EXPECT_EQ(deaths, 0);
    p->release();
    EXPECT_EQ(deaths, 1);
}

TEST(Array, RetainsMembersAndReleasesThemOnRemoval) {
    int deaths = 0;
    Array* a = Array::create();
    // create() leaves the array to the pool; without this the drain below would destroy it, and p
    // with it.
    a->retain();
    auto* p = new Probe(&deaths);
    a->addObject(p);
    // From here the array holds the only reference, so removing p must destroy it at once.
    p->release();
    PoolManager::drain();
    ASSERT_EQ(deaths, 0);
    EXPECT_EQ(a->indexOfObject(p), 0u);
    a->removeObject(p);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(a->objectAtIndex(0), nullptr);
    a->release();
}

TEST(Dictionary, KeepsInsertionOrderAndReplacesInPlace) {
    Dictionary* d = Dictionary::create();
    d->setObject(String::create("1"), "b");
    d->setObject(String::create("2"), "a");
    d->setObject(Integer::create(7), "c");
    // Setting "b" again changes its value but keeps its place: the keys stay b, a, c and do not
    // become a, c, b.
    d->setObject(String::create("3"), "b");
    ASSERT_EQ(d->keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(d->valueForKey("b")->getString(), "3");
    EXPECT_EQ(d->valueForKey("missing")->getString(), "");
    EXPECT_EQ(d->valueForKey("c")->getString(), "");  // not a String
    EXPECT_EQ(d->intForKey("c"), 7);
    // "3" is stored as a String, and intForKey does not parse texts, so the default comes back.
    EXPECT_EQ(d->intForKey("b", -1), -1);
    d->removeObjectForKey("a");
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"b", "c"}));
    PoolManager::drain();
}

TEST(Dictionary, RealsPastIntsRangeSaturateAndNaNGivesTheDefault) {
    struct Case { double value; int expected; };
    const Case cases[] = {
        {2.9, 2}, {-2.9, -2}, {1e10, INT_MAX}, {-5.11111e16, INT_MIN}, {2147483647.5, INT_MAX},
        {std::numeric_limits<double>::infinity(), INT_MAX}, {std::nan(""), -7},
    };
    Dictionary* d = Dictionary::create();
    for (const Case& c : cases) {
        d->setObject(Double::create(c.value), "d");
        // As a float 2147483647.5 rounds up to 2147483648, past INT_MAX, so it has to saturate;
        // for the double, truncation alone gives INT_MAX.
        d->setObject(Float::create(static_cast<float>(c.value)), "f");
        EXPECT_EQ(d->intForKey("d", -7), c.expected) << c.value;
        EXPECT_EQ(d->intForKey("f", -7), c.expected) << c.value;
    }
    PoolManager::drain();
}

// Numbers are read from the start of the text, so "7abc" is 7. A truth value is not a number test:
// "yes" is true although it reads as 0.
TEST(String, Readings) {
    struct Case { const char* text; int i; double d; bool b; };
    const Case cases[] = {
        {"", 0, 0.0, false},  {"0", 0, 0.0, false},    {"12", 12, 12.0, true},
        {"-3.5", -3, -3.5, true}, {"false", 0, 0.0, false}, {"yes", 0, 0.0, true},
        {"7abc", 7, 7.0, true},
    };
    for (const Case& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.intValue(), c.i) << c.text;
        EXPECT_DOUBLE_EQ(s.doubleValue(), c.d) << c.text;
        EXPECT_EQ(s.boolValue(), c.b) << c.text;
    }
}

TEST(Log, CaptureCountsLines) {
    ScopedLogCapture capture;
    log(LogLevel::Warning, "bad value %d", 3);
    log("fine");
    EXPECT_EQ(capture.count(), 2u);
    EXPECT_EQ(capture.count("bad value 3"), 1u);
}
