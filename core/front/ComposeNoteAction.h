// An undoable edit of one note at one position (an insert or a removal); it keeps both, so its
// reverse and its undo name the same note.
#pragma once

#include "core/front/ComposeAction.h"

class ComposeNoteAction : public ComposeAction {
public:
    unsigned int getPosition() const { return m_uPosition; }
    unsigned int getNote() const { return m_uNote; }

protected:
    ComposeNoteAction(ComposeActionDelegate* delegate, unsigned int position, unsigned int note)
        : ComposeAction(delegate), m_uPosition(position), m_uNote(note) {}

    unsigned int m_uPosition;
    unsigned int m_uNote;
};
