// What the runner's resident memory is made of: the game's own heap, the GL driver's heap, and
// the libraries mapped in, the GL driver's (those its first context brought in) apart.
#pragma once

#include <set>
#include <string>

namespace desktop {

class MemoryReport {
public:
    // The libraries mapped before the first GL context is made; call it just before.
    void noteLibrariesBeforeGl();
    // "resident N kB: heap H kB (the game's G kB, the GL driver's D kB), libraries L kB (the GL
    // driver's M kB), other K kB"; the heap split needs engine::GlHeapMeter enabled.
    std::string describe() const;

    // Resident kB of the process as /proc/self/status says, 0 where it cannot be read.
    static long residentKilobytes();

private:
    std::set<std::string> m_librariesBeforeGl;
    bool m_bNoted = false;
};

}  // namespace desktop
