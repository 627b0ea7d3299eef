// The languages the game speaks, in the order their index is stored: read by the game and by the
// asset tool, which copies each table file into the resources.
#pragma once

// One row of the language table; the index into the table is what is stored and passed around.
struct LanguageInfo {
    const char* code;      // names the table file and is sent to servers
    const char* fileName;  // looked up through the engine's search paths ("res/localizations")
    const char* hostName;  // sent to the host
};

inline constexpr int kLanguageTableSize = 22;

inline constexpr LanguageInfo kLanguageTable[kLanguageTableSize] = {
    {"en", "en.plist", "en"},   {"cns", "cns.plist", "zh_CN"}, {"cnt", "cnt.plist", "zh_TW"},
    {"fr", "fr.plist", "fr"},   {"it", "it.plist", "it"},      {"de", "de.plist", "de"},
    {"es", "es.plist", "es"},   {"nl", "nl.plist", "nl"},      {"ru", "ru.plist", "ru"},
    {"ko", "ko.plist", "ko"},   {"jp", "jp.plist", "ja"},      {"hu", "hu.plist", "hu"},
    {"pt", "pt.plist", "pt"},   {"ar", "ar.plist", "ar"},      {"vi", "vi.plist", "vi"},
    {"th", "th.plist", "th"},   {"id", "id.plist", "id"},      {"tr", "tr.plist", "tr"},
    {"pl", "pl.plist", "pl"},   {"da", "da.plist", "da"},      {"el", "el.plist", "el"},
    {"cs", "cs.plist", "cs"},
};
