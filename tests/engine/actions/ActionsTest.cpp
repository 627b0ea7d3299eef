// Instant, interval and composite actions, as they act on a node frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ActionTestFixture.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Flippable.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

using namespace engine;
using actions_test::ActionFixture;

namespace {

using Calls = std::vector<std::string>;

// Writes down its start, its final update and its stop, and any time outside [0, 1].
class Probe : public ActionInterval {
public:
    static Probe* create(float duration, std::string name, Calls* calls) {
        auto* p = new Probe;
        p->initWithDuration(duration);
        p->m_sName = std::move(name);
        p->m_pCalls = calls;
        p->autorelease();
        return p;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        m_pCalls->push_back(m_sName + " start");
    }
    void update(float t) override {
        if (!(t >= 0.f && t <= 1.f)) m_pCalls->push_back(m_sName + " bad time");
        if (t == 1.f) m_pCalls->push_back(m_sName + " end");
    }
    void stop() override {
        m_pCalls->push_back(m_sName + " stop");
        ActionInterval::stop();
    }
    Probe* clone() const override { return create(m_fDuration, m_sName, m_pCalls); }
    Probe* reverse() const override { return create(m_fDuration, m_sName + "'", m_pCalls); }

private:
    std::string m_sName;
    Calls* m_pCalls = nullptr;
};

Calls lifeOf(std::initializer_list<const char*> names) {
    Calls out;
    for (const char* n : names) {
        out.push_back(std::string(n) + " start");
        out.push_back(std::string(n) + " end");
        out.push_back(std::string(n) + " stop");
    }
    return out;
}

class FlipNode : public Node, public Flippable {
public:
    static FlipNode* create() {
        auto* n = new FlipNode;
        n->init();
        n->autorelease();
        return n;
    }
    void setFlipX(bool f) override { m_bFlipX = f; }
    void setFlipY(bool f) override { m_bFlipY = f; }
    bool m_bFlipX = false;
    bool m_bFlipY = false;
};

// Member-function targets for the selector forms of the calls.
class Receiver : public Ref {
public:
    static Receiver* create() {
        auto* r = new Receiver;
        r->autorelease();
        return r;
    }
    void onCall() { ++m_nCalls; }
    void onNodeData(Node* n, void* data) {
        m_pNode = n;
        m_pData = data;
    }
    void onObject(Ref* o) {
        auto* text = dynamic_cast<String*>(o);
        m_sObject = text ? text->getCString() : "not a string";
    }

    int m_nCalls = 0;
    Node* m_pNode = nullptr;
    void* m_pData = nullptr;
    std::string m_sObject;
};

}  // namespace

using Actions = ActionFixture;

// One big step jumps over several members, nested ones and zero-duration ones included.
TEST_F(Actions, SequenceJumpedOverByOneStepRunsEveryMemberOnceInOrder) {
    Node* n = addNode();
    Calls calls;
    n->runAction(Sequence::create(Probe::create(0.f, "a", &calls), Probe::create(0.1f, "b", &calls),
                                  CallFunc::create([&calls] { calls.push_back("call"); }),
                                  Sequence::create(Probe::create(0.f, "c", &calls), Probe::create(0.2f, "d", &calls)),
                                  Probe::create(0.3f, "e", &calls), nullptr));
    step(1);  // zero-duration members at the front run at once
    EXPECT_EQ(calls, (Calls{"a start", "a end", "a stop", "b start"}));

    calls.clear();
    step(1, 10.f);
    Calls expected = {"b end", "b stop", "call"};
    for (const std::string& s : lifeOf({"c", "d", "e"})) expected.push_back(s);
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // The same through Repeat and Spawn: every round and every member, each once.
    calls.clear();
    n->runAction(Repeat::create(Spawn::create(Probe::create(0.1f, "x", &calls), Probe::create(0.f, "y", &calls)), 2));
    step(1);
    step(1, 10.f);
    // In the second round both members end in the same update, so they end in member order.
    EXPECT_EQ(calls, (Calls{"x start", "y start", "y end", "y stop", "x end", "x stop", "x start", "y start",
                            "x end", "x stop", "y end", "y stop"}));
}

// A kept sequence whose member got a new duration runs to the new length once re-read, both
// shorter and longer, and its call comes when the member ends.
TEST_F(Actions, AKeptSequenceTakesItsMembersNewDurationsWhenRefreshed) {
    Node* n = addNode();
    int calls = 0;
    DelayTime* wait = DelayTime::create(0.5f);
    RefPtr<Sequence> kept(Sequence::create(wait, CallFunc::create([&calls] { ++calls; })));
    for (float d : {0.5f, 0.2f, 0.8f}) {
        wait->setDuration(d);
        kept->refreshDurations();
        EXPECT_FLOAT_EQ(kept->getDuration(), d);
        calls = 0;
        n->runAction(kept.get());
        int frames = 0;
        while (calls == 0 && frames < 200) {
            step(1);
            ++frames;
        }
        EXPECT_EQ(calls, 1);
        EXPECT_NEAR(frames, d * 60.f + 1.f, 1.01f) << d;
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

// Two moves at once add up, and a move leaves alone what others did to the node meanwhile.
TEST_F(Actions, MovesRunningTogetherAddUp) {
    Node* n = addNode();
    n->setPosition(10.f, 10.f);
    n->runAction(MoveBy::create(1.f, Point(120.f, 0.f)));
    n->runAction(MoveBy::create(0.5f, Point(0.f, 60.f)));
    n->runAction(JumpBy::create(0.5f, Point(30.f, 0.f), 40.f, 2));
    step(1);
    step(30);
    EXPECT_NEAR(n->getPositionX(), 10.f + 60.f + 30.f, 1e-2f);
    EXPECT_NEAR(n->getPositionY(), 70.f, 1e-2f);
    n->setPosition(n->getPosition() + Point(0.f, 1000.f));  // dragged by someone else
    step(30);
    EXPECT_NEAR(n->getPositionX(), 160.f, 1e-2f);
    EXPECT_NEAR(n->getPositionY(), 1070.f, 1e-2f);

    // MoveTo, JumpTo and BezierTo aim at where they were told from wherever the node is.
    n->runAction(Sequence::create(MoveTo::create(0.1f, Point(-5.f, 5.f)), JumpTo::create(0.1f, Point(7.f, 7.f), 9.f, 1),
                                  BezierTo::create(0.1f, {Point(50.f, 60.f), Point(0.f, 100.f), Point(80.f, 90.f)})));
    step(40);
    EXPECT_NEAR(n->getPositionX(), 50.f, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 60.f, 1e-3f);
}

TEST_F(Actions, IntervalActionsReachTheirEndValues) {
    Node* n = addNode();
    n->setRotation(350.f);
    n->setColor(Color3B(100, 200, 250));
    n->setOpacity(200);
    n->runAction(RotateTo::create(0.5f, 10.f));  // the short way: through 360, not back through 180
    n->runAction(TintBy::create(0.5f, 50, 100, -300));
    n->runAction(FadeTo::create(0.5f, 100));
    n->runAction(SkewBy::create(0.5f, 10.f, -20.f));
    n->runAction(ScaleTo::create(0.5f, 2.f, 3.f));
    step(1);
    step(15);
    EXPECT_NEAR(n->getRotation(), 360.f, 1e-2f);
    EXPECT_EQ(n->getOpacity(), 150);
    step(20);
    EXPECT_NEAR(n->getRotation(), 370.f, 1e-3f);
    EXPECT_EQ(n->getColor(), Color3B(150, 255, 0));  // clamped per channel
    EXPECT_EQ(n->getOpacity(), 100);
    EXPECT_EQ(n->getSkewX(), 10.f);
    EXPECT_EQ(n->getSkewY(), -20.f);
    EXPECT_EQ(n->getScaleX(), 2.f);
    EXPECT_EQ(n->getScaleY(), 3.f);
}

TEST_F(Actions, BlinkGivesBackTheVisibilityItFound) {
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        Node* n = addNode();
        n->setVisible(visible);
        n->runAction(Blink::create(0.5f, 5));
        int changes = 0;
        bool last = n->isVisible();
        for (int i = 0; i < 40; ++i) {
            step(1);
            if (n->isVisible() != last) ++changes;
            last = n->isVisible();
        }
        EXPECT_GE(changes, 8);
        EXPECT_EQ(n->isVisible(), visible);

        // Stopped half-way too.
        Action* blink = n->runAction(Blink::create(0.5f, 5));
        step(8);
        n->stopAction(blink);
        EXPECT_EQ(n->isVisible(), visible);
    }
}

TEST_F(Actions, ReversedMovesScalesAndSequencesComeBackToTheStart) {
    Node* n = addNode();
    n->setPosition(10.f, 20.f);
    n->setScale(2.f);
    n->setRotation(15.f);
    auto* there = Sequence::create(MoveBy::create(0.2f, Point(30.f, -40.f)), ScaleBy::create(0.1f, 4.f, 0.5f),
                                   Spawn::create(RotateBy::create(0.1f, 30.f), SkewBy::create(0.05f, 5.f, 5.f)),
                                   DelayTime::create(0.1f), CallFunc::create([] {}));
    n->runAction(Sequence::create(there, there->reverse()));
    step(20);
    EXPECT_NEAR(n->getPositionX(), 40.f, 1e-3f);
    EXPECT_FLOAT_EQ(n->getScaleX(), 8.f);
    step(60);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(n->getPositionX(), 10.f, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 20.f, 1e-3f);
    EXPECT_FLOAT_EQ(n->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 2.f);
    EXPECT_NEAR(n->getRotation(), 15.f, 1e-4f);
    EXPECT_NEAR(n->getSkewX(), 0.f, 1e-4f);

    // Absolute actions have no reverse, nor has a sequence holding one.
    EXPECT_EQ(MoveTo::create(1.f, Point())->reverse(), nullptr);
    ScopedLogCapture logs;
    EXPECT_EQ(Sequence::create(MoveBy::create(1.f, Point()), MoveTo::create(1.f, Point()))->reverse(), nullptr);
    EXPECT_EQ(logs.count(), 1u);
}

TEST_F(Actions, RepeatsSpeedAndReverseTimeKeepTheirRhythm) {
    constexpr float kDt = 0.125f;  // exact in binary
    Node* n = addNode();
    int forever = 0;
    int thrice = 0;
    n->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&forever] { ++forever; }))));
    n->runAction(Repeat::create(CallFunc::create([&thrice] { ++thrice; }), 3));
    n->runAction(Speed::create(MoveBy::create(1.f, Point(100.f, 0.f)), 2.f));
    step(1, kDt);
    EXPECT_EQ(thrice, 3);
    step(4, kDt);  // half a second
    EXPECT_EQ(forever, 2);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(1, 1.f);  // a long frame carries on the rhythm
    EXPECT_EQ(forever, 3);
    step(2, kDt);
    EXPECT_EQ(forever, 4);

    Node* m = addNode();
    m->runAction(ReverseTime::create(MoveBy::create(0.5f, Point(40.f, 0.f))));
    step(1, kDt);
    EXPECT_FLOAT_EQ(m->getPositionX(), 40.f);  // starts from the end
    step(4, kDt);
    EXPECT_FLOAT_EQ(m->getPositionX(), 0.f);
}

TEST_F(Actions, InstantActionsActInTheirFirstStep) {
    FlipNode* f = FlipNode::create();
    m_pScene->addChild(f);
    RefPtr<Receiver> r(Receiver::create());
    RefPtr<String> payload(String::create("payload"));
    int data = 0;
    f->runAction(Sequence::create(Hide::create(), FlipX::create(true), FlipY::create(true),
                                  Place::create(Point(3.f, 4.f)), CallFunc::create(r.get(), callfunc_selector(Receiver::onCall)),
                                  CallFuncND::create(r.get(), callfuncND_selector(Receiver::onNodeData), &data),
                                  CallFuncO::create(r.get(), callfuncO_selector(Receiver::onObject), payload.get()), nullptr));
    payload.reset();  // the call keeps it alive
    step(1);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->m_bFlipX);
    EXPECT_TRUE(f->m_bFlipY);
    EXPECT_EQ(f->getPosition(), Point(3.f, 4.f));
    EXPECT_EQ(r->m_nCalls, 1);
    EXPECT_EQ(r->m_pNode, f);
    EXPECT_EQ(r->m_pData, &data);
    EXPECT_EQ(r->m_sObject, "payload");

    f->runAction(Sequence::create(ToggleVisibility::create(), FlipX::create(true)->reverse(), nullptr));
    step(1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->m_bFlipX);

    // A plain node cannot flip: refused with a log line, nothing else happens.
    Node* plain = addNode();
    ScopedLogCapture logs;
    plain->runAction(FlipX::create(true));
    step(1);
    EXPECT_EQ(logs.count("cannot flip"), 1u);
}
