/*
 * Builds the start screen and registers the travel overlay, both as plain object trees with no
 * behaviour of their own here. BuildLoadScene makes the picture, bar, percentage and error box
 * first and gives them to the Load_test component at the end, which is then their only link to the
 * loader. RegisterLoadingTemplates hands over a function, so each run of it makes a new overlay
 * canvas.
 */
#include "scenes/load_scene.h"

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/boot/load_test.h"
#include "framework/boot/switch_loading.h"
#include "scenes/ui_build.h"

namespace scenes {

void BuildLoadScene(eng::Scene&) {
    eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");

    eng::GameObject* picture = eng::ui::CreateObject("image", canvas->transform());
    eng::ui::Stretch(Rect(picture));
    picture->AddComponent<eng::Image>()->SetColor(eng::Color(0.96f, 0.86f, 0.55f, 1.0f));
    // The bar and the percentage are children of the picture, so they stay hidden with it. The
    // error box hangs from the canvas instead and can be shown while the picture is off.
    picture->SetActive(false);

    eng::GameObject* bar = Box("ProgressBar", picture->transform(), {0.0f, -420.0f}, {560.0f, 36.0f});
    bar->AddComponent<eng::Image>()->SetColor(eng::Color(0.25f, 0.2f, 0.15f, 1.0f));
    eng::GameObject* fillObject = eng::ui::CreateObject("Fill", bar->transform());
    eng::ui::Stretch(Rect(fillObject));
    auto* fill = fillObject->AddComponent<eng::Image>();
    fill->SetColor(eng::Color(0.35f, 0.78f, 0.2f, 1.0f));
    // The fill covers the whole bar and is cut by its fill amount, so progress is a fraction from
    // 0 to 1 and the rectangle keeps its size.
    fill->SetType(eng::Image::Type::Filled);
    fill->SetFillMethod(eng::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);

    eng::Text* percent = Label("Text", picture->transform(), {0.0f, -470.0f}, {300.0f, 50.0f}, "0%", 32);

    eng::GameObject* error = Box("Error", canvas->transform(), {0.0f, 0.0f}, {600.0f, 200.0f});
    error->AddComponent<eng::Image>()->SetColor(eng::Color(0.1f, 0.1f, 0.1f, 0.85f));
    Label("Message", error->transform(), {0.0f, 0.0f}, {560.0f, 160.0f}, "Network error, please restart", 30);
    error->SetActive(false);

    auto* loader = eng::GameObject::Create("Load_test")->AddComponent<Load_test>();
    loader->image = picture;
    loader->progress = fill;
    loader->text = percent;
    loader->Error = error;
}

void RegisterLoadingTemplates() {
    eng::Templates::Register(SwitchLoading::kTemplate, [] {
        eng::GameObject* canvas = eng::ui::CreateCanvas("SwitchLoading", {750.0f, 1334.0f}, 0.0f, 100);
        eng::GameObject* shade = eng::ui::CreateObject("Shade", canvas->transform());
        eng::ui::Stretch(Rect(shade));
        shade->AddComponent<eng::Image>()->SetColor(eng::Color(0.05f, 0.05f, 0.08f, 0.9f));
        auto* overlay = canvas->AddComponent<SwitchLoading>();
        overlay->LoadingText =
            Label("LoadingText", canvas->transform(), {0.0f, 0.0f}, {700.0f, 80.0f}, "", 36);
        return canvas;
    });
}

}  // namespace scenes
