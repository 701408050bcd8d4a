#pragma once
// Where the software renderer reads the scene: the main camera and the renderers of the running engine.

#include <cstdint>

#include "engine/frontend/framebuffer.h"
#include "engine/frontend/projector.h"
#include "engine/frontend/scene_renderer.h"

namespace eng::frontend {

struct CameraView {
    ProjectorSettings projection;
    Rgba8 background = kNoCameraBackground;
    bool clear = true;
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    static constexpr Rgba8 kNoCameraBackground{24, 26, 32, 255};
};

// The main camera's view for a picture of that size; false when there is no usable main camera.
bool MainCameraView(int width, int height, CameraView& view);
// Adds every enabled renderer of the loaded scenes that the culling mask lets through.
void CollectRenderers(SceneRenderer& scene, std::uint32_t cullingMask);

}  // namespace eng::frontend
