/*
 * Swaps the two calls of its base class: redo hands over the stored notes, undo clears. reverse()
 * and clone() are overridden as well, because the inherited ones would return the opposite kind of
 * action.
 */
#include "core/front/ComposeRecover.h"

#include "core/front/ComposeActionDelegate.h"

ComposeRecover* ComposeRecover::create(ComposeActionDelegate* delegate, const std::vector<unsigned int>& notes) {
    auto* action = new ComposeRecover(delegate, notes);
    action->autorelease();
    return action;
}

void ComposeRecover::redo() {
    if (m_pDelegate) m_pDelegate->recoverNotations(m_notes);
}

void ComposeRecover::undo() {
    if (m_pDelegate) m_pDelegate->clearNotations();
}

ComposeAction* ComposeRecover::reverse() const { return ComposeClear::create(m_pDelegate, m_notes); }

ComposeAction* ComposeRecover::clone() const { return ComposeRecover::create(m_pDelegate, m_notes); }
