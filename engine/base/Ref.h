// Reference-counted base of every engine and game object, and a small owning pointer.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

class Ref {
public:
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Hands one reference to the current autorelease pool, drained after the frame.
    Ref* autorelease();

    unsigned int getReferenceCount() const { return m_uReference; }
    // Process-unique id, handy as a key and in logs.
    unsigned int getID() const { return m_uID; }
    // Objects constructed and not yet destroyed, over the whole process: a soak compares it
    // between rounds to find objects that outlive what made them.
    static size_t liveCount();

protected:
    Ref();

private:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    unsigned int m_uReference = 1;
    unsigned int m_uID = 0;
};

// Owns one reference to a Ref; copies retain, destruction releases.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_p(p) { if (m_p) m_p->retain(); }
    RefPtr(const RefPtr& o) : m_p(o.m_p) { if (m_p) m_p->retain(); }
    RefPtr(RefPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    ~RefPtr() { if (m_p) m_p->release(); }

    RefPtr& operator=(const RefPtr& o) { reset(o.m_p); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept { std::swap(m_p, o.m_p); return *this; }
    RefPtr& operator=(T* p) { reset(p); return *this; }

    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = m_p;
        m_p = p;
        if (old) old->release();
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const T* p) const { return m_p == p; }
    bool operator!=(const T* p) const { return m_p != p; }

private:
    T* m_p = nullptr;
};

// Retains the new value before releasing the old, so assigning an object to itself is safe.
template <class T>
inline void assignRetained(T*& field, T* value) {
    if (value) value->retain();
    if (field) field->release();
    field = value;
}

template <class T>
inline void safeRelease(T*& field) {
    if (field) {
        T* old = field;
        field = nullptr;
        old->release();
    }
}

}  // namespace engine
