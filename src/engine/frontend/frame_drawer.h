#pragma once
// Hooks the software renderer into an engine's frame: at the drawing phase, after the interface has done its
// layout, the frame is drawn into a picture, every frame (the window) or only the frames asked for (headless
// screenshots). Make it after the engine and let it go before.

#include "engine/core/engine.h"
#include "engine/frontend/framebuffer.h"
#include "engine/frontend/software_renderer.h"

namespace eng::frontend {

class FrameDrawer {
public:
    FrameDrawer(Engine& engine, bool everyFrame);
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // The next frame is drawn (when not drawing every frame anyway).
    void RequestFrame() { requested_ = true; }
    // Frames drawn so far.
    long long framesDrawn() const { return framesDrawn_; }
    const Framebuffer& picture() const { return picture_; }
    SoftwareRenderer& renderer() { return renderer_; }

    // Draws now, outside a frame (a test, or a screenshot of the frame already shown).
    void DrawNow();

private:
    Engine& engine_;
    SystemId system_ = 0;
    bool everyFrame_;
    bool requested_ = false;
    long long framesDrawn_ = 0;
    Framebuffer picture_;
    SoftwareRenderer renderer_;
};

}  // namespace eng::frontend
