// Boxed numbers.
#include "engine/base/Number.h"

namespace engine {

namespace {
// The constructor leaves a count of one and autorelease hands that one to the current pool, so a
// caller that keeps the box must retain it.
template <class T, class V>
T* make(V v) {
    auto* o = new T(v);
    o->autorelease();
    return o;
}
}  // namespace

Integer* Integer::create(int v) { return make<Integer>(v); }
Float* Float::create(float v) { return make<Float>(v); }
Double* Double::create(double v) { return make<Double>(v); }
Bool* Bool::create(bool v) { return make<Bool>(v); }

}  // namespace engine
