// The languages page: 14 languages by their own names, a check mark on the active one, and
// "Confirm" switching the texts to the row chosen and telling every screen.
#pragma once

#include "core/front/SettingsPage.h"

class LanguageTable;
class SpriteButton;

class LanguageLayer : public SettingsPage {
public:
    static constexpr int kConfirmTag = 99;

    // Autoreleased; null when the page cannot be built.
    static LanguageLayer* create();

    // The chosen row's language becomes the active one when it is not already, then the page
    // leaves; ignored while a slide runs.
    void confirm(engine::Ref* sender);
    // The table's touch: the row the check mark is on now.
    void rowChosen(int row) { m_nChosen = row; }
    int getChosenRow() const { return m_nChosen; }

    LanguageTable* getTable() const { return m_pTable; }
    SpriteButton* getConfirmButton() const { return m_pConfirm; }

protected:
    void setPageTouches(bool enabled) override;

private:
    LanguageLayer() = default;
    bool init() override;

    LanguageTable* m_pTable = nullptr;
    SpriteButton* m_pConfirm = nullptr;
    int m_nChosen = -1;
};
