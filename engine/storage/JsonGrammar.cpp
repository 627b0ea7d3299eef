// A single pass with an explicit stack of open containers, so deep nesting costs memory, not
// the call stack.
#include "engine/storage/JsonGrammar.h"

#include <cstring>
#include <vector>

namespace engine {

namespace {

// Walks the text once and decides whether it is a single JSON value, without building anything.
// document() drives the walk: `expect` says what may come next, and a stack of opening brackets
// says which container a comma or closing bracket belongs to. scalar(), number() and string() each
// consume one token and leave m_nAt just past it. A step that fails stores its reason in m_pWhy
// and leaves m_nAt where it stopped, and run() hands both out. m_nAt is not reset, so a Scanner
// serves one run, and the text must outlive it.
class Scanner {
public:
    explicit Scanner(const std::string& text) : m_text(text), m_nSize(text.size()) {}

    bool run(size_t& offset, const char*& why) {
        bool ok = document();
        offset = m_nAt;
        why = m_pWhy;
        return ok;
    }

private:
    // The OrClose states hold only right after an opening bracket. After a comma the plain state
    // applies, so "[]" passes while "[1,]" fails with a missing value.
    enum class Expect { Value, ValueOrClose, Member, MemberOrClose, AfterValue };

    bool fail(const char* why) {
        m_pWhy = why;
        return false;
    }
    bool more() const { return m_nAt < m_nSize; }
    // Callers test more() first: at the end this would give the string's terminating NUL, which
    // looks the same as a NUL byte in the text.
    char peek() const { return m_text[m_nAt]; }
    static bool digit(char c) { return c >= '0' && c <= '9'; }
    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    void skipSpace() {
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++m_nAt;
    }

    // An empty object or array closing right after it opened.
    bool closes(char close, std::vector<char>& open, Expect& expect) {
        // Nothing is consumed on false, so the caller can fall through and read the same byte as
        // the start of a value or member.
        if (!more() || peek() != close) return false;
        ++m_nAt;
        open.pop_back();
        expect = Expect::AfterValue;
        return true;
    }

    bool document() {
        // Reported offsets still count the three bytes of the mark.
        if (m_nSize >= 3 && std::memcmp(m_text.data(), "\xEF\xBB\xBF", 3) == 0) m_nAt = 3;
        std::vector<char> open;     // '{' or '[' of every container not yet closed
        Expect expect = Expect::Value;
        for (;;) {
            skipSpace();
            switch (expect) {
                case Expect::ValueOrClose:
                    if (closes(']', open, expect)) break;
                    [[fallthrough]];
                case Expect::Value:
                    if (!more()) return fail("a value is missing");
                    if (peek() == '{' || peek() == '[') {
                        open.push_back(peek());
                        // The bracket is read for both the stack and the next state, so m_nAt may
                        // move only afterwards.
                        expect = peek() == '{' ? Expect::MemberOrClose : Expect::ValueOrClose;
                        ++m_nAt;
                        break;
                    }
                    if (!scalar()) return false;
                    expect = Expect::AfterValue;
                    break;
                case Expect::MemberOrClose:
                    if (closes('}', open, expect)) break;
                    [[fallthrough]];
                case Expect::Member:
                    if (!more() || peek() != '"') return fail("a member name is missing");
                    if (!string()) return false;
                    skipSpace();
                    if (!more() || peek() != ':') return fail("':' is missing after a member name");
                    ++m_nAt;
                    expect = Expect::Value;
                    break;
                case Expect::AfterValue: {
                    // With no container open the value is complete, and skipSpace() has just run,
                    // so a byte still left is trailing text.
                    if (open.empty()) return more() ? fail("text after the value") : true;
                    if (!more()) return fail("the text ends inside an object or array");
                    const char close = open.back() == '{' ? '}' : ']';
                    if (peek() == ',') {
                        ++m_nAt;
                        expect = open.back() == '{' ? Expect::Member : Expect::Value;
                    } else if (peek() == close) {
                        ++m_nAt;
                        open.pop_back();
                    } else {
                        return fail(close == '}' ? "',' or '}' is missing" : "',' or ']' is missing");
                    }
                    break;
                }
            }
        }
    }

    bool scalar() {
        const char c = peek();
        if (c == '"') return string();
        if (c == '-' || digit(c)) return number();
        for (const char* word : {"true", "false", "null"}) {
            const size_t n = std::strlen(word);
            // compare() stops at the end of the text, so a cut-off "tru" is merely unequal.
            // "truex" matches here and is refused in AfterValue.
            if (m_text.compare(m_nAt, n, word) == 0) {
                m_nAt += n;
                return true;
            }
        }
        return fail("not a value");
    }

    bool number() {
        if (peek() == '-') ++m_nAt;
        if (!more() || !digit(peek())) return fail("a number without digits");
        // A leading zero must stand alone: "0" and "0.5" pass, "-01" fails at offset 2.
        if (peek() == '0') {
            ++m_nAt;
            if (more() && digit(peek())) return fail("a number with a leading zero");
        } else {
            while (more() && digit(peek())) ++m_nAt;
        }
        if (more() && peek() == '.') {
            ++m_nAt;
            if (!more() || !digit(peek())) return fail("a number without digits after its point");
            while (more() && digit(peek())) ++m_nAt;
        }
        if (more() && (peek() == 'e' || peek() == 'E')) {
            ++m_nAt;
            if (more() && (peek() == '+' || peek() == '-')) ++m_nAt;
            if (!more() || !digit(peek())) return fail("a number without digits in its exponent");
            while (more() && digit(peek())) ++m_nAt;
        }
        return true;
    }

    // Four hex digits after "\u" at m_nAt (which points at the backslash); -1 when broken.
    int escapedUnit() const {
        // Comparing the bytes left cannot overflow, as m_nAt never passes m_nSize. At the end of
        // the text it gives -1 like a broken escape.
        if (m_nSize - m_nAt < 6 || m_text[m_nAt] != '\\' || m_text[m_nAt + 1] != 'u') return -1;
        int unit = 0;
        for (size_t k = 2; k < 6; ++k) {
            const int h = hex(m_text[m_nAt + k]);
            if (h < 0) return -1;
            unit = unit * 16 + h;
        }
        return unit;
    }

    bool string() {
        ++m_nAt;    // the opening quote
        for (;;) {
            if (!more()) return fail("a string is not closed");
            // Unsigned, because where char is signed the bytes of non-ASCII UTF-8 would be
            // negative and count as control characters.
            const unsigned char c = static_cast<unsigned char>(peek());
            if (c == '"') {
                ++m_nAt;
                return true;
            }
            if (c < 0x20) return fail("a control character inside a string");
            if (c != '\\') {
                ++m_nAt;
                continue;
            }
            if (m_nSize - m_nAt < 2) return fail("a string is not closed");
            const char e = m_text[m_nAt + 1];
            if (e != 'u') {
                // strchr also finds the terminator of its list, so a NUL after the backslash needs
                // its own test.
                if (!std::strchr("\"\\/bfnrt", e) || e == '\0') return fail("an unknown escape in a string");
                m_nAt += 2;
                continue;
            }
            const int unit = escapedUnit();
            if (unit < 0) return fail("a broken \\u escape");
            if (unit == 0) return fail("\\u0000 inside a string");
            if (unit >= 0xDC00 && unit <= 0xDFFF) return fail("a \\u low surrogate without its high half");
            m_nAt += 6;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                const int low = escapedUnit();
                if (low < 0xDC00 || low > 0xDFFF) return fail("a \\u high surrogate without its low half");
                m_nAt += 6;
            }
        }
    }

    const std::string& m_text;
    const size_t m_nSize;
    size_t m_nAt = 0;
    const char* m_pWhy = "";
};

}  // namespace

// The reasons are string literals, so `why` stays valid after the Scanner is gone.
bool JsonGrammar::check(const std::string& text, size_t& offset, const char*& why) {
    return Scanner(text).run(offset, why);
}

}  // namespace engine
