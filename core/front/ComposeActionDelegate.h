// What a note editor offers the composer's undoable actions: the four edits of a note list.
#pragma once

#include <vector>

class ComposeActionDelegate {
public:
    virtual ~ComposeActionDelegate() = default;
    virtual void addNotation(unsigned int position, unsigned int note) = 0;
    virtual void deleteNotation(unsigned int position) = 0;
    virtual void clearNotations() = 0;
    virtual void recoverNotations(const std::vector<unsigned int>& notes) = 0;
};
