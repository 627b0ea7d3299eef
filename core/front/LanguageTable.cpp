// The languages list. Languages the list does not offer have no row: the reverse lookup says so
// rather than pointing at English, so the page can show no check and still let English be picked.
#include "core/front/LanguageTable.h"

#include "core/front/LanguageHandler.h"
#include "core/front/LanguageLayer.h"
#include "core/front/SettingsPage.h"
#include "engine/scene/Sprite.h"

using engine::Point;
using engine::Rect;
using engine::Size;

// The order here is the order on screen, and the numbers are the language indexes that
// LanguageLayer passes to changeLanguage. They are neither sorted nor complete: 11, 13, 14 and 16
// have no row. A new entry needs kRowCount raised with it.
const LanguageTable::Row LanguageTable::kRows[kRowCount] = {
    {"English", 0},    {"简体中文", 1},   {"繁體中文", 2}, {"한국어", 9},   {"Française", 3},
    {"Nederlands", 7}, {"Pусский", 8},    {"日本語", 10},  {"Deutsch", 5},  {"Español", 6},
    {"Italiano", 4},   {"ภาษาไทย", 15},   {"Português", 12}, {"Türkçe", 17},
};

namespace {
constexpr float kCheckScale = 0.7f;
constexpr float kCheckInset = 50.f;
constexpr int kTouchPriority = -128;
const engine::Color3B kCheckColor(21, 126, 251);
}  // namespace

// Scans the rows in order, so language 9 gives row 3 and language 11, which has no row, gives
// kNoRow.
int LanguageTable::rowOfLanguage(int language) {
    for (int row = 0; row < kRowCount; ++row) {
        if (kRows[row].language == language) return row;
    }
    return kNoRow;
}

LanguageTable* LanguageTable::create(const Size& size) {
    auto* table = new LanguageTable();
    if (!table->initTable(size)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    return table;
}

LanguageTable::~LanguageTable() {
    // The base destructor runs after this body, so the table lets go of the handler before it is
    // deleted and is not left holding a freed pointer.
    setDataSource(nullptr);
    setDelegate(nullptr);
    delete m_pHandler;
}

bool LanguageTable::initTable(const Size& size) {
    // The data source is null at this point because the handler is only made below, once the cell
    // width is known.
    if (!initWithViewSize(size, nullptr)) return false;
    const Size cell(size.width, LanguageHandler::kCellHeight);
    m_pHandler = new LanguageHandler(this, cell);
    setDataSource(m_pHandler);
    setDelegate(m_pHandler);
    setDirection(engine::ScrollViewDirection::Vertical);
    setVerticalFillOrder(engine::TableViewFillOrder::TopDown);
    setTouchPriority(kTouchPriority);
    setAnchorPoint(Point(0.f, 0.f));
    setPosition(Point(0.f, 0.f));
    setClippingToBounds(false);
    setMinInsetsOffset(Point(0.f, -30.f));
    // The rows are built from the data source, direction and fill order, so this comes after all
    // of them are set.
    reloadData();   // a new table shows its first rows at the top

    engine::Node* content = getContainer();
    const float height = kRowCount * LanguageHandler::kCellHeight;
    // One line lies on the top edge of the rows, y = 1232, and one on the bottom edge, y = 0; the
    // vertical anchor of 0.5 centres each on its edge.
    for (float y : {height, 0.f}) {
        if (engine::Sprite* line = engine::Sprite::create(SettingsPage::kBlockPicture, Rect(0.f, 0.f, size.width, SettingsPage::hairline()))) {
            line->setAnchorPoint(Point(0.f, 0.5f));
            line->setPosition(Point(0.f, y));
            line->setColor(SettingsPage::kLineGrey);
            content->addChild(line, 1);
        }
    }
    m_pCheck = engine::Sprite::create("check.png");
    // Without the picture the list still works: cellDidBeSelected tests the pointer and records
    // the row all the same.
    if (m_pCheck) {
        m_pCheck->setColor(kCheckColor);
        m_pCheck->setScale(kCheckScale);
        m_pCheck->setVisible(false);
        content->addChild(m_pCheck, 1);
    }
    return true;
}

void LanguageTable::cellDidBeSelected(int row) {
    m_nChosen = row >= 0 && row < kRowCount ? row : kNoRow;
    if (m_pCheck) {
        m_pCheck->setVisible(m_nChosen != kNoRow);
        // Rows count from the top while y grows upwards, so the row is subtracted from the count:
        // row 0 gives 13.5 * 88 = 1188 and row 13 gives 0.5 * 88 = 44, the middle of each row. For
        // kNoRow the position has no effect, as the mark is hidden.
        m_pCheck->setPosition(Point(getViewSize().width - kCheckInset,
                                    (kRowCount - m_nChosen - 0.5f) * LanguageHandler::kCellHeight));
    }
    // The page hears of the row only while it is the table's direct parent; under another parent,
    // or none, the choice stays in the table.
    if (auto* page = dynamic_cast<LanguageLayer*>(getParent())) page->rowChosen(m_nChosen);
}
