// Makes the label nodes that widgets create from a font name and size.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Node;

// The default factory makes a TTF label (a SimpleLabel only when no font can be had); tests or the
// game may install another.
// Whatever it returns must also implement LabelProtocol; a node that does not is refused.
class LabelFactory {
public:
    using Factory = std::function<Node*(const std::string& text, const std::string& fontName, float fontSize)>;

    // An autoreleased label node, never null (falls back to a SimpleLabel with a log line).
    static Node* createLabel(const std::string& text, const std::string& fontName, float fontSize);
    // An empty factory restores the default.
    static void setFactory(Factory factory);
};

}  // namespace engine
