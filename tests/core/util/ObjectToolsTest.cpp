// Reading JSON values with defaults: engine values from the engine's converter and RapidJSON.
#include <gtest/gtest.h>

#include <cmath>

#include "core/util/ObjectTools.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/storage/JsonValues.h"

using namespace engine;

namespace {

// Reads values of many kinds through one set of helpers and checks that a wrong kind, a null or a
// missing member gives the caller's default. Engine objects are read leniently, so numbers and
// texts turn into each other. RapidJSON members are read strictly by kind. The fixture drains the
// autorelease pool after each test, while objects made with new are held by reference pointers.
class ObjectToolsTest : public ::testing::Test {
protected:
    void TearDown() override { PoolManager::drain(); }
};

TEST_F(ObjectToolsTest, EachKindReadsAsTheTableSaysOrGivesTheDefault) {
    struct Case {
        const char* name;
        RefPtr<Ref> object;
        int asInt;
        float asFloat;
        bool asBool;  // with the default true
        const char* asText;
    };
    // An object made with new already carries one reference, and the pointer adds its own.
    // Releasing afterwards leaves the pointer as the sole owner; releasing first would destroy the
    // object before the pointer could hold it.
    auto own = [](Ref* r) { RefPtr<Ref> p(r); r->release(); return p; };
    // Reals are cut towards zero and clamped to the range of int, and their text and truth follow
    // from that whole number: 0.5 reads as 0, false and "0". 1e20 still fits a float, but 1e300
    // does not, so its float is the default while its int is clamped. Texts give their leading
    // number, so "12abc" is 12.
    const Case cases[] = {
        {"null", nullptr, -1, -1.0f, true, "dflt"},
        {"integer", own(new Integer(7)), 7, 7.0f, true, "7"},
        {"integer zero", own(new Integer(0)), 0, 0.0f, false, "0"},
        {"real", own(new Double(2.9)), 2, 2.9f, true, "2"},
        {"real below one", own(new Double(0.5)), 0, 0.5f, false, "0"},
        {"huge real", own(new Double(1e20)), INT_MAX, 1e20f, true, "2147483647"},
        {"huge negative real", own(new Double(-1e20)), INT_MIN, -1e20f, true, "-2147483648"},
        {"not a number", own(new Double(NAN)), -1, -1.0f, true, "dflt"},
        {"beyond float range", own(new Double(1e300)), INT_MAX, -1.0f, true, "2147483647"},
        {"text nan", own(new String("nan")), 0, -1.0f, true, "nan"},
        {"text with letters", own(new String("12abc")), 12, 12.0f, true, "12abc"},
        {"text false", own(new String("false")), 0, 0.0f, false, "false"},
        {"empty text", own(new String("")), 0, 0.0f, false, ""},
        {"bool", own(new Bool(false)), -1, -1.0f, false, "dflt"},
        {"float box", own(new Float(1.5f)), -1, -1.0f, true, "dflt"},
        {"array", own(new Array()), -1, -1.0f, true, "dflt"},
        {"dictionary", own(new Dictionary()), -1, -1.0f, true, "dflt"},
    };
    for (const Case& c : cases) {
        const Ref* o = c.object.get();
        EXPECT_EQ(ObjectTools::toInt(o, -1), c.asInt) << c.name;
        EXPECT_FLOAT_EQ(ObjectTools::toFloat(o, -1.0f), c.asFloat) << c.name;
        // With true as the default, the rows that expect false are the ones that prove the value
        // was read.
        EXPECT_EQ(ObjectTools::toBool(o, true), c.asBool) << c.name;
        EXPECT_STREQ(ObjectTools::toCString(o, "dflt"), c.asText) << c.name;
    }
}

TEST_F(ObjectToolsTest, StringArrayAndDictionaryViews) {
    RefPtr<Ref> text(String::create("x"));
    // A text object comes back as itself, not as a copy, while a number gets a new text object. A
    // bool has no text form and gives null.
    EXPECT_EQ(ObjectTools::toString(text.get()), text.get());
    RefPtr<Ref> number(Integer::create(42));
    ASSERT_NE(ObjectTools::toString(number.get()), nullptr);
    EXPECT_EQ(ObjectTools::toString(number.get())->getString(), "42");
    RefPtr<Ref> truth(Bool::create(true));
    EXPECT_EQ(ObjectTools::toString(truth.get()), nullptr);
    EXPECT_EQ(ObjectTools::toString(nullptr), nullptr);

    RefPtr<Ref> list(Array::create());
    RefPtr<Ref> map(Dictionary::create());
    EXPECT_EQ(ObjectTools::toArray(list.get()), list.get());
    EXPECT_EQ(ObjectTools::toArray(map.get()), nullptr);
    EXPECT_EQ(ObjectTools::toDictionary(map.get()), map.get());
    EXPECT_EQ(ObjectTools::toDictionary(list.get()), nullptr);
    EXPECT_EQ(ObjectTools::toArray(nullptr), nullptr);
}

TEST_F(ObjectToolsTest, ServerAnswerFromTheEngineConverterWithMissingAndMistypedMembers) {
    // Here the values come from parsed JSON. The text "12" reads as 12 and the number 7 as "7",
    // list holds an object and so is no array, and a JSON null gives the default just like a key
    // that is absent.
    Dictionary* answer = JsonValues::dictionaryFromJson(
        R"({"error":0,"count":"12","rate":2.5,"on":true,"name":7,"list":{"a":1},"gone":null})");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(ObjectTools::toInt(answer->objectForKey("error"), -1), 0);
    EXPECT_EQ(ObjectTools::toInt(answer->objectForKey("count"), -1), 12);
    EXPECT_FLOAT_EQ(ObjectTools::toFloat(answer->objectForKey("rate"), 0), 2.5f);
    EXPECT_TRUE(ObjectTools::toBool(answer->objectForKey("on"), false));
    EXPECT_STREQ(ObjectTools::toCString(answer->objectForKey("name"), ""), "7");
    EXPECT_EQ(ObjectTools::toArray(answer->objectForKey("list")), nullptr);
    EXPECT_EQ(ObjectTools::toInt(answer->objectForKey("gone"), -1), -1);
    EXPECT_EQ(ObjectTools::toInt(answer->objectForKey("missing"), -1), -1);
}

TEST_F(ObjectToolsTest, RapidJsonMembersNeedTheirKind) {
    rapidjson::Document doc;
    ASSERT_TRUE(ObjectTools::parseObject(
        R"({"id":5,"big":9007199254740993,"real":1.5,"whole":3.0,"on":true,"text":"a\u0000b",)"
        R"("list":[1],"obj":{"k":1},"nul":null})",
        doc));
    struct IntCase { const char* name; int value; };
    // Unlike the engine values above, nothing is converted here: 1.5 is not cut, 3.0 is no integer
    // although it is whole, and a number too big for int gives the default instead of being
    // clamped.
    const IntCase ints[] = {{"id", 5}, {"big", -1}, {"real", -1}, {"whole", -1}, {"on", -1},
                            {"text", -1}, {"nul", -1}, {"missing", -1}};
    for (const IntCase& c : ints) EXPECT_EQ(ObjectTools::getInt(doc, c.name, -1), c.value) << c.name;
    // This is 2 to the power 53 plus 1, which a double cannot hold. A detour through double would
    // give a number ending in 992.
    EXPECT_EQ(ObjectTools::getInt64(doc, "big", 0), 9007199254740993LL);
    EXPECT_EQ(ObjectTools::getInt64(doc, "text", -2), -2);
    EXPECT_DOUBLE_EQ(ObjectTools::getDouble(doc, "real", 0), 1.5);
    // The one widening allowed among these kinds: an integer may be read as a real.
    EXPECT_DOUBLE_EQ(ObjectTools::getDouble(doc, "id", 0), 5.0);
    EXPECT_DOUBLE_EQ(ObjectTools::getDouble(doc, "text", -3), -3.0);
    EXPECT_TRUE(ObjectTools::getBool(doc, "on", false));
    EXPECT_TRUE(ObjectTools::getBool(doc, "id", true));  // a number is no bool
    // The expected string is built with its length, as a plain literal would end at the NUL and
    // compare only the first letter.
    EXPECT_EQ(ObjectTools::getString(doc, "text", ""), std::string("a\0b", 3));
    EXPECT_EQ(ObjectTools::getString(doc, "id", "dflt"), "dflt");
    ASSERT_NE(ObjectTools::getArray(doc, "list"), nullptr);
    EXPECT_EQ(ObjectTools::getArray(doc, "obj"), nullptr);
    // The pointer has to be checked with ASSERT, since the next line reads through it.
    ASSERT_NE(ObjectTools::getObject(doc, "obj"), nullptr);
    EXPECT_EQ(ObjectTools::getInt(*ObjectTools::getObject(doc, "obj"), "k", 0), 1);
    EXPECT_EQ(ObjectTools::getObject(doc, "list"), nullptr);
    // A member asked of something that is not an object.
    EXPECT_EQ(ObjectTools::getInt(doc["list"], "id", -1), -1);
    EXPECT_EQ(ObjectTools::getInt(doc, nullptr, -1), -1);
    EXPECT_EQ(ObjectTools::toJson(*ObjectTools::getObject(doc, "obj")), R"({"k":1})");
}

TEST_F(ObjectToolsTest, TextsThatAreNoJsonObjectAreRefusedOnce) {
    // A hundred thousand open brackets would exhaust the stack of a parser that calls itself for
    // each level.
    const std::string deep(100000, '[');
    const char* bad[] = {"", "[1]", "\"x\"", "{", "{} x", "{\"a\":}", "nul"};
    for (const char* text : bad) {
        // A new document and a new capture for each text, so the message count belongs to that
        // text alone.
        rapidjson::Document doc;
        ScopedLogCapture log;
        EXPECT_FALSE(ObjectTools::parseObject(text, doc)) << text;
        EXPECT_TRUE(doc.IsObject()) << text;  // readers can still be used on it
        EXPECT_EQ(log.count(), 1u) << text;
    }
    rapidjson::Document doc;
    ScopedLogCapture log;
    EXPECT_FALSE(ObjectTools::parseObject(deep, doc));  // no stack overflow
}

}  // namespace
