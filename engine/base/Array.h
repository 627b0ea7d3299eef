// An ordered list of engine objects that retains its members.
#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Array : public Ref {
public:
    static Array* create();
    static Array* createWithCapacity(size_t capacity);
    // A shallow copy: the same members, retained again.
    static Array* createWithArray(const Array* other);

    ~Array() override;

    size_t count() const { return m_objects.size(); }
    bool empty() const { return m_objects.empty(); }
    // nullptr past the end.
    Ref* objectAtIndex(size_t index) const;
    Ref* lastObject() const;
    // A member chosen with the engine's random source; nullptr when empty.
    Ref* randomObject() const;
    bool containsObject(const Ref* object) const;
    // SIZE_MAX when absent.
    size_t indexOfObject(const Ref* object) const;

    void addObject(Ref* object);
    void addObjectsFromArray(const Array* other);
    void insertObject(Ref* object, size_t index);
    void setObject(Ref* object, size_t index);
    // Removes the first occurrence.
    void removeObject(Ref* object);
    void removeObjectAtIndex(size_t index);
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectAtIndex(size_t a, size_t b);
    void reverseObjects();

    const std::vector<Ref*>& data() const { return m_objects; }
    std::vector<Ref*>::const_iterator begin() const { return m_objects.begin(); }
    std::vector<Ref*>::const_iterator end() const { return m_objects.end(); }

private:
    std::vector<Ref*> m_objects;
};

}  // namespace engine
