/*
 * Has the delegate empty the list on redo and hands it the stored notes on undo. The action from
 * reverse() carries the same notes and makes these two calls the other way round.
 */
#include "core/front/ComposeClear.h"

#include "core/front/ComposeActionDelegate.h"
#include "core/front/ComposeRecover.h"

ComposeClear* ComposeClear::create(ComposeActionDelegate* delegate, const std::vector<unsigned int>& notes) {
    auto* action = new ComposeClear(delegate, notes);
    action->autorelease();
    return action;
}

void ComposeClear::redo() {
    if (m_pDelegate) m_pDelegate->clearNotations();
}

void ComposeClear::undo() {
    if (m_pDelegate) m_pDelegate->recoverNotations(m_notes);
}

ComposeAction* ComposeClear::reverse() const { return ComposeRecover::create(m_pDelegate, m_notes); }

ComposeAction* ComposeClear::clone() const { return ComposeClear::create(m_pDelegate, m_notes); }
