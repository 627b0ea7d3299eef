// The toast: the message goes through the store, the view is built on the next beat and fades
// in, stays and fades out, then the toast removes itself.
#include "core/ui/ToastLayer.h"

#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using namespace engine;

namespace {

// Shows one short-lived message panel at a time, guarded by a flag that the constructor sets and
// the destructor clears. Creation writes the text and type to the user defaults, and a scheduled
// call reads them back to build the panel. A sequence run on the panel then fades it in, holds it,
// fades it out and removes the layer, which lets the next toast be created.
bool s_bShowing = false;

const char* const kPanelFile = "give_up_normal.9.png";
const char* const kCheckFile = "icon_check.png";
const char* const kCoinFile = "icon_musiccoin.png";
const char* const kFont = "Arial";
// The panel's size follows the window's width alone: 1000 wide gives a panel of 700 by 280. The
// icon heights below are shares of the window's height.
constexpr float kPanelWidthOfWindow = 0.7f;
constexpr float kPanelHeightOfWidth = 0.4f;
constexpr float kCheckHeightOfWindow = 0.07f;
constexpr float kCoinHeightOfWindow = 0.04f;
constexpr float kAmountFontSize = 40.f;
constexpr float kInstalledFontSize = 32.f;

// An icon scaled to a height; null (with a line) when its picture cannot be had.
Sprite* icon(const char* file, float height) {
    Sprite* sprite = Sprite::create(file);
    if (!sprite) {
        log(LogLevel::Warning, "ToastLayer: no picture \"%s\"; the toast goes without it", file);
        return nullptr;
    }
    const float h = sprite->getContentSize().height;
    // A picture 120 high wanted at 60 gets scale 0.5; one without height keeps its own scale,
    // which avoids dividing by zero.
    if (h > 0.f) sprite->setScale(height / h);
    return sprite;
}

LabelTTF* leftLabel(const std::string& text, float size) {
    LabelTTF* label = LabelTTF::create(text, kFont, size);
    if (label) {
        label->setColor(Color3B::BLACK);
        // Anchored at the middle of the left edge, so a position marks where the text begins and
        // longer text grows to the right.
        label->setAnchorPoint(Point(0.f, 0.5f));
    }
    return label;
}

}  // namespace

const char* const ToastLayer::kMessageKey = "toast_msg";
const char* const ToastLayer::kTypeKey = "toast_msg_type";

ToastLayer::ToastLayer() { s_bShowing = true; }

// Deleting a toast whose init failed also passes here, so a failed creation does not block later
// ones.
ToastLayer::~ToastLayer() { s_bShowing = false; }

bool ToastLayer::isShowing() { return s_bShowing; }

// Null while another toast exists; the stored message is then left untouched, so the visible toast
// cannot pick up the refused text.
ToastLayer* ToastLayer::create(const std::string& text, int type) {
    if (s_bShowing) return nullptr;
    auto* toast = new ToastLayer();
    if (!toast->init()) {
        delete toast;
        return nullptr;
    }
    toast->autorelease();
    UserDefault* store = UserDefault::getInstance();
    // Written after init has scheduled buildView, which is early enough because that call comes on
    // a later frame.
    store->setStringForKey(kMessageKey, text);
    store->setIntegerForKey(kTypeKey, type);
    return toast;
}

bool ToastLayer::init() {
    if (!LayerColor::init()) return false;
    scheduleOnce(schedule_selector(ToastLayer::buildView), kBuildDelay);
    return true;
}

bool ToastLayer::onTouchBegan(Touch* touch) {
    (void)touch;
    // The touch is not claimed, so controls under the toast keep working.
    return false;
}

void ToastLayer::removeSelf() { removeFromParent(); }

void ToastLayer::buildView(float dt) {
    (void)dt;
    UserDefault* store = UserDefault::getInstance();
    const std::string text = store->getStringForKey(kMessageKey);
    // A missing type counts as the installed kind.
    const int type = store->getIntegerForKey(kTypeKey, kTypeInstalled);

    const Size win = Director::getInstance()->getWinSize();
    const float w = win.width * kPanelWidthOfWindow;
    const float h = w * kPanelHeightOfWidth;
    Scale9Sprite* panel = Scale9Sprite::create(kPanelFile);
    if (!panel) {
        log(LogLevel::Warning, "ToastLayer: no picture \"%s\"; the panel is drawn without it", kPanelFile);
        panel = Scale9Sprite::create();
    }
    // The toast layer itself is a clear black: the panel takes neither its opacity nor its
    // colour (black times the white picture is a black box), and the pieces and icons follow
    // the panel's own.
    panel->setCascadeOpacityEnabled(false);
    panel->setCascadeColorEnabled(false);
    panel->setContentSize(Size(w, h));
    panel->setPosition(Point(win.width / 2.f, win.height / 2.f));
    // Starts fully clear, since the sequence at the end fades from here up to 255.
    panel->setOpacity(0);
    addChild(panel, 0, kPanelTag);

    // The coin toast has a single row at half height. The other kind has two: check mark and text
    // at 0.65 of the height, coin and amount at 0.25.
    const float checkY = type == kTypeCoins ? 0.5f : 0.65f;
    const float amountY = type == kTypeCoins ? 0.5f : 0.25f;
    Sprite* check = icon(kCheckFile, kCheckHeightOfWindow * win.height);
    // A missing icon leaves its place empty; the other parts have fixed positions and do not
    // shift.
    if (check) {
        check->setPosition(Point(0.16f * w, checkY * h));
        panel->addChild(check);
    }
    if (type != kTypeCoins) {
        LocalizedString* strings = Sharer::shareApp()->shareLocalizedString();
        LabelTTF* installed = leftLabel(strings->localizedStringForKey("Installed successfully!"), kInstalledFontSize);
        if (installed) {
            // As large as the check mark, but never past the panel's right edge (long translations).
            const float room = 0.68f * w;
            const float width = installed->getContentSize().width;
            float k = check ? check->getScaleY() : 1.f;
            // The text starts at 0.28 of the width and may take 0.68, so it ends by 0.96. On a
            // panel 700 wide the room is 476: a text 600 wide at scale 1 shrinks to about 0.79.
            if (width > 0.f && width * k > room) k = room / width;
            installed->setScale(k);
            installed->setPosition(Point(0.28f * w, 0.65f * h));
            panel->addChild(installed);
        }
    }
    if (Sprite* coin = icon(kCoinFile, kCoinHeightOfWindow * win.height)) {
        coin->setPosition(Point(0.42f * w, amountY * h));
        panel->addChild(coin);
    }
    // The stored text is used as the amount in both kinds: "50" is shown as "+ 50".
    if (LabelTTF* amount = leftLabel("+ " + text, kAmountFontSize)) {
        amount->setPosition(Point(0.48f * w, amountY * h));
        panel->addChild(amount);
    }

    // The removal comes last, after the fade-out. The actions run on the panel, a child of this
    // layer, and the callback uses the layer through a plain pointer without holding it.
    panel->runAction(Sequence::create(FadeTo::create(kFadeInTime, 255), DelayTime::create(kStayTime),
                                      FadeTo::create(kFadeOutTime, 0),
                                      CallFunc::create([this] { removeSelf(); })));
}
