/*
 * Turns one stored position and note into an insert on redo and a removal at that position on
 * undo, both done by the delegate. With a null delegate both do nothing, while reverse() and
 * clone() still build actions.
 */
#include "core/front/ComposeAdd.h"

#include "core/front/ComposeDelete.h"
#include "core/front/ComposeActionDelegate.h"

ComposeAdd* ComposeAdd::create(ComposeActionDelegate* delegate, unsigned int position, unsigned int note) {
    auto* action = new ComposeAdd(delegate, position, note);
    action->autorelease();
    return action;
}

void ComposeAdd::redo() {
    if (m_pDelegate) m_pDelegate->addNotation(m_uPosition, m_uNote);
}

void ComposeAdd::undo() {
    if (m_pDelegate) m_pDelegate->deleteNotation(m_uPosition);
}

ComposeAction* ComposeAdd::reverse() const { return ComposeDelete::create(m_pDelegate, m_uPosition, m_uNote); }

ComposeAction* ComposeAdd::clone() const { return ComposeAdd::create(m_pDelegate, m_uPosition, m_uNote); }
