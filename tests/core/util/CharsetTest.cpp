// UTF-8, UTF-16, wide text and GB2312, including damaged UTF-8.
#include <gtest/gtest.h>

#include "core/util/CharsetConvert.h"
#include "core/util/CodeConvert.h"
#include "engine/base/Log.h"

namespace {

// Feeds tables of text to the character set converters and compares the results byte by byte or
// unit by unit. Valid text goes out and back again, so both directions have to agree. Damaged text
// shows how the two UTF-8 readers differ: the wide one puts in replacement characters and reads
// on, while the UTF-16 one stops at the damage and returns the units written so far. The GB2312
// pair instead reports failure by its return value and writes its result through a reference. Log
// captures count the messages that the failures leave.
TEST(CharsetConvert, CodePointsEncodeToOneToFourBytes) {
    struct Case { wchar_t point; std::string bytes; };
    // The rows sit on the edges where the length changes: 0x7F is the last point with one byte,
    // 0x7FF with two, 0xFFFF with three and 0x10FFFF with four. For 0xE9 the bits 00011 101001 go
    // into 110xxxxx 10xxxxxx, which makes C3 A9.
    const Case cases[] = {
        {L'A', "A"},
        {0x7F, "\x7F"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {8364, "\xE2\x82\xAC"},  // the euro sign
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F3B5, "\xF0\x9F\x8E\xB5"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, "?"},
        {0xD800, "?"},  // a lone surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharsetConvert::WStrToUTF8(std::wstring(1, c.point)), c.bytes) << static_cast<long>(c.point);
    }
}

TEST(CharsetConvert, Utf8AndWideTextRoundTripIncludingAPointAboveTheFirstPlane) {
    const std::string text = "Piano \xE2\x82\xAC \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x8E\xB5!";
    const std::wstring wide = CharsetConvert::UTF8ToWStr(text);
    EXPECT_EQ(wide, std::wstring(L"Piano \u20AC \u4E2D\u6587 \U0001F3B5!"));
    EXPECT_EQ(CharsetConvert::WStrToUTF8(wide), text);

    char16_t units[16];
    const size_t n = CharsetConvert::utf8ToUtf16(units, 16, text.data(), text.size());
    EXPECT_EQ(std::u16string(units, n), u"Piano \u20AC \u4E2D\u6587 \U0001F3B5!");
}

TEST(CharsetConvert, MalformedUtf8IsReplacedOrStopsTheDecoder) {
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        {"truncated 3-byte", "\xE2\x82"},
        {"truncated 4-byte", "\xF0\x9F\x8E"},
        {"overlong slash", "\xC0\xAF"},
        {"overlong 3-byte", "\xE0\x80\xAF"},
        {"bad continuation", "\xE2\x28\xA1"},
        {"lone continuation", "\x80"},
        {"surrogate", "\xED\xA0\x80"},
        {"above the last point", "\xF4\x90\x80\x80"},
        {"never a lead byte", "\xFF"},
        {"five-byte lead", "\xF8\x88\x80\x80\x80"},
    };
    for (const Case& c : cases) {
        const std::string text = "ab" + c.bytes + "c";
        engine::ScopedLogCapture log;
        const std::wstring wide = CharsetConvert::UTF8ToWStr(text);
        // The smallest good result is a, b, one 0xFFFD and c. How many replacements one damaged
        // sequence gives is left open, so the size has no upper limit here.
        ASSERT_GE(wide.size(), 4u) << c.name;
        EXPECT_EQ(wide.substr(0, 2), L"ab") << c.name;
        EXPECT_EQ(wide[2], wchar_t(0xFFFD)) << c.name;
        EXPECT_EQ(wide.back(), L'c') << c.name;
        for (wchar_t w : wide) EXPECT_LE(static_cast<unsigned long>(w), 0x10FFFFu) << c.name;
        // One message for the whole text, even where several bytes in a row are bad.
        EXPECT_EQ(log.count("malformed"), 1u) << c.name;

        char16_t units[8] = {};
        // The result counts units, here the a and b before the damage; the valid c after it is not
        // reached.
        EXPECT_EQ(CharsetConvert::utf8ToUtf16(units, 8, text.data(), text.size()), 2u) << c.name;
    }
    // A sequence cut by the given length is not read past it, even when bytes follow.
    const char cut[] = "\xE2\x82\xAC";
    char16_t unit[2];
    EXPECT_EQ(CharsetConvert::utf8ToUtf16(unit, 2, cut, 2), 0u);
    EXPECT_EQ(CharsetConvert::utf8ToUtf16(unit, 2, cut, 3), 1u);
}

TEST(CharsetConvert, Utf16OutputNeverPassesItsRoom) {
    const std::string text = "A\xE2\x82\xAC\xF0\x9F\x8E\xB5";  // A, euro, a pair
    char16_t units[4] = {0, 0, 0, 0x7777};
    EXPECT_EQ(CharsetConvert::utf8ToUtf16(units, 3, text.data(), text.size()), 2u);  // the pair does not fit
    EXPECT_EQ(units[3], 0x7777);
    EXPECT_EQ(CharsetConvert::utf8ToUtf16(units, 4, text.data(), text.size()), 4u);
    // 0x1F3B5 less 0x10000 is 0xF3B5. Its upper ten bits, 0x3C, are added to 0xD800 and its lower
    // ten, 0x3B5, to 0xDC00.
    EXPECT_EQ(units[2], 0xD83C);
    EXPECT_EQ(units[3], 0xDFB5);
    EXPECT_EQ(CharsetConvert::utf8ToUtf16(units, 4, "a\0b", 3), 1u);  // a NUL ends the text
    EXPECT_EQ(CharsetConvert::utf8ToUtf16(nullptr, 4, "a", 1), 0u);
}

TEST(CodeConvert, Gb2312RoundTripAndRefusals) {
    const std::string utf8 = "\xE4\xB8\xAD\xE6\x96\x87 ok";  // two Chinese characters
    std::string gb;
    ASSERT_TRUE(CodeConvert::Utf8ToGB2312(utf8, gb));
    EXPECT_EQ(gb, "\xD6\xD0\xCE\xC4 ok");
    std::string back;
    ASSERT_TRUE(CodeConvert::GB2312ToUtf8(gb, back));
    EXPECT_EQ(back, utf8);

    engine::ScopedLogCapture log;
    // The old contents show that a refused conversion empties its output instead of leaving it
    // alone.
    std::string out = "stale";
    EXPECT_FALSE(CodeConvert::Utf8ToGB2312("\xF0\x9F\x8E\xB5", out));  // no GB2312 form
    EXPECT_EQ(out, "");
    EXPECT_FALSE(CodeConvert::Utf8ToGB2312("a\xE2\x82", out));        // damaged UTF-8
    EXPECT_FALSE(CodeConvert::GB2312ToUtf8("\xD6", out));             // cut in half
    EXPECT_EQ(log.count(), 3u);
    EXPECT_TRUE(CodeConvert::Utf8ToGB2312("", out));
    EXPECT_EQ(out, "");
}

}  // namespace
