// The choice between video and card follows the priority list in a circle; each kind may show
// `m_nFrequency` times in a row before its run counter resets and the next kind gets a turn.
#include "core/online/ResultItemNode.h"

#include <cstdlib>

#include "core/app/Helper.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/app/LocalizedString.h"
#include "core/online/RecommendManager.h"
#include "core/online/RecommendSwitch.h"
#include "core/ui/SpriteButton.h"
#include "core/util/ReportUtil.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::LabelTTF;
using engine::Node;
using engine::Point;
using engine::Size;

namespace {

constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr const char* kDefaultFont = "Helvetica";
constexpr const char* kBarPicture = "video_bar_bg.png";
constexpr const char* kVideoButtonPicture = "video_bar_btn.png";
constexpr const char* kVideoIconPicture = "video_icon.png";
constexpr const char* kArrowPicture = "btn_arrow.png";
constexpr const char* kCoinPicture = "icon_musiccoin.png";
constexpr const char* kVideoText = "Earn 500 coins for Free";
constexpr int kVideoReportArea = 7;
constexpr int kReportSource = 2;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

float scaleX() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const float s = view ? view->getScaleX() : 1.f;
    return s > 0.f ? s : 1.f;
}

Size winSize() { return engine::Director::getInstance()->getWinSize(); }

void fitTo(Node* node, float width, float height) {
    const Size s = node->getContentSize();
    if (s.width > 0.f && s.height > 0.f) node->setScale(width / s.width, height / s.height);
}

}  // namespace

int ResultItemNode::typeOf(const std::string& entry) { return std::atoi(entry.c_str()); }

ResultItemNode* ResultItemNode::create() {
    auto* node = new ResultItemNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    node->initData();
    return node;
}

ResultItemNode::~ResultItemNode() = default;

void ResultItemNode::initData() {
    m_card = RecommendManager::getInstance()->getCardInfo(RecommendManager::kTypeResult);
    m_switch = RecommendSwitch::getInstance()->getSwitchInfo();
    m_priorities = m_switch.result_priority;
    m_nFrequency = m_switch.result_ad_frequency_num;
    const int first = m_priorities.empty() ? kTypeVideo : typeOf(m_priorities.front());
    const int type = store()->getIntegerForKey(kShowTypeKey, first);
    if (!isCanShowItem(type)) startPolling(type);
    store()->flush();
}

bool ResultItemNode::isCanShowItem(int type) {
    if (type == kTypeCard) return showADItem();
    if (type == kTypeVideo) return showVideoItem();
    return false;
}

void ResultItemNode::startPolling(int type) {
    const size_t n = m_priorities.size();
    size_t p = n;
    for (size_t i = 0; i < n; ++i) {
        if (typeOf(m_priorities[i]) == type) {
            p = i;
            break;
        }
    }
    if (p == n) return;
    for (size_t k = 1; k <= n; ++k) {
        if (isCanShowItem(typeOf(m_priorities[(p + k) % n]))) return;
    }
}

bool ResultItemNode::getIsCanShowAD() const {
    return m_card.status == 0 && RecommendManager::isPictureUsable(m_card.icon_local_path);
}

bool ResultItemNode::getIsLoadVideo() const { return NativeUtils::doAction(NativeActionCode::kIsVideoReady) == 1; }

bool ResultItemNode::showADItem() {
    if (!getIsCanShowAD() || store()->getIntegerForKey(kCardTimesKey, 0) >= m_nFrequency) {
        store()->setIntegerForKey(kCardTimesKey, 0);
        return false;
    }
    RecommendManager::getInstance()->setCardShow(m_card.id);
    store()->setIntegerForKey(kCardTimesKey, store()->getIntegerForKey(kCardTimesKey, 0) + 1);
    store()->setIntegerForKey(kShowTypeKey, kTypeCard);
    m_nShownType = kTypeCard;
    if (m_card.reward_type == 1) {
        createQVNormalItem();
    } else {
        createQVRewardItem();
    }
    return true;
}

bool ResultItemNode::showVideoItem() {
    if (!getIsLoadVideo() || store()->getIntegerForKey(kVideoTimesKey, 0) >= m_nFrequency) {
        store()->setIntegerForKey(kVideoTimesKey, 0);
        return false;
    }
    store()->setIntegerForKey(kVideoTimesKey, store()->getIntegerForKey(kVideoTimesKey, 0) + 1);
    store()->setIntegerForKey(kShowTypeKey, kTypeVideo);
    m_nShownType = kTypeVideo;
    createVideoItem();
    return true;
}

// ---- the bars ------------------------------------------------------------------------------

Node* ResultItemNode::makeBar(engine::SEL_MenuHandler handler) {
    const Size win = winSize();
    if (getChildByTag(kContainerTag)) removeChildByTag(kContainerTag);
    Node* container = Node::create();
    addChild(container, 0, kContainerTag);
    SpriteButton* bar = SpriteButton::create(kBarPicture, kBarPicture, kBarPicture);
    if (!bar) {
        engine::log(engine::LogLevel::Warning, "ResultItemNode: %s is missing; no offer bar", kBarPicture);
        return nullptr;
    }
    fitTo(bar, 0.93f * win.width, 0.15f * win.width);
    bar->setPosition(Point(win.width / 2.f, 0.f));
    bar->setListner(this, handler);
    container->addChild(bar, 0, kButtonTag);
    return container;
}

LabelTTF* ResultItemNode::makeText(const std::string& text, const char* font, float size, float maxWidth) const {
    const float s = scaleX();
    LabelTTF* label = LabelTTF::create(text, font, size * s);
    if (!label) return nullptr;
    float k = 1.f / s;
    const float w = label->getContentSize().width;
    if (maxWidth > 0.f && w * k > maxWidth && w > 0.f) k = maxWidth / w;
    label->setScale(k);
    label->setColor(Color3B(0, 0, 0));
    return label;
}

void ResultItemNode::createVideoItem() {
    const Size win = winSize();
    Node* container = makeBar(menu_selector(ResultItemNode::playVideo));
    if (!container) return;
    if (engine::Sprite* button = engine::Sprite::create(kVideoButtonPicture)) {
        button->setColor(Color3B(255, 255, 255));
        button->setAnchorPoint(Point(1.f, 0.5f));
        button->setPosition(Point(0.93f * win.width, 0.f));
        fitTo(button, 0.23f * win.width, 0.07f * win.height);
        container->addChild(button, 1);
    }
    if (engine::Sprite* icon = engine::Sprite::create(kVideoIconPicture)) {
        icon->setColor(Color3B(255, 255, 255));
        icon->setPosition(Point(0.82f * win.width, 0.f));
        const float w = icon->getContentSize().width;
        if (w > 0.f) icon->setScale(0.06f * win.height / w);
        container->addChild(icon, 2);
    }
    const std::string text = Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(kVideoText);
    if (LabelTTF* label = makeText(text, kFont, 37.f, 0.61f * win.width)) {
        label->setAnchorPoint(Point(0.f, 0.5f));
        label->setPosition(Point(0.08f * win.width, 0.f));
        container->addChild(label, 1);
    }
    ReportUtil::reportVidioAD(kVideoReportArea, 1, 1);
}

Node* ResultItemNode::addCardIcon(Node* container, float& textX) {
    const Size win = winSize();
    const float bar = 0.93f * win.width;
    const float h = 0.15f * win.width;
    engine::Sprite* icon = engine::Sprite::create(m_card.icon_local_path);
    if (!icon) return nullptr;
    const float side = h - 2.f * h / 9.f;
    icon->setAnchorPoint(Point(0.f, 0.5f));
    fitTo(icon, side, side);
    const float x = win.width / 2.f - bar / 2.f + 0.04f * bar;
    icon->setPosition(Point(x, 0.f));
    container->addChild(icon, 1);
    textX = x + side + bar / 28.f;
    return icon;
}

void ResultItemNode::addArrow(Node* container, float& arrowLeft) {
    const Size win = winSize();
    const float bar = 0.93f * win.width;
    const float h = 0.15f * win.width;
    const float right = win.width / 2.f + bar / 2.f - bar / 28.f;
    arrowLeft = right;
    engine::Sprite* arrow = engine::Sprite::create(kArrowPicture);
    if (!arrow) return;
    arrow->setAnchorPoint(Point(1.f, 0.5f));
    const float ah = arrow->getContentSize().height;
    if (ah > 0.f) arrow->setScale((h - 2.f * h / 5.f) / ah);
    arrow->setPosition(Point(right, 0.f));
    container->addChild(arrow, 1);
    arrowLeft = right - arrow->getContentSize().width * arrow->getScaleX();
}

Node* ResultItemNode::startCardBar(float& textX, float& arrowLeft) {
    reportneitui_app(1);
    Node* container = makeBar(menu_selector(ResultItemNode::onClickCallBack));
    if (!container) return nullptr;
    if (!addCardIcon(container, textX)) {
        // A picture that does not decode shows no bar at all, rather than a bar without its icon.
        removeChildByTag(kContainerTag);
        return nullptr;
    }
    addArrow(container, arrowLeft);
    return container;
}

void ResultItemNode::createQVNormalItem() {
    const Size win = winSize();
    const float bar = 0.93f * win.width;
    const float h = 0.15f * win.width;
    float textX = 0.f;
    float arrowLeft = 0.f;
    Node* container = startCardBar(textX, arrowLeft);
    if (!container) return;
    const float room = bar - 0.04f * bar - 3.f * bar / 28.f - 7.f * h / 9.f - 3.f * h / 5.f;
    if (LabelTTF* title = makeText(m_card.title, kFont, 38.f, room)) {
        title->setAnchorPoint(Point(0.f, 1.f));
        title->setPosition(Point(textX, h / 2.f - h / 9.f));
        container->addChild(title, 1);
    }
    if (LabelTTF* sub = makeText(m_card.sub_title, kDefaultFont, 27.f, room)) {
        sub->setAnchorPoint(Point(0.f, 0.f));
        sub->setPosition(Point(textX, -h / 2.f + h / 9.f));
        container->addChild(sub, 1);
    }
}

void ResultItemNode::createQVRewardItem() {
    const Size win = winSize();
    const float bar = 0.93f * win.width;
    const float h = 0.15f * win.width;
    float textX = 0.f;
    float arrowLeft = 0.f;
    Node* container = startCardBar(textX, arrowLeft);
    if (!container) return;
    LabelTTF* title = makeText(m_card.title, kFont, 38.f, 0.38f * bar);
    if (title) {
        title->setAnchorPoint(Point(0.f, 0.5f));
        title->setPosition(Point(textX, 0.f));
        container->addChild(title, 1);
    }
    if (!m_card.sub_title.empty()) {
        if (LabelTTF* sub = makeText(m_card.sub_title, kFont, 38.f, 0.38f * bar)) {
            sub->setAnchorPoint(Point(0.f, 0.5f));
            sub->setPosition(Point(textX, 0.f));
            sub->setOpacity(0);
            container->addChild(sub, 1);
            // One cycle of 4.6 s each: the title, then the sub-title in the same place.
            sub->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::DelayTime::create(1.7f), engine::FadeIn::create(0.6f), engine::DelayTime::create(1.2f),
                engine::FadeOut::create(0.5f), engine::DelayTime::create(0.6f))));
            if (title) {
                title->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::DelayTime::create(1.2f), engine::FadeOut::create(0.5f), engine::DelayTime::create(2.3f),
                    engine::FadeIn::create(0.6f))));
            }
        }
    }
    float right = arrowLeft - bar / 56.f;
    char reward[32];
    std::snprintf(reward, sizeof reward, "+%d", m_card.reward_num);
    if (LabelTTF* amount = makeText(reward, kFont, 34.f, 0.38f * bar * 70.f / 173.f)) {
        amount->setAnchorPoint(Point(1.f, 0.5f));
        amount->setPosition(Point(right, 0.f));
        container->addChild(amount, 1);
        right -= amount->getContentSize().width * amount->getScaleX() + 6.f;
    }
    if (engine::Sprite* coin = engine::Sprite::create(kCoinPicture)) {
        coin->setAnchorPoint(Point(1.f, 0.5f));
        const float ch = coin->getContentSize().height;
        if (ch > 0.f) coin->setScale(h / 3.f / ch);
        coin->setPosition(Point(right, 0.f));
        container->addChild(coin, 1);
    }
}

// ---- taps ----------------------------------------------------------------------------------

void ResultItemNode::playVideo(engine::Ref*) {
    // The bar leaves its parent here; both stay alive until the handler returns.
    engine::RefPtr<Node> self(this);
    engine::RefPtr<Node> parent(getParent());
    NativeUtils::doAction(NativeActionCode::kPlayVideo);
    ReportUtil::reportVidioAD(kVideoReportArea, 1, 2);
    removeFromParent();
}

void ResultItemNode::onClickCallBack(engine::Ref*) {
    engine::RefPtr<Node> self(this);
    if (RecommendManager::getInstance()->openCard(m_card)) reportneitui_app(2);
}

void ResultItemNode::reportneitui_app(int action) const {
    ReportUtil::reportneitui_app(kReportSource, m_card.reward_type, action, m_card.id, m_card.pkg_name);
}
