// JSON conversion: cJSON parses and prints, numbers are formatted here so kinds survive.
#include "engine/storage/JsonValues.h"

#include <cjson/cJSON.h>

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/storage/JsonGrammar.h"

namespace engine {

namespace {

// Converts between JSON text and trees of engine values. For reading, the text passes the strict
// grammar check, cJSON parses it, and toValue() recursively builds an owned tree whose root
// fromJson() autoreleases. For writing, Printer builds a cJSON tree in which real and integer
// numbers are already formatted text, and cJSON prints it. Both directions are all or nothing: a
// refusal at some depth frees what was built so far and ends in one log line with nullptr or an
// empty string.
static_assert(JsonValues::kMaxDepth <= CJSON_NESTING_LIMIT,
              "conversion must accept whatever the parser accepts");

// Owned (not autoreleased) value; nullptr for a null, with `error` set on real failure.
Ref* toValue(const cJSON* item, int depth, std::string& error) {
    if (cJSON_IsObject(item) || cJSON_IsArray(item)) {
        // `depth` counts the containers around this one. With a limit of 1000, a container at
        // depth 999 is the last accepted.
        if (depth + 1 > JsonValues::kMaxDepth) {
            error = "nested deeper than the limit";
            return nullptr;
        }
        bool object = cJSON_IsObject(item);
        Ref* container = object ? static_cast<Ref*>(new Dictionary()) : new Array();
        for (const cJSON* child = item->child; child; child = child->next) {
            Ref* value = toValue(child, depth + 1, error);
            // The error text is tested, not the pointer, because a JSON null also comes back as
            // nullptr.
            if (!error.empty()) {
                container->release();
                return nullptr;
            }
            if (object) {
                if (!value) continue;  // a null member is left out
                static_cast<Dictionary*>(container)->setObject(value, child->string ? child->string : "");
            } else {
                // So [1,null,3] still has 3 at index 2.
                if (!value) value = new String("");  // holds the place of a null
                static_cast<Array*>(container)->addObject(value);
            }
            // Gives up the reference toValue() handed over; the container holds the value from
            // here on.
            value->release();
        }
        return container;
    }
    if (cJSON_IsString(item)) return new String(item->valuestring ? item->valuestring : "");
    if (cJSON_IsBool(item)) return new Bool(cJSON_IsTrue(item));
    if (cJSON_IsNumber(item)) {
        double v = item->valuedouble;
        // The range test must come before the cast, since converting a double outside int's range
        // is undefined. 2147483648 is one past INT_MAX and stays a Double.
        if (std::isfinite(v) && v == std::trunc(v) && v >= static_cast<double>(INT_MIN) &&
            v <= static_cast<double>(INT_MAX)) {
            return new Integer(static_cast<int>(v));
        }
        return new Double(v);
    }
    if (cJSON_IsNull(item)) return nullptr;
    error = "a value of unknown kind";
    return nullptr;
}

// to_chars gives the shortest digits that read back as the same T, so a float 0.1 prints as "0.1"
// and not with the extra digits it has as a double. ".0" is added only where nothing marks a real:
// 3 becomes "3.0", while "1e+30" stays. Non-finite values also pass through here, but number()
// then drops their text.
template <class T>
std::string realText(T value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, r.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// Used for one conversion, as the error and the count gather over the whole recursion.
struct Printer {
    std::string error;
    int nonFinite = 0;

    // Raw text is used because cJSON's own number printing would write 3.0 as 3 and lose the kind.
    cJSON* number(double value, const std::string& text) {
        if (!std::isfinite(value)) {
            ++nonFinite;
            return cJSON_CreateNull();
        }
        return cJSON_CreateRaw(text.c_str());
    }

    // nullptr with `error` set on refusal.
    cJSON* toItem(const Ref* value, int depth) {
        if (auto* d = dynamic_cast<const Dictionary*>(value)) {
            if (depth + 1 > JsonValues::kMaxDepth) return fail("nested deeper than the limit");
            cJSON* object = cJSON_CreateObject();
            for (const std::string& key : d->keys()) {
                // cJSON takes keys as C strings, so a NUL would cut the key short and could make
                // two different keys equal.
                if (key.find('\0') != std::string::npos) {
                    cJSON_Delete(object);
                    return fail("NUL in a key");
                }
                cJSON* child = toItem(d->objectForKey(key), depth + 1);
                // The deeper call has stored its reason already. Deleting the object also frees
                // the children attached to it so far.
                if (!child) {
                    cJSON_Delete(object);
                    return nullptr;
                }
                cJSON_AddItemToObject(object, key.c_str(), child);
            }
            return object;
        }
        if (auto* a = dynamic_cast<const Array*>(value)) {
            if (depth + 1 > JsonValues::kMaxDepth) return fail("nested deeper than the limit");
            cJSON* array = cJSON_CreateArray();
            for (const Ref* member : *a) {
                cJSON* child = toItem(member, depth + 1);
                if (!child) {
                    cJSON_Delete(array);
                    return nullptr;
                }
                cJSON_AddItemToArray(array, child);
            }
            return array;
        }
        if (auto* s = dynamic_cast<const String*>(value)) {
            if (s->getString().find('\0') != std::string::npos) return fail("NUL in a string");
            return cJSON_CreateString(s->getCString());
        }
        if (auto* i = dynamic_cast<const Integer*>(value)) {
            return cJSON_CreateRaw(std::to_string(i->getValue()).c_str());
        }
        if (auto* db = dynamic_cast<const Double*>(value)) return number(db->getValue(), realText(db->getValue()));
        if (auto* f = dynamic_cast<const Float*>(value)) return number(f->getValue(), realText(f->getValue()));
        if (auto* b = dynamic_cast<const Bool*>(value)) return cJSON_CreateBool(b->getValue());
        // A null pointer fails every dynamic_cast above, so it ends here as well.
        return fail(value ? "a value of a kind JSON cannot hold" : "a null value");
    }

    cJSON* fail(const char* why) {
        if (error.empty()) error = why;
        return nullptr;
    }
};

// A null root passes without a log line: fromJson() has logged its refusal, or the text was a
// plain null. A root of the wrong kind needs no release, being autoreleased.
template <class T>
T* rootAs(Ref* root, const char* kind) {
    if (!root) return nullptr;
    auto* typed = dynamic_cast<T*>(root);
    if (!typed) log(LogLevel::Warning, "JsonValues: the text does not hold %s", kind);
    return typed;
}

}  // namespace

Ref* JsonValues::fromJson(const std::string& text) {
    size_t offset = 0;
    const char* why = "";
    if (!JsonGrammar::check(text, offset, why)) {
        log(LogLevel::Warning, "JsonValues: refused broken JSON: %s at byte %zu", why, offset);
        return nullptr;
    }
    // The grammar holds, so cJSON refuses only what is nested too deeply (or memory running out).
    // It is handed the text without a byte-order mark: after one it misreads a number that ends
    // the text.
    const size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    cJSON* root = cJSON_ParseWithLength(text.data() + start, text.size() - start);
    if (!root) {
        log(LogLevel::Warning, "JsonValues: refused JSON nested deeper than %d (or out of memory)", kMaxDepth);
        return nullptr;
    }
    std::string error;
    Ref* value = toValue(root, 0, error);
    // Deleted before the error is looked at, so both ways out free the parsed tree.
    cJSON_Delete(root);
    if (!error.empty()) {
        log(LogLevel::Warning, "JsonValues: refused JSON: %s", error.c_str());
        return nullptr;
    }
    // A null value without an error is a JSON null at the root; it is returned as nullptr and not
    // logged.
    if (value) value->autorelease();
    return value;
}

Dictionary* JsonValues::dictionaryFromJson(const std::string& text) {
    return rootAs<Dictionary>(fromJson(text), "an object");
}

Array* JsonValues::arrayFromJson(const std::string& text) {
    return rootAs<Array>(fromJson(text), "an array");
}

std::string JsonValues::toJson(const Ref* value, bool pretty) {
    Printer printer;
    cJSON* root = printer.toItem(value, 0);
    if (!root) {
        log(LogLevel::Warning, "JsonValues: refused to write JSON: %s", printer.error.c_str());
        return std::string();
    }
    // Reported once for the whole text, however many numbers were replaced.
    if (printer.nonFinite > 0) {
        log(LogLevel::Warning, "JsonValues: %d non-finite number(s) written as null", printer.nonFinite);
    }
    // The printed text is a separate allocation, so the tree can go at once, but the text must be
    // given back through cJSON_free, which matches cJSON's allocator.
    char* printed = pretty ? cJSON_Print(root) : cJSON_PrintUnformatted(root);
    cJSON_Delete(root);
    if (!printed) {
        log(LogLevel::Error, "JsonValues: out of memory printing JSON");
        return std::string();
    }
    std::string text(printed);
    cJSON_free(printed);
    return text;
}

}  // namespace engine
