// Empties the composition. It keeps its own copy of the notes it clears, so undo puts back exactly
// what was there even when the editor's list has changed since.
#pragma once

#include <vector>

#include "core/front/ComposeAction.h"

class ComposeClear : public ComposeAction {
public:
    static ComposeClear* create(ComposeActionDelegate* delegate, const std::vector<unsigned int>& notes);

    void redo() override;
    void undo() override;
    ComposeAction* reverse() const override;
    ComposeAction* clone() const override;
    virtual const std::vector<unsigned int>& getNotions() const { return m_notes; }
    // Keeps a copy.
    virtual void setNotions(const std::vector<unsigned int>& notes) { m_notes = notes; }

protected:
    ComposeClear(ComposeActionDelegate* delegate, const std::vector<unsigned int>& notes)
        : ComposeAction(delegate), m_notes(notes) {}

    std::vector<unsigned int> m_notes;
};
