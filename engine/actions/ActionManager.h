// Steps every running action once per frame; owns the actions and keeps their targets alive.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Actions are retained while they run and their targets while they have actions, so a node
// removed without cleanup keeps its actions until they end. An action removed from inside
// its own step (or its target's) finishes that step safely; the count of running actions
// still includes an action during its last step.
class ActionManager : public Ref {
public:
    static ActionManager* create();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned int numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Called by the director once per frame.
    void update(float dt);

private:
    ActionManager();
    struct Impl;
    Impl* m_pImpl;
};

}  // namespace engine
