// Removes a note, keeping it so that undo puts the same note back.
#pragma once

#include "core/front/ComposeNoteAction.h"

class ComposeDelete : public ComposeNoteAction {
public:
    static ComposeDelete* create(ComposeActionDelegate* delegate, unsigned int position, unsigned int note);

    void redo() override;
    void undo() override;
    ComposeAction* reverse() const override;
    ComposeAction* clone() const override;

private:
    ComposeDelete(ComposeActionDelegate* delegate, unsigned int position, unsigned int note)
        : ComposeNoteAction(delegate, position, note) {}
};
