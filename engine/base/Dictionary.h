// A map from text keys to engine objects that keeps insertion order and retains its values.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Array;
class String;

class Dictionary : public Ref {
public:
    static Dictionary* create();
    // A shallow copy: the same values, retained again, in the same order.
    static Dictionary* createWithDictionary(const Dictionary* other);

    ~Dictionary() override;

    size_t count() const { return m_keys.size(); }
    // Replacing a key keeps its place in the order.
    void setObject(Ref* object, const std::string& key);
    Ref* objectForKey(const std::string& key) const;
    // The value when it is a String, else an empty String (never nullptr).
    const String* valueForKey(const std::string& key) const;
    bool hasKey(const std::string& key) const { return m_map.count(key) != 0; }
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();

    // Keys in insertion order.
    const std::vector<std::string>& keys() const { return m_keys; }
    // The keys as an autoreleased Array of String.
    Array* allKeys() const;

    // Typed readings with a default for a missing or mistyped value.
    std::string stringForKey(const std::string& key, const std::string& fallback = "") const;
    // A real is cut toward zero and saturates at int's ends; NaN gives the default.
    int intForKey(const std::string& key, int fallback = 0) const;
    double doubleForKey(const std::string& key, double fallback = 0.0) const;
    bool boolForKey(const std::string& key, bool fallback = false) const;

private:
    std::vector<std::string> m_keys;
    std::unordered_map<std::string, Ref*> m_map;
};

}  // namespace engine
