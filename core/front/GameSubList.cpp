// A home tile's sub-mode list: created hidden with its rows above the view, scrolled in to the
// chosen sub-mode and out again.
#include "core/front/GameSubList.h"

#include "core/front/GameSubHandler.h"
#include "core/game/GameMode.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"

using engine::Color3B;
using engine::Point;
using engine::Size;

namespace {

constexpr const char* kTileTexture = "whiteBlock.png";
// The lists' backgrounds by mode: the colour of the home tile that shows the mode (Zen's is the
// white tile 4, Relay's the black half of tile 6), so an unfolded list matches its tile.
const bool kWhiteBackground[6] = {true, false, true, true, false, false};

}  // namespace

Color3B GameSubList::backgroundColorForMode(int mode) {
    const bool white = mode >= 0 && mode <= kGameModeArcadePlus && kWhiteBackground[mode];
    return white ? Color3B(255, 255, 255) : Color3B(0, 0, 0);
}

GameSubList* GameSubList::create(const Size& size, int mode) {
    GameSubList* list = new GameSubList();
    if (!list->initWithMode(size, mode)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

GameSubList::~GameSubList() {
    setDataSource(nullptr);
    setDelegate(nullptr);
    delete m_pHandler;
}

int GameSubList::getMode() const { return m_pHandler ? m_pHandler->getMode() : -1; }

bool GameSubList::initWithMode(const Size& size, int mode) {
    if (!initWithViewSize(size, nullptr)) return false;
    setTouchPriority(kTouchPriority);
    const Color3B background = backgroundColorForMode(mode);
    if (engine::Sprite* back = engine::Sprite::create(kTileTexture, engine::Rect(0.f, 0.f, size.width, size.height))) {
        back->setAnchorPoint(Point(0.f, 0.f));
        back->setPosition(Point(0.f, 0.f));
        back->setColor(background);
        addChild(back, -1, kBackgroundTag);
    }
    m_pHandler = new GameSubHandler(mode, background == Color3B(255, 255, 255), Size(size.width, size.height / 3.f));
    setDataSource(m_pHandler);
    setDelegate(m_pHandler);
    m_eFillOrder = engine::TableViewFillOrder::TopDown;
    updateCellPositions();
    updateContentSize(true);
    relocateContainer(false);
    setRemoveOutOfSightCells(false);
    setVisible(false);
    // The rows wait above the visible area.
    const float step = size.height / 3.f;
    Point offset = getContentOffset();
    while (step > 0.f && offset.y < size.height) {
        offset.y += step;
        setContentOffset(offset, false);
    }
    return true;
}

void GameSubList::show(int subMode) {
    const Size& view = getViewSize();
    if (subMode < 0 || !isVisible()) setContentOffset(Point(0.f, view.height), false);
    if (m_pContainer) m_pContainer->stopActionByTag(kAnimatedScrollTag);
    stoppedAnimatedScroll(nullptr);
    stopAllActions();
    scrollToCell(subMode > 0 ? static_cast<unsigned int>(subMode - 1) : 0u, true);
    if (engine::Node* back = getChildByTag(kBackgroundTag)) back->setVisible(true);
    setTouchEnabled(true);
    setVisible(true);
}

void GameSubList::hide() {
    setTouchEnabled(false);
    if (engine::Node* back = getChildByTag(kBackgroundTag)) back->setVisible(false);
    runAction(engine::Sequence::create(engine::DelayTime::create(kHideDuration), engine::Hide::create()));
    setContentOffsetInDuration(Point(0.f, getViewSize().height), kHideDuration);
    m_bAnimatedScrolling = false;
}
