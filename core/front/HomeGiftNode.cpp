// The icon counts a show when it is built; a tap records the click and opens the card's target.
#include "core/front/HomeGiftNode.h"

#include <algorithm>

#include "core/online/RecommendManager.h"
#include "core/online/RecommendSwitch.h"
#include "core/util/ReportUtil.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

using engine::Point;

namespace {

// Half a tile label's height and a margin, in points.
constexpr float kLabelClearance = 40.f;

}  // namespace

HomeGiftNode* HomeGiftNode::create() {
    auto* node = new HomeGiftNode();
    if (!node->init() || !node->initData()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

HomeGiftNode::~HomeGiftNode() = default;

bool HomeGiftNode::createAndroidNode() {
    m_card = RecommendManager::getInstance()->getCardInfo(RecommendManager::kTypeHome);
    if (m_card.status != 0 || !RecommendManager::isPictureUsable(m_card.icon_local_path)) return false;
    engine::Sprite* normal = engine::Sprite::create(m_card.icon_local_path);
    engine::Sprite* selected = engine::Sprite::create(m_card.icon_local_path);
    if (!normal || !selected) return false;
    RecommendManager::getInstance()->setCardShow(m_card.id);
    ReportUtil::reportneitui_app(kReportSource, m_card.reward_type, 1, m_card.id, m_card.pkg_name);

    selected->setColor(engine::Color3B(200, 200, 200));
    auto* item = engine::MenuItemSprite::create(normal, selected, nullptr, this,
                                                menu_selector(HomeGiftNode::androidCallback));
    item->setAnchorPoint(Point(0.5f, 0.5f));
    // 30 % of the window width; on a squat screen less, so the icon stays clear of the labels of
    // the four tiles it sits between (each centred an eighth of the height from the middle).
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float side = std::min(0.3f * win.width, 2.f * (win.height / 8.f - kLabelClearance));
    const float width = item->getContentSize().width;
    if (width > 0.f && side > 0.f) item->setScale(side / width);
    engine::Menu* menu = engine::Menu::createWithItem(item);
    menu->setPosition(Point(0.f, 0.f));
    Node* inner = Node::create();
    inner->addChild(menu);
    addChild(inner, 0, kInnerTag);

    if (RecommendSwitch::getInstance()->getSwitchInfo().cloud_main_animation == 1) {
        auto beat = [] {
            return engine::Sequence::create(
                engine::DelayTime::create(0.16f), engine::ScaleTo::create(0.112f, 0.9f), engine::DelayTime::create(0.112f),
                engine::ScaleTo::create(0.08f, 1.25f), engine::ScaleTo::create(0.112f, 0.95f),
                engine::ScaleTo::create(0.08f, 1.01f), engine::ScaleTo::create(0.08f, 1.f), engine::DelayTime::create(0.8f));
        };
        inner->runAction(engine::Sequence::create(beat(), beat(), beat()));
    }
    return true;
}

void HomeGiftNode::androidCallback(engine::Ref*) {
    engine::RefPtr<Node> self(this);
    if (RecommendManager::getInstance()->openCard(m_card)) {
        ReportUtil::reportneitui_app(kReportSource, m_card.reward_type, 2, m_card.id, m_card.pkg_name);
    }
}
