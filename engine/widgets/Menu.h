// A layer of menu items: takes a touch on an item, tracks it, and activates the item on release.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

// Menus run before ordinary layers (which sit at 0) and swallow the touches they take.
constexpr int kMenuHandlerPriority = -128;

// A touch is taken on began only when it lands on a visible, enabled item, the menu is enabled
// and visible, every ancestor is visible and no clipping scroll view above hides the point. Moves switch the selected item to whichever is under
// the finger (or none); the end activates the item under it, a cancel only unselects.
class Menu : public Layer {
public:
    // Autoreleased, centred in the window, full-window content size.
    static Menu* create();
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... More>
    static Menu* create(MenuItem* first, More*... more) {
        return createWithArray(std::vector<MenuItem*>{first, more...});
    }

    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;

    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }
    // The item being pressed, or null.
    MenuItem* getSelectedItem() const { return m_pSelectedItem; }

    // Stacks the items centred on the menu's origin, kDefaultPadding apart unless told otherwise.
    static constexpr float kDefaultPadding = 5.f;
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    // Rows from the top, columns[i] items in row i, rows kDefaultPadding apart, each row's items
    // spread evenly over the menu's width. Counts that do not add up to the items are refused.
    void alignItemsInColumns(const std::vector<unsigned int>& columns);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    bool initWithArray(const std::vector<MenuItem*>& items);
    // The top-most visible, enabled item whose rect holds the touch, or null.
    MenuItem* itemForTouch(Touch* touch) const;
    void setSelectedItem(MenuItem* item);

    bool m_bEnabled = true;
    bool m_bTracking = false;
    MenuItem* m_pSelectedItem = nullptr;    // retained while pressed
};

}  // namespace engine
