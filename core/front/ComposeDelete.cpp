/*
 * Removes by position alone on redo; the stored note matters once the removal is taken back.
 * Position 3 with note 7 redoes as deleteNotation(3) and undoes as addNotation(3, 7), which is
 * also the redo of reverse().
 */
#include "core/front/ComposeDelete.h"

#include "core/front/ComposeAdd.h"
#include "core/front/ComposeActionDelegate.h"

ComposeDelete* ComposeDelete::create(ComposeActionDelegate* delegate, unsigned int position, unsigned int note) {
    auto* action = new ComposeDelete(delegate, position, note);
    action->autorelease();
    return action;
}

void ComposeDelete::redo() {
    if (m_pDelegate) m_pDelegate->deleteNotation(m_uPosition);
}

void ComposeDelete::undo() {
    if (m_pDelegate) m_pDelegate->addNotation(m_uPosition, m_uNote);
}

ComposeAction* ComposeDelete::reverse() const { return ComposeAdd::create(m_pDelegate, m_uPosition, m_uNote); }

ComposeAction* ComposeDelete::clone() const { return ComposeDelete::create(m_pDelegate, m_uPosition, m_uNote); }
