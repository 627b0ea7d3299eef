// Texts are looked up by their English form, so anything untranslated still shows, in English.
#include "core/app/LocalizedString.h"

#include <cctype>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/UserDefault.h"

using engine::Dictionary;
using engine::LogLevel;


// Picks one language index, loads the matching table file and answers lookups from it. The
// constructor settles the index from the stored choice, the device query and its argument, then
// loads the table. A later change goes through changeLanguage(), which stores the index before
// reloading, because the loader takes its file name from m_nLanguage.
const char* const LocalizedString::kLanguageKey = "constLanguageTypeKey";

namespace {

// A function-local static is built on first use, so the query can be set or read even during
// another file's static initialisation.
LocalizedString::DeviceLanguageQuery& deviceQuery() {
    static LocalizedString::DeviceLanguageQuery s_query;
    return s_query;
}

// Locale language (and region, for Chinese) to the table's numbering; what the device query
// recognises. 18 to 21 are reached by the user's choice only.
struct LocaleEntry {
    const char* language;
    int index;
};
// The indexes must follow the row order of kLanguageTable. Both "in" and "id" give 16, as older
// Java versions report Indonesian as "in".
const LocaleEntry kLocales[] = {
    {"en", 0}, {"fr", 3}, {"it", 4}, {"de", 5},  {"es", 6},  {"nl", 7},  {"ru", 8},  {"ko", 9},
    {"ja", 10}, {"hu", 11}, {"pt", 12}, {"ar", 13}, {"vi", 14}, {"th", 15}, {"in", 16}, {"id", 16}, {"tr", 17},
};

}  // namespace

void LocalizedString::setDeviceLanguageQuery(DeviceLanguageQuery query) { deviceQuery() = std::move(query); }

int LocalizedString::deviceLanguage() {
    const DeviceLanguageQuery& query = deviceQuery();
    int language = query ? query() : kEnglish;
    // The query's answer is range-checked here because callers may use it as an array index.
    return inTable(language) ? language : kEnglish;
}

int LocalizedString::languageForLocale(const std::string& locale) {
    std::string lower;
    for (char c : locale) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Cuts at the first separator: "pt-BR" becomes "pt" and gives 12. With no separator the whole
    // text is kept, so "ja" gives 10.
    const std::string language = lower.substr(0, lower.find_first_of("_-.@"));
    if (language == "zh") {
        // Traditional script: Taiwan, Hong Kong, Macao, or an explicit Hant.
        const bool traditional = lower.find("tw") != std::string::npos || lower.find("hk") != std::string::npos ||
                                 lower.find("mo") != std::string::npos || lower.find("hant") != std::string::npos;
        return traditional ? 2 : 1;
    }
    for (const LocaleEntry& entry : kLocales) {
        if (language == entry.language) return entry.index;
    }
    return kEnglish;
}

LocalizedString* LocalizedString::create(int language) {
    auto* strings = new LocalizedString(language);
    strings->autorelease();
    return strings;
}

LocalizedString::LocalizedString(int language) : m_nLanguage(inTable(language) ? language : kEnglish) {
    const int stored = engine::UserDefault::getInstance()->getIntegerForKey(kLanguageKey, deviceLanguage());
    // A stored choice with a table file beats the argument: create(3) with 10 stored ends at 10 if
    // jp.plist exists. Otherwise the argument stays.
    if (isSupport(stored)) {
        m_nLanguage = stored;
    } else if (stored != m_nLanguage) {
        engine::log(LogLevel::Warning, "language %d has no string table; using %s", stored,
                    kLanguages[m_nLanguage].code);
    }
    // The argument's own file may be missing too; English is the last resort and is not checked.
    // The fallback is not written to the store.
    if (!isSupport(m_nLanguage)) m_nLanguage = kEnglish;
    createNewDictLang();
}

LocalizedString::~LocalizedString() { engine::safeRelease(m_pTable); }

bool LocalizedString::isSupport(int language) {
    return inTable(language) && engine::FileUtils::getInstance()->isFileExist(kLanguages[language].fileName);
}

std::string LocalizedString::getLanguageString() const {
    return inTable(m_nLanguage) ? kLanguages[m_nLanguage].code : kLanguages[kEnglish].code;
}

std::string LocalizedString::getLanguageName() const {
    return inTable(m_nLanguage) ? kLanguages[m_nLanguage].hostName : kLanguages[kEnglish].hostName;
}

void LocalizedString::saveLanguageType(int language) {
    if (!inTable(language)) {
        engine::log(LogLevel::Warning, "language %d is not in the table; choice not saved", language);
        return;
    }
    // Only the index changes here; the loaded table stays the old one until createNewDictLang()
    // runs.
    m_nLanguage = language;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kLanguageKey, language);
    store->flush();
}

Dictionary* LocalizedString::createNewDictLang() {
    engine::safeRelease(m_pTable);
    const char* fileName = kLanguages[inTable(m_nLanguage) ? m_nLanguage : kEnglish].fileName;
    if (Dictionary* table = engine::PropertyList::dictionaryFromFile(fileName)) {
        // The retain keeps the table alive beyond this call; the destructor releases it.
        engine::assignRetained(m_pTable, table);
    } else {
        engine::log(LogLevel::Warning, "string table %s could not be read; texts show in English", fileName);
    }
    return m_pTable;
}

void LocalizedString::changeLanguage(int language) {
    if (language == m_nLanguage || !isSupport(language)) return;
    saveLanguageType(language);
    createNewDictLang();
}

std::string LocalizedString::localizedStringForKey(const std::string& key) const {
    if (!m_pTable) return key;
    // The cast gives null both for a missing key and for an entry that is not a text, so either
    // falls through to the key.
    if (auto* text = dynamic_cast<const engine::String*>(m_pTable->objectForKey(key))) return text->getString();
    return key;
}
