#pragma once
// One frame of what the game shows, drawn in software with no display: the scene through the main camera,
// then the interface on top. The window presents this picture and screenshots write it, so both show the same
// thing.

#include <vector>

#include "engine/frontend/band_workers.h"
#include "engine/frontend/framebuffer.h"
#include "engine/frontend/raster.h"
#include "engine/frontend/scene_renderer.h"
#include "engine/frontend/ui_renderer.h"

namespace eng::frontend {

class SoftwareRenderer {
public:
    // Draws with that many threads (the caller's included); the picture is the same with any number.
    explicit SoftwareRenderer(int threads = BandWorkers::DefaultThreads());

    // Draws the running engine's scene and interface at the screen size (Device::ScreenWidth/Height); the
    // picture is resized to it.
    void Render(Framebuffer& picture);

    SceneRenderer& scene() { return scene_; }
    UIRenderer& ui() { return ui_; }

private:
    SceneRenderer scene_;
    UIRenderer ui_;
    std::vector<UIDrawItem> items_;
    DrawList list_;
    DrawList overlay_;
    BandWorkers workers_;
};

}  // namespace eng::frontend
