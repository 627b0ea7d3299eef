// Reference counting for every engine object.
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
unsigned int g_uNextId = 1;
}

Ref::Ref() : m_uID(g_uNextId++) {}

Ref::~Ref() = default;

void Ref::retain() { ++m_uReference; }

void Ref::release() {
    if (m_uReference == 0) {
        log(LogLevel::Error, "Ref: release of an object already freed (id %u)", m_uID);
        return;
    }
    if (--m_uReference == 0) delete this;
}

Ref* Ref::autorelease() {
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

}  // namespace engine
