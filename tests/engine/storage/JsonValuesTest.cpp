// JSON and engine values: kinds and order survive, the number rule, refusals logged once.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Describe.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/storage/JsonValues.h"

using namespace engine;

namespace {

// A value of a kind JSON cannot hold.
struct Foreign : Ref {};

class JsonValuesTest : public ::testing::Test {
protected:
    void TearDown() override { PoolManager::drain(); }
};

std::string nestedText(int n) { return std::string(static_cast<size_t>(n), '[') + std::string(static_cast<size_t>(n), ']'); }

}  // namespace

TEST_F(JsonValuesTest, RoundTripKeepsKindsAndOrder) {
    Dictionary* root = Dictionary::create();
    root->setObject(Integer::create(INT_MAX), "zeta");
    root->setObject(Double::create(2.5), "alpha");
    root->setObject(Double::create(-1e-7), "tiny");
    root->setObject(Float::create(0.1f), "float");
    root->setObject(Bool::create(false), "off");
    root->setObject(String::create("quote \" backslash \\ slash / tab \t nl \n ctl \x01 小星星 🎹"), "text");
    root->setObject(String::create(""), "empty");
    Array* list = Array::create();
    list->addObject(Bool::create(true));
    list->addObject(Integer::create(-3));
    Dictionary* inner = Dictionary::create();
    inner->setObject(String::create("v"), "k \"q\"");
    list->addObject(inner);
    list->addObject(Array::create());
    root->setObject(list, "list");

    const std::string compact = JsonValues::toJson(root);
    EXPECT_EQ(compact,
              "{\"zeta\":2147483647,\"alpha\":2.5,\"tiny\":-1e-07,\"float\":0.1,\"off\":false,"
              "\"text\":\"quote \\\" backslash \\\\ slash / tab \\t nl \\n ctl \\u0001 小星星 🎹\","
              "\"empty\":\"\",\"list\":[true,-3,{\"k \\\"q\\\"\":\"v\"},[]]}");
    const std::string expected =
        "D{zeta:I2147483647,alpha:R2.5,tiny:R-1e-07,float:R0.1,off:B0,"
        "text:S\"quote \" backslash \\ slash / tab \t nl \n ctl \x01 小星星 🎹\",empty:S\"\","
        "list:A[B1,I-3,D{k \"q\":S\"v\"},A[]]}";
    EXPECT_EQ(describe(JsonValues::fromJson(compact)), expected);
    EXPECT_EQ(describe(JsonValues::fromJson(JsonValues::toJson(root, true))), expected);
    // A whole real is written as a real for other readers.
    EXPECT_EQ(JsonValues::toJson(Double::create(3.0)), "3.0");
    EXPECT_EQ(JsonValues::toJson(Float::create(-2.0f)), "-2.0");
}

TEST_F(JsonValuesTest, IntegralNumbersWithinIntRangeBecomeIntegers) {
    struct Case { const char* json; const char* kind; };
    const Case cases[] = {
        {"3", "I3"}, {"3.0", "I3"}, {"1e3", "I1000"}, {"-0", "I0"}, {"-2147483648", "I-2147483648"},
        {"2147483647", "I2147483647"}, {"2147483648", "R2147483648"}, {"-2147483649", "R-2147483649"},
        {"2.5", "R2.5"}, {"1e10", "R1e+10"}, {"1e-2", "R0.01"}, {"\"12\"", "S\"12\""},
        {"true", "B1"}, {" false ", "B0"}, {"null", "null"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture capture;
        EXPECT_EQ(describe(JsonValues::fromJson(c.json)), c.kind) << c.json;
        EXPECT_EQ(capture.count(), 0u) << c.json;
    }
    // null leaves a dictionary key out and holds its place in an array.
    EXPECT_EQ(describe(JsonValues::fromJson("{\"a\":null,\"b\":[null,1],\"b\":[2]}")), "D{b:A[I2]}");
    EXPECT_EQ(describe(JsonValues::fromJson("[null,1]")), "A[S\"\",I1]");
}

TEST_F(JsonValuesTest, BrokenJsonIsRefusedWithOneLogLine) {
    const char* texts[] = {
        "", "   ", "{", "{\"a\":}", "[1,]", "{'a':1}", "[1] x", "nul", "\"open", "{\"a\" 1}",
        "[1 2]", "01x", "{\"a\":1,}",
    };
    for (const char* text : texts) {
        ScopedLogCapture capture;
        EXPECT_EQ(JsonValues::fromJson(text), nullptr) << text;
        EXPECT_EQ(capture.count(), 1u) << text;
    }
    ScopedLogCapture capture;
    EXPECT_EQ(JsonValues::dictionaryFromJson("[1]"), nullptr);
    EXPECT_EQ(JsonValues::arrayFromJson("{}"), nullptr);
    EXPECT_EQ(capture.count(), 2u);
    EXPECT_NE(JsonValues::dictionaryFromJson("{}"), nullptr);
    EXPECT_NE(JsonValues::arrayFromJson("[]"), nullptr);
}

// Texts cJSON alone would take, most of them bent into other values: each is refused whole.
TEST_F(JsonValuesTest, TextThatIsNotStrictlyJsonIsRefusedWithOneLogLine) {
    using namespace std::string_literals;
    const std::string texts[] = {
        // numbers: leading zeros, no digits before or after the point or in the exponent
        "-01", "[00]", "{\"a\":007}", "2.", "[.5]", "0.e1", "1e", "[1E+]", "-", "+1", "[-.5]", "0x10",
        "NaN", "[Infinity]",
        // raw control characters and NUL inside strings
        "\"a\x01" "b\"", "[\"tab\there\"]", "{\"line\nbreak\":1}", "[\"a\0b\"]"s, "{\"k\0\":1}"s,
        // escapes: broken hex, unknown, a lone surrogate, a backslash at the end
        "\"\\u12G4\"", "[\"\\u12\"]", "{\"\\u\":1}", "\"\\x41\"", "\"\\ud800\"", "\"\\udc00\"",
        "\"\\ud800\\u0041\"", "\"\\",
        // an escaped NUL would cut a string, or a name so that two names merge
        "\"a\\u0000b\"", "{\"a\\u0000b\":1,\"a\":2}", "[\"\\u0000\"]",
        // white space cJSON skips but JSON has not: NUL, form feed, vertical tab
        "[1]\0"s, "\0[1]"s, "[1,\0 2]"s, "\f[1]", "[1,\f2]", "{\"a\":\v1}", "[1]\f",
    };
    for (const std::string& text : texts) {
        ScopedLogCapture capture;
        EXPECT_EQ(JsonValues::fromJson(text), nullptr) << text;
        EXPECT_EQ(capture.count(), 1u) << text;
        EXPECT_EQ(capture.count("refused"), 1u) << text;
    }
}

TEST_F(JsonValuesTest, ValidJsonKeepsEveryValue) {
    struct Case { std::string json; const char* values; };
    const Case cases[] = {
        {"0", "I0"}, {"-0.5e-3", "R-5e-04"}, {"1E+2", "I100"}, {"10.25e1", "R102.5"},
        {"[\"\\u00e9\\ud83c\\udfb5\\/\\\"\\\\\\b\\f\\n\\r\\t\"]", "A[S\"é🎵/\"\\\b\f\n\r\t\"]"},
        {"\xEF\xBB\xBF {\"a\" : [ 1 , 2 ]}\r\n\t", "D{a:A[I1,I2]}"}, {"\xEF\xBB\xBF" "7", "I7"},
        {"{\"a\":1,\"a b\":{\"\":[]}}", "D{a:I1,a b:D{:A[]}}"},
        {"\"\\u0001 raw \xC3\xA9\"", "S\"\x01 raw é\""},
    };
    for (const Case& c : cases) {
        ScopedLogCapture capture;
        EXPECT_EQ(describe(JsonValues::fromJson(c.json)), c.values) << c.json;
        EXPECT_EQ(capture.count(), 0u) << c.json;
    }
}

TEST_F(JsonValuesTest, DeepNestingAndUnwritableValuesAreRefusedWithoutCrashing) {
    EXPECT_NE(JsonValues::arrayFromJson(nestedText(JsonValues::kMaxDepth)), nullptr);
    for (int n : {JsonValues::kMaxDepth + 1, 10000, 200000}) {
        ScopedLogCapture capture;
        EXPECT_EQ(JsonValues::fromJson(nestedText(n)), nullptr) << n;
        EXPECT_EQ(capture.count(), 1u) << n;
    }
    {
        ScopedLogCapture capture;
        EXPECT_EQ(JsonValues::fromJson(std::string(100000, '[')), nullptr);  // never closed
        EXPECT_EQ(capture.count(), 1u);
    }
    EXPECT_EQ(JsonValues::toJson(nestedArrays(JsonValues::kMaxDepth)), nestedText(JsonValues::kMaxDepth));

    ScopedLogCapture capture;
    EXPECT_EQ(JsonValues::toJson(nestedArrays(JsonValues::kMaxDepth + 1)), "");
    Array* foreign = Array::create();
    auto* stranger = new Foreign();
    foreign->addObject(stranger);
    stranger->release();
    EXPECT_EQ(JsonValues::toJson(foreign), "");
    EXPECT_EQ(JsonValues::toJson(nullptr), "");
    EXPECT_EQ(capture.count(), 3u);
    // A non-finite real cannot be JSON: written as null, logged.
    EXPECT_EQ(JsonValues::toJson(Double::create(NAN)), "null");
    EXPECT_EQ(capture.count(), 4u);
}
