// The rule overlay: the tip table, the dimmed board and the pass-through of the tile's touch.
#include "core/game/HowToPlay.h"

#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using engine::LogLevel;
using engine::Point;

namespace {

// Lays a dimmed sheet with two lines of text over a board and lets the player's touch on one tile
// through to it. create picks a tip from the table and builds the sheet and labels; the tile is
// kept as the layer's user object, from which the touch handlers and board find it again. A touch
// that begins on the tile is handed to the layer holding that tile, and its end is handed on too
// before the overlay removes itself. m_bPassed links the two halves of that touch.
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr const char* kLowest25 = "Tap the lowest black tiles and get 25 ones as soon as possible.";
constexpr const char* kLowest50 = "Tap the lowest black tiles and get 50 ones as soon as possible.";
constexpr const char* kNoMiss = "Tap the lowest black tiles and do not miss one.";
constexpr const char* kHighest = "Tap the highest black tiles and do not miss one.";
constexpr const char* k15s = "Tap the lowest black tiles as many as you can in 15 seconds.";
constexpr const char* k30s = "Tap the lowest black tiles as many as you can in 30 seconds.";
constexpr const char* kRelay8 =
    "Tap the lowest black tiles and get 50 ones in 8\", then you will get more 8\" for another 50 tiles...";
constexpr const char* kRelay10 =
    "Tap the lowest black tiles and get 50 ones in 10\", then you will get more 10\" for another 50 tiles...";
constexpr const char* kRelay12 =
    "Tap the lowest black tiles and get 50 ones in 12\", then you will get more 12\" for another 50 tiles...";

// The entries are English texts that also serve as translation keys, so changing a wording here
// needs the same change in the translations.
const char* const kTips[HowToPlay::kTipCount] = {
    kLowest25, kLowest50, kLowest50, kNoMiss,  kNoMiss,  kHighest, k15s,    k30s,
    k30s,      kNoMiss,   kNoMiss,   kHighest, kRelay8,  kRelay10, kRelay12, kNoMiss,
    kNoMiss,   kNoMiss,   kNoMiss,   kNoMiss,  kNoMiss,  kNoMiss,  kNoMiss, kNoMiss,
};

std::string tr(const std::string& key) {
    LocalizedString* strings = Sharer::shareApp()->shareLocalizedString();
    // Without a string table the key itself is shown, which is readable English.
    return strings ? strings->localizedStringForKey(key) : key;
}

}  // namespace

std::string HowToPlay::tipText(int index) {
    if (index < 0 || index >= kTipCount) {
        engine::log(LogLevel::Warning, "HowToPlay: no tip %d (0 to %d); none shown", index, kTipCount - 1);
        return std::string();
    }
    return kTips[index];
}

HowToPlay* HowToPlay::create(engine::Sprite* tile, int a, int b) {
    HowToPlay* layer = new HowToPlay();
    if (!layer->initWith(tile, a, b)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool HowToPlay::initWith(engine::Sprite* tile, int a, int b) {
    if (!init()) return false;
    setUserObject(tile);
    const engine::Size size = getContentSize();
    if (tile) {
        // The sheet borrows the tile's texture and is tinted black, so no picture of its own has
        // to be loaded. Without a tile there is no sheet, only the text.
        engine::Sprite* dim = engine::Sprite::createWithTexture(tile->getTexture(),
                                                                engine::Rect(0.f, 0.f, size.width, size.height));
        if (dim) {
            dim->setColor(engine::Color3B(0, 0, 0));
            dim->setOpacity(kDimOpacity);
            dim->setAnchorPoint(Point(0.f, 0.f));
            addChild(dim);
        }
    }
    const float q = size.height / 4.f;
    // The text sits in the middle of a quarter of the height. At a height of 960, q is 240 and y
    // is 600, in the third quarter from the bottom; the case below moves it to 360, in the second.
    float y = 2.5f * q;
    if ((a == 1 || a == 3) && b == 2) y = 1.5f * q;
    m_pTitle = engine::LabelTTF::create(tr("Don't touch any white tile!"), kFont, 50.f, engine::Size(size.width, 0.f),
                                        engine::TextHAlignment::Center);
    // Multiplied as long long, so large arguments cannot overflow before the range check.
    const long long index = static_cast<long long>(a) * b;
    // Every number outside the table becomes -1, which still fits an int and makes tipText log it
    // and return an empty string.
    const int tip = index < 0 || index >= kTipCount ? -1 : static_cast<int>(index);
    const std::string tipString = tipText(tip);
    m_pTip = engine::LabelTTF::create(tipString.empty() ? std::string() : tr(tipString), kFont, 40.f,
                                      engine::Size(size.width, 0.f), engine::TextHAlignment::Center);
    if (m_pTitle) {
        m_pTitle->setColor(engine::Color3B(0, 0, 0));
        m_pTitle->setPosition(Point(size.width / 2.f, y + 10.f));
        addChild(m_pTitle);
    }
    if (m_pTip) {
        m_pTip->setColor(engine::Color3B(0, 0, 0));
        m_pTip->setPosition(Point(size.width / 2.f, y - 10.f));
        addChild(m_pTip);
    }
    claimTouches(kTouchPriority);
    return true;
}

// The nearest layer above the tile: the board's rows sit in plain nodes (tiles, scroll, board
// node) whose depth is the board's own business.
engine::Layer* HowToPlay::board() const {
    // Looked up at every call and not stored, so a tile that has left its board gives null instead
    // of an old layer.
    engine::Node* tile = dynamic_cast<engine::Node*>(getUserObject());
    for (engine::Node* node = tile ? tile->getParent() : nullptr; node; node = node->getParent()) {
        if (auto* layer = dynamic_cast<engine::Layer*>(node)) return layer;
    }
    return nullptr;
}

bool HowToPlay::onTouchBegan(engine::Touch* touch) {
    engine::Node* tile = dynamic_cast<engine::Node*>(getUserObject());
    // With no tile to wait for, any touch closes the overlay.
    if (!tile) {
        removeFromParentAndCleanup(true);
        return true;
    }
    engine::Node* parent = tile->getParent();
    if (!parent || !touch) return true;
    // The bounding box is in the parent's space, so the touch must be converted there and not into
    // the tile's own space. A touch beside the tile changes nothing and the overlay stays.
    if (tile->boundingBox().containsPoint(parent->convertTouchToNodeSpace(touch))) {
        if (engine::Layer* target = board()) {
            target->onTouchBegan(touch);
            m_bPassed = true;
        }
    }
    return true;
}

void HowToPlay::onTouchMoved(engine::Touch*) {}

void HowToPlay::onTouchEnded(engine::Touch* touch) {
    if (!getUserObject() || !m_bPassed) return;
    m_bPassed = false;
    // The board gets the end of the touch it saw begin. The removal comes last because it can
    // destroy this overlay; it happens even if the board is gone by now.
    if (engine::Layer* target = board()) target->onTouchEnded(touch);
    removeFromParentAndCleanup(true);
}
