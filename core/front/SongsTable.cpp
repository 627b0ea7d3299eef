// The songs list and its two separator lines.
#include "core/front/SongsTable.h"

#include <algorithm>

#include "core/front/SongsHandler.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"

using engine::Point;
using engine::Rect;
using engine::Size;

namespace {
// Builds the list in one go and ties its handler's life to it: the handler is both data source and
// delegate, so it has to be set before the table loads its cells. Loading gives the content its
// height, from which the start position and the separator lines are worked out.
constexpr const char* kLinePicture = "whiteBlock.png";
const engine::Color3B kLineColour(178, 178, 178);
}  // namespace

SongsTable* SongsTable::create(SongsPicker* picker, const Size& size) {
    auto* table = new SongsTable();
    if (!table->initWithViewSize(size, nullptr)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    const Size win = engine::Director::getInstance()->getWinSize();
    table->m_pHandler = new SongsHandler(picker, Size(win.width, SongsHandler::kCellHeight));
    table->setVerticalFillOrder(engine::TableViewFillOrder::TopDown);
    table->setDirection(engine::ScrollViewDirection::Vertical);
    table->setTouchEnabled(true);
    table->ignoreAnchorPointForPosition(false);
    table->setAnchorPoint(Point(0.f, 0.f));
    table->setPosition(Point(0.f, 0.f));
    table->setDataSource(table->m_pHandler);
    table->setDelegate(table->m_pHandler);
    table->setMinInsetsOffset(Point(0.f, kTopInset));
    table->setClippingToBounds(false);
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const float pixel = view && view->getScaleX() > 0.f ? std::max(1.f, 1.f / view->getScaleX()) : 1.f;
    for (int tag : {kTopLineTag, kBottomLineTag}) {
        if (engine::Sprite* line = engine::Sprite::create(kLinePicture, Rect(0.f, 0.f, size.width, pixel))) {
            line->setColor(kLineColour);
            line->setAnchorPoint(Point(0.f, 0.f));
            table->getContainer()->addChild(line, 10, tag);
        }
    }
    table->reloadData();
    // The first songs at the top: the content's top edge on the view's, not past it by the inset
    // (a view starting beyond the content would show only the last song).
    const float top = size.height - table->getContainer()->getContentSize().height;
    // A view 760 high over content 3400 high starts at -2640, which shows song 0. Content shorter
    // than the view would give a positive offset, so min holds it at 0.
    table->setContentOffset(Point(0.f, std::min(0.f, top)), false);
    table->placeSeparators();
    engine::UserDefault::getInstance()->setBoolForKey("buy_music2", false);
    return table;
}

SongsTable::~SongsTable() {
    // Detached first, so that nothing in the base destructor can call the deleted handler.
    setDataSource(nullptr);
    setDelegate(nullptr);
    delete m_pHandler;
}

void SongsTable::placeSeparators() {
    engine::Node* container = getContainer();
    if (!container) return;
    const float height = container->getContentSize().height;
    // Measured from the current height, so call this again whenever the content's height changes.
    if (engine::Node* top = container->getChildByTag(kTopLineTag)) top->setPosition(Point(0.f, height - 1.f));
    if (engine::Node* bottom = container->getChildByTag(kBottomLineTag)) bottom->setPosition(Point(0.f, 0.f));
}
