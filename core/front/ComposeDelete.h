// Removes a note, keeping it so that undo puts the same note back.
#pragma once

#include "core/front/ComposeAction.h"

class ComposeDelete : public ComposeAction {
public:
    static ComposeDelete* create(ComposeActionDelegate* delegate, unsigned int position, unsigned int note);

    void redo() override;
    void undo() override;
    ComposeAction* reverse() const override;
    ComposeAction* clone() const override;

    unsigned int getPosition() const { return m_uPosition; }
    unsigned int getNote() const { return m_uNote; }

private:
    ComposeDelete(ComposeActionDelegate* delegate, unsigned int position, unsigned int note)
        : ComposeAction(delegate), m_uPosition(position), m_uNote(note) {}

    unsigned int m_uPosition;
    unsigned int m_uNote;
};
