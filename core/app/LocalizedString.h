// The active language and its string table; English texts are the keys.
#pragma once

#include "core/app/LanguageTable.h"

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}


class LocalizedString : public engine::Ref {
public:
    static constexpr int kLanguageCount = kLanguageTableSize;
    static constexpr const LanguageInfo (&kLanguages)[kLanguageCount] = kLanguageTable;
    static constexpr int kEnglish = 0;
    static const char* const kLanguageKey;  // "constLanguageTypeKey"

    // The device language in the table's numbering; answers English until someone sets it.
    using DeviceLanguageQuery = std::function<int()>;
    static void setDeviceLanguageQuery(DeviceLanguageQuery query);
    static int deviceLanguage();
    // A locale text ("zh_CN.UTF-8", "pt-BR", "ja") in the table's numbering; English when unknown.
    static int languageForLocale(const std::string& locale);

    // Starts from the given index, then takes the stored choice (device language when none)
    // when its table exists; loads that table. Autoreleased.
    static LocalizedString* create(int language = kEnglish);
    explicit LocalizedString(int language = kEnglish);
    ~LocalizedString() override;

    // The table file of that index exists; false outside the table.
    static bool isSupport(int language);
    int getLanguage() const { return m_nLanguage; }
    // The code; "en" outside the table.
    std::string getLanguageString() const;
    // The name the host gets ("ja", "zh_CN", "zh_TW" for the three that differ from the code).
    std::string getLanguageName() const;
    // Sets the index, writes it to the store and flushes; an index outside the table is refused.
    void saveLanguageType(int language);
    // Drops the old table and loads the active one's; null when it cannot be read.
    engine::Dictionary* createNewDictLang();
    // Nothing when the index is active or has no table. Posts nothing: the languages page posts
    // kNotificationLanguageChanged itself.
    void changeLanguage(int language);
    // The translation when the table holds a text under the key; otherwise the key itself.
    std::string localizedStringForKey(const std::string& key) const;

private:
    static bool inTable(int language) { return language >= 0 && language < kLanguageCount; }

    int m_nLanguage = kEnglish;
    engine::Dictionary* m_pTable = nullptr;  // retained
};
