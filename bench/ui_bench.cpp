// Interface costs: a full layout rebuild of 2,000 elements (goal under 1 ms) and a pointer raycast among
// 2,000 graphics (goal under 50 us), both in a release build.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace {

// A scrolling list: a column with a size fitter holding 2,000 rows of a label-less image each.
void BM_LayoutRebuild2000(benchmark::State& state) {
    eng::Engine engine;
    eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
    eng::GameObject* list = eng::ui::CreateObject("List", canvas->transform());
    auto* column = list->AddComponent<eng::VerticalLayoutGroup>();
    column->SetSpacing(2);
    column->SetChildForceExpandHeight(false);
    list->AddComponent<eng::ContentSizeFitter>()->SetVerticalFit(
        eng::ContentSizeFitter::FitMode::PreferredSize);
    std::vector<eng::LayoutElement*> rows;
    for (int i = 0; i < 2000; ++i) {
        eng::GameObject* row = eng::ui::CreateObject("Row", list->transform());
        row->AddComponent<eng::Image>();
        auto* element = row->AddComponent<eng::LayoutElement>();
        element->SetPreferredHeight(40);
        rows.push_back(element);
    }
    engine.Step(eng::Engine::kHeadlessFrameTime);
    auto* rect = eng::AsRect(list->transform());
    float height = 40;
    for (auto _ : state) {
        // Every row changes size, so every row moves.
        height = height == 40 ? 41 : 40;
        rows.front()->SetPreferredHeight(height);
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
    benchmark::DoNotOptimize(rect->rect());
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_LayoutRebuild2000)->Unit(benchmark::kMicrosecond);

// 2,000 buttons in a grid on one canvas; the pointer lands on one of them.
void BM_Raycast2000(benchmark::State& state) {
    eng::Engine engine;
    eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
    for (int i = 0; i < 2000; ++i) {
        eng::GameObject* cell = eng::ui::CreateObject("Cell", canvas->transform());
        auto* rt = eng::AsRect(cell->transform());
        rt->SetSizeDelta({14, 22});
        rt->SetAnchoredPosition(
            {static_cast<float>(i % 50) * 15.0f - 370.0f, static_cast<float>(i / 50) * 30.0f - 600.0f});
        cell->AddComponent<eng::Image>();
        cell->AddComponent<eng::Button>();
    }
    engine.Step(eng::Engine::kHeadlessFrameTime);
    std::vector<eng::RaycastResult> hits;
    eng::UISystem& ui = eng::UISystem::Get();
    for (auto _ : state) {
        ui.Raycast({380.0f, 680.0f}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_Raycast2000)->Unit(benchmark::kMicrosecond);

}  // namespace
