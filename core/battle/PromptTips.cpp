// The battle's notices: the kinds' table, the one notice of each kind, and each look's build
// and timing.
#include "core/battle/PromptTips.h"

#include <algorithm>
#include <string>

#include "core/ui/ScreenText.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;

namespace {

// Chooses what onEnter builds: the first three go through showMsg, the two picture looks through
// showImg, and the last adds the back button.
enum class Look { Box, Caption, CountDown, Picture, PictureWithBack };

// One row per kind of notice. The type must be unique in the table, because kindOf stops at the
// first match.
struct TipsKind {
    TipsType type;
    const char* key;        // localised text
    const char* picture;    // null: none
    Look look;
};

// A type without a row here cannot be shown: initWithType refuses it and show returns null. The
// key is passed to ScreenText::localized, so the wording on screen may differ from it.
constexpr TipsKind kKinds[] = {
    {kTipsServerMaintained, "Server is being maintained.", nullptr, Look::Box},
    {kTipsAccidentExit, "Accidentally exited. Please try later", "accident.png", Look::Picture},
    {kTipsSyncLatency, "Network latency, synchronizing others' scores.", nullptr, Look::Caption},
    {kTipsEnterName, "Please enter your name", nullptr, Look::Box},
    {kTipsNetworkError, "Network error", nullptr, Look::Box},
    {kTipsCountDown, "Count down", nullptr, Look::CountDown},
    {kTipsNoNetwork, "Network error", "noNet.png", Look::Picture},
    {kTipsNoNetworkBack, "Network error", "noNet.png", Look::PictureWithBack},
};

// The result points into the constant table, so it stays valid and needs no release. Null is how
// the rest of the code learns that a type shows nothing.
const TipsKind* kindOf(TipsType type) {
    for (const TipsKind& kind : kKinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

const char* const kFont = "SourceSansPro-Bold.ttf";
constexpr float kFontSize = 25.f;
constexpr float kLabelWidth = 380.f;
constexpr float kLabelHeight = 60.f;
const char* const kBoxFile = "roundRect.png";
const Rect kBoxInsets(15.f, 15.f, 70.f, 5.f);
constexpr uint8_t kBoxOpacity = 120;
constexpr float kBoxWidth = 400.f;
constexpr float kBoxMinHeight = 70.f;
constexpr float kBoxStartY = -100.f;
constexpr float kBoxEndY = 150.f;
constexpr uint8_t kDimOpacity = 80;
constexpr float kPictureCaptionGap = 20.f;
constexpr float kPictureCaptionMargin = 60.f;
constexpr float kPictureCaptionHeight = 100.f;
const char* const kBackNormal = "game_guid_popup_cancel.png";
const char* const kBackSelected = "qx2_ad_close.png";
// The first caption reads "Count down 5s"; each tick then writes the seconds left straight
// after the text.
const char* const kCountDownFirstTail = " 5s";
constexpr float kCaptionStroke = 2.f;

// Shown notices by type, retained; made on first use and released with the last notice.
engine::Dictionary* s_pShownTips = nullptr;

// The dictionary is keyed by text, so the number is written out: kTipsNoNetwork becomes "11".
std::string keyOf(TipsType type) { return std::to_string(static_cast<int>(type)); }

// A white label of the bold font made at the design size times the view scale and drawn at its
// inverse, wrapped within the width; within a height when the text is too long for it.
engine::LabelTTF* makeLabel(const std::string& text, float width) {
    const float s = ScreenText::viewScaleX();
    // With a view scale of 2 and a width of 380, the font is made at 50 and wrapped at 760; the
    // scale of 0.5 set below brings it back to 25 and 380 on screen. The height of 0 leaves the
    // label free to grow with its lines.
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, kFontSize * s, Size(width * s, 0.f),
                                                       engine::TextHAlignment::Center);
    if (!label) return nullptr;
    label->setColor(Color3B::WHITE);
    label->setScale(1.f / s);
    return label;
}

// A caption straight over the board (no box behind it) gets a dark rim, so white tiles do not
// swallow its white letters.
void outline(engine::LabelTTF* label) { label->enableStroke(Color3B::BLACK, kCaptionStroke); }

// The content size is in the enlarged drawing units, so it must be multiplied by the scale before
// it is compared with layout sizes. A label 120 high at scale 0.5 counts as 60.
float shownHeight(const engine::Node* node) { return node->getContentSize().height * node->getScaleY(); }

// Size, tint and opacity are applied after the fallback, so a box without its picture still takes
// its place in the layout and the label on it is shown.
engine::Scale9Sprite* makeBox(const Size& size) {
    engine::Scale9Sprite* box = engine::Scale9Sprite::create(kBoxInsets, kBoxFile);
    if (!box) {
        engine::log(engine::LogLevel::Warning, "PromptTips: no picture \"%s\"; the box is drawn without it", kBoxFile);
        box = engine::Scale9Sprite::create();
    }
    box->setContentSize(size);
    box->setColor(Color3B::BLACK);
    box->setOpacity(kBoxOpacity);
    return box;
}


}  // namespace

PromptTips* PromptTips::getShown(TipsType type) {
    if (!s_pShownTips) return nullptr;
    // The cast relies on show being the only place that fills the dictionary, and it stores
    // nothing but PromptTips.
    return static_cast<PromptTips*>(s_pShownTips->objectForKey(keyOf(type)));
}

PromptTips* PromptTips::show(TipsType type, const std::string& text) { return show(nullptr, nullptr, type, text); }

PromptTips* PromptTips::show(engine::Ref* target, engine::SEL_CallFunc selector, TipsType type,
                             const std::string& text) {
    // A second request for a type already up gets the existing notice, which keeps its first
    // callback; the target and selector passed now are not stored.
    if (PromptTips* shown = getShown(type)) return shown;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log(engine::LogLevel::Warning, "PromptTips: no running scene for notice %d", static_cast<int>(type));
        return nullptr;
    }
    PromptTips* tips = create(type, text);
    if (!tips) return nullptr;
    tips->setCallback(target, selector);
    if (!s_pShownTips) {
        s_pShownTips = engine::Dictionary::create();
        // The dictionary comes autoreleased, so without this retain the static pointer would
        // dangle once the pool is drained. The matching release is in forget.
        s_pShownTips->retain();
    }
    // From here the dictionary holds the notice as well as the scene does. Both holds must go
    // before it is destroyed, which is why showComplete clears the entry and also leaves the
    // parent.
    s_pShownTips->setObject(tips, keyOf(type));
    scene->addChild(tips, kZOrder);
    return tips;
}

PromptTips* PromptTips::create(TipsType type, const std::string& text) {
    auto* tips = new PromptTips();
    // A refused notice has not been handed to the autorelease pool yet, so it is deleted directly.
    if (!tips->initWithType(type, text)) {
        delete tips;
        return nullptr;
    }
    tips->autorelease();
    return tips;
}

bool PromptTips::initWithType(TipsType type, const std::string& text) {
    // 0, 7 to 10 and any unknown value show nothing: no notice is made for them.
    if (!kindOf(type) || !Layer::init()) return false;
    m_eType = type;
    // The caller's text is held only until onEnter replaces it with the type's own wording.
    m_strMessage = text;
    return true;
}

PromptTips::~PromptTips() {
    if (m_pTarget) m_pTarget->release();
}

// The new target is retained before the old one is released, so setting the same target again
// cannot destroy it in between. A null target is allowed and leaves the back button without a
// callback.
void PromptTips::setCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    if (target) target->retain();
    if (m_pTarget) m_pTarget->release();
    m_pTarget = target;
    m_pfnSelector = selector;
}

bool PromptTips::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    return true;
}

void PromptTips::onEnter() {
    Layer::onEnter();
    // A layer can enter more than once, for example when its scene comes back to the front. The
    // flag keeps the children and timers from being built twice.
    if (m_bBuilt) return;
    m_bBuilt = true;
    const TipsKind* kind = kindOf(m_eType);
    if (!kind) return;
    m_strMessage = ScreenText::localized(kind->key);
    if (kind->look == Look::CountDown) m_strMessage += kCountDownFirstTail;
    // Must be set before showImg, which loads the picture from m_strImage.
    if (kind->picture) m_strImage = kind->picture;
    switch (kind->look) {
        case Look::Box:
        case Look::Caption:
        case Look::CountDown:
            showMsg();
            break;
        case Look::Picture:
            showImg();
            break;
        case Look::PictureWithBack:
            showImg();
            showBackBtn();
            break;
    }
}

// Also runs when showComplete takes the notice off a running scene; forget then finds the entry
// already gone and does nothing.
void PromptTips::onExit() {
    // Gone with its scene before its time was up: the type may be shown again elsewhere.
    forget();
    Layer::onExit();
}

void PromptTips::forget() {
    // The identity check matters for a notice that was made with create and never registered, or
    // whose type has been shown again since: neither may remove another notice's entry.
    if (!s_pShownTips || getShown(m_eType) != this) return;
    // Removing the entry can drop the last reference while this method still runs. The extra one
    // taken here is handed to the autorelease pool at the end, so the object outlives the caller
    // too.
    retain();
    s_pShownTips->removeObjectForKey(keyOf(m_eType));
    // The dictionary goes with its last entry, and the pointer must be nulled with it, because
    // show makes a new one only when it finds null.
    if (s_pShownTips->count() == 0) {
        s_pShownTips->release();
        s_pShownTips = nullptr;
    }
    autorelease();
}

// Builds the three text looks. The caption and countdown branches test the type, not the look, so
// a new kind given one of those looks would fall through to the sliding box unless a branch is
// added here.
void PromptTips::showMsg() {
    const Size win = engine::Director::getInstance()->getWinSize();
    m_pLabel = makeLabel(m_strMessage, kLabelWidth);
    if (!m_pLabel) return;

    if (m_eType == kTipsSyncLatency) {
        outline(m_pLabel);
        m_pLabel->setPosition(Point(win.width / 2.f, win.height / 2.f));
        addChild(m_pLabel);
        // The caption does not move; the delay runs on the notice itself and then ends it through
        // showComplete.
        runAction(engine::Sequence::create(engine::DelayTime::create(kCaptionTime),
                                           engine::CallFuncN::create(this, callfuncN_selector(PromptTips::showComplete))));
        return;
    }
    if (m_eType == kTipsCountDown) {
        engine::Scale9Sprite* box = makeBox(win);
        box->setPosition(Point(win.width / 2.f, kBoxStartY));
        addChild(box);
        m_pLabel->setAnchorPoint(Point(0.5f, 1.f));
        m_pLabel->setPosition(Point(win.width / 2.f, win.height / 2.f + kBoxStartY));
        addChild(m_pLabel);
        // This look has no delayed showComplete: the ticks only rewrite the text, and the notice
        // stays until something else removes it or its scene.
        schedule(schedule_selector(PromptTips::tick), kTickInterval);
        return;
    }

    // The box and its label move as one; the label keeps its own white (a box tinted black
    // would darken a child that took its colour).
    const float labelHeight = shownHeight(m_pLabel);
    // A label 40 high gets the 70 high box, while one of 90 gets a box of exactly 90.
    const float h = labelHeight < kLabelHeight ? kBoxMinHeight : labelHeight;
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(Size(kBoxWidth, h));
    holder->setAnchorPoint(Point(0.5f, 0.5f));
    holder->setPosition(Point(win.width / 2.f, kBoxStartY));
    engine::Scale9Sprite* box = makeBox(Size(kBoxWidth, h));
    box->setAnchorPoint(Point(0.5f, 0.5f));
    box->setPosition(Point(kBoxWidth / 2.f, h / 2.f));
    holder->addChild(box);
    m_pLabel->setPosition(Point(kBoxWidth / 2.f, h / 2.f - 5.f));
    holder->addChild(m_pLabel);
    addChild(holder);
    // The holder rises from y -100 to 150 in 0.5 s, rests for 1.5 s and then ends the notice, 2 s
    // in all. The action runs on the holder, so the notice layer itself stays in place.
    holder->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideTime, Point(win.width / 2.f, kBoxEndY)), engine::DelayTime::create(kBoxStayTime),
        engine::CallFuncN::create(this, callfuncN_selector(PromptTips::showComplete))));
}

void PromptTips::tick(float dt) {
    // Adds up the time really passed instead of counting calls, so a late tick does not make the
    // countdown run slow.
    m_fElapsed += dt;
    // Clamped at 0 and cut to whole seconds: 2 s elapsed leaves 3, and anything from 5 s on shows
    // 0, never a negative number.
    const int left = static_cast<int>(std::max(kCountDownFrom - m_fElapsed, 0.f));
    m_strMessage = ScreenText::localized("Count down") + std::to_string(left);
    if (m_pLabel) m_pLabel->setString(m_strMessage);
}

void PromptTips::showImg() {
    const Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* dim = engine::Sprite::create("whiteBlock.png")) {
        const Size block = dim->getContentSize();
        // Guards the divisions below. The block is stretched to the window: one of 10 by 10 in a
        // window of 640 by 960 is scaled by 64 and 96.
        if (block.width > 0.f && block.height > 0.f) {
            dim->setScaleX(win.width / block.width);
            dim->setScaleY(win.height / block.height);
        }
        dim->setPosition(Point(win.width / 2.f, win.height / 2.f));
        dim->setColor(Color3B::BLACK);
        dim->setOpacity(kDimOpacity);
        // Z order -1 keeps the dimming behind the picture and the caption, which are added at the
        // default order.
        addChild(dim, -1);
    }
    engine::Sprite* picture = engine::Sprite::create(m_strImage);
    if (!picture) {
        engine::log(engine::LogLevel::Warning, "PromptTips: no picture \"%s\"; the caption shows alone",
                    m_strImage.c_str());
        // The empty sprite stands in because the timer that ends the notice runs on this node; the
        // caption is also placed from its size.
        picture = engine::Sprite::create();
    }
    picture->setPosition(Point(win.width / 2.f, win.height / 2.f));
    addChild(picture);
    picture->runAction(engine::Sequence::create(
        engine::DelayTime::create(kPictureTime),
        engine::CallFuncN::create(this, callfuncN_selector(PromptTips::showComplete))));

    m_pLabel = makeLabel(m_strMessage, win.width - kPictureCaptionMargin);
    if (!m_pLabel) return;
    outline(m_pLabel);
    // A caption too long for its box is shrunk into it rather than run off the screen.
    const float s = ScreenText::viewScaleX();
    // This height is in enlarged drawing units. At a view scale of 2, a height of 300 shows as
    // 150, over the limit of 100; the new scale of 100 / 300 brings it to exactly 100, and the
    // width shrinks with it.
    const float height = m_pLabel->getContentSize().height;
    if (height > 0.f && height / s > kPictureCaptionHeight) m_pLabel->setScale(kPictureCaptionHeight / height);
    // Anchored at its top edge, so extra lines grow downwards, away from the picture. With a
    // window 960 high and a picture of 200, the picture ends at 380 and the caption starts at 360.
    m_pLabel->setAnchorPoint(Point(0.5f, 1.f));
    const float bottom = win.height / 2.f - picture->getContentSize().height / 2.f;
    m_pLabel->setPosition(Point(win.width / 2.f, bottom - kPictureCaptionGap));
    addChild(m_pLabel);
}

void PromptTips::showBackBtn() {
    engine::MenuItemImage* back = engine::MenuItemImage::create(kBackNormal, kBackSelected, std::string(), this,
                                                                menu_selector(PromptTips::btnClick));
    if (!back) {
        engine::log(engine::LogLevel::Warning, "PromptTips: no picture \"%s\"; the notice has no back button", kBackNormal);
        return;
    }
    const Size win = engine::Director::getInstance()->getWinSize();
    back->setPosition(Point(0.9f * win.width, 0.9f * win.height));
    engine::Menu* menu = engine::Menu::create(back);
    // With the menu at the origin, the button's position is in the layer's own coordinates: 576,
    // 864 in a window of 640 by 960.
    menu->setPosition(Point::ZERO);
    menu->setTouchPriority(kBackMenuPriority);
    addChild(menu, kBackMenuZOrder);
}

// Only hides the button and reports the press. The notice itself still ends by the picture's
// timer, set in showImg.
void PromptTips::btnClick(engine::Ref* sender) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) node->setVisible(false);
    // Both parts are needed: a notice shown without a callback has neither, and its button then
    // does nothing more than hide.
    if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)();
}

// The common end of the timed looks. The node is the one that ran the action, which may be the
// notice, the holder or the picture, so it is not used to find the notice.
void PromptTips::showComplete(engine::Node* node) {
    (void)node;
    // The dictionary may hold the last reference: stay alive until the removal is done.
    engine::RefPtr<PromptTips> keep(this);
    forget();
    removeFromParent();
}
