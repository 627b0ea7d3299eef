// The level list: thirteen round buttons three to a row, the endless one alone in the middle.
#include "core/game/levels/UILvs.h"

#include <algorithm>
#include <string>

#include "core/game/BoardTables.h"
#include "core/game/levels/LevelHooks.h"
#include "core/game/levels/SlideLevel.h"
#include "core/ui/SpriteButton.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::Node;
using engine::Point;
using engine::Size;

namespace {

// Lays out the level buttons over a panel and hands the chosen level to the home screen.
// buildLayout reads the stored level into m_nUnlocked before initBtns runs, because the button
// colours depend on it, and onClick later tests taps against the same number. Each button carries
// its level in its tag, which ties the grid, the lookup and the tap together. A tap on an open
// level or the back key ends the list: both set m_bLeaving, call a home screen hook and then
// remove the list.
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr const char* kPanel = "score_bg.png";
constexpr int kListTag = 112;
constexpr float kLabelSize = 50.f;
const Color3B kUnlockedGreen(0, 255, 0);

// Falls back to 1 without a view or with a scale of zero or less, because initBtns divides by the
// result.
float screenScale() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const float s = view ? view->getScaleX() : 1.f;
    return s > 0.f ? s : 1.f;
}

Node* homeScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByTag(kTagHomeLayer) : nullptr;
}

}  // namespace

UILvs* UILvs::create() {
    UILvs* list = new UILvs();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

// With a stored level of 3, tags 0 to 3 are green, which are the buttons reading 1 to 4; onClick
// ignores the tags painted grey here.
Color3B UILvs::buttonColor(int tag, int unlocked) { return tag <= unlocked ? kUnlockedGreen : kTileColor[kTileColorGrey]; }

void UILvs::buildLayout() {
    const Size win = getContentSize();
    m_nUnlocked = SlideLevel::storedLevel();
    m_pContent = Node::create();
    m_pContent->setPosition(Point(win.width / 2.f, win.height / 2.f));
    addChild(m_pContent);
    // Nine slices, so its corners keep their round at any size.
    if (engine::Scale9Sprite* panel = engine::Scale9Sprite::create(kPanel)) {
        panel->setAnchorPoint(Point(0.5f, 0.5f));
        panel->setPreferredSize(Size(0.92f * win.width, 600.f));
        m_pContent->addChild(panel, -1);
    }
    initBtns();
}

void UILvs::initBtns() {
    const Size win = getContentSize();
    // A second call replaces the buttons instead of stacking a new set over the old one.
    if (getChildByTag(kListTag)) removeChildByTag(kListTag);
    Node* list = Node::create();
    addChild(list, 1, kListTag);
    const float s = screenScale();
    for (int tag = 0; tag < kButtonCount; ++tag) {
        SpriteButton* button = SpriteButton::create(kButtonPicture, nullptr, nullptr);
        if (!button) continue;
        const Size bs = button->getContentSize();
        // A fifth of the width, but never taller than a row's step, so squat screens keep the
        // rows apart.
        const float across = std::min(0.2f * win.width, 0.09f * win.height);
        // On a 640 by 960 layer across is min(128, 86.4) = 86.4, under the row step of 96; a
        // picture 108 wide is then scaled by 0.8.
        if (bs.width > 0.f) button->setScale(across / bs.width);
        button->setColor(buttonColor(tag, m_nUnlocked));
        const std::string text = tag == kButtonCount - 1 ? "\u221E" : std::to_string(tag + 1);
        if (engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, kLabelSize * s)) {
            label->setColor(Color3B(0, 0, 0));
            // Fitted to 0.18 of the width on screen, inside the button's own scale.
            const float shown = button->getScaleX() > 0.f ? button->getScaleX() : 1.f;
            const float w = label->getContentSize().width;
            // The font was made s times larger, so 1 / s brings it back to its nominal size; a
            // text still wider than room gets room / w.
            float k = 1.f / s;
            const float room = std::min(0.18f * win.width, 0.8f * across);
            if (w * k > room) k = room / w;
            // The label inherits the button's scale, and dividing by shown cancels it.
            label->setScale(k / shown);
            label->setPosition(Point(bs.width / 2.f, bs.height / 2.f));
            button->addChild(label);
        }
        // Tag 12 has tag % 3 = 0 and would land on the left; column 1 puts it at half the width,
        // and row 4 at 0.7 - 0.4 = 0.3 of the height.
        const int column = tag == kButtonCount - 1 ? 1 : tag % 3;
        const int row = tag / 3;
        button->setPosition(Point((column + 1) * win.width / 4.f, 0.7f * win.height - row * 0.1f * win.height));
        button->setTag(tag);
        button->setListner(this, menu_selector(UILvs::onClick));
        list->addChild(button);
    }
}

SpriteButton* UILvs::getLevelButton(int tag) const {
    Node* list = getChildByTag(kListTag);
    return list ? dynamic_cast<SpriteButton*>(list->getChildByTag(tag)) : nullptr;
}

void UILvs::onClick(engine::Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button || m_bLeaving || button->getTag() > m_nUnlocked) return;
    // Set before the hook runs, so a further tap or back key during the exit does nothing.
    m_bLeaving = true;
    if (Node* home = homeScreen()) LevelHooks::hooks().playLevel(home, button->getTag());
    removeFromParentAndCleanup(true);
}

void UILvs::backToHome(engine::Ref*) {
    if (m_bLeaving) return;
    m_bLeaving = true;
    if (Node* home = homeScreen()) LevelHooks::hooks().enableHome(home);
    removeFromParentAndCleanup(true);
}
