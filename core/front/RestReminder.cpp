// The rest reminder page. The number is stored while the thumb moves, with the play count at
// which the next reminder falls due; the page flushes once when it leaves.
#include "core/front/RestReminder.h"

#include <algorithm>
#include <string>

#include "core/app/Analytics.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/ui/ValueSlider.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"

using engine::Point;
using engine::UserDefault;

namespace {
constexpr float kBubbleRise = 125.f;
constexpr float kBubbleFade = 0.35f;
constexpr float kValueFontSize = 32.f;
constexpr float kValueRoom = 40.f;

// A missing key reads as 0, which means no reminder, and a stored number outside the slider's
// range is pulled back into it.
int storedFrequency() {
    return std::clamp(UserDefault::getInstance()->getIntegerForKey(RestReminder::kFrequencyKey, 0), 0,
                      RestReminder::kMaxGames);
}
}  // namespace

RestReminder* RestReminder::create() {
    auto* page = new RestReminder();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool RestReminder::init() {
    if (!StackPage::init()) return false;
    const Layout layout{"Rest Reminder", "0", "50", 40.f, 40.f, "Zero to disable reminder.",
                        "Remind you to have a rest every specified number of games.", 6.f};
    const int frequency = storedFrequency();
    // The slider works with a fraction of kMaxGames; the cast comes before the division, which
    // would otherwise drop the fraction.
    if (!initSlider(layout, static_cast<float>(frequency) / kMaxGames)) return false;

    m_pBubble = engine::Sprite::create("bubble.png");
    if (m_pBubble) {
        // Lets the number fade together with the bubble in sliderReleased.
        m_pBubble->setCascadeOpacityEnabled(true);
        m_pBubble->setVisible(false);
        m_pValueLabel = makeLabel("0", kValueFontSize, kProgressColor);
        if (m_pValueLabel) {
            const engine::Size bs = m_pBubble->getContentSize();
            // The bubble's point is its lowest fifth: the number sits in the round part.
            m_pValueLabel->setPosition(Point(bs.width / 2.f, bs.height * 0.58f));
            // The tag remembers the number on the label, so sliderValueUpdated renews the text
            // only when the number changes.
            m_pValueLabel->setTag(0);
            m_pBubble->addChild(m_pValueLabel);
        }
        // As a child of the slider, the bubble can use the thumb's position directly.
        m_pSlider->addChild(m_pBubble, 5);
        // Puts the bubble and its number at the starting value before the first touch.
        sliderValueUpdated(m_pSlider, m_pSlider->getValue());
    }
    return true;
}

void RestReminder::placeBubble() {
    if (!m_pBubble || !m_pSlider || !m_pSlider->getThumb()) return;
    const Point thumb = m_pSlider->getThumb()->getPosition();
    m_pBubble->setPosition(Point(thumb.x, thumb.y + kBubbleRise));
}

void RestReminder::sliderValueUpdated(ValueSlider*, float value) {
    // The fraction is cut, not rounded, so a number appears only once the thumb has reached it.
    const int n = std::clamp(static_cast<int>(value * kMaxGames), 0, kMaxGames);
    placeBubble();
    if (m_pValueLabel && n != m_pValueLabel->getTag()) {
        m_pValueLabel->setString(std::to_string(n));
        fitLabel(m_pValueLabel, kValueRoom, 1.f / viewScaleX());
        m_pValueLabel->setTag(n);
    }
    UserDefault* store = UserDefault::getInstance();
    // Many small moves give the same number; leaving here keeps the due count from being pushed
    // back by them.
    if (n == store->getIntegerForKey(kFrequencyKey, 0)) return;
    // With 120 games played and 10 chosen, the next reminder falls due at 130.
    store->setIntegerForKey(kTargetKey, n + Sharer::shareApp()->shareUserData()->getTotalPlayTimes());
    store->setIntegerForKey(kFrequencyKey, n);
    markChanged();
}

void RestReminder::sliderTouchBegan(ValueSlider*) {
    if (!m_pBubble) return;
    // A fade from an earlier release may still be running and would go on hiding the bubble, so it
    // is stopped before full opacity is restored.
    m_pBubble->stopAllActions();
    m_pBubble->setOpacity(255);
    m_pBubble->setVisible(true);
}

void RestReminder::sliderReleased(ValueSlider*) {
    // The bubble ends transparent but still marked visible; the next touch sets its opacity back.
    if (m_pBubble) m_pBubble->runAction(engine::EaseSineOut::create(engine::FadeOut::create(kBubbleFade)));
}

void RestReminder::back(engine::Ref* sender) {
    if (!canGoBack()) return;
    // The text is copied before the page leaves, so the event afterwards needs no member of the
    // page. Without a bubble there is no label, and the stored number is reported instead.
    const std::string shown = m_pValueLabel ? m_pValueLabel->getString() : std::to_string(storedFrequency());
    SettingsPage::back(sender);
    Analytics::event("rest_set", shown);
}
