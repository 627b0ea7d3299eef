// Puts a whole note list back (the opposite of a clear); undone by clearing again.
#pragma once

#include "core/front/ComposeClear.h"

class ComposeRecover : public ComposeClear {
public:
    static ComposeRecover* create(ComposeActionDelegate* delegate, const std::vector<unsigned int>& notes);

    void redo() override;
    void undo() override;
    ComposeAction* reverse() const override;
    ComposeAction* clone() const override;

private:
    ComposeRecover(ComposeActionDelegate* delegate, const std::vector<unsigned int>& notes)
        : ComposeClear(delegate, notes) {}
};
