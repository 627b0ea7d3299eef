// Posts walk a snapshot of the observers, so adds and removes made by selectors are safe.
#include "engine/base/NotificationCenter.h"

#include "engine/base/Log.h"

namespace engine {

// Delivers named notifications to registered target and selector pairs, synchronously and in order
// of registration. Each Observer is shared between m_observers and the posts in progress. Removal
// therefore does two things: it erases the entry for later posts and sets m_bRemoved for those
// already running.
NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* s_instance = new NotificationCenter();  // observers may leave at exit
    return s_instance;
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object) {
    if (!target || !selector) {
        log(LogLevel::Error, "notification \"%s\": observer without %s ignored", name.c_str(),
            target ? "a selector" : "a target");
        return;
    }
    for (const auto& observer : m_observers) {
        // The object is not compared, so registering the same trio again with another object keeps
        // the first filter.
        if (observer->m_pTarget == target && observer->m_selector == selector && observer->m_sName == name) return;
    }
    auto observer = std::make_shared<Observer>();
    observer->m_pTarget = target;
    observer->m_selector = selector;
    observer->m_sName = name;
    observer->m_pObject = object;
    m_observers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto it = m_observers.begin(); it != m_observers.end();) {
        if ((*it)->m_pTarget == target && (*it)->m_sName == name) {
            (*it)->m_bRemoved = true;
            // erase returns the next element, so the iterator advances by itself only when nothing
            // was removed.
            it = m_observers.erase(it);
        } else {
            ++it;
        }
    }
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (auto it = m_observers.begin(); it != m_observers.end();) {
        if ((*it)->m_pTarget == target) {
            (*it)->m_bRemoved = true;
            it = m_observers.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void NotificationCenter::postNotification(const std::string& name) { postNotification(name, nullptr); }

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> matching;
    for (const auto& observer : m_observers) {
        // An observer without an object hears each post of the name; one with an object hears only
        // posts carrying that same pointer, and so none with nullptr.
        if (observer->m_sName == name && (!observer->m_pObject || observer->m_pObject == object)) {
            // The shared pointer keeps the Observer readable after a selector removes it from the
            // list.
            matching.push_back(observer);
        }
    }
    for (const auto& observer : matching) {
        // Tested just before each call: if the first selector removes the second target, that
        // target is skipped in this same post.
        if (observer->m_bRemoved) continue;
        (observer->m_pTarget->*observer->m_selector)(object);
    }
}

// Ignores the selector and object, so a match on target and name is enough.
bool NotificationCenter::observerExisted(Ref* target, const std::string& name) const {
    for (const auto& observer : m_observers) {
        if (observer->m_pTarget == target && observer->m_sName == name) return true;
    }
    return false;
}

}  // namespace engine
