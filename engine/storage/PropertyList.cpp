// Property-list reading on pugixml and a small escaping writer.
#include "engine/storage/PropertyList.h"

#include <pugixml.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/LogText.h"

namespace engine {

namespace {

// Reads XML property lists into trees of engine values and writes such trees back. Text and file
// input meet in parse(), where pugixml builds a document, Reader turns its value element into an
// owned tree, and the root is autoreleased. The typed entry points then check the root's kind
// through rootAs(). In the other direction Writer appends indented XML to a body that toString()
// wraps in this header, and writeToFile() passes the result to FileUtils. Reader and Writer live
// for one call and carry the reason of a failure, which discards the whole result.
constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// "\n 42 \t" becomes "42". Text of white space alone becomes empty, which both number readers
// refuse.
std::string trimmed(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

// Text and CDATA children joined; any element inside is an error.
bool textOf(const pugi::xml_node& node, std::string& out) {
    out.clear();
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            // The text gathered so far stays in `out`, so callers must not use it after false.
            return false;
        }
    }
    return true;
}

// Each reading method returns an owned value or nullptr with the error set. Property lists have no
// null element, so nullptr here means failure and nothing else, and callers need to test only the
// pointer.
class Reader {
public:
    // Owned (not autoreleased) result, or nullptr with m_sError set.
    // `depth` counts the containers around the node.
    Ref* read(const pugi::xml_node& node, int depth) {
        const char* name = node.name();
        std::string text;
        bool dict = std::strcmp(name, "dict") == 0;
        if (dict || std::strcmp(name, "array") == 0) {
            // Checked before descending, which also bounds how deep the recursion can go.
            if (depth + 1 > PropertyList::kMaxDepth) return fail("nested deeper than the limit");
            return dict ? readDict(node, depth + 1) : readArray(node, depth + 1);
        }
        if (std::strcmp(name, "true") == 0) return new Bool(true);
        if (std::strcmp(name, "false") == 0) return new Bool(false);
        if (!textOf(node, text)) return fail(std::string("element inside <") + name + ">");
        // Not trimmed, because white space belongs to a string's value. A date is kept as its text
        // and not interpreted.
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
            return new String(text);
        }
        if (std::strcmp(name, "data") == 0) {
            std::string packed;
            // Only line breaks and indentation are taken out; the base64 text stays encoded.
            // "\n\tAQID\n" becomes "AQID".
            for (char c : text) {
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n') packed += c;
            }
            return new String(packed);
        }
        if (std::strcmp(name, "integer") == 0) return readInteger(trimmed(text));
        if (std::strcmp(name, "real") == 0) {
            double d = 0.0;
            if (!parseReal(trimmed(text), d)) return fail("bad <real> '" + logText(text, 40) + "'");
            return new Double(d);
        }
        return fail(std::string("unknown element <") + logText(name, 40) + ">");
    }

    const std::string& error() const { return m_sError; }

private:
    // Keeps the first reason, so a later call cannot replace the one set closest to the damage.
    Ref* fail(const std::string& why) {
        if (m_sError.empty()) m_sError = why;
        return nullptr;
    }

    // from_chars does not depend on the locale, but it refuses a leading '+', which is skipped by
    // hand. The whole text must be consumed, so "1.5x" fails. The general format also reads "inf"
    // and "nan", the forms shortest() produces for such values.
    static bool parseReal(const std::string& t, double& out) {
        const char* b = t.data();
        const char* e = b + t.size();
        if (b != e && *b == '+') ++b;
        if (b == e) return false;
        auto r = std::from_chars(b, e, out, std::chars_format::general);
        return r.ec == std::errc() && r.ptr == e;
    }

    // Picks the narrowest kind that holds the value: 42 becomes an Integer, 2147483648 is past int
    // but fits 64 bits and becomes a Double, and 9223372036854775808 overflows 64 bits and is read
    // again as a real. "12.5" is refused, because parsing stops at the point without a range
    // error.
    Ref* readInteger(const std::string& t) {
        const char* b = t.data();
        const char* e = b + t.size();
        if (b != e && *b == '+') ++b;
        long long v = 0;
        auto r = std::from_chars(b, e, v);
        if (b != e && r.ptr == e && r.ec == std::errc()) {
            if (v >= INT_MIN && v <= INT_MAX) return new Integer(static_cast<int>(v));
            // A double holds whole numbers exactly only up to 2^53; larger ones are rounded to the
            // nearest it can hold.
            return new Double(static_cast<double>(v));
        }
        // Too long for 64 bits, but still a whole number.
        double d = 0.0;
        if (b != e && r.ec == std::errc::result_out_of_range && parseReal(t, d)) return new Double(d);
        return fail("bad <integer> '" + logText(t, 40) + "'");
    }

    // Children that are elements; text between them is an error.
    bool elementsOf(const pugi::xml_node& node, std::vector<pugi::xml_node>& out) {
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                fail(std::string("text inside <") + node.name() + ">");
                return false;
            }
            // Nodes that are neither text nor elements, such as comments, are passed over.
            if (child.type() == pugi::node_element) out.push_back(child);
        }
        return true;
    }

    // Takes the child elements in pairs, a key at each even index and its value right after it.
    // With the children key, value, key, the second round has n = 2 and n + 1 equals the size, so
    // the last key is reported as having no value. An empty element gives an empty Dictionary.
    Ref* readDict(const pugi::xml_node& node, int depth) {
        std::vector<pugi::xml_node> children;
        if (!elementsOf(node, children)) return nullptr;
        auto* dict = new Dictionary();
        for (size_t n = 0; n < children.size(); n += 2) {
            std::string key;
            const char* why = nullptr;
            if (std::strcmp(children[n].name(), "key") != 0) {
                why = "a value where a <key> belongs";
            } else if (!textOf(children[n], key)) {
                why = "element inside <key>";
            } else if (n + 1 == children.size()) {
                why = "a <key> without a value";
            }
            // The value is read only when no fault was found, which also guarantees that index n +
            // 1 exists.
            Ref* value = why ? nullptr : read(children[n + 1], depth);
            if (!value) {
                dict->release();
                // When read() itself failed, the reason is already stored and only nullptr is
                // passed up.
                return why ? fail(why) : nullptr;
            }
            dict->setObject(value, key);
            value->release();
        }
        return dict;
    }

    // One bad member discards the whole array, so the indexes of the others never shift.
    Ref* readArray(const pugi::xml_node& node, int depth) {
        std::vector<pugi::xml_node> children;
        if (!elementsOf(node, children)) return nullptr;
        auto* array = new Array();
        for (const pugi::xml_node& child : children) {
            Ref* value = read(child, depth);
            if (!value) {
                array->release();
                return nullptr;
            }
            array->addObject(value);
            value->release();
        }
        return array;
    }

    std::string m_sError;
};

// Works on unsigned bytes so that UTF-8 bytes of 0x80 and above go to the output unchanged, and do
// not fall under the control-character test. Escaping '>' keeps the sequence "]]>" out of the
// text, where XML forbids it.
void escapeInto(const std::string& text, std::string& out) {
    for (unsigned char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\t':
            case '\n': out += static_cast<char>(c); break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    // Escaped so that readers do not fold \r\n into \n.
                    char buf[8];
                    // The longest result, "&#127;", takes seven bytes with its terminator, so the
                    // buffer is large enough.
                    std::snprintf(buf, sizeof buf, "&#%d;", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
}

// The shortest digits that read back as the same T. Unlike in JSON, a whole value needs no ".0":
// 3.0 is written as "3", and the <real> element around it keeps the kind.
template <class T>
std::string shortest(T value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Appends to `out` as it goes, so after a failure `out` holds part of a document and the caller
// has to drop it, as toString() does.
class Writer {
public:
    // `depth` counts the containers around the value.
    bool write(const Ref* value, int depth, std::string& out) {
        std::string pad(static_cast<size_t>(depth), '\t');
        bool container = dynamic_cast<const Dictionary*>(value) || dynamic_cast<const Array*>(value);
        // Tested ahead of both container branches, so one check covers dictionaries and arrays and
        // bounds the recursion.
        if (container && depth + 1 > PropertyList::kMaxDepth) return fail("nested deeper than the limit");
        if (auto* d = dynamic_cast<const Dictionary*>(value)) {
            if (d->count() == 0) {
                out += pad + "<dict/>\n";
                return true;
            }
            out += pad + "<dict>\n";
            for (const std::string& key : d->keys()) {
                if (key.find('\0') != std::string::npos) return fail("NUL in a key");
                out += pad + "\t<key>";
                escapeInto(key, out);
                out += "</key>\n";
                // Depth + 1 puts the value at the same indentation as the <key> line above it.
                if (!write(d->objectForKey(key), depth + 1, out)) return false;
            }
            out += pad + "</dict>\n";
        } else if (auto* a = dynamic_cast<const Array*>(value)) {
            if (a->count() == 0) {
                out += pad + "<array/>\n";
                return true;
            }
            out += pad + "<array>\n";
            for (const Ref* member : *a) {
                if (!write(member, depth + 1, out)) return false;
            }
            out += pad + "</array>\n";
        } else if (auto* s = dynamic_cast<const String*>(value)) {
            // XML cannot carry NUL, not even as a character reference, so the text is refused and
            // not altered.
            if (s->getString().find('\0') != std::string::npos) return fail("NUL in a string");
            // Strings that were read from <date> or <data> also leave as <string>, since the tree
            // does not record which element they came from.
            out += pad + "<string>";
            escapeInto(s->getString(), out);
            out += "</string>\n";
        } else if (auto* i = dynamic_cast<const Integer*>(value)) {
            out += pad + "<integer>" + std::to_string(i->getValue()) + "</integer>\n";
        } else if (auto* db = dynamic_cast<const Double*>(value)) {
            out += pad + "<real>" + shortest(db->getValue()) + "</real>\n";
        } else if (auto* f = dynamic_cast<const Float*>(value)) {
            // Reads back as a Double, as Reader creates no Float.
            out += pad + "<real>" + shortest(f->getValue()) + "</real>\n";
        } else if (auto* b = dynamic_cast<const Bool*>(value)) {
            out += pad + (b->getValue() ? "<true/>\n" : "<false/>\n");
        } else {
            // A null value fails every cast above and arrives here too.
            return fail(value ? "a value of a kind property lists cannot hold" : "a null value");
        }
        return true;
    }

    const std::string& error() const { return m_sError; }

private:
    // Overwrites without a check, which is enough because each caller returns false at once and
    // nothing runs after the first failure.
    bool fail(const std::string& why) {
        m_sError = why;
        return false;
    }

    std::string m_sError;
};

// `source` serves only the log lines. The pugixml document lives just for this call, so the tree
// must not point into it; Reader copies text into strings before making values.
Ref* parse(const std::string& text, const std::string& source) {
    pugi::xml_document doc;
    // The extra flag keeps white space that is an element's only content, so <string> </string>
    // reads as one space, while indentation between elements is still dropped.
    pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(),
                        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    if (!result) {
        log(LogLevel::Warning, "PropertyList: %s is damaged: %s at byte %lld", source.c_str(),
            result.description(), static_cast<long long>(result.offset));
        return nullptr;
    }
    pugi::xml_node root = doc.document_element();
    // The <plist> wrapper is optional: a document whose root is directly a <dict> is read as well.
    // Inside a wrapper the first child element is the value.
    if (root && std::strcmp(root.name(), "plist") == 0) {
        root = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    }
    // Also catches an empty <plist>, for which find_child gives a null node.
    if (!root) {
        log(LogLevel::Warning, "PropertyList: %s is damaged: no value", source.c_str());
        return nullptr;
    }
    Reader reader;
    Ref* value = reader.read(root, 0);
    if (!value) {
        log(LogLevel::Warning, "PropertyList: %s is damaged: %s", source.c_str(),
            reader.error().c_str());
        return nullptr;
    }
    value->autorelease();
    return value;
}

std::string describeFile(const std::string& name) { return "'" + logText(name, 200) + "'"; }

// Null has been logged by the step that failed, so it passes quietly. A root of another kind is
// already autoreleased and must not be released here.
template <class T>
T* rootAs(Ref* root, const std::string& source, const char* kind) {
    if (!root) return nullptr;
    auto* typed = dynamic_cast<T*>(root);
    if (!typed) log(LogLevel::Warning, "PropertyList: %s does not hold %s", source.c_str(), kind);
    return typed;
}

// getContents tells a failed read from an empty file. An empty file goes on to parse(), which
// reports it as damaged.
Ref* fromFile(const std::string& name) {
    std::string text;
    if (!FileUtils::getInstance()->getContents(name, text)) return nullptr;  // logged
    return parse(text, describeFile(name));
}

}  // namespace

Ref* PropertyList::objectFromString(const std::string& text) { return parse(text, "text"); }

// The result is autoreleased, so a caller that keeps it must take its own reference.
Ref* PropertyList::objectFromFile(const std::string& name) { return fromFile(name); }

Dictionary* PropertyList::dictionaryFromString(const std::string& text) {
    return rootAs<Dictionary>(parse(text, "text"), "text", "a dictionary");
}

Dictionary* PropertyList::dictionaryFromFile(const std::string& name) {
    return rootAs<Dictionary>(fromFile(name), describeFile(name), "a dictionary");
}

Array* PropertyList::arrayFromString(const std::string& text) {
    return rootAs<Array>(parse(text, "text"), "text", "an array");
}

Array* PropertyList::arrayFromFile(const std::string& name) {
    return rootAs<Array>(fromFile(name), describeFile(name), "an array");
}

// A written document always contains the header, so an empty string can only mean refusal.
std::string PropertyList::toString(const Ref* root) {
    Writer writer;
    std::string body;
    if (!writer.write(root, 0, body)) {
        log(LogLevel::Warning, "PropertyList: refused to write: %s", writer.error().c_str());
        return std::string();
    }
    return std::string(kHeader) + "<plist version=\"1.0\">\n" + body + "</plist>\n";
}

bool PropertyList::writeToFile(const Ref* root, const std::string& path) {
    std::string text = toString(root);
    // Returning before FileUtils is called leaves an existing file at the path as it was when the
    // tree cannot be written.
    if (text.empty()) return false;
    return FileUtils::getInstance()->writeStringToFile(text, path);
}

}  // namespace engine
