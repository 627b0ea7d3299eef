// Property lists: kinds, order and escaping survive a round trip; damage is refused once.
#include <gtest/gtest.h>

#include <climits>

#include "Describe.h"
#include "support/TempFolder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

using namespace engine;

namespace {

// The body goes in unescaped, so callers pass finished XML. No DOCTYPE is added, so the tests that
// use this also need the reader to accept a list without one.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// A value of a kind property lists cannot hold.
struct Foreign : Ref {};

// gtest builds a new fixture object for each test, so each test has its own m_folder. The
// FileUtils instance is dropped before and after a test, so none carries over to the next.
class PropertyListTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::destroyInstance(); }
    void TearDown() override {
        PoolManager::drain();
        FileUtils::destroyInstance();
    }
    TempFolder m_folder;
};

}  // namespace

TEST_F(PropertyListTest, RoundTripKeepsKindsOrderAndEscaping) {
    Dictionary* root = Dictionary::create();
    // Each part of this text can be lost in its own way. The literal "&amp;" must come back as
    // five characters and not as "&", a raw carriage return would be read back by an XML parser as
    // a newline, and \x01 is not a legal XML 1.0 character.
    root->setObject(String::create("<b>&amp; \"q\" 'a' \r\n\tend \x01"), "zeta");
    root->setObject(Integer::create(INT_MIN), "alpha");
    // Markup characters in a key check that keys are escaped as well as values.
    root->setObject(Double::create(0.1), "<&>\"'");
    // The kind must not follow from the number: 3.0 comes back as R3 and not as I3.
    root->setObject(Double::create(3.0), "whole real");
    root->setObject(Float::create(2.5f), "float");
    root->setObject(Bool::create(true), "yes");
    root->setObject(Bool::create(false), "no");
    root->setObject(String::create(""), "empty");
    // A string of nothing but spaces would come back empty if the reader trimmed strings or
    // dropped blank text.
    root->setObject(String::create("  "), "spaces");
    root->setObject(String::create("小星星 🎹"), "emoji 🎹");
    Array* list = Array::create();
    list->addObject(Integer::create(1));
    Dictionary* inner = Dictionary::create();
    inner->setObject(String::create("v"), "k");
    list->addObject(inner);
    list->addObject(Array::create());
    list->addObject(Dictionary::create());
    root->setObject(list, "list");

    const std::string path = m_folder / "round.plist";
    ASSERT_TRUE(PropertyList::writeToFile(root, path));
    const std::string text = TempFolder::read(path);
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC ", 0), 0u);
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);

    Dictionary* back = PropertyList::dictionaryFromFile(path);
    ASSERT_NE(back, nullptr);
    // Float comes back as the real it was written as.
    EXPECT_EQ(describe(back),
              "D{zeta:S\"<b>&amp; \"q\" 'a' \r\n\tend \x01\",alpha:I-2147483648,<&>\"':R0.1,"
              "whole real:R3,float:R2.5,yes:B1,no:B0,empty:S\"\",spaces:S\"  \","
              "emoji 🎹:S\"小星星 🎹\",list:A[I1,D{k:S\"v\"},A[],D{}]}");
    // Writing the tree that was read back must give the same text, so key order and number format
    // have to be stable. The float entry is a real by now and must still print alike.
    EXPECT_EQ(PropertyList::toString(back), text);
}

TEST_F(PropertyListTest, ReadsEveryElementKind) {
    // The integers show the range rule: 4294967296 does not fit an int and becomes a real, while "
    // +5 " loses its spaces and sign and stays the integer 5. Data is kept as its base64 text with
    // the white space removed, not decoded. The second "date" replaces the first value and its
    // kind, but keeps the first one's place in the order.
    const std::string text = wrap(R"(
        <!-- a comment -->
        <dict>
            <key>date</key><date>2026-12-31T01:00:00Z</date>
            <key>data</key><data>
                AAEC
                AwQ=
            </data>
            <key>big</key><integer>4294967296</integer>
            <key>plus</key><integer> +5 </integer>
            <key>huge</key><integer>123456789012345678901234567890</integer>
            <key>exp</key><real>1e3</real>
            <key>cdata</key><string><![CDATA[a<b>&c]]></string>
            <key>none</key><string/>
            <key>t</key><true/>
            <key>f</key><false/>
            <key>again</key><integer>1</integer>
            <key>date</key><string>replaced in place</string>
        </dict>)");
    Dictionary* d = PropertyList::dictionaryFromString(text);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(describe(d),
              "D{date:S\"replaced in place\",data:S\"AAECAwQ=\",big:R4294967296,plus:I5,"
              "huge:R1.2345678901234568e+29,exp:R1000,cdata:S\"a<b>&c\",none:S\"\",t:B1,f:B0,again:I1}");
    // A bare array without the XML declaration or the plist element is accepted too.
    Array* a = PropertyList::arrayFromString("<array><string>x</string><integer>-7</integer></array>");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(describe(a), "A[S\"x\",I-7]");
    EXPECT_EQ(describe(PropertyList::objectFromString(wrap("<real>-0.5</real>"))), "R-0.5");
}

TEST_F(PropertyListTest, DamagedInputGivesNullAndOneLogLine) {
    // Some of these are broken XML, others are well-formed but break the plist rules: a key
    // without a value, a value without a key, an unknown element, a number with letters after it,
    // text loose in an array. None may give a partial result.
    const char* texts[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>x</dict></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><dict><key>a</key><blob/></dict></plist>",
        "<plist><integer>12abc</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><real>fast</real></plist>",
        "<plist><array>loose text<true/></array></plist>",
        "<plist><string>a<b/>c</string></plist>",
        "<plist></plist>",
    };
    for (const char* text : texts) {
        ScopedLogCapture capture;
        EXPECT_EQ(PropertyList::objectFromString(text), nullptr) << text;
        EXPECT_EQ(capture.count(), 1u) << text;
    }
    {
        // One capture spans four refusals, one line each: two roots of the wrong kind, a missing
        // file and a cut file.
        ScopedLogCapture capture;
        EXPECT_EQ(PropertyList::dictionaryFromString(wrap("<array/>")), nullptr);
        EXPECT_EQ(PropertyList::arrayFromString(wrap("<dict/>")), nullptr);
        EXPECT_EQ(PropertyList::dictionaryFromFile(m_folder / "missing.plist"), nullptr);
        // The prefix from wrap takes 60 characters, so 70 leaves ten of the body and the file ends
        // inside a tag, at "<dict><key".
        TempFolder::write(m_folder / "cut.plist", wrap("<dict><key>a</key><integer>1</integer></dict>").substr(0, 70));
        EXPECT_EQ(PropertyList::dictionaryFromFile(m_folder / "cut.plist"), nullptr);
        EXPECT_EQ(capture.count(), 4u);
    }
}

TEST_F(PropertyListTest, DeepNestingAndUnwritableValuesAreRefusedWithoutCrashing) {
    // Gives exactly n arrays, the innermost one empty. The plist element around them does not
    // count towards the depth, since kMaxDepth arrays are still accepted.
    auto nested = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "<array>";
        for (int i = 0; i < n; ++i) s += "</array>";
        return wrap(s);
    };
    EXPECT_NE(PropertyList::arrayFromString(nested(PropertyList::kMaxDepth)), nullptr);
    for (int n : {PropertyList::kMaxDepth + 1, 100000}) {
        ScopedLogCapture capture;
        EXPECT_EQ(PropertyList::arrayFromString(nested(n)), nullptr) << n;
        EXPECT_EQ(capture.count(), 1u) << n;
    }

    EXPECT_NE(PropertyList::toString(nestedArrays(PropertyList::kMaxDepth)), "");
    const std::string path = m_folder / "kept.plist";
    // The old content is there to show, in the last check, that a refused write leaves an existing
    // file as it was.
    TempFolder::write(path, "old");
    ScopedLogCapture capture;
    EXPECT_FALSE(PropertyList::writeToFile(nestedArrays(PropertyList::kMaxDepth + 1), path));
    Dictionary* withNul = Dictionary::create();
    // The explicit length keeps the NUL, where a plain literal would end at "a". XML has no way to
    // hold a NUL, so the whole dictionary is refused, unlike the \x01 in the round trip.
    withNul->setObject(String::create(std::string("a\0b", 3)), "k");
    EXPECT_EQ(PropertyList::toString(withNul), "");
    Array* foreign = Array::create();
    // A writable value comes first, so an empty result shows that the output so far is thrown away
    // too.
    foreign->addObject(Integer::create(1));
    auto* stranger = new Foreign();
    foreign->addObject(stranger);
    // Drops the reference that came with new. The array is still used below, so its own reference
    // has to keep the object alive.
    stranger->release();
    EXPECT_EQ(PropertyList::toString(foreign), "");
    EXPECT_EQ(capture.count(), 3u);
    EXPECT_EQ(TempFolder::read(path), "old");
}
