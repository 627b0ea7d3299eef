// Delayed calls as a tagged delay-then-call sequence on the node itself.
#include "core/ui/DelayedCall.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace {

// Schedules a handler as a delay followed by a call, run as one tagged action on the node. The
// three public overloads check their arguments, wrap their kind of handler and meet here, where
// whatever is pending under the tag is stopped first.
void runReplacing(engine::Node* node, engine::FiniteTimeAction* call, float delay) {
    while (node->getActionByTag(kDelayedCallActionTag)) node->stopActionByTag(kDelayedCallActionTag);
    engine::Action* sequence = engine::Sequence::create(engine::DelayTime::create(delay), call);
    // Without the tag the next request could not find this sequence, and both calls would fire.
    sequence->setTag(kDelayedCallActionTag);
    node->runAction(sequence);
}

// Checked before anything is stopped, so a rejected request leaves a pending call in place.
bool usable(engine::Node* node, bool hasHandler) {
    if (node && hasHandler) return true;
    engine::log(engine::LogLevel::Warning, "performSelectorAfterDelay: no node or no handler; nothing scheduled");
    return false;
}

}  // namespace

void performSelectorAfterDelay(engine::Node* node, engine::SEL_CallFunc handler, float delay) {
    if (!usable(node, handler != nullptr)) return;
    runReplacing(node, engine::CallFunc::create(node, handler), delay);
}

void performSelectorAfterDelay(engine::Node* node, engine::SEL_CallFuncN handler, float delay) {
    if (!usable(node, handler != nullptr)) return;
    runReplacing(node, engine::CallFuncN::create(node, handler), delay);
}

// Shares the tag with the other overloads, so it also replaces their pending calls.
void performSelectorAfterDelay(engine::Node* node, engine::SEL_CallFuncO handler, engine::Ref* object, float delay) {
    if (!usable(node, handler != nullptr)) return;
    runReplacing(node, engine::CallFuncO::create(node, handler, object), delay);
}
