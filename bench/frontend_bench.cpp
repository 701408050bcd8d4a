// The software renderer: one frame of a scene of 2,000 shapes under an interface of 500 elements, on the
// default 750 x 1334 screen (goal under 8 ms in a release build), and each half on its own; with the default
// number of drawing threads (/0) and with one (/1).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/core.h"
#include "engine/frontend/framebuffer.h"
#include "engine/frontend/software_renderer.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace {

// A factory floor seen from above at an angle: a ground and a 50 x 40 grid of boxes, cylinders, spheres and
// capsules under an orthographic camera that frames all of them.
void BuildScene() {
    eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->SetTag(eng::Camera::kMainCameraTag);
    cameraObject->transform()->SetPosition({-40, 60, -40});
    cameraObject->transform()->SetEulerAngles({40, 45, 0});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(45);

    auto add = [](eng::MeshRenderer::Shape shape, eng::Vector3 position, eng::Vector3 size,
                  eng::Color color) {
        eng::GameObject* go = eng::GameObject::Create("Shape");
        go->transform()->SetPosition(position);
        auto* renderer = go->AddComponent<eng::MeshRenderer>();
        renderer->SetShape(shape);
        renderer->SetSize(size);
        renderer->SetColor(color);
        return renderer;
    };
    add(eng::MeshRenderer::Shape::Quad, {0, 0, 0}, {90, 90, 1}, {0.5f, 0.75f, 0.4f})
        ->transform()
        ->SetEulerAngles({90, 0, 0});
    const eng::MeshRenderer::Shape shapes[] = {
        eng::MeshRenderer::Shape::Box, eng::MeshRenderer::Shape::Cylinder, eng::MeshRenderer::Shape::Sphere,
        eng::MeshRenderer::Shape::Capsule};
    for (int i = 0; i < 2000; ++i) {
        float x = static_cast<float>(i % 50) * 1.6f - 40.0f;
        float z = static_cast<float>(i / 50) * 1.6f - 32.0f;
        float height = 1.0f + static_cast<float>(i % 3) * 0.5f;
        add(shapes[i % 4], {x, height * 0.5f, z}, {1.0f, height, 1.0f},
            {0.3f + 0.1f * static_cast<float>(i % 7), 0.4f, 0.9f - 0.1f * static_cast<float>(i % 5)});
    }
}

// A screen full of panels: 20 rows of 25 cells, each a sliced panel, every fifth one a label instead.
void BuildInterface() {
    eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
    const eng::Sprite* panel = eng::SpriteCatalogue::Default().GetSprite("UISprite");
    for (int i = 0; i < 500; ++i) {
        eng::GameObject* go = eng::ui::CreateObject("Cell", canvas->transform());
        auto* rt = eng::AsRect(go->transform());
        rt->SetSizeDelta({26, 60});
        rt->SetAnchoredPosition(
            {static_cast<float>(i % 25) * 30.0f - 360.0f, static_cast<float>(i / 25) * 66.0f - 627.0f});
        if (i % 5 == 4) {
            auto* text = go->AddComponent<eng::Text>();
            text->SetFontSize(16);
            text->SetText(std::to_string(i));
            text->SetColor(eng::Color::white);
        } else {
            auto* image = go->AddComponent<eng::Image>();
            image->SetSprite(panel);
            image->SetType(eng::Image::Type::Sliced);
            image->SetColor({0.2f, 0.5f, 0.9f, i % 2 ? 1.0f : 0.8f});
        }
    }
}

// state.range(0): drawing threads, 0 for the machine's default.
void Run(benchmark::State& state, bool scene, bool interface) {
    eng::Device::Reset();
    eng::Engine engine;
    if (scene) BuildScene();
    if (interface) BuildInterface();
    engine.Step(eng::Engine::kHeadlessFrameTime);
    int threads = static_cast<int>(state.range(0));
    eng::frontend::SoftwareRenderer renderer(threads > 0 ? threads
                                                         : eng::frontend::BandWorkers::DefaultThreads());
    eng::frontend::Framebuffer picture;
    renderer.Render(picture);  // fonts and glyphs loaded once, as in a running game
    for (auto _ : state) {
        renderer.Render(picture);
        benchmark::DoNotOptimize(picture.bytes());
    }
    state.counters["shapes"] = static_cast<double>(renderer.scene().shapeCount());
}

void BM_FrameScene2000Interface500(benchmark::State& state) {
    Run(state, true, true);
}
void BM_FrameScene2000(benchmark::State& state) {
    Run(state, true, false);
}
void BM_FrameInterface500(benchmark::State& state) {
    Run(state, false, true);
}

}  // namespace

BENCHMARK(BM_FrameScene2000Interface500)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameScene2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameInterface500)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
