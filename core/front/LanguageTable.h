// The languages page's list: the 14 rows, their separator lines and the check mark on the row
// chosen; the rows' languages are one table here, with the reverse lookup.
#pragma once

#include "core/ui/TableViewExt.h"

namespace engine {
class Sprite;
}
class LanguageHandler;

class LanguageTable : public TableViewExt {
public:
    static constexpr int kRowCount = 14;
    static constexpr int kNoRow = -1;
    struct Row {
        const char* name;   // as the language writes itself
        int language;       // LocalizedString's index
    };
    static const Row kRows[kRowCount];

    // Autoreleased; null when it cannot be built.
    static LanguageTable* create(const engine::Size& size);
    // The row of a language, or kNoRow for a language the list does not offer.
    static int rowOfLanguage(int language);

    // Puts the check mark on a row (kNoRow hides it) and tells the page.
    void cellDidBeSelected(int row);
    int getChosenRow() const { return m_nChosen; }
    engine::Sprite* getCheckMark() const { return m_pCheck; }

    ~LanguageTable() override;

private:
    LanguageTable() = default;
    bool initTable(const engine::Size& size);

    LanguageHandler* m_pHandler = nullptr;   // owned
    engine::Sprite* m_pCheck = nullptr;      // in the container
    int m_nChosen = kNoRow;
};
