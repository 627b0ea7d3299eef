// Menu touch tracking and item layout.
#include "engine/widgets/Menu.h"

#include <algorithm>
#include <numeric>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/widgets/MenuItem.h"
#include "engine/widgets/ScrollView.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* m = new Menu();
    if (!m->initWithArray(items)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    m_nTouchPriority = kMenuHandlerPriority;
    m_eTouchMode = TouchMode::OneByOne;
    m_bSwallowsTouches = true;
    setTouchEnabled(true);
    Size win = Director::getInstance()->getWinSize();
    setPosition(Point(win.width / 2.f, win.height / 2.f));
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

void Menu::addChild(Node* child) { addChild(child, child ? child->getZOrder() : 0); }

void Menu::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->getTag() : kNodeTagInvalid); }

void Menu::addChild(Node* child, int zOrder, int tag) {
    if (child && !dynamic_cast<MenuItem*>(child)) {
        log("Menu: only menu items can be added; child refused");
        return;
    }
    Layer::addChild(child, zOrder, tag);
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == m_pSelectedItem) setSelectedItem(nullptr);
    Layer::removeChild(child, cleanup);
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, m_bSwallowsTouches);
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    if (!ScrollView::isVisibleThroughClippingAncestors(this, touch->getLocation())) return nullptr;
    Point local = convertTouchToNodeSpace(touch);
    const std::vector<Node*>& children = getChildren();
    // Drawn last means on top: the top-most item under the finger wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::setSelectedItem(MenuItem* item) {
    if (item == m_pSelectedItem) return;
    if (item) item->retain();
    if (m_pSelectedItem) m_pSelectedItem->release();
    m_pSelectedItem = item;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (m_bTracking || !m_bEnabled || !isVisibleInTree()) return false;
    sortAllChildren();
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    m_bTracking = true;
    setSelectedItem(item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!m_bTracking) return;
    MenuItem* item = itemForTouch(touch);
    if (item == m_pSelectedItem) return;
    if (m_pSelectedItem) m_pSelectedItem->unselected();
    setSelectedItem(item);
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch*) {
    if (!m_bTracking) return;
    m_bTracking = false;
    // The handler may remove the menu or the item; both stay alive until it returns.
    retain();
    MenuItem* item = m_pSelectedItem;
    if (item) {
        item->retain();
        setSelectedItem(nullptr);
        item->unselected();
        item->activate();
        item->release();
    }
    release();
}

void Menu::onTouchCancelled(Touch*) {
    if (!m_bTracking) return;
    m_bTracking = false;
    MenuItem* item = m_pSelectedItem;
    if (item) {
        item->retain();
        setSelectedItem(nullptr);
        item->unselected();
        item->release();
    }
}

void Menu::onExit() {
    if (m_bTracking) onTouchCancelled(nullptr);
    Layer::onExit();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    sortAllChildren();
    const std::vector<Node*>& items = getChildren();
    float height = -padding;
    for (Node* n : items) height += n->getContentSize().height * n->getScaleY() + padding;
    float y = height / 2.f;
    for (Node* n : items) {
        float h = n->getContentSize().height * n->getScaleY();
        n->setPosition(Point(0.f, y - h / 2.f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    sortAllChildren();
    const std::vector<Node*>& items = getChildren();
    float width = -padding;
    for (Node* n : items) width += n->getContentSize().width * n->getScaleX() + padding;
    float x = -width / 2.f;
    for (Node* n : items) {
        float w = n->getContentSize().width * n->getScaleX();
        n->setPosition(Point(x + w / 2.f, 0.f));
        x += w + padding;
    }
}

void Menu::alignItemsInColumns(const std::vector<unsigned int>& columns) {
    sortAllChildren();
    const std::vector<Node*>& items = getChildren();
    unsigned int total = std::accumulate(columns.begin(), columns.end(), 0u);
    if (total != items.size() || std::find(columns.begin(), columns.end(), 0u) != columns.end()) {
        log("Menu: %u column places for %zu items; alignment refused", total, items.size());
        return;
    }
    std::vector<float> rowHeights;
    size_t k = 0;
    float height = -kDefaultPadding;
    for (unsigned int count : columns) {
        float rowHeight = 0.f;
        for (unsigned int c = 0; c < count; ++c, ++k)
            rowHeight = std::max(rowHeight, items[k]->getContentSize().height * items[k]->getScaleY());
        rowHeights.push_back(rowHeight);
        height += rowHeight + kDefaultPadding;
    }
    float width = getContentSize().width;
    float y = height / 2.f;
    k = 0;
    for (size_t r = 0; r < columns.size(); ++r) {
        float step = width / static_cast<float>(columns[r] + 1);
        for (unsigned int c = 0; c < columns[r]; ++c, ++k)
            items[k]->setPosition(Point(step * static_cast<float>(c + 1) - width / 2.f, y - rowHeights[r] / 2.f));
        y -= rowHeights[r] + kDefaultPadding;
    }
}

}  // namespace engine
