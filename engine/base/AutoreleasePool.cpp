// Deferred releases, drained once per frame.
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

// Collects objects whose release is put off, and gives each one release for every time it was
// added when the pool is cleared or destroyed. PoolManager stacks such pools on top of its own
// m_base, and drain clears just the top one.
AutoreleasePool::AutoreleasePool() { m_objects.reserve(256); }

AutoreleasePool::~AutoreleasePool() { clear(); }

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
    std::vector<Ref*> releasing;
    // Swapped out first because a release can run a destructor that adds to this pool, which would
    // invalidate the loop's iterators.
    releasing.swap(m_objects);
    for (Ref* object : releasing) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

PoolManager::PoolManager() { m_pools.push_back(&m_base); }

PoolManager* PoolManager::getInstance() {
    // Never destroyed: objects may still be autoreleased during static destruction.
    static PoolManager* s_instance = new PoolManager();
    return s_instance;
}

AutoreleasePool* PoolManager::getCurrentPool() { return m_pools.back(); }

void PoolManager::push(AutoreleasePool* pool) { m_pools.push_back(pool); }

void PoolManager::pop() {
    // The base pool stays, so getCurrentPool has an element to return.
    if (m_pools.size() > 1) m_pools.pop_back();
}

void PoolManager::drain() { getInstance()->getCurrentPool()->clear(); }

}  // namespace engine
