// Splitting, replacing, colours, number texts and the small file helpers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>

#include "support/TempFolder.h"
#include "core/util/CodeConvert.h"
#include "core/util/Tools.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/storage/FileUtils.h"

namespace {

using List = std::vector<std::string>;

// Runs the text, colour, number and file helpers over tables of inputs, mostly at the edges of
// their ranges. Several number helpers come in two forms, one returning a string and one filling a
// caller's buffer, and both are held to the same expected text. File tests work in a temporary
// folder and read the result back from disk. Helpers that return engine strings are followed by a
// drain of the autorelease pool.
TEST(Tools, SplitKeepsInnerEmptyPiecesAndDropsAnEmptyLastOne) {
    struct Case { const char* text; const char* separator; List pieces; };
    const Case cases[] = {
        {"a,,b,", ",", {"a", "", "b"}},
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {",a", ",", {"", "a"}},
        {",", ",", {""}},
        {"2105376,16777215,", ",", {"2105376", "16777215"}},
        {"a::b::", "::", {"a", "b"}},
        {"a:b", "::", {"a:b"}},
    };
    for (const Case& c : cases) {
        // The list already holds an entry, which shows that pieces are appended and nothing is
        // cleared. For "a,,b," the gap between the commas gives an empty piece, but the empty rest
        // after the last comma is dropped.
        List list{"kept"};
        Tools::splitString(c.text, c.separator, list);
        List expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(list, expected) << '"' << c.text << "\" at \"" << c.separator << '"';
    }
}

TEST(Tools, AnEmptySeparatorReturnsAtOnce) {
    engine::ScopedLogCapture log;
    List list;
    // With no separator the whole text becomes one piece, and an empty text adds none. Just one of
    // the two calls leaves a message.
    Tools::splitString("a,b", "", list);
    EXPECT_EQ(list, List{"a,b"});
    Tools::splitString("", "", list);
    EXPECT_EQ(list, List{"a,b"});
    EXPECT_EQ(log.count("empty separator"), 1u);

    std::string text = "abc";
    // An empty search text would match at every position, so the text is left as it is.
    Tools::replace_string(text, "", "x");
    EXPECT_EQ(text, "abc");
}

TEST(Tools, ReplaceScansOnAfterEachReplacement) {
    struct Case { const char* text; const char* from; const char* to; const char* result; };
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},   // the replacement holds `from`: no endless loop
        {"xx", "x", "yx", "yxyx"},
        {"a.b.c", ".", "", "abc"},
        {"%20%20", "%20", " ", "  "},
        {"abc", "d", "e", "abc"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        Tools::replace_string(text, c.from, c.to);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(Tools, ColoursPackAsRedGreenBlueBytes) {
    // 32 * 65536 + 32 * 256 + 32 is 2105376: red is in the highest of the three bytes, blue in the
    // lowest.
    EXPECT_EQ(Tools::convertColorToInt(32, 32, 32), 2105376);
    EXPECT_EQ(Tools::convertColorToInt(255, 0, 1), 0xFF0001);
    EXPECT_EQ(Tools::convertColorFromInt(2105376), engine::Color3B(32, 32, 32));
    // Bits above the lower 24 are dropped, so 0x12 disappears. For the same reason -1, with all
    // bits set, is white.
    EXPECT_EQ(Tools::convertColorFromInt(0x12345678), engine::Color3B(0x34, 0x56, 0x78));
    EXPECT_EQ(Tools::convertColorFromInt(-1), engine::Color3B(255, 255, 255));
}

TEST(Tools, TextAndNameHelpers) {
    EXPECT_EQ(Tools::make_key("best", "3"), "best_3");
    // Cuts the text to a length; it does not strip spaces. A shorter text comes back unchanged.
    EXPECT_EQ(Tools::trimString("abcdef", 3), "abc");
    EXPECT_EQ(Tools::trimString("ab", 3), "ab");
    EXPECT_EQ(Tools::getCategoryFileName("pics/", "a.png"), "pics/a.png");
    EXPECT_EQ(Tools::getPureFileName("/a/b/c.png"), "c.png");
    EXPECT_EQ(Tools::getPureFileName("c.png"), "c.png");
    EXPECT_EQ(Tools::getPureFileName("dir/"), "");
    EXPECT_EQ(Tools::percentEncode("aZ09-._~"), "aZ09-._~");
    // Encoding works on bytes, not characters: the two UTF-8 bytes of one letter become %C3%A9,
    // with capital hex digits.
    EXPECT_EQ(Tools::percentEncode("a b&c=d/\xc3\xa9?#%"), "a%20b%26c%3Dd%2F%C3%A9%3F%23%25");
    EXPECT_EQ(Tools::percentEncode(std::string("a\0b", 3)), "a%00b");
    EXPECT_EQ(Tools::urlEncode("x y")->getString(), "x%20y");
    engine::PoolManager::drain();
}

TEST(Tools, FilesAreReplacedWholeAndFoldersAreNeverWorldWritable) {
    TempFolder folder;
    const std::string file = folder / "a.bin";
    // The zero in the middle shows that the given size counts, not a terminator.
    const unsigned char first[] = {1, 2, 3, 0, 4};
    ASSERT_TRUE(Tools::saveToFile(first, sizeof first, file));
    EXPECT_EQ(TempFolder::read(file), std::string("\1\2\3\0\4", 5));
    ASSERT_TRUE(Tools::saveToFile("xy", 2, file));
    // The new contents are shorter, so bytes left over from the first save would be seen here.
    EXPECT_EQ(TempFolder::read(file), "xy");
    // A null source with a size above zero is refused before the existing file is touched.
    EXPECT_FALSE(Tools::saveToFile(nullptr, 3, file));
    EXPECT_EQ(TempFolder::read(file), "xy");
    {
        engine::ScopedLogCapture quiet;
        // Saving does not create the folder that the file should go into.
        EXPECT_FALSE(Tools::saveToFile("z", 1, folder / "missing/a.bin"));
        EXPECT_TRUE(Tools::removeFile(file));
        EXPECT_FALSE(Tools::removeFile(file));
    }

    // With no mask the mode given at creation reaches the disk unchanged, so the 0755 found below
    // must come from the helper. The old mask is restored before the first ASSERT, which could
    // leave the test early.
    const mode_t old = ::umask(0);  // even with the mask cleared
    const std::string dir = folder / "made/inner";
    EXPECT_TRUE(Tools::createDirectory(dir));
    EXPECT_TRUE(Tools::createDirectory(dir));  // already there
    ::umask(old);
    struct stat st;
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST(CodeConvert, NumbersWithThousandsSeparators) {
    struct Case { int n; const char* text; };
    // INT_MIN is the hard row: its positive value, 2147483648, does not fit an int, so negating it
    // as an int would overflow.
    const Case cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {-1500, "-1,500"}, {1234567, "1,234,567"},
        {-999999, "-999,999"}, {1000000000, "1,000,000,000"}, {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodeConvert::intToCStr(c.n), c.text);
        // The longest text, -2,147,483,648, has 14 characters and a NUL, so 16 bytes are enough
        // for every row.
        char buffer[16];
        EXPECT_STREQ(CodeConvert::intToCStr(buffer, c.n), c.text);
    }
    char tiny[4];
    // The call passes no size, so the limit comes from the array's type. Three characters and the
    // NUL fill the four bytes.
    EXPECT_STREQ(CodeConvert::intToCStr(tiny, 1234567), "1,2");  // cut to the buffer

    struct Digits { const char* in; const char* out; };
    // The sign does not count as a digit: -123 must not become -,123.
    const Digits digits[] = {{"", ""}, {"1", "1"}, {"123", "123"}, {"1234", "1,234"},
                             {"1234567", "1,234,567"}, {"-1234", "-1,234"}, {"-123", "-123"}};
    for (const Digits& d : digits) {
        EXPECT_EQ(CodeConvert::insertCommaToNum(d.in), d.out);
        char buffer[32];
        EXPECT_STREQ(CodeConvert::insertCommaToNum(buffer, d.in), d.out);
    }
}

TEST(CodeConvert, DurationsDatesAndPlainNumbers) {
    struct Case { int seconds; const char* text; };
    // Minutes appear from 60 seconds on and hours from 3600: 3725 is 1 * 3600 + 2 * 60 + 5, so
    // 01:02:05s. Negative durations read as zero.
    const Case cases[] = {{75, "01:15s"}, {3725, "01:02:05s"}, {5, "05s"}, {0, "00s"}, {60, "01:00s"},
                          {3600, "01:00:00s"}, {-3, "00s"}};
    for (const Case& c : cases) EXPECT_EQ(CodeConvert::timeToCStr(c.seconds), c.text) << c.seconds;
    char buffer[32];
    EXPECT_STREQ(CodeConvert::timeToCStr(buffer, 75), "01:15s");
    // The number packs years since 1900, a month counted from 0 and the day: 113 + 1900 is 2013,
    // and 8 + 1 is 09.
    EXPECT_EQ(CodeConvert::dateToCStr(113 * 10000 + 8 * 100 + 1), "Lv.2013-09-01");
    EXPECT_STREQ(CodeConvert::dateToCStr(buffer, 126 * 10000 + 11 * 100 + 31), "Lv.2026-12-31");
    EXPECT_EQ(CodeConvert::intToString(-42)->getString(), "-42");
    // Here the number comes first and the buffer second, the other way round from the buffer forms
    // above.
    EXPECT_STREQ(CodeConvert::intToString(7, buffer), "7");
    engine::PoolManager::drain();
}

}  // namespace
