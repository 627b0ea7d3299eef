// A notification centre that hands each post to the most recently added matching observer only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

// Carries the back key, so only the topmost screen handles it. Main thread only. Targets are
// not retained (each removes itself before it dies), and the object of a post is never
// retained or read: it is only compared with filters and handed on.
class UniqueNotificationCenter : public engine::Ref {
public:
    // The process-wide centre the host natives post on; the service registry hands out this one.
    static UniqueNotificationCenter* getInstance();
    // Autoreleased; a centre of its own (tests).
    static UniqueNotificationCenter* create();
    UniqueNotificationCenter();

    // Replaces the target's observation of the name, so re-adding moves it to the top. A null
    // target or selector is refused with a log line. object, when not null, filters.
    void addObserver(engine::Ref* target, engine::SEL_CallFuncO selector, const std::string& name,
                     engine::Ref* object = nullptr);
    // The first observation with that target and name.
    void removeObserver(engine::Ref* target, const std::string& name);
    // Answers how many were removed.
    int removeAllObservers(engine::Ref* target);

    // Newest to oldest, the first observation of the name whose filter is null, equals the
    // object, or sees a null object gets the post; nobody else does.
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, engine::Ref* object);

    bool hasObserver(engine::Ref* target, const std::string& name) const;
    size_t observerCount() const { return m_observations.size(); }

private:
    struct Observation {
        engine::Ref* m_pTarget = nullptr;
        engine::SEL_CallFuncO m_selector = nullptr;
        std::string m_sName;
        engine::Ref* m_pObject = nullptr;  // filter; compared, never read
    };

    std::vector<Observation> m_observations;  // registration order; the last is the newest
};
