// Delivery walks a copy of the list, so an observer may add or remove observations from its selector.
#include "core/app/UniqueNotificationCenter.h"

#include "engine/base/Log.h"

using engine::Ref;

namespace {
// Keeps observations in the order they were added and hands a posted notification to a single
// observer, the newest that matches. addObserver holds the list to one observation per target and
// name, which lets removeObserver stop at its first find. Once the newest observer is removed,
// later posts reach the one added before it.
constexpr size_t kInitialCapacity = 3;
}

UniqueNotificationCenter* UniqueNotificationCenter::getInstance() {
    static UniqueNotificationCenter* s_instance = new UniqueNotificationCenter();  // lives to the end
    return s_instance;
}

UniqueNotificationCenter* UniqueNotificationCenter::create() {
    auto* centre = new UniqueNotificationCenter();
    centre->autorelease();
    return centre;
}

UniqueNotificationCenter::UniqueNotificationCenter() { m_observations.reserve(kInitialCapacity); }

void UniqueNotificationCenter::addObserver(Ref* target, engine::SEL_CallFuncO selector, const std::string& name,
                                           Ref* object) {
    if (!target || !selector) {
        engine::log(engine::LogLevel::Error, "unique notification \"%s\": observer without %s ignored", name.c_str(),
                    target ? "a selector" : "a target");
        return;
    }
    // Registering again replaces the earlier entry and puts the new one at the end, so a target
    // becomes the newest by adding itself once more.
    removeObserver(target, name);
    m_observations.push_back(Observation{target, selector, name, object});
}

void UniqueNotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto it = m_observations.begin(); it != m_observations.end(); ++it) {
        if (it->m_pTarget == target && it->m_sName == name) {
            m_observations.erase(it);
            return;
        }
    }
}

int UniqueNotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (auto it = m_observations.begin(); it != m_observations.end();) {
        if (it->m_pTarget == target) {
            // erase returns the element after the removed one, so advancing here as well would
            // skip an entry.
            it = m_observations.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void UniqueNotificationCenter::postNotification(const std::string& name) { postNotification(name, nullptr); }

void UniqueNotificationCenter::postNotification(const std::string& name, Ref* object) {
    const std::vector<Observation> snapshot = m_observations;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (it->m_sName != name) continue;
        // Objects filter only when both sides name one: a post with null also reaches an observer
        // registered for a particular object, and an observer registered with null accepts
        // whatever object is posted.
        if (it->m_pObject && object && it->m_pObject != object) continue;
        (it->m_pTarget->*it->m_selector)(object);
        return;
    }
}

bool UniqueNotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    for (const Observation& observation : m_observations) {
        if (observation.m_pTarget == target && observation.m_sName == name) return true;
    }
    return false;
}
