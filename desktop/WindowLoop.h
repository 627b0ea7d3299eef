// The window's side of a frame: SDL events turned into touches, keys and text, and 60 fps pacing.
// Text input is on only while an edit box has the keyboard; it then also takes Backspace and
// Return, which otherwise are the back key and nothing.
#pragma once

#include <cstdint>
#include <map>

namespace engine {
class WindowGLContext;
}

namespace desktop {

class WindowLoop {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // The context's window must outlive the loop.
    explicit WindowLoop(engine::WindowGLContext& context);
    ~WindowLoop();

    // Hands every pending event to the director's view and dispatchers; false once the window
    // was closed.
    bool pumpEvents();
    // Sleeps what is left of the frame's 1/60 s.
    void pace();

private:
    // Window points to drawable pixels (they differ on high-density screens).
    void toPixels(float x, float y, float& px, float& py) const;
    void touch(int phase, int id, float px, float py);

    engine::WindowGLContext& m_context;
    std::map<int64_t, int> m_fingerIds;  // SDL finger ids to the small ids the view pairs
    int m_nNextFingerId = 1;             // 0 is the mouse
    bool m_bMouseDown = false;
    uint64_t m_uNextFrameTicks = 0;
};

}  // namespace desktop
