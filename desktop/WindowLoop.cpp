// The mouse is finger 0; real touches get ids from 1, and SDL's mouse events made from touches
// are dropped so a finger is not seen twice.
#include "desktop/WindowLoop.h"

#include <SDL2/SDL.h>

#include <vector>

#include "core/app/HostNatives.h"
#include "engine/glue/AppGlue.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/render/WindowGLContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/widgets/EditBox.h"

namespace desktop {

namespace {
// Turns SDL's event queue into calls on the shared AppGlue and the focused edit box, and holds the
// caller to a frame rate. pumpEvents drains the queue: pointer positions become drawable pixels
// before touch forwards them, while keys go through sendKey and focus changes through
// setBackground. The mouse flag and the finger map carry state between calls, so a move or release
// is forwarded only after its press. pace keeps its own deadline and does not depend on the
// events.
enum Phase { kBegan, kMoved, kEnded, kCancelled };
}

WindowLoop::WindowLoop(engine::WindowGLContext& context, BackgroundListener listener)
    : m_context(context), m_listener(std::move(listener)) {
    // A display that syncs makes the swap wait; pacing still caps the rate where it does not.
    SDL_GL_SetSwapInterval(1);
    // SDL2 can start with text input already on, so it is switched off until an edit box takes the
    // focus.
    SDL_StopTextInput();
    engine::EditBox::setFocusListener([](engine::EditBox* focused) {
        if (focused) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
}

// The listener is held by EditBox, not by this object, and would go on switching SDL's text input
// after the loop is gone.
WindowLoop::~WindowLoop() { engine::EditBox::setFocusListener(nullptr); }

void WindowLoop::sendKey(engine::KeypadKey key) {
    if (key == engine::KeypadKey::Back) HostNatives::nativeBroadcastSpecialKeyUp(HostNatives::kBackKey);
    engine::AppGlue::shared().keyDown(key);
}

void WindowLoop::setBackground(bool background) {
    // Minimising can bring both a focus loss and a minimise event; the second finds the state
    // unchanged and ends here.
    if (background == m_bBackground) return;
    // Stored before the listener runs, so a listener that asks isInBackground gets the new state.
    m_bBackground = background;
    if (m_listener) m_listener(background);
}

void WindowLoop::toPixels(float x, float y, float& px, float& py) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(m_context.getWindow()), &w, &h);
    // With a window 800 points wide and a drawable of 1600 pixels, x = 100 becomes 100 * 1600 /
    // 800 = 200. A window size of 0 would divide by zero, so the coordinate then passes unscaled.
    px = w > 0 ? x * static_cast<float>(m_context.getWidth()) / static_cast<float>(w) : x;
    py = h > 0 ? y * static_cast<float>(m_context.getHeight()) / static_cast<float>(h) : y;
}

void WindowLoop::touch(int phase, int id, float px, float py) {
    engine::AppGlue& glue = engine::AppGlue::shared();
    // The three lists run in parallel, one entry per pointer. Each SDL event carries a single
    // pointer, so fingers that move together arrive as separate calls.
    const std::vector<int> ids{id};
    const std::vector<float> xs{px}, ys{py};
    switch (phase) {
        case kBegan: glue.touchesBegin(ids, xs, ys); break;
        case kMoved: glue.touchesMove(ids, xs, ys); break;
        case kEnded: glue.touchesEnd(ids, xs, ys); break;
        default: glue.touchesCancel(ids, xs, ys); break;
    }
}

bool WindowLoop::pumpEvents() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        float px = 0.f, py = 0.f;
        switch (event.type) {
            // Closing does not end the loop: events queued behind it are still handled, and open
            // stays false for the return.
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: open = false; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: setBackground(true); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: setBackground(false); break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: setBackground(true); break;
            case SDL_APP_WILLENTERFOREGROUND: setBackground(false); break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y), px, py);
                m_bMouseDown = true;
                touch(kBegan, 0, px, py);
                break;
            case SDL_MOUSEMOTION:
                // Motion without the left button held is hovering, which has no touch equivalent.
                if (event.motion.which == SDL_TOUCH_MOUSEID || !m_bMouseDown) break;
                toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), px, py);
                touch(kMoved, 0, px, py);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_bMouseDown) break;
                toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y), px, py);
                m_bMouseDown = false;
                touch(kEnded, 0, px, py);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are 0..1 of the window.
                px = event.tfinger.x * static_cast<float>(m_context.getWidth());
                py = event.tfinger.y * static_cast<float>(m_context.getHeight());
                const int64_t finger = static_cast<int64_t>(event.tfinger.fingerId);
                auto it = m_fingerIds.find(finger);
                if (event.type == SDL_FINGERDOWN) {
                    // Ids keep counting while any finger is down: if fingers 1 and 2 are down and
                    // 1 lifts, the next finger gets 3, so a live id is never handed out twice.
                    // Numbering returns to 1 once the map is empty.
                    if (it == m_fingerIds.end()) it = m_fingerIds.emplace(finger, m_nNextFingerId++).first;
                    touch(kBegan, it->second, px, py);
                } else if (it != m_fingerIds.end()) {
                    // The touch is sent before the erase, which would invalidate the iterator
                    // holding its id.
                    touch(event.type == SDL_FINGERUP ? kEnded : kMoved, it->second, px, py);
                    if (event.type == SDL_FINGERUP) m_fingerIds.erase(it);
                }
                if (m_fingerIds.empty()) m_nNextFingerId = 1;
                break;
            }
            case SDL_KEYDOWN: {
                const SDL_Scancode key = event.key.keysym.scancode;
                const bool typing = engine::EditBox::getFocused() != nullptr;
                // Tested before the repeat check below, so holding Backspace keeps deleting.
                // Escape is not caught here and stays the back key even while typing.
                if (typing && key == SDL_SCANCODE_BACKSPACE) {
                    engine::EditBox::sendBackspaceToFocused();
                    break;
                }
                if (typing && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER)) {
                    if (!event.key.repeat) engine::EditBox::sendTextToFocused("\n");
                    break;
                }
                if (event.key.repeat) break;
                if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_BACKSPACE || key == SDL_SCANCODE_AC_BACK) {
                    sendKey(engine::KeypadKey::Back);
                } else if (key == SDL_SCANCODE_MENU || key == SDL_SCANCODE_F1) {
                    sendKey(engine::KeypadKey::Menu);
                }
                break;
            }
            case SDL_TEXTINPUT:
                engine::EditBox::sendTextToFocused(event.text.text);
                break;
            default: break;
        }
    }
    return open;
}

void WindowLoop::pace() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t frame = static_cast<uint64_t>(static_cast<double>(frequency) * kFrameSeconds);
    uint64_t now = SDL_GetPerformanceCounter();
    if (m_uNextFrameTicks == 0 || now > m_uNextFrameTicks + frame) {
        // First frame, or far behind (a stall, a dragged window): start counting again from now.
        m_uNextFrameTicks = now + frame;
        return;
    }
    while (now < m_uNextFrameTicks) {
        const uint64_t left = m_uNextFrameTicks - now;
        // The wait is cut one millisecond short because SDL_Delay may oversleep, and the clock is
        // then read again. With 10.4 ms left it sleeps 9; about 1.4 remain, ms becomes 1 and the
        // loop ends without another sleep.
        const uint32_t ms = static_cast<uint32_t>(left * 1000 / frequency);
        if (ms > 1) SDL_Delay(ms - 1);
        now = SDL_GetPerformanceCounter();
        if (ms <= 1) break;
    }
    // Advances from the old deadline rather than from now, so errors do not add up: a frame that
    // ends 3 ms late leaves the next one 3 ms less to wait.
    m_uNextFrameTicks += frame;
}

}  // namespace desktop
