/*
 * Builds the world-space panel that counts down a building's construction and registers its
 * builder as a template. BuildCountdown lays out the objects with blank or zero values and stores
 * the ones that change in the UnlockBuidingCanvas component on the root. Nothing here computes a
 * time or a price or listens for a click.
 */
#include "scenes/unlock_countdown.h"

#include "economy/unlock_buiding_canvas.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/scene_scripts/decoration_scripts.h"
#include "scenes/ui_build.h"

namespace scenes {

namespace {

// A coloured button with a label; the label is returned through `text`.
eng::Button* CountdownButton(const char* name, eng::Transform* parent, eng::Vector2 position,
                             eng::Color color, eng::Text*& text) {
    eng::GameObject* box = Box(name, parent, position, {180.0f, 64.0f});
    box->AddComponent<eng::Image>()->SetColor(color);
    auto* button = box->AddComponent<eng::Button>();
    text = Label("Text", box->transform(), {0.0f, 0.0f}, {180.0f, 64.0f}, "", 26);
    text->SetColor(eng::Color(0.1f, 0.1f, 0.1f, 1.0f));
    return button;
}

eng::GameObject* BuildCountdown() {
    eng::GameObject* root = eng::ui::CreateObject("UnlockBuidingCanvas");
    root->AddComponent<eng::Canvas>()->SetRenderMode(eng::RenderMode::WorldSpace);
    eng::RectTransform* rect = Rect(root);
    rect->SetSizeDelta({420.0f, 280.0f});
    // At this scale the 420 by 280 panel measures 8.4 by 5.6 units in the scene, while its
    // children are still placed in panel units.
    rect->SetLocalScale({0.02f, 0.02f, 0.02f});
    rect->SetLocalPosition({0.0f, 6.0f, 0.0f});
    root->AddComponent<FaceToCamera>();

    eng::GameObject* back = Box("Back", root->transform(), {0.0f, 0.0f}, {420.0f, 280.0f});
    back->AddComponent<eng::Image>()->SetColor(eng::Color(0.12f, 0.14f, 0.2f, 0.9f));

    auto* countdown = root->AddComponent<UnlockBuidingCanvas>();
    countdown->title = Label("Title", root->transform(), {0.0f, 100.0f}, {400.0f, 50.0f}, "", 30);
    countdown->timeStampText =
        Label("Time", root->transform(), {0.0f, 45.0f}, {400.0f, 50.0f}, "00:00:00", 40);

    eng::GameObject* bar = Box("Progress", root->transform(), {0.0f, -5.0f}, {380.0f, 26.0f});
    bar->AddComponent<eng::Image>()->SetColor(eng::Color(0.25f, 0.25f, 0.25f, 1.0f));
    eng::GameObject* fill = Box("Fill", bar->transform(), {0.0f, 0.0f}, {380.0f, 26.0f});
    auto* fillImage = fill->AddComponent<eng::Image>();
    fillImage->SetColor(eng::Color32(129, 221, 97, 255));
    // Filled draws just the fraction set by the fill amount, so progress shows without resizing
    // the object; 0 draws nothing.
    fillImage->SetType(eng::Image::Type::Filled);
    fillImage->SetFillMethod(eng::Image::FillMethod::Horizontal);
    fillImage->SetFillAmount(0.0f);
    countdown->progressImg = fillImage;

    // CountdownButton returns the label through a plain pointer, which is then stored in the
    // component.
    eng::Text* adsLabel = nullptr;
    countdown->adsBtn = CountdownButton("AdsBtn", root->transform(), {-100.0f, -80.0f},
                                        eng::Color(0.4f, 0.85f, 0.4f, 1.0f), adsLabel);
    countdown->adsText = adsLabel;
    // The three icons share one spot and are left active here. Entries 0, 1 and 2 of the list are
    // ticket, video and free, so the order matters to code that picks by index.
    for (const char* icon : {"Ticket", "Video", "Free"}) {
        eng::GameObject* mark = Box(icon, countdown->adsBtn->transform(), {-70.0f, 0.0f}, {28.0f, 28.0f});
        mark->AddComponent<eng::Image>()->SetColor(eng::Color(1.0f, 1.0f, 1.0f, 1.0f));
        countdown->lstAdsIcon.emplace_back(mark);
    }
    eng::Text* diamondLabel = nullptr;
    countdown->diamondBtn = CountdownButton("DiamondBtn", root->transform(), {100.0f, -80.0f},
                                            eng::Color(0.3f, 0.85f, 1.0f, 1.0f), diamondLabel);
    countdown->diamondText = diamondLabel;
    return root;
}

}  // namespace

void RegisterUnlockCountdownTemplate() {
    // The function itself is registered, so no panel is created at this point.
    eng::Templates::Register(kUnlockCountdownTemplate, BuildCountdown);
}

}  // namespace scenes
