/*
 * Registers a drawing step with the engine for this object's lifetime and renders into one picture
 * reused from frame to frame.
 */
#include "engine/frontend/frame_drawer.h"

namespace eng::frontend {

namespace {
// After the interface's layout pass of the drawing phase.
constexpr int kDrawOrder = 1000;
}  // namespace

FrameDrawer::FrameDrawer(Engine& engine, bool everyFrame) : engine_(engine), everyFrame_(everyFrame) {
    system_ = engine_.AddSystem(
        FramePhase::Draw,
        [this] {
            if (!everyFrame_ && !requested_) return;
            // Several requests made before the same frame are answered by one drawing.
            requested_ = false;
            DrawNow();
        },
        kDrawOrder);
}

FrameDrawer::~FrameDrawer() {
    engine_.RemoveSystem(system_);
}

void FrameDrawer::DrawNow() {
    renderer_.Render(picture_);
    ++framesDrawn_;
}

}  // namespace eng::frontend
