// Song cells are built once per reused cell; every ask only sets the title and the marks.
#include "core/front/SongsHandler.h"

#include <algorithm>
#include <string>

#include "core/front/SongsPicker.h"
#include "core/front/SongsTable.h"
#include "core/game/Sound.h"
#include "core/ui/ScreenText.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;

namespace {

// Supplies the song table with its row count, row size and cells, and passes touches on to the
// picker. buildCell creates a cell's parts under fixed tags, and fillCell later finds them by
// those tags and sets them for one song. A reused cell still carries its former row's look, so
// fillCell sets visibility, colour and scale both ways instead of only switching things on.
// Scrolling makes the table place its separators again.
constexpr const char* kBlock = "whiteBlock.png";
constexpr const char* kCheck = "check.png";
constexpr const char* kTagPicture = "song_picks_bg.png";
constexpr const char* kNote = "white_note.png";
constexpr const char* kTitleFont = "Arial";
constexpr const char* kPriceFont = "SourceSansPro-Bold.ttf";
const Color3B kLine(178, 178, 178);
const Color3B kBlack(0, 0, 0);

// A part whose picture or label cannot be made is left out, and fillCell checks for that. The
// price and note are children of the tag, so without the tag neither is built.
void buildCell(engine::TableViewCell* cell, const Size& size) {
    const float s = ScreenText::viewScaleX();
    cell->setContentSize(size);
    if (engine::Sprite* back = engine::Sprite::create(kBlock, Rect(0.f, 0.f, size.width, size.height))) {
        back->setAnchorPoint(Point(0.f, 0.f));
        cell->addChild(back, 0, SongsHandler::kBackgroundTag);
    }
    // One screen pixel high, however the design is scaled.
    if (engine::Sprite* line = engine::Sprite::create(kBlock, Rect(0.f, 0.f, size.width - 30.f, std::max(1.f, 1.f / s)))) {
        line->setColor(kLine);
        line->setAnchorPoint(Point(0.f, 0.f));
        line->setPosition(Point(30.f, 0.f));
        cell->addChild(line, 0);
    }
    if (engine::LabelTTF* title = engine::LabelTTF::create("", kTitleFont, 32.f * s)) {
        title->setScale(1.f / s);
        title->setColor(kBlack);
        title->setAnchorPoint(Point(0.f, 0.5f));
        title->setPosition(Point(30.f, size.height / 2.f));
        cell->addChild(title, 0, SongsHandler::kTitleTag);
    }
    if (engine::Sprite* check = engine::Sprite::create(kCheck)) {
        check->setColor(SongsPicker::kBlue);
        check->setScale(0.7f);
        check->setPosition(Point(size.width - 50.f, size.height / 2.f));
        cell->addChild(check, 0, SongsHandler::kCheckTag);
    }
    engine::Scale9Sprite* tag = engine::Scale9Sprite::create(kTagPicture);
    if (!tag) return;
    // A cell of 640 by 88 gets a tag of 128 by 61.6.
    const Size tagSize(0.2f * size.width, 0.7f * size.height);
    tag->setContentSize(tagSize);
    tag->setAnchorPoint(Point(1.f, 0.5f));
    tag->setPosition(Point(size.width - 20.f, size.height / 2.f));
    tag->setColor(SongsPicker::kBlue);
    cell->addChild(tag, 0, SongsHandler::kPriceTag);
    if (engine::LabelTTF* price = engine::LabelTTF::create("", kPriceFont, 28.f * s)) {
        price->setScale(1.f / s);
        // Right-anchored at 62% of the tag's width, so a longer price grows away from the note
        // centred at 80%.
        price->setAnchorPoint(Point(1.f, 0.5f));
        price->setPosition(Point(0.62f * tagSize.width, tagSize.height / 2.f));
        tag->addChild(price, 1, SongsHandler::kPriceLabelTag);
        price->setCascadeColorEnabled(false);   // its own colour, not the tag's tint
    }
    if (engine::Sprite* note = engine::Sprite::create(kNote)) {
        // Keeps the note within 60% of the tag's height: a note 80 high in a tag of 61.6 gets 0.6
        // * 0.77 = 0.462, about 37 points. The inner max prevents a division by zero.
        note->setScale(0.6f * std::min(1.f, tagSize.height / std::max(1.f, note->getContentSize().height)));
        note->setPosition(Point(0.8f * tagSize.width, tagSize.height / 2.f));
        tag->addChild(note, 1, SongsHandler::kPriceNoteTag);
        note->setCascadeColorEnabled(false);
    }
}

}  // namespace

Size SongsHandler::cellSizeForTable(engine::TableView*) { return m_cellSize; }

unsigned int SongsHandler::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<unsigned int>(Sound::songNames.size());
}

engine::TableViewCell* SongsHandler::tableCellAtIndex(engine::TableView* table, unsigned int idx) {
    // Without a table, or with no cell free for reuse, a new one is built.
    engine::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = engine::TableViewCell::create();
        buildCell(cell, m_cellSize);
    }
    fillCell(cell, idx);
    return cell;
}

void SongsHandler::fillCell(engine::TableViewCell* cell, unsigned int index) const {
    // The index is used on songNames and for the song's state, so one past the end leaves the cell
    // as it is.
    if (!cell || index >= Sound::songNames.size()) return;
    const int i = static_cast<int>(index);
    const int state = Sound::getBuildInSongType(i);
    auto* title = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(kTitleTag));
    auto* check = dynamic_cast<engine::Sprite*>(cell->getChildByTag(kCheckTag));
    engine::Node* tag = cell->getChildByTag(kPriceTag);
    if (title) {
        title->setString(Sound::songNames[index]);
        const int count = static_cast<int>(Sound::songNames.size());
        // Leaves out the first and the last kForSaleCount rows. If that count were 3 with 10
        // songs, rows 3 to 6 would be coloured as downloaded.
        const bool downloaded = i >= SongsPicker::kForSaleCount && i < count - SongsPicker::kForSaleCount;
        title->setColor(downloaded ? SongsPicker::kDownloadedBlue : kBlack);
        const float s = ScreenText::viewScaleX();
        // Read after setString, as the width belongs to the new title. In a cell 640 wide the room
        // is 500, so at view scale 2 a title 1200 wide gets min(0.5, 0.417).
        const float width = title->getContentSize().width;
        const float room = m_cellSize.width - 140.f;
        title->setScale(width > 0.f ? std::min(1.f / s, room / width) : 1.f / s);
    }
    // Starting from false, a for-sale row that is neither for sale nor given shows no mark at all.
    bool showCheck = false, unlockMark = false, showTag = false;
    if (i >= SongsPicker::kForSaleCount) {
        showCheck = state == Sound::kSongPlayable || state == Sound::kSongGiven;
    } else if (state == Sound::kSongForSale) {
        showTag = true;
    } else if (state == Sound::kSongGiven) {
        // A given song among the for-sale rows gets the check with the unlock flag; further down
        // the list the same state gets it without.
        showCheck = unlockMark = true;
    }
    if (check) {
        check->setVisible(showCheck);
        // The picture is chosen again whenever the check is shown, because a reused cell may hold
        // the other one.
        if (showCheck) SongsPicker::setCheckPicture(check, unlockMark);
    }
    if (tag) {
        tag->setVisible(showTag);
        if (showTag) SongsPicker::paintPriceTag(tag, i);
    }
}

void SongsHandler::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // The cell's present index is used, since a reused cell stands for different songs over time.
    if (cell && m_pPicker) m_pPicker->touchSong(static_cast<int>(cell->getIdx()));
}

void SongsHandler::scrollViewDidScroll(engine::ScrollView* view) {
    // The callback delivers the base scroll view; one that is not a SongsTable is ignored.
    if (auto* table = dynamic_cast<SongsTable*>(view)) table->placeSeparators();
}
