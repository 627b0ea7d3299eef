// Runs a program with an argument vector, never through a shell, so names with brackets,
// percent signs or spaces reach it as they are.
#pragma once

#include <string>
#include <vector>

namespace assettool {

class ProcessRunner {
public:
    // Waits for the program; true when it ran and exited with 0. Its stdin is /dev/null.
    static bool run(const std::vector<std::string>& argv);
};

}  // namespace assettool
