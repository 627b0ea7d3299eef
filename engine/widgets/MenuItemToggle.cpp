// Toggle items show exactly one sub-item as their child and take its size.
#include "engine/widgets/MenuItemToggle.h"

#include "engine/base/Log.h"

namespace engine {

// Cycles through a list of retained sub-items, one of which at a time is attached as a child.
// setSelectedIndex does the switch: it detaches the old sub-item, attaches the new one and takes
// its size. activate() steps to the next index before the base class fires the handlers, and press
// and enabled state are passed on to sub-items.
MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items) { return create(items, nullptr, nullptr); }

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items, Ref* target, SEL_MenuHandler selector) {
    MenuItemToggle* m = new MenuItemToggle();
    if (!m->initWithItems(items, target, selector)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items, Callback callback) {
    MenuItemToggle* m = create(items, nullptr, nullptr);
    if (m) m->setCallback(std::move(callback));
    return m;
}

MenuItemToggle::~MenuItemToggle() {
    // Balances the retain() in addSubItem, once per list entry.
    for (MenuItem* i : m_subItems) i->release();
}

bool MenuItemToggle::initWithItems(const std::vector<MenuItem*>& items, Ref* target, SEL_MenuHandler selector) {
    if (!initWithTarget(target, selector)) return false;
    for (MenuItem* i : items) addSubItem(i);
    if (!m_subItems.empty()) setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    item->retain();
    m_subItems.push_back(item);
    // Only the first item added is shown at once; with one already shown, later items are just
    // stored.
    if (!m_pShown) setSelectedIndex(static_cast<unsigned int>(m_subItems.size() - 1));
}

MenuItem* MenuItemToggle::selectedItem() const {
    return m_uSelectedIndex < m_subItems.size() ? m_subItems[m_uSelectedIndex] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= m_subItems.size()) {
        log("MenuItemToggle: index %u refused (%zu items)", index, m_subItems.size());
        return;
    }
    // The index starts at 0, so m_pShown is tested too; without that, the first selection of index
    // 0 would return here with nothing attached.
    if (m_pShown && m_uSelectedIndex == index) return;
    // No cleanup, since the sub-item stays in the list and may be shown again; the list's
    // reference keeps it alive while detached.
    if (m_pShown) removeChild(m_pShown, false);
    m_uSelectedIndex = index;
    m_pShown = m_subItems[index];
    addChild(m_pShown);
    Size s = m_pShown->getContentSize();
    setContentSize(s);
    m_pShown->setAnchorPoint(Point(0.5f, 0.5f));
    m_pShown->setPosition(Point(s.width / 2.f, s.height / 2.f));
}

void MenuItemToggle::activate() {
    if (!m_bEnabled) return;
    // The handler thus reads the new index. With three items, index 2 gives (2 + 1) % 3 = 0; an
    // empty list is skipped, as it would mean a modulo by zero.
    if (!m_subItems.empty())
        setSelectedIndex((m_uSelectedIndex + 1) % static_cast<unsigned int>(m_subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* i = selectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* i = selectedItem()) i->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    if (m_bEnabled == enabled) return;
    MenuItem::setEnabled(enabled);
    for (MenuItem* i : m_subItems) i->setEnabled(enabled);
}

}  // namespace engine
