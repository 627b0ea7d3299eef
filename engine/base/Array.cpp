// Ordered, retaining list of objects.
#include "engine/base/Array.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/base/Random.h"

namespace engine {

// Holds one reference for each stored slot: adding retains, removing releases, and an object added
// twice is retained twice. Null is never stored, and an index out of range is ignored, answered
// with null or, on insertion, clamped. New arrays come back autoreleased, so a caller that keeps
// one must retain it.
Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Array* Array::createWithCapacity(size_t capacity) {
    Array* a = create();
    a->m_objects.reserve(capacity);
    return a;
}

Array* Array::createWithArray(const Array* other) {
    Array* a = create();
    if (other) a->addObjectsFromArray(other);
    return a;
}

Array::~Array() { removeAllObjects(); }

Ref* Array::objectAtIndex(size_t index) const { return index < m_objects.size() ? m_objects[index] : nullptr; }

Ref* Array::lastObject() const { return m_objects.empty() ? nullptr : m_objects.back(); }

Ref* Array::randomObject() const {
    // The early return also avoids a remainder by zero.
    if (m_objects.empty()) return nullptr;
    return m_objects[static_cast<size_t>(Random::next()) % m_objects.size()];
}

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) != SIZE_MAX; }

// Compares pointers, not contents, and returns the first match or SIZE_MAX.
size_t Array::indexOfObject(const Ref* object) const {
    auto it = std::find(m_objects.begin(), m_objects.end(), object);
    return it == m_objects.end() ? SIZE_MAX : static_cast<size_t>(it - m_objects.begin());
}

void Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    m_objects.push_back(object);
}

void Array::addObjectsFromArray(const Array* other) {
    if (!other) return;
    std::vector<Ref*> copy = other->m_objects;  // other may be this array
    for (Ref* o : copy) addObject(o);
}

void Array::insertObject(Ref* object, size_t index) {
    if (!object) return;
    object->retain();
    // An index past the end appends: 9 in a list of 3 inserts at 3.
    m_objects.insert(m_objects.begin() + static_cast<long>(std::min(index, m_objects.size())), object);
}

void Array::setObject(Ref* object, size_t index) {
    if (!object || index >= m_objects.size()) return;
    // Retained before the old one is released, so storing the object already in this slot cannot
    // destroy it.
    object->retain();
    Ref* old = m_objects[index];
    m_objects[index] = object;
    old->release();
}

// Removes only the first occurrence; duplicates stay.
void Array::removeObject(Ref* object) {
    size_t i = indexOfObject(object);
    if (i != SIZE_MAX) removeObjectAtIndex(i);
}

void Array::removeObjectAtIndex(size_t index) {
    if (index >= m_objects.size()) return;
    Ref* old = m_objects[index];
    m_objects.erase(m_objects.begin() + static_cast<long>(index));
    // Released last, since this may destroy the object, and any code that runs then finds the list
    // already without it.
    old->release();
}

void Array::removeLastObject() {
    if (!m_objects.empty()) removeObjectAtIndex(m_objects.size() - 1);
}

void Array::removeAllObjects() {
    std::vector<Ref*> old;
    // The list is emptied before the first release, so a destructor that reaches back into this
    // array sees it empty and cannot disturb the loop.
    old.swap(m_objects);
    for (Ref* o : old) o->release();
}

void Array::exchangeObjectAtIndex(size_t a, size_t b) {
    // Both references stay in the list, so no counts change.
    if (a < m_objects.size() && b < m_objects.size()) std::swap(m_objects[a], m_objects[b]);
}

void Array::reverseObjects() { std::reverse(m_objects.begin(), m_objects.end()); }

}  // namespace engine
