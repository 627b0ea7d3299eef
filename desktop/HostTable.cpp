// Rules are turned into plain values once at load, so handlers share no engine objects between
// the threads that may call the host.
#include "desktop/HostTable.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/host/HostSignature.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/JsonValues.h"

namespace desktop {

using engine::HostValue;

namespace {

// A JSON scalar as the file wrote it; converted to the result kind only when a call comes.
struct Answer {
    // None means that no value was given. It converts to the neutral value of whatever result kind
    // the method has.
    enum class Kind { None, Integer, Real, Bool, Text };
    Kind kind = Kind::None;
    long long integer = 0;
    double real = 0.0;
    bool flag = false;
    std::string text;
};

// One method's rule after loading. The order of precedence is the constant, then cases, table,
// fallback and the argument at fallbackArg. A rule left as constructed, which is what {} gives,
// matches nothing and so answers neutral.
struct Rule {
    bool hasConstant = false;
    Answer constant;
    // An index of -1 means the rule does not look at an argument.
    int arg = -1;
    std::map<std::string, Answer> cases;
    std::map<std::string, Answer> table;
    bool hasDefault = false;
    Answer fallback;
    int fallbackArg = -1;
};

Answer textAnswer(const std::string& text) {
    Answer a;
    a.kind = Answer::Kind::Text;
    a.text = text;
    return a;
}

// "@device.country" walks the document's objects from the root.
bool resolvePath(const engine::Dictionary* root, const std::string& path, engine::Ref*& out) {
    // The cast only gives dynamic_cast and the lookups a non-const pointer; nothing is written
    // through it.
    engine::Ref* node = const_cast<engine::Dictionary*>(root);
    size_t start = 0;
    // For "device.country" the first round takes "device" and moves start to 7, and the second
    // takes "country" and ends. The test is <= so that a trailing dot, as in "device.", yields an
    // empty part and fails instead of being accepted.
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        auto* dict = dynamic_cast<engine::Dictionary*>(node);
        // A step fails when the current node is not an object or lacks the key. out is set only
        // after the whole path has been walked.
        if (!dict || part.empty() || !dict->hasKey(part)) return false;
        node = dict->objectForKey(part);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    out = node;
    return true;
}

// False (logged) for a reference to nothing.
bool toAnswer(const engine::Dictionary* root, engine::Ref* value, const std::string& where, Answer& out,
              int depth = 0) {
    // out is reset first, so a value of none of the kinds tested below, a null pointer included,
    // leaves Kind::None and still counts as success.
    out = Answer();
    if (auto* v = dynamic_cast<engine::Integer*>(value)) {
        out.kind = Answer::Kind::Integer;
        out.integer = v->getValue();
    } else if (auto* v = dynamic_cast<engine::Double*>(value)) {
        out.kind = Answer::Kind::Real;
        out.real = v->getValue();
    } else if (auto* v = dynamic_cast<engine::Float*>(value)) {
        out.kind = Answer::Kind::Real;
        out.real = v->getValue();
    } else if (auto* v = dynamic_cast<engine::Bool*>(value)) {
        out.kind = Answer::Kind::Bool;
        out.flag = v->getValue();
    } else if (auto* v = dynamic_cast<engine::String*>(value)) {
        const std::string& text = v->getString();
        // A lone "@" is ordinary text; a reference needs at least one character after it.
        if (text.size() > 1 && text[0] == '@') {
            engine::Ref* target = nullptr;
            // A fact that names another fact would be a loop waiting to happen; one step only.
            if (depth > 0 || !resolvePath(root, text.substr(1), target)) {
                engine::log(engine::LogLevel::Error, "host.json: %s: \"%s\" names no fact; answering neutral",
                            where.c_str(), text.c_str());
                return false;
            }
            // The fact is converted by the same function, so "@network" with network 3 becomes the
            // Integer 3, not text. The raised depth is what stops a second reference.
            return toAnswer(root, target, where, out, depth + 1);
        }
        out = textAnswer(text);
    } else if (dynamic_cast<engine::Dictionary*>(value) || dynamic_cast<engine::Array*>(value)) {
        out = textAnswer(engine::JsonValues::toJson(value));
    }
    return true;
}

// Accepts a decimal number only if it takes up the text to its end: "12" gives 12, while "12px"
// stops at 'p' and fails. On failure out is left alone.
bool parseWhole(const std::string& text, long long& out) {
    if (text.empty()) return false;
    // strtoll reports overflow through errno and does not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool parseReal(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan" and turns an overflow into infinity; the finite test
    // refuses all of these.
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Nine significant digits are enough to tell any two floats apart. Trailing zeros are dropped, so
// 3.0 becomes "3", and a case that is to match that argument must be written "3".
std::string realText(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}

// A real loses its fraction toward zero, 2.9 to 2 and -2.9 to -2, but the text "2.9" is refused
// because parseWhole stops at the dot.
bool toInteger(const Answer& a, long long& out) {
    switch (a.kind) {
        case Answer::Kind::Integer: out = a.integer; return true;
        case Answer::Kind::Real:
            // Casting a double outside the range of long long is undefined, so the limit sits a
            // little below 2^63, about 9.22e18.
            if (!std::isfinite(a.real) || std::fabs(a.real) > 9.2e18) return false;
            out = static_cast<long long>(a.real);
            return true;
        case Answer::Kind::Bool: out = a.flag ? 1 : 0; return true;
        case Answer::Kind::Text: return parseWhole(a.text, out);
        case Answer::Kind::None: return false;
    }
    return false;
}

// Turns a stored answer into the kind the signature promises. It returns false when the value
// cannot be expressed in that kind, and the handler then logs it and answers neutral.
bool convert(const Answer& a, HostValue::Kind kind, HostValue& out) {
    // An empty text stands for "nothing" in the host's answers, so it is the neutral number too.
    const bool empty = a.kind == Answer::Kind::Text && a.text.empty() && kind != HostValue::Kind::Text;
    if (a.kind == Answer::Kind::None || kind == HostValue::Kind::Void || empty) {
        out = HostValue::neutral(kind);
        return true;
    }
    long long whole = 0;
    double real = 0.0;
    switch (kind) {
        case HostValue::Kind::Int:
            // The range is checked before the narrowing cast. An answer of 3000000000 is above
            // INT_MAX, so it fails instead of wrapping to a negative number.
            if (!toInteger(a, whole) || whole < INT_MIN || whole > INT_MAX) return false;
            out = HostValue(static_cast<int>(whole));
            return true;
        case HostValue::Kind::Long:
            if (!toInteger(a, whole)) return false;
            out = HostValue(whole);
            return true;
        case HostValue::Kind::Float:
            if (a.kind == Answer::Kind::Real) {
                real = a.real;
            } else if (a.kind == Answer::Kind::Text) {
                if (!parseReal(a.text, real)) return false;
            } else if (toInteger(a, whole)) {
                real = static_cast<double>(whole);
            }
            out = HostValue(static_cast<float>(real));
            return true;
        case HostValue::Kind::Bool:
            if (a.kind == Answer::Kind::Text) {
                // The words are matched exactly, in lower case. "True" or "2" is neither yes nor
                // no and fails, although the number 2 would count as true further down.
                if (a.text == "1" || a.text == "true" || a.text == "yes") {
                    out = HostValue(true);
                } else if (a.text.empty() || a.text == "0" || a.text == "false" || a.text == "no") {
                    out = HostValue(false);
                } else {
                    return false;
                }
                return true;
            }
            if (a.kind == Answer::Kind::Real) {
                out = HostValue(a.real != 0.0);
                return true;
            }
            // The result can be ignored because only Integer and Bool reach this line, and both
            // convert.
            toInteger(a, whole);
            out = HostValue(whole != 0);
            return true;
        case HostValue::Kind::Text:
            switch (a.kind) {
                case Answer::Kind::Integer: out = HostValue(std::to_string(a.integer)); break;
                case Answer::Kind::Real: out = HostValue(realText(a.real)); break;
                case Answer::Kind::Bool: out = HostValue(a.flag ? "true" : "false"); break;
                default: out = HostValue(a.text); break;
            }
            return true;
        case HostValue::Kind::Void: break;
    }
    out = HostValue::neutral(kind);
    return true;
}

// Gives the text under which an argument is looked up in "cases" and "from". Int 6 is found under
// "6", and a bool under "true" or "false", not "1" or "0".
std::string argumentText(const HostValue& v) {
    switch (v.kind()) {
        case HostValue::Kind::Int: return std::to_string(v.asInt());
        case HostValue::Kind::Long: return std::to_string(v.asLong());
        case HostValue::Kind::Bool: return v.asBool() ? "true" : "false";
        case HostValue::Kind::Float: return realText(v.asFloat());
        case HostValue::Kind::Text: return v.asText();
        case HostValue::Kind::Void: break;
    }
    return "";
}

// Keeps the argument's own kind, so an answer from "defaultArg" goes through convert like one from
// the file: the text "7" passed to a method with an int result comes back as 7.
Answer argumentAnswer(const HostValue& v) {
    Answer a;
    switch (v.kind()) {
        case HostValue::Kind::Int: a.kind = Answer::Kind::Integer; a.integer = v.asInt(); break;
        case HostValue::Kind::Long: a.kind = Answer::Kind::Integer; a.integer = v.asLong(); break;
        case HostValue::Kind::Bool: a.kind = Answer::Kind::Bool; a.flag = v.asBool(); break;
        case HostValue::Kind::Float: a.kind = Answer::Kind::Real; a.real = v.asFloat(); break;
        case HostValue::Kind::Text: a = textAnswer(v.asText()); break;
        case HostValue::Kind::Void: break;
    }
    return a;
}

// The pointer returned leads into the rule or into scratch, so both must outlive its use. The
// caller supplies scratch so that calls on several threads share no writable state. Null means
// that nothing matched.
const Answer* pick(const Rule& rule, const std::vector<HostValue>& args, Answer& scratch) {
    if (rule.hasConstant) return &rule.constant;
    // A call with too few arguments skips the lookup and goes on to the default instead of reading
    // past the end.
    if (rule.arg >= 0 && static_cast<size_t>(rule.arg) < args.size()) {
        const std::string key = argumentText(args[rule.arg]);
        auto c = rule.cases.find(key);
        // Cases are searched before the table, so a case can override one key of a shared table.
        if (c != rule.cases.end()) return &c->second;
        auto t = rule.table.find(key);
        if (t != rule.table.end()) return &t->second;
    }
    if (rule.hasDefault) return &rule.fallback;
    if (rule.fallbackArg >= 0 && static_cast<size_t>(rule.fallbackArg) < args.size()) {
        scratch = argumentAnswer(args[rule.fallbackArg]);
        return &scratch;
    }
    return nullptr;
}

// A missing key is fine and leaves out at its -1. A key that is present must hold an integer from
// 0 up to count - 1, so a method with two arguments allows 0 and 1.
bool readIndex(engine::Dictionary* dict, const char* key, size_t count, const std::string& where, int& out) {
    if (!dict->hasKey(key)) return true;
    auto* n = dynamic_cast<engine::Integer*>(dict->objectForKey(key));
    // The sign is tested before the cast to size_t, which would turn a negative index into a huge
    // one.
    if (!n || n->getValue() < 0 || static_cast<size_t>(n->getValue()) >= count) {
        engine::log(engine::LogLevel::Error, "host.json: %s: \"%s\" must be an argument index below %zu", where.c_str(),
                    key, count);
        return false;
    }
    out = n->getValue();
    return true;
}

bool readAnswers(const engine::Dictionary* root, engine::Ref* value, const std::string& where,
                 std::map<std::string, Answer>& out) {
    auto* dict = dynamic_cast<engine::Dictionary*>(value);
    if (!dict) {
        engine::log(engine::LogLevel::Error, "host.json: %s: expected an object of answers", where.c_str());
        return false;
    }
    for (const std::string& key : dict->keys()) {
        Answer a;
        // One bad entry fails the whole set. out may be partly filled by then, but readRule fails
        // too and loadText drops the rule.
        if (!toAnswer(root, dict->objectForKey(key), where + " \"" + key + "\"", a)) return false;
        out[key] = a;
    }
    return true;
}

bool readRule(const engine::Dictionary* root, engine::Ref* value, const engine::HostSignature& signature,
              const std::string& where, Rule& rule) {
    auto* dict = dynamic_cast<engine::Dictionary*>(value);
    // Anything but an object is the constant itself, which is the short form of {"answer": value}.
    if (!dict) {
        rule.hasConstant = true;
        return toAnswer(root, value, where, rule.constant);
    }
    // An unlisted key rejects the rule, so a misspelt "default" shows up in the log instead of
    // quietly having no effect.
    static const char* const kKeys[] = {"answer", "arg", "cases", "from", "default", "defaultArg"};
    for (const std::string& key : dict->keys()) {
        bool known = false;
        for (const char* k : kKeys) known = known || key == k;
        if (!known) {
            engine::log(engine::LogLevel::Error, "host.json: %s: unknown rule key \"%s\"", where.c_str(), key.c_str());
            return false;
        }
    }
    const size_t count = signature.argumentKinds().size();
    // "answer" settles the rule at once: other keys beside it must still be known ones, but their
    // values are not read.
    if (dict->hasKey("answer")) {
        rule.hasConstant = true;
        return toAnswer(root, dict->objectForKey("answer"), where, rule.constant);
    }
    // The indexes are read first because the next check takes a negative rule.arg to mean that
    // "arg" is absent.
    if (!readIndex(dict, "arg", count, where, rule.arg) || !readIndex(dict, "defaultArg", count, where, rule.fallbackArg)) {
        return false;
    }
    if ((dict->hasKey("cases") || dict->hasKey("from")) && rule.arg < 0) {
        engine::log(engine::LogLevel::Error, "host.json: %s: \"cases\" and \"from\" need \"arg\"", where.c_str());
        return false;
    }
    if (dict->hasKey("cases") && !readAnswers(root, dict->objectForKey("cases"), where + " cases", rule.cases)) {
        return false;
    }
    if (dict->hasKey("from")) {
        const engine::String* name = dict->valueForKey("from");
        // "from" takes a path without the '@', and a dotted one works too. The entries are copied
        // into the rule now, so a call does not go back to the document.
        engine::Ref* table = nullptr;
        if (!name || !resolvePath(root, name->getString(), table) ||
            !readAnswers(root, table, where + " from \"" + name->getString() + "\"", rule.table)) {
            engine::log(engine::LogLevel::Error, "host.json: %s: \"from\" must name an object of the file", where.c_str());
            return false;
        }
    }
    if (dict->hasKey("default")) {
        rule.hasDefault = true;
        if (!toAnswer(root, dict->objectForKey("default"), where + " default", rule.fallback)) return false;
    }
    return true;
}

}  // namespace

// Walks two levels, classes and then their methods. A problem inside one class or method is logged
// and skipped, so the others still register.
int HostTable::loadText(const std::string& json, engine::InProcessHostBridge& bridge) {
    engine::Dictionary* root = engine::JsonValues::dictionaryFromJson(json);
    if (!root) {
        engine::log(engine::LogLevel::Error, "host.json: not a JSON object; no host method answered from it");
        return -1;
    }
    auto* classes = dynamic_cast<engine::Dictionary*>(root->objectForKey("methods"));
    if (!classes) {
        // A file without "methods" is valid and registers nothing, with no log line; only a value
        // of the wrong type is reported.
        if (root->hasKey("methods")) engine::log(engine::LogLevel::Error, "host.json: \"methods\" must be an object");
        return 0;
    }
    int registered = 0;
    for (const std::string& className : classes->keys()) {
        auto* methods = dynamic_cast<engine::Dictionary*>(classes->objectForKey(className));
        if (!methods) {
            engine::log(engine::LogLevel::Error, "host.json: class %s must hold an object of methods", className.c_str());
            continue;
        }
        for (const std::string& key : methods->keys()) {
            const std::string where = className + "." + key;
            // The key is split at the first '('. In "doAction(I)I" that is 8, giving the name
            // "doAction" and the signature "(I)I". A '(' at 0 would leave no name.
            size_t open = key.find('(');
            engine::HostSignature signature;
            if (open == std::string::npos || open == 0 || !engine::HostSignature::parse(key.substr(open), signature)) {
                engine::log(engine::LogLevel::Error,
                            "host.json: %s: a method is named with its signature, e.g. \"doAction(I)I\"; skipped",
                            where.c_str());
                continue;
            }
            // The handler owns the rule through a shared pointer, so the rule outlives this
            // function and copies of the handler share it. It is not changed after loading, so
            // threads can read it without a lock.
            auto rule = std::make_shared<Rule>();
            if (!readRule(root, methods->objectForKey(key), signature, where, *rule)) continue;
            const HostValue::Kind result = signature.resultKind();
            auto handler = [rule, result, where](const std::vector<HostValue>& args) {
                Answer scratch;
                const Answer* answer = pick(*rule, args, scratch);
                // out starts neutral, which is what the caller gets when pick finds nothing.
                HostValue out = HostValue::neutral(result);
                if (answer && !convert(*answer, result, out)) {
                    engine::log(engine::LogLevel::Error, "host.json: %s: the answer does not convert to %s; answering neutral",
                                where.c_str(), HostValue::kindName(result));
                    out = HostValue::neutral(result);
                }
                return out;
            };
            if (bridge.registerMethod(className, key.substr(0, open), key.substr(open), handler)) ++registered;
        }
    }
    return registered;
}

int HostTable::loadFile(const std::string& path, engine::InProcessHostBridge& bridge) {
    std::string text;
    if (!engine::FileUtils::getInstance()->getContents(path, text)) {
        engine::log(engine::LogLevel::Error, "host.json: cannot read %s; the host answers neutral", path.c_str());
        return -1;
    }
    return loadText(text, bridge);
}

// Parses the text anew on each call, so it needs no earlier loadText. The path has no '@', a
// number such as 3 gives "", and a text that is itself a reference is returned as written, not
// followed.
std::string HostTable::factText(const std::string& json, const std::string& path) {
    engine::Dictionary* root = engine::JsonValues::dictionaryFromJson(json);
    engine::Ref* value = nullptr;
    if (!root || !resolvePath(root, path, value)) return "";
    auto* text = dynamic_cast<engine::String*>(value);
    return text ? text->getString() : "";
}

}  // namespace desktop
