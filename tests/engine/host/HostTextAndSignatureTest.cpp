// What the bridge agrees to carry: signatures, value kinds, and UTF-8 <-> UTF-16 texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/HostSignature.h"
#include "engine/host/HostValue.h"
#include "engine/host/Utf16.h"

using namespace engine;
using Kind = HostValue::Kind;

// Checks the texts and values that cross between engine and host, mostly through tables of inputs
// and expected results. Signatures in the JNI notation are parsed into argument and result kinds,
// values answer only the getter of their own kind, and texts are converted between UTF-8 and
// UTF-16. Bad input gives a defined result and not a failure: a refused signature has no
// arguments, a wrong getter answers zero, false or empty, and ill-formed text gets replacement
// characters and sets a flag.
TEST(HostSignature, ReadsTheShapesTheHostUsesAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool valid;
        std::vector<Kind> args;
        Kind result;
    } cases[] = {
        {"()V", true, {}, Kind::Void},
        {"(I)I", true, {Kind::Int}, Kind::Int},
        {"(IZI)V", true, {Kind::Int, Kind::Bool, Kind::Int}, Kind::Void},
        {"(Ljava/lang/String;J)V", true, {Kind::Text, Kind::Long}, Kind::Void},
        {"(ILjava/lang/String;ILjava/lang/String;I)V", true,
         {Kind::Int, Kind::Text, Kind::Int, Kind::Text, Kind::Int}, Kind::Void},
        {"(F)F", true, {Kind::Float}, Kind::Float},
        {"()Z", true, {}, Kind::Bool},
        {"(ILjava/lang/String;)Ljava/lang/String;", true, {Kind::Int, Kind::Text}, Kind::Text},
        // Refused, with the result kind kept when it is readable, so the answer is still neutral.
        {"(D)I", false, {}, Kind::Int},
        {"([I)Z", false, {}, Kind::Bool},
        {"(Ljava/lang/Object;)J", false, {}, Kind::Long},
        {"(Ljava/lang/String)V", false, {}, Kind::Void},
        {"(V)I", false, {}, Kind::Int},
        {"I)I", false, {}, Kind::Int},
        {"(I", false, {}, Kind::Void},
        {"(I)", false, {}, Kind::Void},
        {"(I)VV", false, {}, Kind::Void},
        {"(I)Ljava/lang/Object;", false, {}, Kind::Void},
        {"", false, {}, Kind::Void},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new object for each case, so nothing parsed earlier can show through in a refused one.
        HostSignature parsed;
        EXPECT_EQ(HostSignature::parse(c.text, parsed), c.valid);
        // Refusal drops arguments that were already read: "(I" has a valid int but must end with
        // an empty list.
        EXPECT_EQ(parsed.argumentKinds(), c.args);
        EXPECT_EQ(parsed.resultKind(), c.result);
    }
}

TEST(HostValue, KindsFollowTheirConstructionAndWrongGettersAnswerNeutral) {
    EXPECT_EQ(HostValue().kind(), Kind::Void);
    EXPECT_EQ(HostValue(1).kind(), Kind::Int);
    EXPECT_EQ(HostValue(true).kind(), Kind::Bool);
    EXPECT_EQ(HostValue(1.f).kind(), Kind::Float);
    // On 64-bit Linux int64_t is long, while 1LL is long long. They are different types to the
    // compiler, and both have to become Long.
    EXPECT_EQ(HostValue(int64_t(1)).kind(), Kind::Long);
    EXPECT_EQ(HostValue(1LL).kind(), Kind::Long);
    EXPECT_EQ(HostValue("text").kind(), Kind::Text) << "a literal must not decay to bool";
    // A null pointer counts as an empty text.
    EXPECT_EQ(HostValue(static_cast<const char*>(nullptr)), HostValue(""));

    // The digits are not converted: a text is no number, so the numeric getters answer zero.
    const HostValue text("7");
    EXPECT_EQ(text.asInt(), 0);
    EXPECT_FALSE(text.asBool());
    EXPECT_EQ(text.asFloat(), 0.f);
    EXPECT_EQ(text.asLong(), 0);
    EXPECT_EQ(HostValue(7).asText(), "");
    EXPECT_EQ(::testing::PrintToString(HostValue("x")), "text(\"x\")");
    // Equality compares the kind as well as the content, so an int 0 is neither false nor a long
    // 0.
    EXPECT_NE(HostValue(0), HostValue(false));
    EXPECT_NE(HostValue(0), HostValue(int64_t(0)));
}

TEST(Utf16, WellFormedTextsRoundTripWithSurrogatePairsBeyondTheBmp) {
    // Covers sequences of one to four bytes up to U+10FFFF. The text with a zero byte needs its
    // length given, or it would end at that byte. The last one is the replacement character
    // itself, which is well formed and must not count as a replacement.
    const std::string texts[] = {"", "plain", "caf\xC3\xA9", "\xE3\x83\x94\xE3\x82\xA2\xE3\x83\x8E",
                                 "\xF0\x9F\x8E\xB9", "\xF4\x8F\xBF\xBF", std::string("a\0b", 3),
                                 "\xEF\xBF\xBD"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Starts as true, so the conversion has to write false and not merely leave the flag
        // alone.
        bool replaced = true;
        std::u16string units = Utf16::fromUtf8(text, &replaced);
        EXPECT_FALSE(replaced);
        EXPECT_EQ(Utf16::toUtf8(units, &replaced), text);
        EXPECT_FALSE(replaced);
    }
    // The bytes are U+1F3B9. Less 0x10000 that is 0xF3B9; its upper ten bits, 0x3C, give D83C and
    // its lower ten, 0x3B9, give DFB9.
    EXPECT_EQ(Utf16::fromUtf8("\xF0\x9F\x8E\xB9"), u"\xD83C\xDFB9");
    EXPECT_EQ(Utf16::fromUtf8("\xF4\x8F\xBF\xBF"), u"\xDBFF\xDFFF");
}

TEST(Utf16, IllFormedUtf8BecomesOneReplacementPerMaximalBadPart) {
    // A sequence that began correctly but was cut counts as one bad part, so F0 9F 8E gives one
    // replacement. In E0 80 AF the second byte may not follow the first, so the three bytes are
    // bad one by one. Some literals are split because a hex escape would take the following letter
    // as a digit.
    struct Case {
        const char* what;
        std::string input;
        std::u16string expected;
    } cases[] = {
        {"stray continuation", "a\x80" "b", u"a\xFFFD" "b"},
        {"invalid lead bytes", "\xFF\xFE", u"\xFFFD\xFFFD"},
        {"overlong two-byte", "\xC0\xAF", u"\xFFFD\xFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"cut at the end", "ok\xF0\x9F\x8E", u"ok\xFFFD"},
        {"cut by an ASCII byte", "\xE3\x83" "A", u"\xFFFD" "A"},
        {"cut by a new lead", "\xE3\xF0\x9F\x8E\xB9", u"\xFFFD\xD83C\xDFB9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool replaced = false;
        EXPECT_EQ(Utf16::fromUtf8(c.input, &replaced), c.expected);
        EXPECT_TRUE(replaced);
    }
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    // A low surrogate before a high one forms no pair and gives two replacements. Two matching
    // halves with a letter between them stay separate as well.
    struct Case {
        std::u16string input;
        std::string expected;
    } cases[] = {
        {u"a\xD800", "a" + r},
        {std::u16string(1, u'\xDC00') + u"b", r + "b"},
        {u"\xDC00\xD800", r + r},
        {u"\xD83C" "x\xDFB9", r + "x" + r},
    };
    for (const Case& c : cases) {
        bool replaced = false;
        EXPECT_EQ(Utf16::toUtf8(c.input, &replaced), c.expected);
        EXPECT_TRUE(replaced);
    }
}
