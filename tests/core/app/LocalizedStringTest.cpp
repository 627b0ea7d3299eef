// The language table, the stored choice and the string tables shipped in res/localizations.
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "core/app/LocalizedString.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/storage/PropertyList.h"

namespace {

// Builds LocalizedString objects from three inputs the tests control: the stored language index,
// the device's answer, and the tables on the file search path. storeLanguage() and useTables()
// therefore come before create(). The cases follow the choice of a language, its fallback to
// English and its saving, and the last test compares the shipped tables with the English one.
class LocalizedStringTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // A device that answers 0, English, keeps results independent of the machine the tests run
        // on.
        LocalizedString::setDeviceLanguageQuery([] { return 0; });
        engine::FileUtils::getInstance()->setSearchPaths({MARIVEL_LOCALIZATIONS_DIR});
    }
    void TearDown() override {
        LocalizedString::setDeviceLanguageQuery(nullptr);
        AppFixture::TearDown();
    }
    static void storeLanguage(int index) {
        engine::UserDefault::getInstance()->setIntegerForKey(LocalizedString::kLanguageKey, index);
    }
    // A folder of its own with just these tables.
    void useTables(const std::vector<std::pair<std::string, std::string>>& files) {
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before the search path turns to them.
        for (const auto& [name, text] : files) std::ofstream(folder() + name) << text;
        // Replaces the shipped folder instead of adding to it, so a table not listed here really
        // is absent.
        engine::FileUtils::getInstance()->setSearchPaths({folder()});
    }
};

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}

// The printf directives of a text, in order ("%d", "%s", "%%" ...).
std::vector<std::string> directives(const std::string& text) {
    // Accepts flags, width and precision before the closing letter or percent sign: "%d of %5.2f"
    // gives "%d" and "%5.2f".
    static const std::regex directive("%[-+ #0]*[0-9]*(\\.[0-9]+)?[a-zA-Z%]");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), directive); it != std::sregex_iterator(); ++it) {
        out.push_back(it->str());
    }
    return out;
}

}  // namespace

TEST_F(LocalizedStringTest, MissingKeysAndNonTextValuesShowTheKeyItself) {
    // In the French table OK holds a number, and the English one has no such key, so the lookup
    // has only the key left to show.
    useTables({{"en.plist", plist("<key>Oops</key><string>Oops</string>\n")},
               {"fr.plist", plist("<key>Oops</key><string>Oups</string>\n<key>OK</key><integer>3</integer>\n")}});
    storeLanguage(3);
    LocalizedString* strings = LocalizedString::create(0);
    EXPECT_EQ(strings->getLanguage(), 3);
    EXPECT_EQ(strings->localizedStringForKey("Oops"), "Oups");
    EXPECT_EQ(strings->localizedStringForKey("OK"), "OK");
    EXPECT_EQ(strings->localizedStringForKey("No such text, anywhere"), "No such text, anywhere");
    EXPECT_EQ(strings->localizedStringForKey(""), "");
}

TEST_F(LocalizedStringTest, StoredChoiceOutsideTheTableOrWithoutItsFileUsesEnglish) {
    // The valid indices end at 21; 22, -1 and the extreme values must be caught before they index
    // the language table. The code and the host's name can differ, as with 10: jp for the one, ja
    // for the other.
    struct Case {
        int stored;
        int expected;
        const char* code;
        const char* hostName;
    } cases[] = {
        {10, 10, "jp", "ja"}, {21, 21, "cs", "cs"}, {1, 1, "cns", "zh_CN"}, {2, 2, "cnt", "zh_TW"},
        {22, 0, "en", "en"},  {-1, 0, "en", "en"},  {1000000, 0, "en", "en"}, {INT32_MIN, 0, "en", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        storeLanguage(c.stored);
        LocalizedString* strings = LocalizedString::create(0);
        EXPECT_EQ(strings->getLanguage(), c.expected);
        EXPECT_EQ(strings->getLanguageString(), c.code);
        EXPECT_EQ(strings->getLanguageName(), c.hostName);
        EXPECT_EQ(strings->localizedStringForKey("Oops").empty(), false);
    }

    useTables({{"en.plist", plist("<key>OK</key><string>OK</string>\n")}});
    // An index within the range is not enough: its table must also load, or the language goes back
    // to 0.
    storeLanguage(5);  // German: no table in this folder
    EXPECT_EQ(LocalizedString::create(0)->getLanguage(), 0);
}

TEST_F(LocalizedStringTest, DeviceLanguageIsUsedUntilTheUserChooses) {
    LocalizedString::setDeviceLanguageQuery([] { return 9; });
    LocalizedString* strings = LocalizedString::create(0);
    EXPECT_EQ(strings->getLanguageString(), "ko");
    // The device's language is used but not saved, so the store still shows that the user has made
    // no choice.
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey(LocalizedString::kLanguageKey));

    // The separator may be a hyphen or an underscore, and endings such as .UTF-8 or @x are
    // ignored. Chinese needs the region: CN gives 1, TW and HK give 2. Both in and id mean
    // Indonesian, and unknown or empty text gives 0.
    struct Locale {
        const char* text;
        int index;
    } locales[] = {{"zh_CN.UTF-8", 1}, {"zh-TW", 2}, {"zh_HK", 2}, {"ja_JP", 10}, {"in_ID", 16}, {"id", 16},
                   {"pt_BR", 12},      {"C", 0},     {"", 0},      {"xx", 0},     {"tr_TR@x", 17}};
    for (const Locale& l : locales) EXPECT_EQ(LocalizedString::languageForLocale(l.text), l.index) << l.text;
}

TEST_F(LocalizedStringTest, ChangingLanguageSavesAndLoadsOnlyARealChange) {
    LocalizedString* strings = LocalizedString::create(0);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    strings->changeLanguage(0);
    EXPECT_FALSE(store->hasKey(LocalizedString::kLanguageKey)) << "the active language writes nothing";
    // An index outside the table is refused outright: nothing is stored and the active language
    // stays, with no switch to English.
    strings->changeLanguage(22);
    strings->changeLanguage(-3);
    EXPECT_FALSE(store->hasKey(LocalizedString::kLanguageKey));
    EXPECT_EQ(strings->getLanguage(), 0);

    strings->changeLanguage(5);
    EXPECT_EQ(strings->getLanguage(), 5);
    // The default of -1 keeps a missing key from passing for a saved choice.
    EXPECT_EQ(store->getIntegerForKey(LocalizedString::kLanguageKey, -1), 5);
    EXPECT_EQ(strings->localizedStringForKey("Cancel"), "Abbrechen");
    // A new object reads 5 from the store although the device still answers 0, so the saved choice
    // wins.
    EXPECT_EQ(LocalizedString::create(0)->getLanguage(), 5) << "the choice survives";
}

TEST_F(LocalizedStringTest, EveryShippedTableParsesAndTranslatesEveryEnglishKey) {
    engine::Dictionary* english = engine::PropertyList::dictionaryFromFile("en.plist");
    ASSERT_NE(english, nullptr);
    // Guards the loops below, which would pass without checking anything if the English table were
    // empty.
    ASSERT_GT(english->count(), 20u);
    for (const LanguageInfo& language : LocalizedString::kLanguages) {
        SCOPED_TRACE(language.fileName);
        engine::Dictionary* table = engine::PropertyList::dictionaryFromFile(language.fileName);
        ASSERT_NE(table, nullptr);
        // Equal counts, together with the search for each English key below, prove that both
        // tables hold the same set of keys.
        EXPECT_EQ(table->count(), english->count()) << "no key beyond the English table";
        for (const std::string& key : english->keys()) {
            // The cast gives null for a missing key and for a value that is not text, so one
            // assertion covers both.
            auto* text = dynamic_cast<engine::String*>(table->objectForKey(key));
            ASSERT_NE(text, nullptr) << key;
            EXPECT_FALSE(text->getString().empty()) << key;
            // A named key ("BoostStartTips") carries its directives in the English text only.
            const std::string englishText = static_cast<engine::String*>(english->objectForKey(key))->getString();
            // Order counts as well as kind, because printf takes its arguments by position: a
            // translation that turned "%d %s" into "%s %d" would read a number as a string
            // pointer.
            EXPECT_EQ(directives(text->getString()), directives(englishText)) << key << " -> " << text->getString();
        }
    }
}
