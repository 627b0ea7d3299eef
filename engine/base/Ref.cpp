// Reference counting for every engine object.
#include "engine/base/Ref.h"

#include <atomic>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
unsigned int g_uNextId = 1;
std::atomic<size_t> g_uLive{0};     // objects may be made on worker threads
}

// Relaxed order is enough for a tally: no update is lost, but the counter orders no other memory
// between threads.
Ref::Ref() : m_uID(g_uNextId++) { g_uLive.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { g_uLive.fetch_sub(1, std::memory_order_relaxed); }

size_t Ref::liveCount() { return g_uLive.load(std::memory_order_relaxed); }

void Ref::retain() { ++m_uReference; }

void Ref::release() {
    if (m_uReference == 0) {
        log(LogLevel::Error, "Ref: release of an object already freed (id %u)", m_uID);
        return;
    }
    // A new object starts at one, so a release without an earlier retain deletes it here, through
    // the virtual destructor.
    if (--m_uReference == 0) delete this;
}

Ref* Ref::autorelease() {
    // The count stays as it is: the caller's own reference passes to the pool.
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

}  // namespace engine
