// Insertion-ordered map of text keys to objects.
#include "engine/base/Dictionary.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace engine {

// Keeps each key in two places, m_map for lookup and m_keys for order, so a change to one must be
// matched in the other. The dictionary holds one retain on each value and gives it up on
// replacement, removal or destruction. The typed getters look up through objectForKey and test the
// value's class; a missing key yields nullptr, which fails each dynamic_cast and so ends at the
// fallback.
Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

Dictionary* Dictionary::createWithDictionary(const Dictionary* other) {
    Dictionary* d = create();
    if (other) {
        for (const std::string& key : other->m_keys) d->setObject(other->objectForKey(key), key);
    }
    return d;
}

Dictionary::~Dictionary() { removeAllObjects(); }

void Dictionary::setObject(Ref* object, const std::string& key) {
    // A null object is ignored rather than removing the key, so stored values are non-null.
    if (!object) return;
    // Retaining before the old value is released keeps an object alive when it is set again under
    // its own key.
    object->retain();
    auto it = m_map.find(key);
    if (it != m_map.end()) {
        Ref* old = it->second;
        it->second = object;
        old->release();
        return;
    }
    m_map.emplace(key, object);
    m_keys.push_back(key);
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = m_map.find(key);
    return it == m_map.end() ? nullptr : it->second;
}

const String* Dictionary::valueForKey(const std::string& key) const {
    // Built with new and not autoreleased, so one shared instance outlasts the pools and serves
    // later misses too.
    static String* s_empty = [] {
        auto* s = new String("");
        return s;  // lives for the process
    }();
    auto* s = dynamic_cast<const String*>(objectForKey(key));
    return s ? s : s_empty;
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = m_map.find(key);
    if (it == m_map.end()) return;
    Ref* old = it->second;
    m_map.erase(it);
    // Finding the key's place is a linear scan, so a removal costs more as the dictionary grows.
    m_keys.erase(std::find(m_keys.begin(), m_keys.end(), key));
    // Released last, once both containers have dropped the entry, so a destructor that reads this
    // dictionary finds it consistent.
    old->release();
}

void Dictionary::removeAllObjects() {
    std::unordered_map<std::string, Ref*> old;
    // Emptying the members before the releases gives the same protection here.
    old.swap(m_map);
    m_keys.clear();
    for (auto& entry : old) entry.second->release();
}

Array* Dictionary::allKeys() const {
    Array* keys = Array::createWithCapacity(m_keys.size());
    for (const std::string& key : m_keys) keys->addObject(String::create(key));
    return keys;
}

std::string Dictionary::stringForKey(const std::string& key, const std::string& fallback) const {
    Ref* o = objectForKey(key);
    if (auto* s = dynamic_cast<String*>(o)) return s->getString();
    return fallback;
}

namespace {

// A real past int's range would be undefined as an int: it saturates, and NaN is no number.
int realToInt(double value, int fallback) {
    if (std::isnan(value)) return fallback;
    // Both int limits are exact as doubles, so 3e9 gives 2147483647, while -2.7 passes both tests
    // and is cast to -2.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

int Dictionary::intForKey(const std::string& key, int fallback) const {
    Ref* o = objectForKey(key);
    if (auto* i = dynamic_cast<Integer*>(o)) return i->getValue();
    if (auto* f = dynamic_cast<Float*>(o)) return realToInt(f->getValue(), fallback);
    if (auto* d = dynamic_cast<Double*>(o)) return realToInt(d->getValue(), fallback);
    if (auto* b = dynamic_cast<Bool*>(o)) return b->getValue() ? 1 : 0;
    return fallback;
}

// A Bool is not converted here, unlike in intForKey, and gives the fallback.
double Dictionary::doubleForKey(const std::string& key, double fallback) const {
    Ref* o = objectForKey(key);
    if (auto* d = dynamic_cast<Double*>(o)) return d->getValue();
    if (auto* f = dynamic_cast<Float*>(o)) return f->getValue();
    if (auto* i = dynamic_cast<Integer*>(o)) return i->getValue();
    return fallback;
}

bool Dictionary::boolForKey(const std::string& key, bool fallback) const {
    Ref* o = objectForKey(key);
    if (auto* b = dynamic_cast<Bool*>(o)) return b->getValue();
    if (auto* i = dynamic_cast<Integer*>(o)) return i->getValue() != 0;
    return fallback;
}

}  // namespace engine
