// One undoable edit of a composition. An action never touches the notes itself: it asks the
// editor (its delegate, not owned) to make the edit or take it back.
#pragma once

#include "engine/base/Ref.h"

class ComposeActionDelegate;

class ComposeAction : public engine::Ref {
public:
    ~ComposeAction() override = default;
    virtual void redo() = 0;
    virtual void undo() = 0;
    // A new autoreleased action doing what this one undoes.
    virtual ComposeAction* reverse() const = 0;
    // A new autoreleased action of this class with the same data.
    virtual ComposeAction* clone() const = 0;

    ComposeActionDelegate* getDelegate() const { return m_pDelegate; }

protected:
    explicit ComposeAction(ComposeActionDelegate* delegate) : m_pDelegate(delegate) {}

    ComposeActionDelegate* m_pDelegate;   // not owned
};
