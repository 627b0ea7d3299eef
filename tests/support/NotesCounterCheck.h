// The notes counter as a player sees it: the number and the icon side by side, the padding
// between them, the whole row inside the counter's size, each part at the counter's opacity.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/ui/NotesCounter.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

namespace notescheck {

// Compares the counter's parts in turn and returns at the first mismatch with the measured values
// in the message, so the null checks must stay ahead of the geometry that dereferences both parts.
// Edges are judged within half a unit, while text and opacity must match exactly.
inline ::testing::AssertionResult laidOut(const NotesCounter* counter, const std::string& text,
                                          NotesCounter::Order order = NotesCounter::Order::NumberThenIcon,
                                          float padding = NotesCounter::kPadding) {
    if (!counter) return ::testing::AssertionFailure() << "no counter";
    const engine::LabelTTF* label = counter->getLabel();
    const engine::Sprite* icon = counter->getIcon();
    if (!label || !icon) return ::testing::AssertionFailure() << "no number or no icon";
    if (label->getString() != text) return ::testing::AssertionFailure() << "shows \"" << label->getString() << "\"";
    const engine::Rect n = label->boundingBox();
    const engine::Rect i = icon->boundingBox();
    const bool numberFirst = order == NotesCounter::Order::NumberThenIcon;
    // The gap is signed and runs from the first part's right edge to the second's left. With the
    // number at [0, 40], the icon at [46, 70] and a padding of 6 it is 6 and passes; an icon
    // starting at 38 gives -2 and fails.
    const float gap = numberFirst ? i.getMinX() - n.getMaxX() : n.getMinX() - i.getMaxX();
    if (std::fabs(gap - padding) > 0.5f) {
        return ::testing::AssertionFailure() << "\"" << text << "\": number [" << n.getMinX() << ", " << n.getMaxX()
                                             << "], icon [" << i.getMinX() << ", " << i.getMaxX() << "]";
    }
    const float left = numberFirst ? n.getMinX() : i.getMinX();
    const float right = numberFirst ? i.getMaxX() : n.getMaxX();
    const float width = counter->getContentSize().width;
    // The row has to fill the width, not merely fit: a row ending at 70 fails in a counter 80
    // wide.
    if (std::fabs(left) > 0.5f || std::fabs(right - width) > 0.5f) {
        return ::testing::AssertionFailure() << "\"" << text << "\": the row spans [" << left << ", " << right
                                             << "] of a counter " << width << " wide";
    }
    // Kept as int so that the failure message prints a number even if the getter returns a byte
    // type.
    const int opacity = counter->getDisplayedOpacity();
    if (label->getDisplayedOpacity() != opacity || icon->getDisplayedOpacity() != opacity) {
        return ::testing::AssertionFailure() << "counter at " << opacity << ", number at "
                                             << int(label->getDisplayedOpacity()) << ", icon at "
                                             << int(icon->getDisplayedOpacity());
    }
    return ::testing::AssertionSuccess();
}

}  // namespace notescheck
