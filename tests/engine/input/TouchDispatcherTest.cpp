// Touch dispatch: priority order, claims, swallowing, standard delegates, and changes made by
// delegates while a dispatch runs.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// Joins the ids in vector order, so {2, 1} gives "2,1" and a changed order of touches fails the
// comparison.
std::string idsOf(const std::vector<Touch*>& touches) {
    std::string s;
    for (Touch* t : touches) s += (s.empty() ? "" : ",") + std::to_string(t->getID());
    return s;
}

// Shaped like a layer: an engine object first, then both delegate bases, so the delegate pointers
// the dispatcher gets are not the object's own address.
class Probe : public Ref, public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    // claims: "" none, "*" every touch, or one touch id.
    Probe(std::string name, Calls* calls, std::string claims = "")
        : m_sName(std::move(name)), m_pCalls(calls), m_sClaims(std::move(claims)) {}
    // m_pDestroyed points at a bool in the test, which must outlive the probe. Nothing is written
    // to the call log here: a probe still held by the fixture's dispatcher can outlive m_calls,
    // because members are destroyed in reverse order of declaration.
    ~Probe() override {
        if (m_pDestroyed) *m_pDestroyed = true;
    }

    // The call is noted, then the hook runs, and the claim is worked out last. m_sClaims is thus
    // read after a hook that may have dropped the test's last reference, so the dispatcher has to
    // keep the object alive until this returns. The id is compared as a whole: "1" claims touch 1
    // but not touch 10.
    bool onTouchBegan(Touch* t) override {
        note("began", std::to_string(t->getID()));
        if (m_onBegan) m_onBegan(t);
        return m_sClaims == "*" || m_sClaims == std::to_string(t->getID());
    }
    void onTouchMoved(Touch* t) override { note("moved", std::to_string(t->getID())); }
    void onTouchEnded(Touch* t) override { note("ended", std::to_string(t->getID())); }
    void onTouchCancelled(Touch* t) override { note("cancelled", std::to_string(t->getID())); }
    // Standard delegates get the touches of an event in one call and return no claim. The hook is
    // handed just the first touch, so with a hook set the vector must not be empty.
    void onTouchesBegan(const std::vector<Touch*>& ts) override {
        note("began", idsOf(ts));
        if (m_onBegan) m_onBegan(ts.front());
    }
    void onTouchesMoved(const std::vector<Touch*>& ts) override { note("moved", idsOf(ts)); }
    void onTouchesEnded(const std::vector<Touch*>& ts) override { note("ended", idsOf(ts)); }
    void onTouchesCancelled(const std::vector<Touch*>& ts) override { note("cancelled", idsOf(ts)); }

    void setClaims(const std::string& claims) { m_sClaims = claims; }

    std::function<void(Touch*)> m_onBegan;
    bool* m_pDestroyed = nullptr;

private:
    // The handlers share this form, "T began 1" or "S began 1,2". The probes of a test write to
    // one log, so the order of calls between delegates is checked too.
    void note(const char* what, const std::string& ids) { m_pCalls->push_back(m_sName + " " + what + " " + ids); }

    std::string m_sName;
    Calls* m_pCalls;
    std::string m_sClaims;
};

class TouchDispatch : public ::testing::Test {
protected:
    ~TouchDispatch() override {
        for (auto& [id, t] : m_touches) t->release();
        for (Probe* p : m_probes) p->release();
    }

    // The test keeps one reference to every probe until the end.
    Probe* probe(const std::string& name, const std::string& claims = "") {
        // The fixture's destructor releases these probes, so a test must not do it. Tests that
        // drop the last reference themselves create the probe with new.
        m_probes.push_back(new Probe(name, &m_calls, claims));
        return m_probes.back();
    }
    Touch* touch(int id) {
        // One Touch object stands for an id throughout a test. A missing entry appears in the map
        // as a null pointer and is filled through the reference. A second began for the same id
        // therefore arrives with an object the dispatcher has seen before.
        Touch*& t = m_touches[id];
        if (!t) t = new Touch();
        t->setTouchInfo(id, Point(float(id), 0.f), Point(float(id), 0.f));
        return t;
    }
    void send(TouchPhase phase, const std::vector<int>& ids) {
        std::vector<Touch*> ts;
        for (int id : ids) ts.push_back(touch(id));
        m_dispatcher.dispatch(phase, ts);
    }
    // Swapping hands out the log and leaves it empty, so the next check sees just the calls made
    // after this one.
    Calls takeCalls() {
        Calls c;
        c.swap(m_calls);
        return c;
    }

    TouchDispatcher m_dispatcher;
    Calls m_calls;
    std::vector<Probe*> m_probes;
    std::map<int, Touch*> m_touches;
};

// For standard delegates bSwallows is not passed on, and claims has no effect because
// onTouchesBegan returns nothing.
struct Registration {
    const char* name;
    bool bTargeted;
    int nPriority;
    bool bSwallows;
    const char* claims;
};

struct Event {
    TouchPhase phase;
    std::vector<int> ids;
};

struct DispatchCase {
    const char* title;
    std::vector<Registration> registrations;   // in order of registration
    std::vector<Event> events;
    Calls expected;
};

constexpr TouchPhase kBegan = TouchPhase::Began;
constexpr TouchPhase kMoved = TouchPhase::Moved;
constexpr TouchPhase kEnded = TouchPhase::Ended;
constexpr TouchPhase kCancelled = TouchPhase::Cancelled;

// In the case with several touches T claims and swallows touch 1 only. T is asked about 1 and then
// 2, and S gets the remainder, "S began 2". The end event lists {2, 1}, yet "T ended 1" comes
// before "S ended 2", because targeted delegates go before standard ones whatever the order of the
// ids. The first case sets INT_MIN against INT_MAX, where comparing priorities by subtraction
// would overflow.
const std::vector<DispatchCase> kDispatchCases = {
    {"priorities across the whole int range, most negative first",
     {{"max", true, INT_MAX, false, ""}, {"min", true, INT_MIN, false, ""}, {"zero", true, 0, false, ""},
      {"minus1", true, -1, false, ""}, {"min+1", true, INT_MIN + 1, false, ""}},
     {{kBegan, {1}}},
     {"min began 1", "min+1 began 1", "minus1 began 1", "zero began 1", "max began 1"}},
    {"equal priority: the most recently registered goes first",
     {{"first", true, 5, false, ""}, {"second", true, 5, false, ""}, {"early", true, 4, false, ""},
      {"third", true, 5, false, ""}},
     {{kBegan, {1}}},
     {"early began 1", "third began 1", "second began 1", "first began 1"}},
    {"a swallowing claimer hides the touch from later delegates in every phase",
     {{"after", true, 0, false, "*"}, {"claimer", true, -5, true, "*"}, {"S", false, -10, false, ""}},
     {{kBegan, {1}}, {kMoved, {1}}, {kEnded, {1}}},
     {"claimer began 1", "claimer moved 1", "claimer ended 1"}},
    {"a non-swallowing claimer lets later delegates claim too, and both hear the later phases",
     {{"late", true, 3, true, "*"}, {"early", true, -3, false, "*"}, {"S", false, 0, false, ""}},
     {{kBegan, {1}}, {kMoved, {1}}, {kCancelled, {1}}},
     {"early began 1", "late began 1", "early moved 1", "late moved 1", "early cancelled 1", "late cancelled 1"}},
    {"moves and end go only to the delegates that claimed the touch",
     {{"claimer", true, 1, true, "*"}, {"passer", true, 0, true, ""}},
     {{kBegan, {1}}, {kMoved, {1}}, {kEnded, {1}}},
     {"passer began 1", "claimer began 1", "claimer moved 1", "claimer ended 1"}},
    {"an unclaimed touch reaches standard delegates in every phase, after the targeted ones",
     {{"S", false, INT_MIN, false, ""}, {"T", true, INT_MAX, true, ""}},
     {{kBegan, {1}}, {kMoved, {1}}, {kEnded, {1}}},
     {"T began 1", "S began 1", "S moved 1", "S ended 1"}},
    {"non-swallowed claimed touches reach standard delegates too",
     {{"T", true, 0, false, "*"}, {"S", false, 0, false, ""}},
     {{kBegan, {1}}, {kMoved, {1}}},
     {"T began 1", "S began 1", "T moved 1", "S moved 1"}},
    {"standard delegates by priority, most recent first among equals",
     {{"S1", false, 0, false, ""}, {"S2", false, 0, false, ""}, {"S3", false, -1, false, ""},
      {"S4", false, INT_MAX, false, ""}},
     {{kBegan, {1, 2}}},
     {"S3 began 1,2", "S2 began 1,2", "S1 began 1,2", "S4 began 1,2"}},
    {"several touches: the swallowed one stays targeted, the other reaches the standard delegate",
     {{"T", true, 0, true, "1"}, {"S", false, 0, false, ""}},
     {{kBegan, {1, 2}}, {kMoved, {1, 2}}, {kEnded, {2, 1}}},
     {"T began 1", "T began 2", "S began 2", "T moved 1", "S moved 2", "T ended 1", "S ended 2"}},
    {"an ended touch is no longer claimed; a new touch with the same object starts afresh",
     {{"T", true, 0, true, "*"}, {"S", false, 0, false, ""}},
     {{kBegan, {1}}, {kEnded, {1}}, {kBegan, {1}}, {kEnded, {1}}},
     {"T began 1", "T ended 1", "T began 1", "T ended 1"}},
    {"a repeated end reaches the claimer once",
     {{"T", true, 0, true, "*"}},
     {{kBegan, {1}}, {kEnded, {1}}, {kEnded, {1}}, {kCancelled, {1}}},
     {"T began 1", "T ended 1"}},
    {"a touch nobody began with is not claimed by anyone",
     {{"T", true, 0, true, "*"}, {"S", false, 0, false, ""}},
     {{kMoved, {7}}, {kEnded, {7}}},
     {"S moved 7", "S ended 7"}},
};

}  // namespace

TEST_F(TouchDispatch, FollowsPriorityClaimsAndSwallowing) {
    for (const DispatchCase& c : kDispatchCases) {
        SCOPED_TRACE(c.title);
        // A dispatcher of its own keeps the registrations and claims of one row out of the next.
        // The Touch objects are shared between rows.
        TouchDispatcher dispatcher;
        std::vector<Touch*> touches;
        for (const Registration& r : c.registrations) {
            Probe* p = probe(r.name, r.claims);
            if (r.bTargeted)
                dispatcher.addTargetedDelegate(p, r.nPriority, r.bSwallows);
            else
                dispatcher.addStandardDelegate(p, r.nPriority);
        }
        for (const Event& e : c.events) {
            std::vector<Touch*> ts;
            for (int id : e.ids) ts.push_back(touch(id));
            dispatcher.dispatch(e.phase, ts);
        }
        EXPECT_EQ(takeCalls(), c.expected);
    }
}

// The layer takes itself out inside its own began call, but the claim it returns afterwards still
// counts: below, which comes later in priority order, hears of the touch in no phase.
TEST_F(TouchDispatch, DelegateThatRemovesItselfAndDropsItsLastReferenceInBeganIsSafe) {
    bool bDestroyed = false;
    // Not made with probe(), because the hook gives up the reference from new and the fixture
    // would release it a second time.
    auto* layer = new Probe("layer", &m_calls, "*");
    layer->m_pDestroyed = &bDestroyed;
    layer->m_onBegan = [&](Touch*) {
        m_dispatcher.removeDelegate(layer);   // the object's own address, as a layer would pass it
        layer->release();
        EXPECT_FALSE(bDestroyed);             // the running dispatch still holds it
    };
    Probe* below = probe("below", "*");
    m_dispatcher.addTargetedDelegate(below, 0, true);
    m_dispatcher.addTargetedDelegate(layer, -1, true);

    send(kBegan, {1});
    EXPECT_TRUE(bDestroyed);
    EXPECT_FALSE(m_dispatcher.isRegistered(layer));
    send(kMoved, {1});
    send(kEnded, {1});
    // Its claim swallowed the touch on the way out, and nobody is left holding it.
    EXPECT_EQ(takeCalls(), (Calls{"layer began 1"}));
}

// victim is registered as targeted and as standard delegate, and one removeDelegate has to end
// both. Left in place, it would be asked next about touch 1 and swallow it; instead the touch goes
// on unclaimed and S gets both touches in one call.
TEST_F(TouchDispatch, DelegateRemovedAndReleasedByAnotherGetsNothingMore) {
    bool bDestroyed = false;
    auto* victim = new Probe("victim", &m_calls, "*");
    victim->m_pDestroyed = &bDestroyed;
    Probe* first = probe("first");
    first->m_onBegan = [&](Touch* t) {
        // The hook runs again for touch 2, when victim is already gone; the check keeps it from
        // being released twice.
        if (t->getID() != 1) return;
        m_dispatcher.removeDelegate(victim);
        victim->release();
    };
    Probe* standard = probe("S");
    m_dispatcher.addTargetedDelegate(victim, 0, true);
    m_dispatcher.addTargetedDelegate(first, -1, true);
    m_dispatcher.addStandardDelegate(victim, 0);
    m_dispatcher.addStandardDelegate(standard, 1);

    send(kBegan, {1, 2});
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ(takeCalls(), (Calls{"first began 1", "first began 2", "S began 1,2"}));
}

TEST_F(TouchDispatch, DelegatesAddedDuringADispatchWaitForTheNextEvent) {
    Probe* adder = probe("adder");
    Probe* newcomer = probe("newcomer", "*");
    Probe* newStandard = probe("newS");
    adder->m_onBegan = [&](Touch* t) {
        if (t->getID() != 1) return;
        // INT_MIN puts newcomer ahead of adder, but from the next event on. isRegistered answers
        // yes at once, although no call reaches it in the running dispatch.
        m_dispatcher.addTargetedDelegate(newcomer, INT_MIN, true);
        m_dispatcher.addStandardDelegate(newStandard, 0);
        EXPECT_TRUE(m_dispatcher.isRegistered(newcomer));
    };
    m_dispatcher.addTargetedDelegate(adder, 0, false);

    send(kBegan, {1, 2});   // touch 2 is still part of the event that saw the add
    // newS hears the move because nobody claimed touch 1. newcomer takes part by now but stays
    // silent: it was not asked when touch 1 began, so it holds no claim on it.
    send(kMoved, {1});
    EXPECT_EQ(takeCalls(), (Calls{"adder began 1", "adder began 2", "newS moved 1"}));

    send(kBegan, {3});
    EXPECT_EQ(takeCalls(), (Calls{"newcomer began 3"}));
}

// A claim belongs to the registration and not to the object, so adding first again does not bring
// back its claim on touch 1. As first does not swallow, second claims the touch too, and that
// claim must survive the removal.
TEST_F(TouchDispatch, RemovedClaimerGetsNoLaterPhaseEvenWhenAddedAgain) {
    Probe* first = probe("first", "*");
    Probe* second = probe("second", "*");
    m_dispatcher.addTargetedDelegate(first, -1, false);
    m_dispatcher.addTargetedDelegate(second, 0, true);
    send(kBegan, {1});

    m_dispatcher.removeDelegate(static_cast<TargetedTouchDelegate*>(first));
    m_dispatcher.addTargetedDelegate(first, -1, false);
    send(kMoved, {1});
    send(kEnded, {1});
    EXPECT_EQ(takeCalls(), (Calls{"first began 1", "second began 1", "second moved 1", "second ended 1"}));
}

// Swallowing is remembered with the touch and outlives the delegate that caused it, so S gets no
// move or end for a touch whose began it missed. The second began opens a new touch that nobody
// swallows, and S hears it.
TEST_F(TouchDispatch, TouchSwallowedOnBeganStaysHiddenFromStandardDelegatesAfterItsClaimerLeaves) {
    Probe* claimer = probe("claimer", "*");
    Probe* standard = probe("S");
    m_dispatcher.addTargetedDelegate(claimer, 0, true);
    m_dispatcher.addStandardDelegate(standard, 0);
    send(kBegan, {1});
    m_dispatcher.removeDelegate(claimer);
    send(kMoved, {1});
    send(kEnded, {1});
    send(kBegan, {1});
    EXPECT_EQ(takeCalls(), (Calls{"claimer began 1", "S began 1"}));
}

TEST_F(TouchDispatch, TouchObjectReusedAfterAMissedEndStartsAfresh) {
    Probe* claimer = probe("claimer", "*");
    Probe* standard = probe("S");
    m_dispatcher.addTargetedDelegate(claimer, 0, true);
    m_dispatcher.addStandardDelegate(standard, 0);
    send(kBegan, {1});
    // With dispatching off the end is lost, so claimer does not learn that touch 1 is over before
    // the same Touch object comes back.
    m_dispatcher.setDispatchEvents(false);
    send(kEnded, {1});
    m_dispatcher.setDispatchEvents(true);

    // The claimer now declines. A claim left over from the first began would show up as "claimer
    // moved 1" and keep the touch from S.
    claimer->setClaims("");
    send(kBegan, {1});
    send(kMoved, {1});
    EXPECT_EQ(takeCalls(), (Calls{"claimer began 1", "claimer began 1", "S began 1", "S moved 1"}));
}

// The starting order is a, c, b: a has the lowest number, and c was registered after b at the same
// priority. Moving b to -10 while a is being called leaves that order for the running dispatch;
// the next one starts with b.
TEST_F(TouchDispatch, SetPriorityResortsAndWaitsForTheEndOfARunningDispatch) {
    Probe* a = probe("a");
    Probe* b = probe("b");
    Probe* c = probe("c");
    m_dispatcher.addTargetedDelegate(a, 0, false);
    m_dispatcher.addTargetedDelegate(b, 1, false);
    m_dispatcher.addTargetedDelegate(c, 1, false);
    a->m_onBegan = [&](Touch*) { m_dispatcher.setPriority(-10, b); };

    send(kBegan, {1});
    EXPECT_EQ(takeCalls(), (Calls{"a began 1", "c began 1", "b began 1"}));
    a->m_onBegan = nullptr;
    send(kBegan, {2});
    EXPECT_EQ(takeCalls(), (Calls{"b began 2", "a began 2", "c began 2"}));

    // Among equals the registration order still counts: c was registered after b.
    m_dispatcher.setPriority(-10, c);
    send(kBegan, {3});
    EXPECT_EQ(takeCalls(), (Calls{"c began 3", "b began 3", "a began 3"}));
}

TEST_F(TouchDispatch, RegistrationRetainsEngineObjectsAndAnswersToAnyOfTheirPointers) {
    Probe* p = probe("p", "*");
    unsigned int uBase = p->getReferenceCount();
    {
        ScopedLogCapture capture;
        m_dispatcher.addTargetedDelegate(p, 0, true);
        m_dispatcher.addTargetedDelegate(p, 5, false);   // ignored, with a log line
        EXPECT_EQ(capture.count("already registered"), 1u);
    }
    // One more and not two: the ignored second add must not retain.
    EXPECT_EQ(p->getReferenceCount(), uBase + 1);
    EXPECT_TRUE(m_dispatcher.isRegistered(p));
    // The same object through its first base and through a delegate base. The pointers hold
    // different addresses, yet both must find the registration.
    EXPECT_TRUE(m_dispatcher.isRegistered(static_cast<Ref*>(p)));
    EXPECT_TRUE(m_dispatcher.isRegistered(static_cast<TargetedTouchDelegate*>(p)));

    send(kBegan, {1});
    EXPECT_EQ(takeCalls(), (Calls{"p began 1"}));   // once: the second add did not register twice

    Probe stranger("stranger", &m_calls);
    m_dispatcher.removeDelegate(&stranger);
    m_dispatcher.removeDelegate(nullptr);
    EXPECT_TRUE(m_dispatcher.isRegistered(p));

    // p was added as a targeted delegate, but a pointer to its standard base removes it just as
    // well.
    m_dispatcher.removeDelegate(static_cast<StandardTouchDelegate*>(p));
    EXPECT_FALSE(m_dispatcher.isRegistered(p));
    EXPECT_EQ(p->getReferenceCount(), uBase);
}

TEST_F(TouchDispatch, RemoveAllReleasesEveryDelegateAndDroppedEventsReachNobody) {
    Probe* t = probe("t", "*");
    Probe* s = probe("s");
    unsigned int uBase = t->getReferenceCount();
    m_dispatcher.addTargetedDelegate(t, 0, false);
    m_dispatcher.addStandardDelegate(s, 0);

    // Events sent while dispatching is off are dropped and not kept: after switching it on, the
    // log holds just the second began.
    m_dispatcher.setDispatchEvents(false);
    send(kBegan, {1});
    EXPECT_TRUE(takeCalls().empty());
    m_dispatcher.setDispatchEvents(true);
    send(kBegan, {1});
    EXPECT_EQ(takeCalls(), (Calls{"t began 1", "s began 1"}));

    m_dispatcher.removeAllDelegates();
    EXPECT_FALSE(m_dispatcher.isRegistered(t));
    EXPECT_FALSE(m_dispatcher.isRegistered(s));
    EXPECT_EQ(t->getReferenceCount(), uBase);
    EXPECT_EQ(s->getReferenceCount(), uBase);
    // t claimed touch 1 and has not heard its end, but the claim went with the registration.
    send(kEnded, {1});
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(TouchDispatch, RemoveAllDuringADispatchSkipsEveryoneNotYetCalled) {
    Probe* first = probe("first");
    Probe* second = probe("second");
    Probe* standard = probe("S");
    // first was registered last at the same priority, so it is called before second. Clearing the
    // lists from its began call must stop the running dispatch from reaching second and S.
    first->m_onBegan = [&](Touch*) { m_dispatcher.removeAllDelegates(); };
    m_dispatcher.addTargetedDelegate(second, 0, false);
    m_dispatcher.addTargetedDelegate(first, 0, false);
    m_dispatcher.addStandardDelegate(standard, 0);
    send(kBegan, {1});
    EXPECT_EQ(takeCalls(), (Calls{"first began 1"}));
}

TEST(Touch, FirstInfoSetsTheStartAndLaterOnesMoveCurrentIntoPrevious) {
    Touch t;
    // There is no earlier location yet, so start, previous and current are the same point and the
    // delta is zero.
    t.setTouchInfo(4, Point(10, 20), Point(10, 460));
    EXPECT_EQ(t.getID(), 4);
    EXPECT_EQ(t.getStartLocation(), Point(10, 20));
    EXPECT_EQ(t.getPreviousLocation(), Point(10, 20));
    EXPECT_EQ(t.getDelta(), Point(0, 0));

    // Two further updates make the previous location (15, 25) differ from the start (10, 20). The
    // delta is measured from the previous one: (17 - 15, 30 - 25) = (2, 5).
    t.setTouchInfo(4, Point(15, 25), Point(15, 455));
    t.setTouchInfo(4, Point(17, 30), Point(17, 450));
    EXPECT_EQ(t.getStartLocation(), Point(10, 20));
    EXPECT_EQ(t.getPreviousLocation(), Point(15, 25));
    EXPECT_EQ(t.getLocation(), Point(17, 30));
    EXPECT_EQ(t.getDelta(), Point(2, 5));
    EXPECT_EQ(t.getLocationInView(), Point(17, 450));
}
