// The credits page: the brand and the credits in a scroll area between the header and the
// makers' address; a text longer than the area scrolls, starting at its top.
#include "core/front/CreditsLayer.h"

#include <algorithm>

#include "core/app/Helper.h"
#include "core/app/Sharer.h"
#include "core/front/AboutLayer.h"
#include "core/ui/ScrollViewExt.h"
#include "core/ui/SpriteButton.h"
#include "engine/scene/Layer.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::Point;
using engine::Size;

namespace {
constexpr float kCreditsFontSize = 35.f;
constexpr float kBrandFontSize = 40.f;
constexpr float kEngineFontSize = 20.f;
constexpr float kLinkFontSize = 28.f;
constexpr float kBottomBand = 120.f;     // the address and the engine line under the scroll area
constexpr float kMargin = 40.f;
const Color3B kInk(64, 64, 64);
}  // namespace

CreditsLayer* CreditsLayer::create() {
    auto* page = new CreditsLayer();
    // Until autorelease() below, this function alone owns the page, so a failed init() is answered
    // with a plain delete.
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool CreditsLayer::init() {
    if (!StackPage::init() || !initFrame("Thanks", false)) return false;
    const Size size = getContentSize();
    const float w = size.width;
    const AboutLayer::Settings& about = AboutLayer::settings();
    const Size view(w, size.height - kHeaderHeight - kBottomBand);

    engine::LabelTTF* brand = makeLabel(about.brand, kBrandFontSize, Color3B(0, 0, 0));
    engine::LabelTTF* text = makeLabel(localized("A game designed by") + "\n\n" + about.credits, kCreditsFontSize, kInk,
                                       kFont, w - 2.f * kMargin);
    if (!brand || !text) return false;
    // getContentSize() leaves a node's own scale out, so it is multiplied in to get the height the
    // label takes up on the page.
    const float brandHeight = brand->getContentSize().height * brand->getScaleY();
    const float textHeight = text->getContentSize().height * text->getScaleY();
    // Margin, brand, half a margin, text, margin. With a view 800 high, a brand of 50 and a text
    // of 1000 this gives 40 + 50 + 20 + 1000 + 40 = 1150, which scrolls. A text of 300 needs only
    // 450, and the view's 800 wins, so that a short text still hangs from the top of the area.
    const float contentHeight = std::max(view.height, kMargin + brandHeight + kMargin / 2.f + textHeight + kMargin);
    engine::Layer* content = engine::Layer::create();
    if (!content) return false;
    content->setContentSize(Size(w, contentHeight));
    // Both labels are anchored at their top centre and placed downwards from contentHeight, as y
    // grows upwards.
    brand->setAnchorPoint(Point(0.5f, 1.f));
    brand->setPosition(Point(w / 2.f, contentHeight - kMargin));
    content->addChild(brand);
    text->setAnchorPoint(Point(0.5f, 1.f));
    // The terms subtracted here must match those summed in contentHeight. In the example of 1150
    // the text starts at 1040 and ends at 40, exactly the bottom margin.
    text->setPosition(Point(w / 2.f, contentHeight - kMargin - brandHeight - kMargin / 2.f));
    content->addChild(text);

    m_pScroll = ScrollViewExt::create(view, content);
    if (!m_pScroll) return false;
    m_pScroll->setDirection(engine::ScrollViewDirection::Vertical);
    m_pScroll->setContentSize(content->getContentSize());
    m_pScroll->setPosition(Point(0.f, kBottomBand));
    // Needs the direction and content size set above, since the smallest offset depends on how far
    // the content exceeds the view.
    m_pScroll->setContentOffset(m_pScroll->minContainerOffset());   // the top of the text
    addChild(m_pScroll, 0);
    addBlock(0.f, kBottomBand, w, hairline(), kLineGrey, 1);

    m_pVisit = makeTextButton(about.makersUrl, kLinkFontSize, menu_selector(CreditsLayer::visit), kVisitTag);
    // The link and the engine line are optional: the page is still built without them, which is
    // why setPageTouches() checks the button for null.
    if (m_pVisit) {
        m_pVisit->setAnchorPoint(Point(0.5f, 0.5f));
        m_pVisit->setPosition(Point(w / 2.f, kBottomBand - 45.f));
    }
    if (engine::LabelTTF* engineLine = makeLabel(about.engineCredit, kEngineFontSize, kInk)) {
        engineLine->setAnchorPoint(Point(0.5f, 0.f));
        engineLine->setPosition(Point(w / 2.f, 20.f));
        addChild(engineLine, 1);
    }
    return true;
}

void CreditsLayer::setPageTouches(bool enabled) {
    if (m_pVisit) m_pVisit->setEnabled(enabled);
    if (m_pScroll) m_pScroll->setTouchEnabled(enabled);
}

void CreditsLayer::visit(engine::Ref*) {
    // A tap on the link counts only while the page would also accept going back.
    if (!canGoBack()) return;
    if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->openUrl(AboutLayer::settings().makersUrl);
}
