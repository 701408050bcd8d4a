/*
 * Start collects the canvas and the renderers and derives the order, Sort writes it, and Update
 * calls Sort again when order and lastorder differ. ready_ stays false when Start gives up, which
 * keeps Update from calling Sort on an empty renderArray, where front() is not allowed.
 */
#include "head_factory_screens/texiao_ui.h"

#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

void texiaoUI::Start() {
    rootCanvas = GetComponentInParent<eng::Canvas>();
    eng::Canvas* canvas = rootCanvas.get();
    if (!canvas) {
        eng::Log::Error("没有在 " + gameObject()->name() + " 找到父节点里的Canvas");
        return;
    }
    order = canvas->sortingOrder() + 1;
    renderArray.clear();
    for (eng::Renderer* renderer : GetComponentsInChildren<eng::Renderer>(true))
        renderArray.emplace_back(renderer);
    if (renderArray.empty()) {
        eng::Log::Error("没有找到 " + gameObject()->name() + " 下的Renderer");
        return;
    }
    ready_ = true;
    Sort();
}

void texiaoUI::Update() {
    if (ready_ && order != lastorder) Sort();
}

void texiaoUI::Sort() {
    for (const eng::Ref<eng::Renderer>& entry : renderArray)
        if (eng::Renderer* renderer = entry.get()) renderer->SetSortingOrder(order);
    // The first renderer may be gone since; then the order asked for counts as taken.
    const eng::Renderer* first = renderArray.front().get();
    // Read back from the renderer: if it did not keep the order, the two differ and Update sorts
    // again.
    lastorder = first ? first->sortingOrder() : order;
}
