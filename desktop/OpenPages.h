// The pages `--open NAME` shows over the home screen after the first frame, each opened the way
// a player or the host opens it.
#pragma once

#include <string>

namespace desktop {

struct OpenPage {
    const char* name;
    const char* how;          // what the runner prints when it opens the page
    void (*open)();
};

class OpenPages {
public:
    // The page of that name, or null.
    static const OpenPage* find(const std::string& name);
    // "a|b|c": the names, for the usage text.
    static std::string names();
};

}  // namespace desktop
