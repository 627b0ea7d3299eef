// Per-target lists of running actions, stepped once per frame; safe against removal mid-step.
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

struct Entry {
    Node* pTarget = nullptr;           // retained while the entry lives
    std::vector<Action*> actions;      // retained; nullptr marks a slot emptied during update
    bool bPaused = false;
};

}  // namespace

struct ActionManager::Impl {
    std::vector<Entry*> entries;                        // in order of arrival, so frames are deterministic
    std::unordered_map<const Node*, Entry*> byTarget;
    std::unordered_set<const Action*> running;          // refuses the same object twice
    Action* pCurrent = nullptr;                         // the action inside its step
    bool bCurrentRemoved = false;                       // its stop is deferred until the step returns
    int nUpdating = 0;                                  // while > 0, slots and entries are only marked

    Entry* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    static size_t liveCount(const Entry* e) {
        return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                                 [](const Action* a) { return a != nullptr; }));
    }

    // The slot is emptied first, so whatever stop() triggers sees the action gone.
    void removeSlot(Entry* e, size_t index) {
        Action* a = e->actions[index];
        if (!a) return;
        if (nUpdating > 0) {
            e->actions[index] = nullptr;
        } else {
            e->actions.erase(e->actions.begin() + static_cast<std::ptrdiff_t>(index));
        }
        running.erase(a);
        if (a == pCurrent) {
            bCurrentRemoved = true;
        } else {
            a->stop();
        }
        a->release();
    }

    // Drops the entry when it has nothing left; the target is released last, as that may free it.
    void dropIfEmpty(Entry* e) {
        if (nUpdating > 0 || liveCount(e) > 0) return;
        entries.erase(std::find(entries.begin(), entries.end(), e));
        byTarget.erase(e->pTarget);
        Node* target = e->pTarget;
        delete e;
        target->release();
    }

    // Targets are held while entries go, as freeing one node may stop the actions of others.
    void purge() {
        std::vector<RefPtr<Node>> empty;
        for (Entry* e : entries) {
            e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
            if (e->actions.empty()) empty.emplace_back(e->pTarget);
        }
        for (auto& target : empty) {
            if (Entry* e = find(target.get())) dropIfEmpty(e);
        }
    }
};

ActionManager* ActionManager::create() {
    auto* manager = new ActionManager();
    manager->autorelease();
    return manager;
}

ActionManager::ActionManager() : m_pImpl(new Impl) {}

ActionManager::~ActionManager() {
    removeAllActions();
    delete m_pImpl;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log(LogLevel::Warning, "ActionManager: addAction without an action or a target, ignored");
        return;
    }
    if (m_pImpl->running.count(action)) {
        log(LogLevel::Warning, "ActionManager: action already running, not added again");
        return;
    }
    Entry* e = m_pImpl->find(target);
    if (!e) {
        e = new Entry;
        e->pTarget = target;
        e->bPaused = paused;
        target->retain();
        m_pImpl->entries.push_back(e);
        m_pImpl->byTarget[target] = e;
    }
    action->retain();
    e->actions.push_back(action);
    m_pImpl->running.insert(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Node>> targets;
    targets.reserve(m_pImpl->entries.size());
    for (Entry* e : m_pImpl->entries) targets.emplace_back(e->pTarget);
    for (auto& target : targets) removeAllActionsFromTarget(target.get());
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = m_pImpl->find(target);
    if (!e) return;
    RefPtr<Node> keep(target);
    // Re-read the size: a stop() may add or remove actions of this target.
    for (size_t i = e->actions.size(); i-- > 0;) {
        if (i < e->actions.size()) m_pImpl->removeSlot(e, i);
    }
    m_pImpl->dropIfEmpty(e);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !m_pImpl->running.count(action)) return;
    Node* target = action->getOriginalTarget();
    Entry* e = m_pImpl->find(target);
    if (!e) return;
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it == e->actions.end()) return;
    RefPtr<Node> keep(target);
    m_pImpl->removeSlot(e, static_cast<size_t>(it - e->actions.begin()));
    m_pImpl->dropIfEmpty(e);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == kActionTagInvalid) {
        log(LogLevel::Warning, "ActionManager: removeActionByTag with the invalid tag, ignored");
        return;
    }
    Entry* e = m_pImpl->find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            RefPtr<Node> keep(target);
            m_pImpl->removeSlot(e, i);
            m_pImpl->dropIfEmpty(e);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == kActionTagInvalid) {
        log(LogLevel::Warning, "ActionManager: getActionByTag with the invalid tag");
        return nullptr;
    }
    const Entry* e = m_pImpl->find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions) {
        if (a && a->getTag() == tag) return a;
    }
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Entry* e = m_pImpl->find(target);
    return e ? static_cast<unsigned int>(Impl::liveCount(e)) : 0u;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = m_pImpl->find(target)) e->bPaused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = m_pImpl->find(target)) e->bPaused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* e = m_pImpl->find(target);
    return e && e->bPaused;
}

void ActionManager::update(float dt) {
    Impl& impl = *m_pImpl;
    ++impl.nUpdating;
    Action* outerCurrent = impl.pCurrent;
    bool outerRemoved = impl.bCurrentRemoved;
    // Sizes are re-read on every turn: actions may add targets and actions while they step.
    for (size_t i = 0; i < impl.entries.size(); ++i) {
        Entry* e = impl.entries[i];
        if (e->bPaused) continue;
        RefPtr<Node> keepTarget(e->pTarget);
        for (size_t j = 0; j < e->actions.size() && !e->bPaused; ++j) {
            Action* a = e->actions[j];
            if (!a) continue;
            RefPtr<Action> keepAction(a);
            impl.pCurrent = a;
            impl.bCurrentRemoved = false;
            a->step(dt);
            impl.pCurrent = nullptr;
            if (impl.bCurrentRemoved) {
                // Unless it was run again from inside its own step: that run has restarted it.
                if (!impl.running.count(a)) a->stop();
            } else if (a->isDone()) {
                // Out of the count first, so whatever stop() triggers sees it finished.
                e->actions[j] = nullptr;
                impl.running.erase(a);
                a->stop();
                a->release();
            }
        }
    }
    impl.pCurrent = outerCurrent;
    impl.bCurrentRemoved = outerRemoved;
    if (--impl.nUpdating == 0) impl.purge();
}

}  // namespace engine
