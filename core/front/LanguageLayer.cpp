// The languages page. The row chosen is compared with the active language itself, so a language
// the list does not offer shows no check and every row, English too, can be picked from it.
#include "core/front/LanguageLayer.h"

#include "core/app/Helper.h"
#include "core/app/LocalizedString.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/front/LanguageTable.h"
#include "core/ui/SpriteButton.h"
#include "engine/base/Number.h"
#include "engine/base/NotificationCenter.h"

using engine::Point;
using engine::Size;

namespace {
constexpr float kConfirmFontSize = 30.f;
}

LanguageLayer* LanguageLayer::create() {
    auto* page = new LanguageLayer();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool LanguageLayer::init() {
    if (!StackPage::init() || !initFrame("Language", true)) return false;
    const Size size = getContentSize();
    m_pTable = LanguageTable::create(Size(size.width, size.height - kHeaderHeight));
    if (!m_pTable) return false;
    addChild(m_pTable, 0);
    LocalizedString* texts = Sharer::shareApp()->shareLocalizedString();
    // This has to follow addChild: the table reports the row through its parent, so before that
    // the page would keep m_nChosen at -1. Language 9, for example, puts the check on row 3.
    m_pTable->cellDidBeSelected(LanguageTable::rowOfLanguage(texts ? texts->getLanguage() : LocalizedString::kEnglish));
    m_pConfirm = makeTextButton("Confirm", kConfirmFontSize, menu_selector(LanguageLayer::confirm), kConfirmTag);
    return true;
}

// The base class can call this on a page whose init stopped early, so both pointers are tested
// before use.
void LanguageLayer::setPageTouches(bool enabled) {
    if (m_pConfirm) m_pConfirm->setEnabled(enabled);
    if (m_pTable) m_pTable->setTouchEnabled(enabled);
}

void LanguageLayer::confirm(engine::Ref* sender) {
    if (!canGoBack()) return;
    LocalizedString* texts = Sharer::shareApp()->shareLocalizedString();
    // With no check shown m_nChosen is -1 and fails this test, so the page leaves with the
    // language unchanged.
    if (texts && m_nChosen >= 0 && m_nChosen < LanguageTable::kRowCount) {
        // A row number is not a language number: row 3 holds language 9, so the choice must go
        // through kRows.
        const int language = LanguageTable::kRows[m_nChosen].language;
        if (language != texts->getLanguage()) {
            // The switch comes before the notification, so an observer that rereads its texts on
            // hearing it already gets the new language.
            texts->changeLanguage(language);
            engine::NotificationCenter::getInstance()->postNotification(kNotificationLanguageChanged,
                                                                        engine::Integer::create(language));
            if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->loadMoFang("");
        }
    }
    back(sender);
}
