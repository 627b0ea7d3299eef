// The result screens' picture for sharing: the running scene saved once into the writable
// folder, and at every share a white flash over the screen with the camera's shutter.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class ShotFlash {
public:
    static constexpr const char* kShotName = "tessaly_shooter.jpg";
    static constexpr const char* kFlashPicture = "share_white.png";
    static constexpr const char* kCameraSound = "camera.wav";
    static constexpr float kFade = 1.5f;

    // The running scene into kShotName; false (logged under the screen's name) when it could
    // not be written.
    static bool save(const char* screen);
    // The flash stretched to `size` on the running scene over everything, fading out and going
    // by itself, and the shutter.
    static void flash(const engine::Size& size);
};
