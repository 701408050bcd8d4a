#include "engine/frontend/software_renderer.h"

#include "engine/core/game_object.h"
#include "engine/frontend/scene_source.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng::frontend {

namespace {

bool InMask(const Canvas* canvas, std::uint32_t mask) {
    const GameObject* go = canvas ? canvas->gameObject() : nullptr;
    int layer = go ? go->layer() : 0;
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

Vector3 CanvasCentre(const Canvas* canvas) {
    const RectTransform* rt = canvas ? canvas->rectTransform() : nullptr;
    if (!rt) return {};
    auto c = rt->GetWorldCorners();
    return (c[0] + c[2]) * 0.5f;
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(int threads) : workers_(threads) {}

void SoftwareRenderer::Render(Framebuffer& picture) {
    picture.Resize(Device::ScreenWidth(), Device::ScreenHeight());
    if (picture.empty()) return;
    // Everything is recorded first and then drawn band by band on all threads.
    list_.Clear();
    ui_.glyphs().Trim();
    Raster raster(picture, list_);

    UISystem* ui = UISystem::Find();
    items_.clear();
    if (ui) items_ = ui->BuildDrawList();

    CameraView view;
    bool camera = MainCameraView(picture.width(), picture.height(), view);
    raster.Clear(camera && view.clear ? view.background : CameraView::kNoCameraBackground);
    if (camera) {
        scene_.Begin(Projector(view.projection));
        CollectRenderers(scene_, view.cullingMask);
        // World-space canvases take their place among the scene's objects by depth.
        for (std::size_t i = 0; i < items_.size();) {
            const Canvas* root = items_[i].rootCanvas;
            std::size_t end = i + 1;
            while (end < items_.size() && items_[end].rootCanvas == root) ++end;
            if (root && !root->isScreenSpace() && InMask(root, view.cullingMask))
                scene_.AddCanvas(CanvasCentre(root), i, end - i);
            i = end;
        }
        scene_.Draw(raster, ui_, items_);
    }
    // The scene is drawn by the workers while the screen's interface is recorded, and the interface goes on
    // top.
    list_.ExecuteAsync(picture, workers_);
    overlay_.Clear();
    Raster overlay(picture, overlay_);
    for (const UIDrawItem& item : items_)
        if (item.rootCanvas && item.rootCanvas->isScreenSpace()) ui_.Draw(overlay, item, nullptr);
    workers_.Wait();
    overlay_.Execute(picture, &workers_);
}

}  // namespace eng::frontend
