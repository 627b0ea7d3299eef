// What the widgets need of a text node: its string; its size is the node's content size.
#pragma once

#include <string>

namespace engine {

// Menu items, buttons and edit boxes talk to their labels through this, so any label kind
// (TTF, bitmap font, the stand-in SimpleLabel) can be used as long as it implements it.
class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    // Updates the node's content size to fit the text.
    virtual void setString(const std::string& text) = 0;
    virtual std::string getString() const = 0;
};

}  // namespace engine
