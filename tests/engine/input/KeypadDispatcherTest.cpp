// Keypad dispatch: registration order, changes made while a key is dispatched, retention.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDelegate.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// Registers recording delegates with a KeypadDispatcher and compares the order in which they hear
// keys. Probes append to the call list shared through the fixture, then run an optional hook,
// which is how a test changes the registrations in the middle of a dispatch. The dispatcher holds
// a reference to each registered delegate, so the tests also follow when a removed probe is really
// destroyed. Apart from one probe that a test releases itself, the fixture owns the probes and
// releases them at the end.
class KeyProbe : public Ref, public KeypadDelegate {
public:
    KeyProbe(std::string name, Calls* calls) : m_sName(std::move(name)), m_pCalls(calls) {}
    ~KeyProbe() override {
        if (m_pDestroyed) *m_pDestroyed = true;
    }
    void keyBackClicked() override {
        m_pCalls->push_back(m_sName + " back");
        // Runs after the call is noted and as the last step, because the hook may remove this
        // probe from the dispatcher and release it.
        if (m_onKey) m_onKey();
    }
    void keyMenuClicked() override {
        m_pCalls->push_back(m_sName + " menu");
        if (m_onKey) m_onKey();
    }

    std::function<void()> m_onKey;
    // Set to true by the destructor, so the flag pointed to must outlive the probe.
    bool* m_pDestroyed = nullptr;

private:
    std::string m_sName;
    Calls* m_pCalls;
};

class KeypadDispatch : public ::testing::Test {
protected:
    ~KeypadDispatch() override {
        // Gives up the dispatcher's references first, so that release() below drops the one left
        // from new.
        m_dispatcher.removeAllDelegates();
        for (KeyProbe* p : m_probes) p->release();
    }
    KeyProbe* probe(const std::string& name) {
        m_probes.push_back(new KeyProbe(name, &m_calls));
        return m_probes.back();
    }
    Calls takeCalls() {
        Calls c;
        // Empties the list while handing it over, so the next comparison sees only keys dispatched
        // later.
        c.swap(m_calls);
        return c;
    }

    KeypadDispatcher m_dispatcher;
    Calls m_calls;
    std::vector<KeyProbe*> m_probes;
};

}  // namespace

TEST_F(KeypadDispatch, EveryDelegateHearsEachKeyInOrderOfRegistration) {
    EXPECT_FALSE(m_dispatcher.dispatchKey(KeypadKey::Back));
    KeyProbe* a = probe("a");
    KeyProbe* b = probe("b");
    KeyProbe* c = probe("c");
    // Registered as b, a, c, unlike the order of creation, so the expected list can only come from
    // registration order.
    m_dispatcher.addDelegate(b);
    m_dispatcher.addDelegate(a);
    m_dispatcher.addDelegate(c);
    {
        ScopedLogCapture capture;
        // Logged and otherwise ignored: b keeps its first place and is called once per key.
        m_dispatcher.addDelegate(b);
        EXPECT_EQ(capture.count("already registered"), 1u);
    }
    EXPECT_TRUE(m_dispatcher.dispatchKey(KeypadKey::Back));
    EXPECT_TRUE(m_dispatcher.dispatchKey(KeypadKey::Menu));
    EXPECT_EQ(takeCalls(), (Calls{"b back", "a back", "c back", "b menu", "a menu", "c menu"}));

    m_dispatcher.removeDelegate(a);
    m_dispatcher.removeDelegate(a);   // unknown by now: nothing happens
    m_dispatcher.dispatchKey(KeypadKey::Back);
    EXPECT_EQ(takeCalls(), (Calls{"b back", "c back"}));

    m_dispatcher.removeAllDelegates();
    EXPECT_FALSE(m_dispatcher.dispatchKey(KeypadKey::Menu));
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(KeypadDispatch, ChangesDuringAKeyTakeEffectAfterItAndRemovedDelegatesAreSkipped) {
    KeyProbe* a = probe("a");
    KeyProbe* b = probe("b");
    KeyProbe* c = probe("c");
    KeyProbe* late = probe("late");
    a->m_onKey = [&] {
        // a is called first, so b loses its turn in this very key, while the newly added probe has
        // to wait for the next one.
        m_dispatcher.removeDelegate(b);
        m_dispatcher.addDelegate(late);
        a->m_onKey = nullptr;
    };
    m_dispatcher.addDelegate(a);
    m_dispatcher.addDelegate(b);
    m_dispatcher.addDelegate(c);

    m_dispatcher.dispatchKey(KeypadKey::Back);
    EXPECT_EQ(takeCalls(), (Calls{"a back", "c back"}));
    m_dispatcher.dispatchKey(KeypadKey::Back);
    EXPECT_EQ(takeCalls(), (Calls{"a back", "c back", "late back"}));
}

TEST_F(KeypadDispatch, DelegateThatRemovesItselfAndDropsItsLastReferenceIsSafe) {
    bool bDestroyed = false;
    // Not made with probe(), because the hook below releases it and the fixture would release it a
    // second time.
    auto* scene = new KeyProbe("scene", &m_calls);
    scene->m_pDestroyed = &bDestroyed;
    // The count is compared with this starting value, so the test does not depend on what a new
    // object's count is.
    unsigned int uBase = scene->getReferenceCount();
    m_dispatcher.addDelegate(scene);
    EXPECT_EQ(scene->getReferenceCount(), uBase + 1);
    scene->m_onKey = [&] {
        m_dispatcher.removeDelegate(scene);
        scene->release();
        // The registration and the creator's reference are both given up by now, yet the handler
        // is still running. The dispatcher has to keep the object alive until the dispatch is
        // over.
        EXPECT_FALSE(bDestroyed);
    };
    KeyProbe* after = probe("after");
    m_dispatcher.addDelegate(after);

    EXPECT_TRUE(m_dispatcher.dispatchKey(KeypadKey::Back));
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ(takeCalls(), (Calls{"scene back", "after back"}));
}

TEST_F(KeypadDispatch, KeyHeardByNobodyWhenTheOnlyListenerIsRemovedBeforeItsTurn) {
    KeyProbe* first = probe("first");
    KeyProbe* second = probe("second");
    m_dispatcher.addDelegate(first);
    m_dispatcher.addDelegate(second);
    m_dispatcher.removeDelegate(first);
    // Removed before the key is dispatched, so this hook must not run; it fails the test if it
    // does.
    first->m_onKey = [] { FAIL() << "removed delegate heard a key"; };
    second->m_onKey = [&] { m_dispatcher.removeDelegate(second); };
    // True because second heard the key before removing itself. The next key finds nobody
    // registered and returns false.
    EXPECT_TRUE(m_dispatcher.dispatchKey(KeypadKey::Menu));
    EXPECT_FALSE(m_dispatcher.dispatchKey(KeypadKey::Menu));
    EXPECT_EQ(takeCalls(), (Calls{"second menu"}));
}
