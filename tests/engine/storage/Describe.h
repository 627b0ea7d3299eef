// Renders engine values with their kinds, so a test compares a whole tree in one string.
#pragma once

#include <charconv>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

// D{k:v,...} A[v,...] S"text" I12 R2.5 (Double) F2.5 (Float) B1 ?
inline std::string describe(const engine::Ref* value) {
    using namespace engine;
    // The shortest form of a double needs at most 24 characters, so to_chars cannot run out of
    // room here. It writes no terminator; the end pointer it returns bounds the string.
    char buf[64];
    // A null value fails each cast in turn and reaches the last line, which tells it apart from an
    // unknown kind.
    if (auto* d = dynamic_cast<const Dictionary*>(value)) {
        std::string out = "D{";
        // Entries follow the order of keys(), so that order is part of what a test compares. A key
        // a holding an array of 1 and the Double 2.5 gives D{a:A[I1,R2.5]}.
        for (size_t i = 0; i < d->keys().size(); ++i) {
            if (i) out += ',';
            out += d->keys()[i] + ":" + describe(d->objectForKey(d->keys()[i]));
        }
        return out + "}";
    }
    if (auto* a = dynamic_cast<const Array*>(value)) {
        std::string out = "A[";
        for (size_t i = 0; i < a->count(); ++i) {
            if (i) out += ',';
            out += describe(a->objectAtIndex(i));
        }
        return out + "]";
    }
    if (auto* s = dynamic_cast<const String*>(value)) return "S\"" + s->getString() + "\"";
    if (auto* i = dynamic_cast<const Integer*>(value)) return "I" + std::to_string(i->getValue());
    if (auto* r = dynamic_cast<const Double*>(value)) {
        return "R" + std::string(buf, std::to_chars(buf, buf + sizeof buf, r->getValue()).ptr);
    }
    if (auto* f = dynamic_cast<const Float*>(value)) {
        return "F" + std::string(buf, std::to_chars(buf, buf + sizeof buf, f->getValue()).ptr);
    }
    if (auto* b = dynamic_cast<const Bool*>(value)) return b->getValue() ? "B1" : "B0";
    return value ? "?" : "null";
}

// n arrays inside each other, the innermost empty.
inline engine::Array* nestedArrays(int n) {
    using namespace engine;
    // For n = 3 the loop wraps twice, giving A[A[A[]]]; n of 1 or less gives one empty array.
    Array* inner = Array::create();
    for (int i = 1; i < n; ++i) {
        Array* outer = Array::create();
        outer->addObject(inner);
        inner = outer;
    }
    return inner;
}
