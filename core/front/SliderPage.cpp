// The slider pages' shared layout. The end labels sit in the margins beside the slider; a long
// translation is scaled down to its margin rather than run off the page.
#include "core/front/SliderPage.h"

#include <algorithm>

#include "core/ui/SpriteButton.h"
#include "core/ui/ValueSlider.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;

// Turns a Layout into a finished page: frame first, then the slider, then the end labels and hints
// placed from the slider's position. The page is the slider's delegate, and markChanged records
// that a value was altered. The settings store is flushed from willLeave or, failing that, from
// the destructor, with two flags keeping it to one flush and only after a change.
const Color3B SliderPage::kProgressColor(22, 162, 252);

namespace {
const Color3B kBarGrey(201, 201, 201);
const Color3B kEndTextColor(64, 64, 64);
const Color3B kHintGrey(128, 128, 128);
constexpr float kSliderDrop = 170.f;        // from the header's bottom to the slider
constexpr float kEndFontSize = 32.f;
constexpr float kNoteFontSize = 32.f;
constexpr float kHintFontSize = 29.f;
constexpr float kEdgeMargin = 8.f;

engine::Scale9Sprite* bar(const Color3B& colour) {
    engine::Scale9Sprite* sprite = engine::Scale9Sprite::create("slider_bar.png");
    if (!sprite) return nullptr;
    // Only the one-point column at x 3 stretches along the bar; the ends keep their shape at the
    // full slider width.
    sprite->setCapInsets(Rect(3.f, 0.f, 1.f, 6.f));
    sprite->setContentSize(Size(SliderPage::kSliderWidth, SliderPage::kSliderHeight));
    sprite->setColor(colour);
    return sprite;
}

// Looks at the first character alone: "50" is shown as it stands, while an empty text goes to the
// lookup. The pointer must not be null.
bool isNumber(const char* text) { return text[0] >= '0' && text[0] <= '9'; }
}  // namespace

SliderPage::~SliderPage() {
    // The slider must not keep a pointer to a page that is being destroyed.
    if (m_pSlider) m_pSlider->setDelegate(nullptr);
    // A page that goes with its scene, without sliding out, still keeps what it changed.
    if (m_bChanged && !m_bFlushed) engine::UserDefault::getInstance()->flush();
}

bool SliderPage::initSlider(const Layout& layout, float start) {
    if (!initFrame(layout.title, false)) return false;
    const Size size = getContentSize();
    const float w = size.width;

    engine::Scale9Sprite* thumb = engine::Scale9Sprite::create("slider_thumb.png");
    m_pSlider = ValueSlider::create(thumb, bar(kProgressColor), bar(kBarGrey));
    if (!m_pSlider) return false;
    m_pSlider->setThumbOffset(kThumbOffset);
    const float y = size.height - kHeaderHeight - kSliderDrop;
    m_pSlider->setPosition(Point(w / 2.f - layout.shiftLeft, y));
    // Set before the delegate, so the starting value cannot be reported to the page as a move.
    m_pSlider->setValue(start);
    m_pSlider->setDelegate(this);
    addChild(m_pSlider, 1);
    // Replaces the blue that initFrame gave the button with the slider's own.
    if (m_pBackButton) m_pBackButton->setColor(kProgressColor);

    // On a page 640 wide with no shift, the slider runs from 96 to 544, which leaves each end
    // label 96 - 16 = 80 points of room.
    const float left = m_pSlider->getPositionX() - kSliderWidth / 2.f;
    const float right = m_pSlider->getPositionX() + kSliderWidth / 2.f;
    const struct {
        const char* text;
        float x;
        float room;
    } ends[] = {{layout.leftText, left - layout.leftGap, left - 2.f * kEdgeMargin},
                {layout.rightText, right + layout.rightGap, w - right - 2.f * kEdgeMargin}};
    for (const auto& end : ends) {
        const std::string text = isNumber(end.text) ? std::string(end.text) : localized(end.text);
        engine::LabelTTF* label = makeLabel(text, kEndFontSize, kEndTextColor);
        if (!label) continue;
        // Fitted first, since the half width below depends on the final scale.
        fitLabel(label, end.room);
        const float half = label->getContentSize().width * label->getScaleX() / 2.f;
        // Centred at its gap from the slider when that fits, else kept inside its margin.
        const bool leftSide = end.x < w / 2.f;
        // With the slider's left end at 96, a gap of 60 asks for x 36. A label 80 wide needs at
        // least 8 + 40 = 48, so it is moved there and spans 8 to 88.
        const float x = leftSide ? std::max(end.x, kEdgeMargin + half) : std::min(end.x, w - kEdgeMargin - half);
        label->setPosition(Point(x, y));
        addChild(label, 1);
    }

    if (engine::LabelTTF* note = makeLabel(localized(layout.note), kNoteFontSize, engine::Color3B(0, 0, 0), kFont,
                                           w - 80.f)) {
        note->setAnchorPoint(Point(0.5f, 1.f));
        note->setPosition(Point(w / 2.f, y - 70.f));
        addChild(note, 1);
        // Nested because the hint hangs below the note's real height: a note with its top at 796
        // and 72 high puts the hint's top at 796 - 72 - 16 = 708.
        if (engine::LabelTTF* hint = makeLabel(localized(layout.hint), kHintFontSize, kHintGrey, kFont, w - 80.f)) {
            hint->setAnchorPoint(Point(0.5f, 1.f));
            hint->setPosition(Point(w / 2.f, note->getPositionY() - note->getContentSize().height * note->getScaleY() - 16.f));
            addChild(hint, 1);
        }
    }
    return true;
}

void SliderPage::willLeave() {
    // Cut off before the flush, so a drag still under way cannot change a value after it was
    // stored.
    if (m_pSlider) m_pSlider->setDelegate(nullptr);
    if (!m_bChanged || m_bFlushed) return;
    engine::UserDefault::getInstance()->flush();
    m_bFlushed = true;
}
