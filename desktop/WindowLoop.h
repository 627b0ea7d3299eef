// The window's side of a frame: SDL events turned into touches, keys and text, and 60 fps pacing.
// Text input is on only while an edit box has the keyboard; it then also takes Backspace and
// Return, which otherwise are the back key and nothing. Losing focus or being minimised sends the
// application to the background; getting focus back (or being restored) brings it forward.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/input/KeypadDispatcher.h"

namespace engine {
class WindowGLContext;
}

namespace desktop {

class WindowLoop {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Told true when the window goes to the background, false when it comes back; once per change.
    using BackgroundListener = std::function<void(bool background)>;

    // The context's window must outlive the loop.
    explicit WindowLoop(engine::WindowGLContext& context, BackgroundListener listener = nullptr);
    ~WindowLoop();

    // A key as the phone's host sends it: the back key also goes through the host's native, which
    // is how the game hears it; both keys reach the keypad dispatcher.
    static void sendKey(engine::KeypadKey key);
    bool isInBackground() const { return m_bBackground; }

    // Hands every pending event to the director's view and dispatchers; false once the window
    // was closed.
    bool pumpEvents();
    // Sleeps what is left of the frame's 1/60 s.
    void pace();

private:
    // Window points to drawable pixels (they differ on high-density screens).
    void toPixels(float x, float y, float& px, float& py) const;
    void touch(int phase, int id, float px, float py);
    void setBackground(bool background);

    engine::WindowGLContext& m_context;
    BackgroundListener m_listener;
    bool m_bBackground = false;
    std::map<int64_t, int> m_fingerIds;  // SDL finger ids to the small ids the view pairs
    int m_nNextFingerId = 1;             // 0 is the mouse
    bool m_bMouseDown = false;
    uint64_t m_uNextFrameTicks = 0;
};

}  // namespace desktop
