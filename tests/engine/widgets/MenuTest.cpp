// Menus: touch priority over layers, activation on release inside, hidden parents, layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/input/Touch.h"
#include "engine/widgets/LabelProtocol.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemFont.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/widgets/MenuItemSprite.h"
#include "engine/widgets/MenuItemToggle.h"
#include "engine/widgets/ScrollView.h"

using namespace engine;
using widgettest::WidgetFixture;

namespace {

using Trace = std::vector<std::string>;

// Sends simulated taps and drags to menus and compares what was recorded with the expected result,
// mostly through a shared string trace. GreedyLayer accepts each touch it is offered and writes
// "layer", while a recording item writes its name when it is activated, so the trace shows who got
// the touch. Menus sit at the origin, which makes item positions world positions, and a frame is
// run between building the scene and the first touch. The font size for menu items is static, so
// the tests that change it set it again.
class GreedyLayer : public Layer {
public:
    static GreedyLayer* create(Trace* trace) {
        auto* l = new GreedyLayer();
        l->init();
        // Set before touches are enabled, so onTouchBegan cannot meet a null trace.
        l->m_pTrace = trace;
        l->setTouchMode(TouchMode::OneByOne);
        l->setTouchEnabled(true);
        // The caller gets an autoreleased pointer and has to add it to a parent before the pool
        // drains.
        l->autorelease();
        return l;
    }
    bool onTouchBegan(Touch*) override {
        m_pTrace->push_back("layer");
        // Claims the touch, whatever its position.
        return true;
    }

private:
    Trace* m_pTrace = nullptr;
};

// A 100 x 50 item at the given menu position that records what happens to it.
MenuItem* recordingItem(const std::string& name, Trace* trace, const Point& at) {
    // The name is captured by value because the reference may not outlive this call. The trace is
    // captured as a pointer and must live as long as the item can fire.
    MenuItem* item = MenuItem::create([trace, name](Ref*) { trace->push_back(name + " activated"); });
    item->setContentSize(Size(100.f, 50.f));
    item->setPosition(at);
    return item;
}

}  // namespace

class MenuTest : public WidgetFixture {
protected:
    // A menu at the origin (menu space = world space) holding one item centred on (200, 300).
    Menu* menuWithItem() {
        m_pItem = recordingItem("item", &trace, Point(200.f, 300.f));
        Menu* menu = Menu::create(m_pItem);
        menu->setPosition(Point::ZERO);
        return menu;
    }
    Trace trace;
    // Set by menuWithItem and null before that. The fixture does not retain it, so it is usable
    // only while its menu lives.
    MenuItem* m_pItem = nullptr;
};

TEST_F(MenuTest, MenuBeatsALayerAtZeroAndSwallowsWhatItTakes) {
    GreedyLayer* layer = GreedyLayer::create(&trace);
    m_pScene->addChild(layer);
    // The layer is added after the menu's parent, so only the priority can put the menu first.
    Menu* menu = menuWithItem();
    Node* holder = Node::create();
    holder->addChild(menu);
    // The z order of -1 puts the menu's holder behind the layer, so drawing order favours the
    // layer as well.
    m_pScene->addChild(holder, -1);
    layer->setTouchPriority(0);
    frames(1);
    EXPECT_EQ(menu->getTouchPriority(), kMenuHandlerPriority);

    tap(200.f, 300.f);
    // There is no "layer" entry, so a touch taken by the menu goes no further.
    EXPECT_EQ(trace, (Trace{"item activated"}));

    trace.clear();
    tap(10.f, 10.f);   // off every item: the menu lets the layer have it
    EXPECT_EQ(trace, (Trace{"layer"}));
}

TEST_F(MenuTest, ActivatesOnlyWhenReleasedOverTheItemAndFollowsTheFinger) {
    Menu* menu = menuWithItem();
    m_pScene->addChild(menu);
    frames(1);

    // The item spans x 150 to 250 and y 275 to 325, so (400, 300) is off it and (210, 310) is on
    // it.
    down(200.f, 300.f);
    EXPECT_TRUE(m_pItem->isSelected());
    // Pressing only selects the item; the handler waits for the release.
    EXPECT_TRUE(trace.empty());
    move(400.f, 300.f);   // off the item: unselected
    EXPECT_FALSE(m_pItem->isSelected());
    up(400.f, 300.f);
    EXPECT_TRUE(trace.empty());

    down(200.f, 300.f);
    move(400.f, 300.f);
    move(210.f, 310.f);   // back on it
    EXPECT_TRUE(m_pItem->isSelected());
    up(210.f, 310.f);
    // Leaving and coming back within one touch still activates it, and only once: what counts is
    // where the finger is when it lifts.
    EXPECT_EQ(trace, (Trace{"item activated"}));
    EXPECT_FALSE(m_pItem->isSelected());

    trace.clear();
    down(200.f, 300.f);
    // A cancel over the item unselects it like a release but does not activate it.
    cancel(200.f, 300.f);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(m_pItem->isSelected());
}

TEST_F(MenuTest, HiddenParentDisabledMenuOrDisabledItemTakeNoTouch) {
    GreedyLayer* layer = GreedyLayer::create(&trace);
    m_pScene->addChild(layer);
    Node* parent = Node::create();
    Menu* menu = menuWithItem();
    parent->addChild(menu);
    m_pScene->addChild(parent);
    frames(1);

    parent->setVisible(false);
    tap(200.f, 300.f);
    // The layer is there so that a refused touch leaves an entry. An empty trace could also mean
    // that the tap never arrived.
    EXPECT_EQ(trace, (Trace{"layer"}));

    trace.clear();
    // Each step first undoes the one before, so a single condition is tested at a time.
    parent->setVisible(true);
    menu->setEnabled(false);
    tap(200.f, 300.f);
    EXPECT_EQ(trace, (Trace{"layer"}));

    trace.clear();
    menu->setEnabled(true);
    m_pItem->setEnabled(false);
    tap(200.f, 300.f);
    EXPECT_EQ(trace, (Trace{"layer"}));

    trace.clear();
    m_pItem->setEnabled(true);
    m_pItem->setVisible(false);
    tap(200.f, 300.f);
    EXPECT_EQ(trace, (Trace{"layer"}));
}

TEST_F(MenuTest, ItemMayRemoveItsMenuFromItsOwnHandler) {
    Menu* menu = Menu::create();
    menu->setPosition(Point::ZERO);
    MenuItem* item = MenuItem::create([&](Ref*) {
        // The scene lets go of the menu while the menu is still handling the touch. The touch code
        // has to keep menu and item alive until the handler returns.
        menu->removeFromParent();
        // Written after the removal, so it also shows that the running handler and its captures
        // are still usable then.
        trace.push_back("gone");
    });
    item->setContentSize(Size(100.f, 100.f));
    item->setPosition(Point(100.f, 100.f));
    menu->addChild(item);
    m_pScene->addChild(menu);
    frames(1);
    tap(100.f, 100.f);
    frames(1);
    EXPECT_EQ(trace, (Trace{"gone"}));
    EXPECT_EQ(m_pScene->getChildrenCount(), 0u);
}

TEST_F(MenuTest, AlignItemsStacksThemAroundTheOriginWithPadding) {
    struct Case {
        bool vertical;
        float padding;
        std::vector<Point> expected;
    };
    // Items of 100x40, 60x20 at scale 2 (so 120x40) and 80x10, centred in order.
    const Case cases[] = {
        {true, 5.f, {Point(0.f, 30.f), Point(0.f, -15.f), Point(0.f, -45.f)}},
        {true, 0.f, {Point(0.f, 25.f), Point(0.f, -15.f), Point(0.f, -40.f)}},
        {false, 10.f, {Point(-110.f, 0.f), Point(10.f, 0.f), Point(120.f, 0.f)}},
    };
    // Vertical with padding 5: heights 40, 40 and 10 plus two gaps make 100, so the stack starts
    // at y 50 and goes down. The centres are 50 - 20 = 30, then 5 - 20 = -15, then -40 - 5 = -45.
    for (const Case& c : cases) {
        MenuItem* a = MenuItem::create();
        a->setContentSize(Size(100.f, 40.f));
        MenuItem* b = MenuItem::create();
        b->setContentSize(Size(60.f, 20.f));
        b->setScale(2.f);
        MenuItem* d = MenuItem::create();
        d->setContentSize(Size(80.f, 10.f));
        Menu* menu = Menu::create(a, b, d);
        // Horizontal with padding 10: widths 100, 120 and 80 plus two gaps make 320, so the row
        // starts at x -160 and the centres are -110, 10 and 120. The scaled width of the second
        // item is what counts.
        if (c.vertical) menu->alignItemsVerticallyWithPadding(c.padding);
        else menu->alignItemsHorizontallyWithPadding(c.padding);
        EXPECT_EQ(a->getPosition(), c.expected[0]) << c.vertical << " " << c.padding;
        EXPECT_EQ(b->getPosition(), c.expected[1]) << c.vertical << " " << c.padding;
        EXPECT_EQ(d->getPosition(), c.expected[2]) << c.vertical << " " << c.padding;
    }
}

TEST_F(MenuTest, ToggleCyclesItsSubItemsAndFontItemsMeasureTheirText) {
    MenuItemFont::setFontSize(20.f);
    MenuItemFont* on = MenuItemFont::create("On");
    MenuItemFont* off = MenuItemFont::create("Off");
    EXPECT_EQ(on->getContentSize(), Size(20.f, 20.f));   // two code points, half the size each
    EXPECT_EQ(off->getString(), "Off");
    std::vector<unsigned int> seen;
    MenuItemToggle* toggle = MenuItemToggle::create({on, off}, [&](Ref* sender) {
        seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
    });
    Menu* menu = Menu::create(toggle);
    menu->setPosition(Point::ZERO);
    toggle->setPosition(Point(300.f, 300.f));
    m_pScene->addChild(menu);
    frames(1);
    tap(300.f, 300.f);
    tap(300.f, 300.f);
    tap(300.f, 300.f);
    // The selection moves on before the handler runs, so the first tap from index 0 reports 1, the
    // second wraps round to 0 and the third reports 1 again.
    EXPECT_EQ(seen, (std::vector<unsigned int>{1, 0, 1}));
    EXPECT_EQ(toggle->selectedItem(), off);
    // The toggle takes the size of the item it shows: "Off" has three code points at half of 20
    // each, so 30 x 20.
    EXPECT_EQ(toggle->getContentSize(), off->getContentSize());
    // The size is a static setting that would otherwise carry over to items made in later tests.
    MenuItemFont::setFontSize(32.f);
}

TEST_F(MenuTest, LabelItemZoomsWhilePressedAndIsBackToSizeWhenItFires) {
    MenuItemFont::setFontSize(20.f);
    float scaleWhenFired = 0.f;
    // Declared before the item is created because the handler captures the variable by reference
    // and reads it only when it fires.
    MenuItemFont* item = nullptr;
    item = MenuItemFont::create("Play", [&](Ref*) { scaleWhenFired = item->getScaleX(); });
    MenuItemFont::setFontSize(32.f);
    Menu* menu = Menu::create(item);
    menu->setPosition(Point::ZERO);
    item->setPosition(Point(300.f, 300.f));
    m_pScene->addChild(menu);
    frames(1);
    down(300.f, 300.f);
    // Gives the zoom time to reach its final scale before the release.
    frames(10);
    EXPECT_FLOAT_EQ(item->getScaleX(), MenuItemLabel::kZoomFactor);
    up(300.f, 300.f);
    // The scale was read inside the handler, so the item has to be back at full size before it
    // fires, not some frames later.
    EXPECT_FLOAT_EQ(scaleWhenFired, 1.f);

    item->setEnabled(false);
    EXPECT_EQ(item->getLabel()->getColor(), item->getDisabledColor());
    item->setEnabled(true);
    // Disabling swaps the label's colour and enabling puts the earlier one back.
    EXPECT_EQ(item->getLabel()->getColor(), Color3B::WHITE);
}

TEST_F(MenuTest, SpriteItemShowsTheImageOfItsState) {
    Node* normal = Node::create();
    normal->setContentSize(Size(40.f, 30.f));
    Node* pressed = Node::create();
    Node* disabled = Node::create();
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled);
    // The size comes from the normal image; the other two have none set.
    EXPECT_EQ(item->getContentSize(), Size(40.f, 30.f));
    auto shown = [&]() {
        return std::vector<bool>{normal->isVisible(), pressed->isVisible(), disabled->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    // Returns to the normal image first, so the disabled one is reached from the resting state.
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(MenuTest, ItemsScrolledOutOfAClippingViewTakeNoTouch) {
    // A 400 x 100 window at (0, 0) onto a container with the item at (200, 300): out of sight.
    ScrollView* view = ScrollView::create(Size(400.f, 100.f));
    view->setContentSize(Size(400.f, 1000.f));
    view->getContainer()->addChild(menuWithItem());
    m_pScene->addChild(view);
    frames(1);
    tap(200.f, 300.f);
    EXPECT_TRUE(trace.empty());
    // The same tap now arrives, so clipping alone kept the item out of reach.
    view->setClippingToBounds(false);
    tap(200.f, 300.f);
    EXPECT_EQ(trace, (Trace{"item activated"}));
    trace.clear();
    view->setClippingToBounds(true);
    // Moves the item's centre from y 300 to 50. It then spans 25 to 75, wholly inside the window's
    // 0 to 100.
    view->setContentOffset(Point(0.f, -250.f));   // the item now shows at y 50
    tap(200.f, 50.f);
    EXPECT_EQ(trace, (Trace{"item activated"}));
}
