// Delivery order, object filters, and what a post must never do with its object or observers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"

using namespace engine;

namespace {

// An observer that writes "<label>:<name of the selector>" to a shared journal and can run a
// scripted action from inside its selector.
struct Watcher : Ref {
    Watcher(std::string label, std::vector<std::string>* journal) : m_sLabel(std::move(label)), m_pJournal(journal) {}
    // The centre holds no reference to its observers, so a watcher has to withdraw its own
    // observations before its memory goes.
    ~Watcher() override { NotificationCenter::getInstance()->removeAllObservers(this); }

    void onA(Ref* object) { note("a", object); }
    void onB(Ref* object) { note("b", object); }

    void note(const char* selector, Ref* object) {
        // The entry is written before the action runs, so whatever the action triggers appears
        // after its cause in the journal.
        m_pJournal->push_back(m_sLabel + ":" + selector);
        // Kept only for comparison and never dereferenced, because one test passes an integer in
        // place of an object.
        m_received.push_back(object);
        if (m_action) m_action();
    }

    std::string m_sLabel;
    std::vector<std::string>* m_pJournal;
    std::vector<Ref*> m_received;
    std::function<void()> m_action;
};

struct Plain : Ref {};

NotificationCenter& centre() { return *NotificationCenter::getInstance(); }

class NotificationCenterTest : public ::testing::Test {
protected:
    // The centre is shared by all the tests here. Watchers local to a test body are destroyed
    // before TearDown runs, so a count above zero means an observation outlived its watcher.
    void TearDown() override { EXPECT_EQ(centre().observerCount(), 0u) << "a test left observers behind"; }
    std::vector<std::string> m_journal;
};

}  // namespace

TEST_F(NotificationCenterTest, DeliversToEveryObserverOfTheNameInOrderOfRegistration) {
    // Declared in a different order from their registration below, so the expected journal can
    // only come from the order of the addObserver calls.
    Watcher first("first", &m_journal), second("second", &m_journal), other("other", &m_journal);
    centre().addObserver(&second, callfuncO_selector(Watcher::onA), "ping", nullptr);
    centre().addObserver(&other, callfuncO_selector(Watcher::onA), "pong", nullptr);
    centre().addObserver(&first, callfuncO_selector(Watcher::onA), "ping", nullptr);
    // The same observer and name with another selector is a separate observation, and it takes its
    // own place at the end of the order.
    centre().addObserver(&second, callfuncO_selector(Watcher::onB), "ping", nullptr);

    centre().postNotification("ping");
    EXPECT_EQ(m_journal, (std::vector<std::string>{"second:a", "first:a", "second:b"}));

    m_journal.clear();
    centre().postNotification("nobody listens");
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(NotificationCenterTest, ObjectFilterMatchesOnlyTheSamePointer) {
    Plain a, b;
    struct Case {
        const char* what;
        Ref* filter;
        Ref* posted;
        bool delivered;
    } cases[] = {
        {"no filter, no object", nullptr, nullptr, true},
        {"no filter, an object", nullptr, &a, true},
        {"filter, same object", &a, &a, true},
        {"filter, other object", &a, &b, false},
        {"filter, no object", &a, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh watcher each round: the previous one removed itself at the end of its scope, so
        // one filter is registered at a time and m_received starts empty.
        Watcher watcher("w", &m_journal);
        centre().addObserver(&watcher, callfuncO_selector(Watcher::onA), "filtered", c.filter);
        // Cases without an object use the one-argument call, which must hand the selector a null
        // pointer.
        if (c.posted) centre().postNotification("filtered", c.posted);
        else centre().postNotification("filtered");
        ASSERT_EQ(watcher.m_received.size(), c.delivered ? 1u : 0u);
        if (c.delivered) {
            EXPECT_EQ(watcher.m_received[0], c.posted);
        }
    }
}

TEST_F(NotificationCenterTest, ARawIntegerAsObjectIsHandedOnUnread) {
    // Under ASan any read through this pointer would fault: it must only be compared and passed.
    Ref* fortyTwo = reinterpret_cast<Ref*>(intptr_t(42));
    Watcher any("any", &m_journal), filtered("filtered", &m_journal), otherFilter("other", &m_journal);
    centre().addObserver(&any, callfuncO_selector(Watcher::onA), "call", nullptr);
    centre().addObserver(&filtered, callfuncO_selector(Watcher::onA), "call", fortyTwo);
    // A filter of 1 against a posted 42 has to be told apart by pointer value alone, as neither
    // points at an object.
    centre().addObserver(&otherFilter, callfuncO_selector(Watcher::onA), "call", reinterpret_cast<Ref*>(intptr_t(1)));

    centre().postNotification("call", fortyTwo);

    EXPECT_EQ(m_journal, (std::vector<std::string>{"any:a", "filtered:a"}));
    ASSERT_EQ(any.m_received.size(), 1u);
    EXPECT_EQ(reinterpret_cast<intptr_t>(any.m_received[0]), 42);
}

TEST_F(NotificationCenterTest, NeitherObserversNorObjectsAreRetained) {
    Plain object;
    Watcher watcher("w", &m_journal);
    unsigned int seenDuringPost = 0;
    // The count is read inside the selector, so even a temporary retain around the delivery would
    // show up as 2 instead of 1.
    watcher.m_action = [&] { seenDuringPost = object.getReferenceCount(); };
    centre().addObserver(&watcher, callfuncO_selector(Watcher::onA), "n", &object);
    EXPECT_EQ(watcher.getReferenceCount(), 1u);
    EXPECT_EQ(object.getReferenceCount(), 1u);

    centre().postNotification("n", &object);
    EXPECT_EQ(seenDuringPost, 1u);
    EXPECT_EQ(object.getReferenceCount(), 1u);
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostGetsNothingMoreFromIt) {
    Watcher remover("remover", &m_journal), removed("removed", &m_journal), bystander("bystander", &m_journal);
    // Runs while the post is at its first observer. Removal goes by name, so it drops both onA and
    // onB of `removed`, neither of which has been reached yet; the bystander behind them must
    // still get its turn.
    remover.m_action = [&] { centre().removeObserver(&removed, "tick"); };
    centre().addObserver(&remover, callfuncO_selector(Watcher::onA), "tick", nullptr);
    centre().addObserver(&removed, callfuncO_selector(Watcher::onA), "tick", nullptr);
    centre().addObserver(&removed, callfuncO_selector(Watcher::onB), "tick", nullptr);
    centre().addObserver(&bystander, callfuncO_selector(Watcher::onA), "tick", nullptr);

    centre().postNotification("tick");
    EXPECT_EQ(m_journal, (std::vector<std::string>{"remover:a", "bystander:a"}));
    EXPECT_FALSE(centre().observerExisted(&removed, "tick"));
}

TEST_F(NotificationCenterTest, ObserverDestroyedByAnotherDuringAPostIsNotCalled) {
    // The victim's destructor removes its observations; ASan catches any later call into it.
    Watcher* victim = new Watcher("victim", &m_journal);
    Watcher killer("killer", &m_journal);
    killer.m_action = [&] {
        // The watcher's only reference is the one from new, so release destroys it in the middle
        // of the post. Clearing the pointer keeps a second delivery from releasing it again.
        if (victim) {
            victim->release();
            victim = nullptr;
        }
    };
    centre().addObserver(&killer, callfuncO_selector(Watcher::onA), "boom", nullptr);
    centre().addObserver(victim, callfuncO_selector(Watcher::onA), "boom", nullptr);

    centre().postNotification("boom");
    EXPECT_EQ(m_journal, (std::vector<std::string>{"killer:a"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostWaitsForTheNext) {
    Watcher adder("adder", &m_journal), late("late", &m_journal);
    // This runs on both posts. The second one adds an observation that already exists, which
    // leaves a single entry, so `late` is called once and not twice.
    adder.m_action = [&] { centre().addObserver(&late, callfuncO_selector(Watcher::onA), "go", nullptr); };
    centre().addObserver(&adder, callfuncO_selector(Watcher::onA), "go", nullptr);

    centre().postNotification("go");
    // `late` is registered by now, but the post that was under way when it was added must not
    // reach it.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"adder:a"}));
    centre().postNotification("go");
    EXPECT_EQ(m_journal, (std::vector<std::string>{"adder:a", "adder:a", "late:a"}));
}

TEST_F(NotificationCenterTest, ObserverMayPostAnotherNotificationFromItsSelector) {
    Watcher outer("outer", &m_journal), inner("inner", &m_journal), after("after", &m_journal);
    outer.m_action = [&] { centre().postNotification("inner"); };
    centre().addObserver(&outer, callfuncO_selector(Watcher::onA), "outer", nullptr);
    centre().addObserver(&inner, callfuncO_selector(Watcher::onA), "inner", nullptr);
    centre().addObserver(&after, callfuncO_selector(Watcher::onA), "outer", nullptr);

    centre().postNotification("outer");
    // The nested post is delivered completely before the outer one goes on, so "inner:a" stands
    // between the two observers of "outer".
    EXPECT_EQ(m_journal, (std::vector<std::string>{"outer:a", "inner:a", "after:a"}));
}

TEST_F(NotificationCenterTest, RepeatedAddKeepsOneObservationAndRemovalIsByName) {
    Watcher watcher("w", &m_journal);
    Plain filter;
    centre().addObserver(&watcher, callfuncO_selector(Watcher::onA), "x", nullptr);
    centre().addObserver(&watcher, callfuncO_selector(Watcher::onA), "x", &filter);  // kept: the first
    centre().addObserver(&watcher, callfuncO_selector(Watcher::onA), "y", nullptr);
    centre().addObserver(&watcher, callfuncO_selector(Watcher::onB), "y", nullptr);
    // The filter is not part of what makes an observation a duplicate: the second add for "x" is
    // dropped although its filter differs. What remains is onA for "x", and onA and onB for "y".
    EXPECT_EQ(centre().observerCount(), 3u);

    centre().postNotification("x");
    // Posting without an object reaches the watcher only through an observation with no filter,
    // which shows that the first add survived and was not replaced by the filtered one.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"w:a"}));

    centre().removeObserver(&watcher, "y");
    EXPECT_TRUE(centre().observerExisted(&watcher, "x"));
    EXPECT_FALSE(centre().observerExisted(&watcher, "y"));
    // The return value is the number removed: both entries for "y" went with the one call above,
    // which leaves "x", and a repeat finds nothing.
    EXPECT_EQ(centre().removeAllObservers(&watcher), 1);
    EXPECT_EQ(centre().removeAllObservers(&watcher), 0);
}

TEST_F(NotificationCenterTest, ObserverWithoutTargetOrSelectorIsRefusedWithALogLine) {
    Watcher watcher("w", &m_journal);
    ScopedLogCapture capture;
    centre().addObserver(nullptr, callfuncO_selector(Watcher::onA), "x", nullptr);
    centre().addObserver(&watcher, nullptr, "x", nullptr);
    // One line for the null target and one for the null selector. Neither may be stored, or the
    // post below would call through a null pointer.
    EXPECT_EQ(capture.count(), 2u);
    EXPECT_EQ(centre().observerCount(), 0u);
    centre().postNotification("x");
    EXPECT_TRUE(m_journal.empty());
}
