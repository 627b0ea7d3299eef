// `--mode M[:S]`: a round of a mode started after the first frame, the way the home screen starts
// it; "loop" for the loop mode and "festival" for the festival board, which no screen starts.
#pragma once

#include <string>

namespace desktop {

struct ModeChoice {
    bool loop = false;
    bool festival = false;
    int mode = 0;
    int sub = 0;            // the sub-mode; for mode 15 the level (0..11)
};

class ModeStart {
public:
    // "loop", "festival", "M" or "M:S"; false for anything else.
    static bool parse(const std::string& text, ModeChoice& out);
    // False (with the reason printed) when the mode has no board.
    static bool start(const ModeChoice& choice);
};

}  // namespace desktop
