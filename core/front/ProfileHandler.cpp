// Statistics cells are built once per reused cell; every ask sets the row's look and texts.
#include "core/front/ProfileHandler.h"

#include <string>

#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/front/SettingsPage.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;

// Row order is screen order, and a heading owns the rows below it up to the next heading. The 7
// headings and the 39 keys, 0 to 38, fill the 46 rows, so an added row needs kRowCount raised too.
const ProfileHandler::Row ProfileHandler::kProfileRows[kRowCount] = {
    {"Classic", kHeading}, {"25", 0},         {"50", 1},          {"Change", 2},      {"Plus", 3},
    {"5 x 5", 4},          {"6 x 6", 5},      {"Arcade", kHeading}, {"Normal", 6},    {"Faster", 7},
    {"Reverse", 8},        {"5 x 5", 9},      {"6 x 6", 10},      {"Zen", kHeading},  {"15\"", 11},
    {"30\"", 12},          {"Plus", 13},      {"5 x 5", 14},      {"6 x 6", 15},      {"Rush", kHeading},
    {"Normal", 16},        {"Reverse", 17},   {"Plus", 18},       {"5 x 5", 19},      {"6 x 6", 20},
    {"Relay", kHeading},   {"8\"", 21},       {"10\"", 22},       {"12\"", 23},       {"5 x 5", 24},
    {"6 x 6", 25},         {"Arcade+", kHeading}, {"Bomb", 26},   {"Lightning", 27},  {"The Dress", 28},
    {"Double", 29},        {"Bilayer", 30},   {"Mist", 31},       {"Unstable", 32},   {"Rotatory", 33},
    {"Shaky", 34},         {"Cloudy", 35},    {"Shift", 36},      {"Change", 37},     {"Event", kHeading},
    {"Event", 38},
};

namespace {
constexpr float kFontSize = 32.f;
constexpr float kNameX = 30.f;
constexpr float kValueInset = 20.f;
const Color3B kBlack(0, 0, 0);
const Color3B kHeadingGrey(128, 128, 128);
const Color3B kValueBlue(21, 126, 251);

// The font is made viewScaleX times larger and tableCellAtIndex divides the label's scale by the
// same factor, so a mode row's text still measures 32 units in the cell. The text starts empty
// because the cell is reused for different rows.
engine::LabelTTF* addLabel(engine::TableViewCell* cell, int tag, const Point& anchor, float x, float y) {
    engine::LabelTTF* label = engine::LabelTTF::create("", SettingsPage::kFont, kFontSize * SettingsPage::viewScaleX());
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(Point(x, y));
    cell->addChild(label, 1, tag);
    return label;
}

void buildCell(engine::TableViewCell* cell, const engine::Size& size) {
    // Tagged so that tableCellAtIndex can find it and hide it on heading rows. The line below
    // needs no tag, since it stays the same on every row.
    if (engine::Sprite* background = engine::Sprite::create(SettingsPage::kBlockPicture, Rect(0.f, 0.f, size.width, size.height))) {
        background->setAnchorPoint(Point(0.f, 0.f));
        cell->addChild(background, 0, ProfileHandler::kBackgroundTag);
    }
    if (engine::Sprite* line = engine::Sprite::create(SettingsPage::kBlockPicture, Rect(0.f, 0.f, size.width, SettingsPage::hairline()))) {
        line->setAnchorPoint(Point(0.f, 0.f));
        line->setColor(SettingsPage::kLineGrey);
        cell->addChild(line, 1);
    }
    addLabel(cell, ProfileHandler::kNameTag, Point(0.f, 0.5f), kNameX, size.height / 2.f);
    // Anchored at its right edge, so a longer value grows to the left and keeps its distance from
    // the cell's border.
    addLabel(cell, ProfileHandler::kValueTag, Point(1.f, 0.5f), size.width - kValueInset, size.height / 2.f);
}

// Names such as "25", "5 x 5" or "15\"" start with a digit and are shown as written; the others go
// through the string table.
bool isNumberName(const char* name) { return name[0] >= '0' && name[0] <= '9'; }
}  // namespace

int ProfileHandler::headingSum(int row) const {
    UserData* user = Sharer::shareApp()->shareUserData();
    int sum = 0;
    // Starts below the heading and stops at the next one or at the table's end. Row 0, "Classic",
    // adds rows 1 to 6 (keys 0 to 5); row 44, the last heading, adds only row 45 (key 38).
    for (int r = row + 1; r < kRowCount && kProfileRows[r].key != kHeading; ++r) {
        const int key = kProfileRows[r].key;
        // Every type but games played counts tiles here; valueText does not ask for a sum on the
        // best-score page.
        sum += m_eProfileType == kProfileGamesPlayed ? user->getPlayTimes(key) : user->getTilesTapped(key);
    }
    return sum;
}

std::string ProfileHandler::valueText(int row) const {
    if (row < 0 || row >= kRowCount) return "";
    const int key = kProfileRows[row].key;
    // Best scores are not added up, so that heading gets an empty text, which makes
    // tableCellAtIndex hide the value label.
    if (key == kHeading) return m_eProfileType == kProfileBestScore ? "" : std::to_string(headingSum(row));
    UserData* user = Sharer::shareApp()->shareUserData();
    switch (m_eProfileType) {
        case kProfileBestScore: return user->getStringOfBestScore(key);
        case kProfileGamesPlayed: return user->getStringOfPlayTimes(key);
        default: return user->getStringOfTilesTapped(key);
    }
}

engine::TableViewCell* ProfileHandler::tableCellAtIndex(engine::TableView* table, unsigned int idx) {
    // A reused cell still carries the look of its former row, so each property below is set for
    // both headings and mode rows, never for one kind alone.
    engine::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = engine::TableViewCell::create();
        cell->setContentSize(m_tCellSize);
        buildCell(cell, m_tCellSize);
    }
    // An index past the end falls back to row 0, which keeps the table lookup in range.
    const int row = idx < static_cast<unsigned int>(kRowCount) ? static_cast<int>(idx) : 0;
    const Row& r = kProfileRows[row];
    const bool heading = r.key == kHeading;
    const float s = SettingsPage::viewScaleX();
    const float h = m_tCellSize.height;
    if (engine::Node* background = cell->getChildByTag(kBackgroundTag)) background->setVisible(!heading);
    if (auto* name = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(kNameTag))) {
        name->setString(isNumberName(r.name) ? std::string(r.name) : SettingsPage::localized(r.name));
        name->setColor(heading ? kHeadingGrey : kBlack);
        name->setScale((heading ? 0.9f : 1.f) / s);
        // Heading texts are smaller and sit lower, close to the rows they head: in an 88-unit cell
        // the name is centred at 30.8 instead of 44.
        name->setPositionY(heading ? 0.35f * h : 0.5f * h);
    }
    if (auto* value = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(kValueTag))) {
        const std::string text = valueText(row);
        value->setString(text);
        value->setVisible(!text.empty());
        value->setColor(heading ? kHeadingGrey : kValueBlue);
        value->setScale((heading ? 0.8f : 1.f) / s);
        value->setPositionY(heading ? 0.3f * h : 0.5f * h);
    }
    return cell;
}
