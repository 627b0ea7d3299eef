// The engine's boxed numbers and truth value.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

// The four boxes are siblings under Ref with no conversion between them: a dynamic_cast to Integer
// gives null for a Float or a Bool.
class Integer : public Ref {
public:
    // Comes back autoreleased, so it needs a retain to outlive the pool's drain; an Integer made
    // with new belongs to its maker instead.
    static Integer* create(int v);
    explicit Integer(int v) : m_nValue(v) {}
    int getValue() const { return m_nValue; }
    // Changes the box in place, so every holder of the same pointer reads the new value.
    void setValue(int v) { m_nValue = v; }

private:
    int m_nValue;
};

class Float : public Ref {
public:
    static Float* create(float v);
    explicit Float(float v) : m_fValue(v) {}
    float getValue() const { return m_fValue; }
    void setValue(float v) { m_fValue = v; }

private:
    float m_fValue;
};

class Double : public Ref {
public:
    static Double* create(double v);
    explicit Double(double v) : m_dValue(v) {}
    double getValue() const { return m_dValue; }
    void setValue(double v) { m_dValue = v; }

private:
    double m_dValue;
};

class Bool : public Ref {
public:
    static Bool* create(bool v);
    explicit Bool(bool v) : m_bValue(v) {}
    bool getValue() const { return m_bValue; }
    void setValue(bool v) { m_bValue = v; }

private:
    bool m_bValue;
};

}  // namespace engine
