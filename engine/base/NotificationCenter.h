// Named notifications delivered to every matching observer, in order of registration.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

namespace engine {

// Main thread only. Neither observers nor the objects of posts are retained, and the object of a
// post is never read: it is only compared and handed on, since some posts carry a plain integer
// in its place. An observer removes itself before it dies.
class NotificationCenter {
public:
    static NotificationCenter* getInstance();

    // object, when not null, filters: only posts with that same pointer reach this observer.
    // The same target, selector and name again keeps the first observation (its filter too).
    // A null target or selector is refused with a log line.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object);
    // Every observation of the name by the target, whatever its selector.
    void removeObserver(Ref* target, const std::string& name);
    // Answers how many observations were removed.
    int removeAllObservers(Ref* target);

    // An observer removed during a post gets nothing more from it; one added during a post waits
    // for the next. An observer may post again from its selector.
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* object);

    bool observerExisted(Ref* target, const std::string& name) const;
    size_t observerCount() const { return m_observers.size(); }

private:
    struct Observer {
        Ref* m_pTarget = nullptr;
        SEL_CallFuncO m_selector = nullptr;
        std::string m_sName;
        Ref* m_pObject = nullptr;        // filter; compared, never read
        bool m_bRemoved = false;         // seen by posts already under way
    };

    NotificationCenter() = default;

    std::vector<std::shared_ptr<Observer>> m_observers;  // in order of registration
};

}  // namespace engine
