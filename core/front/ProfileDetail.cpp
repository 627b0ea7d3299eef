// A profile detail page: the frame over a table of the 46 statistics rows.
#include "core/front/ProfileDetail.h"

#include "core/ui/TableViewExt.h"

using engine::Point;
using engine::Size;

ProfileDetail* ProfileDetail::create(EProfileType type, const std::string& title) {
    auto* page = new ProfileDetail();
    if (!page->initDetail(type, title)) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

ProfileDetail::~ProfileDetail() {
    // The base class destructor runs after this body, so the table can still exist once the
    // handler is gone; both pointers are cleared first.
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
    delete m_pHandler;
}

bool ProfileDetail::initDetail(EProfileType type, const std::string& title) {
    if (!StackPage::init() || !initFrame(title, true)) return false;
    const Size size = getContentSize();
    // The handler comes first because the table is created with it. If a later step fails, create
    // deletes the page and the destructor frees the handler.
    m_pHandler = new ProfileHandler(type, Size(size.width, ProfileHandler::kCellHeight));
    m_pTable = TableViewExt::create(m_pHandler, Size(size.width, size.height - kHeaderHeight));
    if (!m_pTable) return false;
    m_pTable->setDelegate(m_pHandler);
    m_pTable->setAnchorPoint(Point(0.f, 0.f));
    m_pTable->setPosition(Point(0.f, 0.f));
    addChild(m_pTable, 0);
    return true;
}
