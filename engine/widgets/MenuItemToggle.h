// A menu item cycling through sub-items; each activation shows the next one.
#pragma once

#include <vector>

#include "engine/widgets/MenuItem.h"

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(const std::vector<MenuItem*>& items);
    static MenuItemToggle* create(const std::vector<MenuItem*>& items, Ref* target, SEL_MenuHandler selector);
    static MenuItemToggle* create(const std::vector<MenuItem*>& items, Callback callback);

    // Sub-items are retained; the selected one is the only child shown.
    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return m_subItems; }
    // An index past the end is refused with a log line.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return m_uSelectedIndex; }
    MenuItem* selectedItem() const;

    // Moves to the next sub-item (wrapping), then fires the callback.
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    ~MenuItemToggle() override;

private:
    bool initWithItems(const std::vector<MenuItem*>& items, Ref* target, SEL_MenuHandler selector);

    std::vector<MenuItem*> m_subItems;     // retained
    unsigned int m_uSelectedIndex = 0;
    MenuItem* m_pShown = nullptr;          // the child currently shown
};

}  // namespace engine
