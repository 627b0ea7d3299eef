// Readers of JSON values with a default for anything missing or of the wrong kind: the
// engine values made by the engine's JSON converter, and RapidJSON documents.
#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

namespace engine {
class Array;
class Dictionary;
class Ref;
class String;
}  // namespace engine

class ObjectTools {
public:
    // --- Engine values (every one accepts null and answers the default) -------------------
    // A JSON number (Integer or Double) is read as a number; a Double outside int range is
    // clamped for toInt; a value that is not finite, or beyond float range, gives the
    // default (also from a text such as "nan").
    static int toInt(const engine::Ref* object, int fallback);
    static float toFloat(const engine::Ref* object, float fallback);
    static bool toBool(const engine::Ref* object, bool fallback);
    // An engine string's text, or "%d" of a number in an autoreleased string (valid until
    // the pool drains); otherwise the default.
    static const char* toCString(const engine::Ref* object, const char* fallback);
    static engine::String* toString(engine::Ref* object);
    static engine::Array* toArray(engine::Ref* object);
    static engine::Dictionary* toDictionary(engine::Ref* object);

    // --- RapidJSON ------------------------------------------------------------------------
    // Parses a text whose root must be an object; false (logged) otherwise. Parsing is
    // iterative, so deep nesting cannot exhaust the stack.
    static bool parseObject(const std::string& text, rapidjson::Document& document);
    // The member of an object, when present with the named JSON kind; else the default.
    // Int wants an integer that fits int; Int64 one that fits 64 bits; Double any number.
    static int getInt(const rapidjson::Value& object, const char* name, int fallback);
    static int64_t getInt64(const rapidjson::Value& object, const char* name, int64_t fallback);
    static double getDouble(const rapidjson::Value& object, const char* name, double fallback);
    static bool getBool(const rapidjson::Value& object, const char* name, bool fallback);
    static std::string getString(const rapidjson::Value& object, const char* name,
                                 const std::string& fallback);
    // The member when it is an array / object; null otherwise.
    static const rapidjson::Value* getArray(const rapidjson::Value& object, const char* name);
    static const rapidjson::Value* getObject(const rapidjson::Value& object, const char* name);
    // Compact JSON text of a value.
    static std::string toJson(const rapidjson::Value& value);
};
