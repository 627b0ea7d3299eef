// The engine's application class: what a game gives the start-up glue to launch and to send to
// the background and back.
#pragma once

namespace engine {

class GLView;

class Application {
public:
    virtual ~Application() = default;

    // Once, on the first frame of the surface, with the view of that surface.
    virtual bool applicationDidFinishLaunching(GLView* view) = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
