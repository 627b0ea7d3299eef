// Deep comparison of engine values, for the round trips of the value readers and writers.
#pragma once

#include <cmath>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

// Same kinds, texts, truth values, key order and members; numbers compare by value, so an
// integral real and an integer of that value are the same, and NaN equals NaN.
inline bool sameValue(const engine::Ref* a, const engine::Ref* b) {
    using namespace engine;
    auto number = [](const Ref* r, double& out) {
        if (auto* i = dynamic_cast<const Integer*>(r)) return out = i->getValue(), true;
        if (auto* f = dynamic_cast<const Float*>(r)) return out = f->getValue(), true;
        if (auto* d = dynamic_cast<const Double*>(r)) return out = d->getValue(), true;
        return false;
    };
    double x = 0, y = 0;
    if (number(a, x) || number(b, y)) {
        return number(a, x) && number(b, y) && (x == y || (std::isnan(x) && std::isnan(y)));
    }
    if (auto* s = dynamic_cast<const String*>(a)) {
        auto* t = dynamic_cast<const String*>(b);
        return t && s->getString() == t->getString();
    }
    if (auto* p = dynamic_cast<const Bool*>(a)) {
        auto* q = dynamic_cast<const Bool*>(b);
        return q && p->getValue() == q->getValue();
    }
    if (auto* l = dynamic_cast<const Array*>(a)) {
        auto* m = dynamic_cast<const Array*>(b);
        if (!m || l->count() != m->count()) return false;
        for (size_t i = 0; i < l->count(); ++i)
            if (!sameValue(l->objectAtIndex(i), m->objectAtIndex(i))) return false;
        return true;
    }
    if (auto* d = dynamic_cast<const Dictionary*>(a)) {
        auto* e = dynamic_cast<const Dictionary*>(b);
        if (!e || d->keys() != e->keys()) return false;
        for (const std::string& key : d->keys())
            if (!sameValue(d->objectForKey(key), e->objectForKey(key))) return false;
        return true;
    }
    return a == b;
}
