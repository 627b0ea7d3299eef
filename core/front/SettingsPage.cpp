// The settings pages' frame. The back button is kept by reference: the pages' rows use small tags
// of their own, so a lookup by tag could find a row instead.
#include "core/front/SettingsPage.h"

#include <algorithm>

#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "core/ui/SpriteButton.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;

// Tinted blocks, labels and buttons are put together here into the common look of a settings page.
// initFrame has to run first, because it makes the batch that addBlock draws from, and addBlock
// returns null until then. Text is rasterised at the view's scale and shrunk back by its inverse,
// so sizes on the page are content size times node scale. Leaving goes through back, which checks
// with the stack page before it turns the button off and hands over.
const Color3B SettingsPage::kBlue(21, 126, 252);
const Color3B SettingsPage::kPageGrey(229, 229, 229);
const Color3B SettingsPage::kLineGrey(178, 178, 178);

namespace {
constexpr unsigned int kBatchCapacity = 32;
const Color3B kWhite(255, 255, 255);
const Color3B kBlack(0, 0, 0);
}  // namespace

// Falls back to 1 without a view or with a scale of zero or less, so callers can divide by the
// result.
float SettingsPage::viewScaleX() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

// Without a table the key itself becomes the text.
std::string SettingsPage::localized(const std::string& key) {
    LocalizedString* texts = Sharer::shareApp()->shareLocalizedString();
    return texts ? texts->localizedStringForKey(key) : key;
}

// At a view scale of 0.5 this gives 1 / 0.5 = 2 points; at scale 2 the half point is raised to 1.
float SettingsPage::hairline() { return std::max(1.f, 1.f / viewScaleX()); }

float SettingsPage::titleLineY() const { return getContentSize().height - kHeaderHeight / 2.f; }

engine::Sprite* SettingsPage::addBlock(float x, float y, float width, float height, const Color3B& colour, int z) {
    if (!m_pBatch) return nullptr;
    // A batch's children must share its texture, and the rect, not a scale, gives the block its
    // size.
    engine::Sprite* block = engine::Sprite::createWithTexture(m_pBatch->getTexture(), Rect(0.f, 0.f, width, height));
    if (!block) return nullptr;
    block->setAnchorPoint(Point(0.f, 0.f));
    block->setPosition(Point(x, y));
    block->setColor(colour);
    m_pBatch->addChild(block, z);
    return block;
}

// At scale 2 a 42-point text is made at 84 and shown at 0.5. The wrap width is enlarged in the
// same way, and its height of 0 leaves the number of lines open.
engine::LabelTTF* SettingsPage::makeLabel(const std::string& text, float size, const Color3B& colour, const char* font,
                                          float wrapWidth) {
    const float s = viewScaleX();
    engine::LabelTTF* label =
        wrapWidth > 0.f ? engine::LabelTTF::create(text, font, size * s, Size(wrapWidth * s, 0.f),
                                                   engine::TextHAlignment::Center)
                        : engine::LabelTTF::create(text, font, size * s);
    if (!label) return nullptr;
    label->setColor(colour);
    label->setScale(1.f / s);
    return label;
}

// With a top scale of 0.5, a label 1000 wide and a room of 340, the result is min(0.5, 0.34) =
// 0.34. An empty text of width 0 just takes the top scale, which avoids a division by zero.
void SettingsPage::fitLabel(engine::LabelTTF* label, float room, float base) {
    if (!label) return;
    const float top = base > 0.f ? base : 1.f / viewScaleX();
    const float width = label->getContentSize().width;
    label->setScale(width > 0.f ? std::min(top, room / width) : top);
}

SpriteButton* SettingsPage::makeTextButton(const std::string& key, float size, engine::SEL_MenuHandler handler,
                                           int tag) {
    // The text is a child of an empty button of its size rather than the button's picture: a
    // label has no texture before a surface exists, and the button must work without one.
    engine::LabelTTF* text = makeLabel(localized(key), size, kBlue);
    SpriteButton* button = text ? SpriteButton::create() : nullptr;
    if (!button) return nullptr;
    // The label's content size is still the enlarged one, so its scale is multiplied in to get the
    // size seen on the page.
    const Size box(text->getContentSize().width * text->getScaleX(), text->getContentSize().height * text->getScaleY());
    button->setContentSize(box);
    text->setPosition(Point(box.width / 2.f, box.height / 2.f));
    button->addChild(text, 0, kTextTag);
    // The whole word and a margin take the touch: a long translation is wider than a radius.
    const float margin = kBackTouchRadius / 3.f;
    button->setTouchRect(Rect(-margin, -margin, box.width + 2.f * margin, box.height + 2.f * margin));
    button->setListner(this, handler);
    // Anchored at its right edge, so a longer word grows towards the title and not off the page.
    button->setAnchorPoint(Point(1.f, 0.5f));
    button->setPosition(Point(getContentSize().width - 20.f, titleLineY() - 5.f));
    addChild(button, 1, tag);
    return button;
}

bool SettingsPage::initFrame(const std::string& titleKey, bool whiteHeader) {
    const Size size = getContentSize();
    m_pBatch = engine::SpriteBatchNode::create(kBlockPicture, kBatchCapacity);
    if (!m_pBatch) {
        engine::log(engine::LogLevel::Warning, "settings: \"%s\" is missing; the page cannot be built", kBlockPicture);
        return false;
    }
    // At z -1 the blocks lie beneath the title and the buttons, which are added at 0 and 1.
    addChild(m_pBatch, -1);
    addBlock(0.f, 0.f, size.width, size.height, kPageGrey);
    const float headerY = size.height - kHeaderHeight;
    // The header is at z 2 and the background at 0, so blocks a page adds at 0 or 1 pass under the
    // header.
    addBlock(0.f, headerY, size.width, kHeaderHeight, whiteHeader ? kWhite : kLineGrey, 2);
    if (whiteHeader) addBlock(0.f, headerY, size.width, hairline(), kLineGrey, 3);

    const float s = viewScaleX();
    m_pTitleLabel = makeLabel(localized(titleKey), kTitleFontSize, kBlack);
    if (m_pTitleLabel) {
        m_pTitleLabel->setPosition(Point(size.width / 2.f, titleLineY()));
        // The title keeps clear of the back button and the header's right-hand button.
        fitLabel(m_pTitleLabel, size.width - 2.f * 150.f, 1.f / s);
        addChild(m_pTitleLabel, 1);
    }
    m_pBackButton = SpriteButton::create("back.png", nullptr, nullptr);
    if (m_pBackButton) {
        m_pBackButton->setColor(kBlue);
        m_pBackButton->setTouchRadius(kBackTouchRadius);
        // back is virtual, so a page that overrides it gets the press through this same selector.
        m_pBackButton->setListner(this, menu_selector(SettingsPage::back));
        m_pBackButton->setPosition(Point(kBackX, titleLineY()));
        addChild(m_pBackButton, 0, kBackButtonTag);
    } else {
        engine::log(engine::LogLevel::Warning, "settings: \"back.png\" is missing; only the back key leaves the page");
    }
    // Reached only once the batch exists; a page that failed to build never observes the key.
    observeBackKey();
    return true;
}

void SettingsPage::setStackTouches(bool enabled) {
    if (m_pBackButton) m_pBackButton->setEnabled(enabled);
    setPageTouches(enabled);
}

void SettingsPage::back(engine::Ref* sender) {
    // Checked before the button is touched: a refused press must not leave it disabled.
    if (!canGoBack()) return;
    if (m_pBackButton) m_pBackButton->setEnabled(false);
    StackPage::back(sender);
}
