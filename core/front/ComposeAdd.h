// Inserts a note; undone by deleting it again.
#pragma once

#include "core/front/ComposeNoteAction.h"

// The constructor is private, so an instance comes from create(), which autoreleases it: a caller
// that keeps the action for later has to retain it.
class ComposeAdd : public ComposeNoteAction {
public:
    static ComposeAdd* create(ComposeActionDelegate* delegate, unsigned int position, unsigned int note);

    void redo() override;
    void undo() override;
    ComposeAction* reverse() const override;
    ComposeAction* clone() const override;

private:
    ComposeAdd(ComposeActionDelegate* delegate, unsigned int position, unsigned int note)
        : ComposeNoteAction(delegate, position, note) {}
};
