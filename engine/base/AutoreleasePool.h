// Pools of objects whose release is deferred to the end of the frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();

    void addObject(Ref* object);
    // Releases every object once; objects autoreleased while clearing land in the next clear.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

// The stack of pools; the bottom one lives for the process and is drained by the director.
class PoolManager {
public:
    static PoolManager* getInstance();

    AutoreleasePool* getCurrentPool();
    void push(AutoreleasePool* pool);
    void pop();
    // Clears the current pool (the director calls this after every frame).
    static void drain();

private:
    PoolManager();
    std::vector<AutoreleasePool*> m_pools;
    AutoreleasePool m_base;
};

}  // namespace engine
