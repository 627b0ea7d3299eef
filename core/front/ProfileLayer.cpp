// The profile page. Its popup is told to forget the page when the page goes, so an answer after
// the page left reaches nobody.
#include "core/front/ProfileLayer.h"

#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/front/ProfileDetail.h"
#include "core/game/Sound.h"
#include "core/ui/PopupLayer.h"
#include "core/ui/SpriteButton.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;

namespace {
constexpr float kResetFontSize = 30.f;
constexpr float kRowFontSize = 32.f;
constexpr float kRowLabelX = 32.f;
constexpr float kDetailsInset = 30.f;
constexpr float kGroupGap = 30.f;
const Color3B kWhite(255, 255, 255);
}  // namespace

ProfileLayer* ProfileLayer::create() {
    auto* page = new ProfileLayer();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

ProfileLayer::~ProfileLayer() {
    // The popup and the rows call back through this page, so those links are cut here. A row slot
    // is still null if init stopped early.
    PopupLayer::cleanDelegate(this);
    for (SpriteButton* row : m_pRows) {
        if (row) row->setDelegate(nullptr);
    }
}

bool ProfileLayer::init() {
    if (!StackPage::init() || !initFrame("Profile", true)) return false;
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const float top = h - kHeaderHeight - kGroupGap;
    // Closes the group at its upper edge; each row draws its own lower line.
    addBlock(0.f, top, w, hairline(), kLineGrey, 1);
    for (int i = 0; i < kRowCount; ++i) {
        SpriteButton* row = SpriteButton::create(kBlockPicture, nullptr, nullptr, true);
        if (!row) return false;
        row->setTextureRect(Rect(0.f, 0.f, w, kRowHeight));
        row->setAnchorPoint(Point(0.f, 1.f));
        // Rows hang from their upper left corner, so row 0 touches the group's top and row 1
        // starts 88 units lower.
        row->setPosition(Point(0.f, top - kRowHeight * i));
        row->setDelegate(this);
        // The tag is the row's index, and buttonActivated uses it both as the EProfileType and as
        // the index into kRowTitles. The titles must therefore keep the order of the enum values.
        addChild(row, 1, i);
        m_pRows[i] = row;
        if (engine::Sprite* line = engine::Sprite::create(kBlockPicture, Rect(0.f, 0.f, w, hairline()))) {
            line->setAnchorPoint(Point(0.f, 0.f));
            line->setColor(kLineGrey);
            row->addChild(line, 1);
        }
        if (engine::LabelTTF* label = makeLabel(localized(kRowTitles[i]), kRowFontSize, Color3B(0, 0, 0))) {
            label->setAnchorPoint(Point(0.f, 0.5f));
            label->setPosition(Point(kRowLabelX, kRowHeight / 2.f));
            // Long translations are fitted to the space left of the details picture.
            fitLabel(label, w - kRowLabelX - 80.f);
            row->addChild(label, 1);
        }
        if (engine::Sprite* details = engine::Sprite::create("details.png")) {
            details->setAnchorPoint(Point(1.f, 0.5f));
            details->setPosition(Point(w - kDetailsInset, kRowHeight / 2.f));
            row->addChild(details, 1);
        }
    }
    m_pReset = makeTextButton("Reset", kResetFontSize, menu_selector(ProfileLayer::reset), kResetTag);
    return true;
}

// Null checks cover the slots that are empty until init has filled them.
void ProfileLayer::setPageTouches(bool enabled) {
    for (SpriteButton* row : m_pRows) {
        if (row) row->setEnabled(enabled);
    }
    if (m_pReset) m_pReset->setEnabled(enabled);
}

void ProfileLayer::reset(engine::Ref*) {
    if (!canGoBack()) return;
    Sound::playTouchEffect(false);
    const std::string title = localized("Are you sure to erase all saved data?");
    const std::string ok = localized("OK");
    const std::string cancel = localized("Cancel");
    // The OK text is passed first and answers as index 0. The strings are named locals so that
    // their c_str() pointers stay valid during the call.
    if (PopupLayer* box = PopupLayer::create(title.c_str(), nullptr, this, ok.c_str(), cancel.c_str())) {
        box->show(kResetPopupTag);
    }
}

void ProfileLayer::popupLayerClickedButtonAtIndex(PopupLayer*, int index) {
    // Any index other than 0 leaves the saved data alone.
    if (index != 0) return;
    Sharer::shareApp()->shareUserData()->resetGameData();
    back(this);
}

void ProfileLayer::buttonSelected(SpriteButton* button) {
    if (button) button->setColor(kBlue);
}

void ProfileLayer::buttonUnselected(SpriteButton* button) {
    // White is the neutral tint: it gives the row picture its own colour back after the blue of a
    // press.
    if (button) button->setColor(kWhite);
}

void ProfileLayer::buttonActivated(SpriteButton* button) {
    const int t = button ? button->getTag() : -1;
    // A null button yields tag -1 and is refused with the other tags outside the rows, before the
    // tag is cast to a type or used as an index.
    if (t < 0 || t >= kRowCount || !canGoBack()) return;
    // The pressed tint is removed here, so the row is not left blue behind the detail page.
    buttonUnselected(button);
    Sound::playTouchEffect(false);
    if (ProfileDetail* page = ProfileDetail::create(static_cast<EProfileType>(t), localized(kRowTitles[t]))) {
        page->show(this);
    }
}
