// Inserts a note; undone by deleting it again.
#pragma once

#include "core/front/ComposeAction.h"

class ComposeAdd : public ComposeAction {
public:
    static ComposeAdd* create(ComposeActionDelegate* delegate, unsigned int position, unsigned int note);

    void redo() override;
    void undo() override;
    ComposeAction* reverse() const override;
    ComposeAction* clone() const override;

    unsigned int getPosition() const { return m_uPosition; }
    unsigned int getNote() const { return m_uNote; }

private:
    ComposeAdd(ComposeActionDelegate* delegate, unsigned int position, unsigned int note)
        : ComposeAction(delegate), m_uPosition(position), m_uNote(note) {}

    unsigned int m_uPosition;
    unsigned int m_uNote;
};
