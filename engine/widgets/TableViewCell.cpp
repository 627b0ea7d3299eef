// Table cells are plain nodes anchored at their bottom-left corner.
#include "engine/widgets/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    TableViewCell* c = new TableViewCell();
    if (!c->init()) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

}  // namespace engine
