// The about page. The contact rows follow the active language: simplified Chinese gets the two
// chat accounts, every other language the two social accounts; the e-mail row is always there.
#include "core/front/AboutLayer.h"

#include "core/app/Helper.h"
#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/front/CreditsLayer.h"
#include "core/game/Sound.h"
#include "core/ui/SpriteButton.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;

namespace {
constexpr int kChatLanguage = 1;          // simplified Chinese
constexpr float kGroupGap = 30.f;
constexpr float kIconX = 64.f;
constexpr float kIconSide = 56.f;
constexpr float kLabelX = 128.f;
constexpr float kArrowInset = 30.f;
constexpr float kLabelFontSize = 32.f;
constexpr float kAccountFontSize = 30.f;
constexpr float kNoteFontSize = 29.f;
constexpr float kVersionFontSize = 30.f;
const Color3B kWhite(255, 255, 255);
const Color3B kUpdateColor(255, 255, 127);
const Color3B kGreyText(128, 128, 128);

// links and accounts share one index, the contact row's tag: init() reads accounts[tag] for a
// row's second line and buttonActivated() opens links[tag], so an entry moved in one array has to
// move in the other as well.
AboutLayer::Settings defaultSettings() {
    AboutLayer::Settings s;
    s.links[0] = "mailto:feedback@marivel.invalid?subject=Feedback";
    s.links[1] = "https://www.facebook.com/MarivelGame";
    s.links[2] = "https://twitter.com/MarivelGame";
    s.links[3] = "https://marivel.invalid/wechat";
    s.links[4] = "https://weibo.com/marivelgame";
    s.accounts[0] = "feedback@marivel.invalid";
    s.accounts[1] = "MarivelGame";
    s.accounts[2] = "@MarivelGame";
    s.accounts[3] = "Marivel";
    s.accounts[4] = "Marivel";
    s.makersUrl = "https://marivel.invalid";
    s.brand = "Velkor Studio";
    s.credits = "Velkor Studio\nThe Marivel team";
    s.engineCredit = "Marivel engine";
    return s;
}

// Falls back to English when there is no string table, which leaves the page with a language to
// choose its contact rows by.
int activeLanguage() {
    LocalizedString* texts = Sharer::shareApp()->shareLocalizedString();
    return texts ? texts->getLanguage() : LocalizedString::kEnglish;
}
}  // namespace

// Built on the first call and handed out by reference, so callers can change it in place. A page
// copies the account names into its labels while it is built but looks up a link only when its row
// is tapped: a later change reaches the links of an open page, not its texts.
AboutLayer::Settings& AboutLayer::settings() {
    static Settings s_settings = defaultSettings();
    return s_settings;
}

void AboutLayer::resetSettings() { settings() = defaultSettings(); }

AboutLayer* AboutLayer::create() {
    auto* page = new AboutLayer();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

// The rows hold a bare pointer to this page as their delegate, so it is cleared in case a row
// outlives the page. The icon sheet goes from the shared frame and texture caches too; the next
// page loads the frames again in init().
AboutLayer::~AboutLayer() {
    for (int i = 0; i < m_nRows; ++i) {
        if (m_pRowButtons[i]) m_pRowButtons[i]->setDelegate(nullptr);
    }
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kIconsList);
    engine::TextureCache::getInstance()->removeTextureForKey(kIconsPicture);
}

// top is the y of the row's upper edge. Returns null when the table is full or the button cannot
// be made, and callers still step down by kRowHeight, leaving a blank row. init() asks for at most
// six rows, within kMaxRows. iconFrame is read only when iconFile is null.
SpriteButton* AboutLayer::addRow(float top, int tag, const std::string& label, const std::string& account,
                                 const char* iconFile, const char* iconFrame) {
    if (m_nRows >= kMaxRows) return nullptr;
    const float w = getContentSize().width;
    SpriteButton* row = SpriteButton::create(kBlockPicture, nullptr, nullptr, true);
    if (!row) return nullptr;
    row->setTextureRect(Rect(0.f, 0.f, w, kRowHeight));
    row->setAnchorPoint(Point(0.f, 1.f));
    row->setPosition(Point(0.f, top));
    row->setDelegate(this);
    addChild(row, 1, tag);
    m_pRowButtons[m_nRows++] = row;
    if (engine::Sprite* line = engine::Sprite::create(kBlockPicture, Rect(0.f, 0.f, w, hairline()))) {
        line->setAnchorPoint(Point(0.f, 0.f));
        line->setColor(kLineGrey);
        row->addChild(line, 1);
    }
    engine::Sprite* icon = iconFile ? engine::Sprite::create(iconFile) : engine::Sprite::createWithSpriteFrameName(iconFrame);
    if (icon) {
        // The longer side is brought to kIconSide and the shape is kept: a 112 by 84 icon is
        // scaled by 0.5 to 56 by 42. The check on side avoids dividing by zero for an empty
        // picture.
        const float side = std::max(icon->getContentSize().width, icon->getContentSize().height);
        if (side > 0.f) icon->setScale(kIconSide / side);
        icon->setPosition(Point(kIconX, kRowHeight / 2.f));
        row->addChild(icon, 1);
    }
    // Text may run from kLabelX to 80 short of the right edge, which keeps it off the arrow: on a
    // page 640 wide that is 432.
    const float room = w - kLabelX - 80.f;
    if (engine::LabelTTF* text = makeLabel(label, kLabelFontSize, Color3B(0, 0, 0))) {
        text->setAnchorPoint(Point(0.f, 0.5f));
        // A lone label sits in the middle of the row, at 44 of 88; with an account below, it moves
        // up to about 58 and the account line goes to about 26.
        text->setPosition(Point(kLabelX, account.empty() ? kRowHeight / 2.f : kRowHeight * 0.66f));
        fitLabel(text, room);
        row->addChild(text, 1);
    }
    if (!account.empty()) {
        if (engine::LabelTTF* name = makeLabel(account, kAccountFontSize * 0.8f, kGreyText)) {
            name->setAnchorPoint(Point(0.f, 0.5f));
            name->setPosition(Point(kLabelX, kRowHeight * 0.3f));
            fitLabel(name, room);
            row->addChild(name, 1);
        }
    }
    if (engine::Sprite* arrow = engine::Sprite::create("details.png")) {
        arrow->setAnchorPoint(Point(1.f, 0.5f));
        arrow->setPosition(Point(w - kArrowInset, kRowHeight / 2.f));
        row->addChild(arrow, 1);
    }
    return row;
}

bool AboutLayer::init() {
    if (!StackPage::init() || !initFrame("About", false)) return false;
    const Size size = getContentSize();
    const float w = size.width;
    // Has to come before the contact rows, whose icons are looked up by frame name; the rows above
    // them use picture files.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kIconsList);
    const Settings& s = settings();

    float top = size.height - kHeaderHeight - kGroupGap;
    addRow(top, kCreditsTag, localized("Thanks"), "", "credits.png", nullptr);
    top -= kRowHeight;
    addRow(top, kRateTag, localized("Rate"), "", "rate.png", nullptr);
    top -= kRowHeight;
    // With kVersionCode at 98, a newest version of 99 adds the row and 98 does not. The row shares
    // the Rate row's tag, so both end in rateMe(), and it must be added after Rate for the two to
    // be told apart.
    if (Sharer::shareApp()->shareUserData()->getNewestVersion() > kVersionCode) {
        if (SpriteButton* update = addRow(top, kRateTag, localized("Update"), "", "update.png", nullptr)) {
            update->setColor(kUpdateColor);
        }
        top -= kRowHeight;
    }
    top -= kGroupGap;
    const bool chat = activeLanguage() == kChatLanguage;
    // The tag of each entry is also its index into Settings: chat languages get rows 0, 3 and 4,
    // the others 0, 1 and 2.
    const struct {
        int tag;
        const char* label;
        const char* frame;
    } contacts[] = {{0, "E-mail", "share_mail"},
                    {chat ? 3 : 1, chat ? "Wechat" : "Facebook", chat ? "share_weixin" : "share_facebook"},
                    {chat ? 4 : 2, chat ? "Weibo" : "Twitter", chat ? "share_weibo" : "share_twitter"}};
    for (const auto& c : contacts) {
        addRow(top, c.tag, localized(c.label), s.accounts[c.tag], nullptr, c.frame);
        top -= kRowHeight;
    }
    if (engine::LabelTTF* note = makeLabel(localized("Follow us to get latest news of our games."), kNoteFontSize,
                                           kGreyText, kFont, w - 80.f)) {
        note->setAnchorPoint(Point(0.5f, 1.f));
        note->setPosition(Point(w / 2.f, top - 20.f));
        addChild(note, 1);
    }
    if (engine::LabelTTF* version = makeLabel(kVersionText, kVersionFontSize, kGreyText)) {
        version->setAnchorPoint(Point(1.f, 0.f));
        version->setPosition(Point(w - 20.f, 20.f));
        addChild(version, 1);
    }
    return true;
}

// Searches in the order the rows were added and returns the first match, so kRateTag gives the
// Rate row even when the Update row is there.
SpriteButton* AboutLayer::getRowTagged(int tag) const {
    for (int i = 0; i < m_nRows; ++i) {
        if (m_pRowButtons[i] && m_pRowButtons[i]->getTag() == tag) return m_pRowButtons[i];
    }
    return nullptr;
}

void AboutLayer::setButtonEnabled(bool enabled) {
    for (int i = 0; i < m_nRows; ++i) {
        if (m_pRowButtons[i]) m_pRowButtons[i]->setEnabled(enabled);
    }
}

void AboutLayer::buttonSelected(SpriteButton* button) {
    if (button) button->setColor(kBlue);
}

// Update is recognised as a row with the Rate tag that is not the first one carrying it; the other
// rows go back to white.
void AboutLayer::buttonUnselected(SpriteButton* button) {
    if (!button) return;
    // The Update row keeps its own tint when let go.
    const bool update = button->getTag() == kRateTag && button != getRowTagged(kRateTag);
    button->setColor(update ? kUpdateColor : kWhite);
}

void AboutLayer::buttonActivated(SpriteButton* button) {
    // While canGoBack() is false a tap is dropped before its sound or any action.
    if (!button || !canGoBack()) return;
    const int tag = button->getTag();
    Sound::playTouchEffect(false);
    if (tag == kCreditsTag) {
        // The pressed tint is taken off here, before the credits page is shown, without waiting
        // for a release callback.
        buttonUnselected(button);
        if (CreditsLayer* page = CreditsLayer::create()) page->show(this);
        return;
    }
    Helper* helper = Sharer::shareApp()->shareHelper();
    if (!helper) return;
    if (tag == kRateTag) {
        helper->rateMe();
    } else if (tag >= 0 && tag < kLinkCount) {
        // The range check keeps the index inside links, so a tag that is neither handled above nor
        // a contact row does nothing.
        helper->openUrl(settings().links[tag]);
    }
}
