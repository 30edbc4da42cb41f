#pragma once

#include "base/object.h"

namespace qv::engine {
class Camera;
}

namespace qv {

/// The cameras of the persistent interface root "UI Root": "MainCamera", the base camera that clears the screen and
/// draws nothing itself, and "Camera", which draws the interface's layer over whatever the base camera's stack drew
/// before it and sends the pointer's events to the interface's colliders.
class UIRootCameras {
public:
    UIRootCameras() = delete;

    /// Makes "UI Root" when there is none, and gives it whichever camera it lacks.
    static void Ensure();
    /// The base camera of the "UI Root" there is now; null without one. A root without cameras gets them.
    static Ref<engine::Camera> BaseCamera();
    /// The interface's camera of the "UI Root" there is now; null without one.
    static Ref<engine::Camera> InterfaceCamera();
};

}  // namespace qv
