/*
 * Stores a factory function under a path for each effect the scenes need, so that the prefab-like
 * objects are described in code alone. Three helpers cover the kinds: a flat picture for the
 * interface, a world-space canvas with a label, and a mesh with a particle system.
 * RegisterEffectTemplates calls them with the path, object name and colour, which the factory
 * lambdas capture. The code that asks for an effect has to use the path as it is spelled here.
 */
#include "scenes/effect_templates.h"

#include "economy/scene_ui_number.h"
#include "engine/core/core.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "framework/scene_scripts/decoration_scripts.h"
#include "scenes/ui_build.h"

namespace scenes {

namespace {

// A flying icon of the interface: a coloured square.
void RegisterIcon(const char* path, const char* name, eng::Color color) {
    // The lambda copies the colour but only the pointer of the name, so the name must live as long
    // as the factory can run. The string literals passed below do.
    eng::Templates::Register(path, [name, color] {
        eng::GameObject* icon = eng::ui::CreateObject(name);
        Rect(icon)->SetSizeDelta({44.0f, 44.0f});
        icon->AddComponent<eng::Image>()->SetColor(color);
        return icon;
    });
}

// A number that floats in the 3D scene: a small world-space canvas that faces the camera.
void RegisterSceneNumber(const char* path, const char* name, eng::Color color) {
    eng::Templates::Register(path, [name, color] {
        eng::GameObject* root = eng::ui::CreateObject(name);
        root->AddComponent<eng::Canvas>()->SetRenderMode(eng::RenderMode::WorldSpace);
        eng::RectTransform* rect = Rect(root);
        // 300 by 80 canvas units at a scale of 0.02 come to 6 by 1.6 units in the scene. Size and
        // scale work together, and the label below repeats the 300 by 80 to fill the canvas.
        rect->SetSizeDelta({300.0f, 80.0f});
        rect->SetLocalScale({0.02f, 0.02f, 0.02f});
        eng::Text* text = Label("txtNumber", root->transform(), {}, {300.0f, 80.0f}, "+0", 56);
        text->SetColor(color);
        // The label is built first so that the number script gets its text as soon as it is added.
        // "+0" is just the text it starts with.
        root->AddComponent<SceneUINumber>()->txtNumber = text;
        root->AddComponent<FaceToCamera>();
        return root;
    });
}

// A burst in the scene: a small coloured ball with its particles.
void RegisterBurst(const char* path, const char* name, eng::MeshRenderer::Shape shape, eng::Color color) {
    eng::Templates::Register(path, [name, shape, color] {
        eng::GameObject* burst = eng::GameObject::Create(name);
        auto* look = burst->AddComponent<eng::MeshRenderer>();
        look->SetShape(shape);
        look->SetSize({0.6f, 0.6f, 0.6f});
        look->SetColor(color);
        burst->AddComponent<eng::ParticleSystem>();
        return burst;
    });
}

}  // namespace

void RegisterEffectTemplates() {
    RegisterIcon("UI/FlyMoney", "FlyMoney", eng::Color(0.3f, 0.8f, 0.3f, 1.0f));
    RegisterIcon("UI/FlyMoney_Pink", "FlyMoney_Pink", eng::Color(1.0f, 0.5f, 0.75f, 1.0f));
    RegisterIcon("UI/FlyCoin", "FlyCoin", eng::Color(0.95f, 0.75f, 0.2f, 1.0f));
    RegisterIcon("UI/FlyDiamond", "FlyDiamond", eng::Color(0.3f, 0.85f, 1.0f, 1.0f));
    RegisterIcon("UI/FlyTicket", "FlyTicket", eng::Color(0.75f, 0.4f, 0.95f, 1.0f));
    RegisterIcon("UI/FlyElectricity", "FlyElectricity", eng::Color(1.0f, 0.95f, 0.3f, 1.0f));
    RegisterIcon("UI/FlyStar", "FlyStar", eng::Color(1.0f, 0.6f, 0.1f, 1.0f));
    RegisterIcon("UI/UperLeft_Money", "UperLeft_Money", eng::Color(0.3f, 0.8f, 0.3f, 1.0f));

    RegisterSceneNumber("UI/SceneUINumber", "SceneUINumber", eng::Color(1.0f, 0.85f, 0.2f, 1.0f));
    RegisterSceneNumber("UI/SceneUIMilkNumber", "SceneUIMilkNumber", eng::Color(1.0f, 1.0f, 1.0f, 1.0f));
    RegisterBurst("Fx/Fx_Exp_Money_less", "Fx_Exp_Money_less", eng::MeshRenderer::Shape::Sphere,
                  eng::Color(0.3f, 0.8f, 0.3f, 1.0f));
    RegisterBurst("Fx/Fx_Box_LvUp", "Fx_Box_LvUp", eng::MeshRenderer::Shape::Box,
                  eng::Color(1.0f, 0.8f, 0.2f, 1.0f));
    RegisterBurst("Fx/Fx_Smoke", "Fx_Smoke", eng::MeshRenderer::Shape::Sphere,
                  eng::Color(0.8f, 0.8f, 0.8f, 1.0f));
    RegisterBurst("Fx/Fx_Exp_Milk_less", "Fx_Exp_Milk_less", eng::MeshRenderer::Shape::Sphere,
                  eng::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The three paths from here on begin with "FX/", the bursts above and the trail with "Fx/".
    // Keep each spelling as it is, since the path is the template's key.
    RegisterBurst("FX/Fx_FeedingCow_1", "Fx_FeedingCow_1", eng::MeshRenderer::Shape::Sphere,
                  eng::Color(0.45f, 0.8f, 0.3f, 1.0f));
    RegisterBurst("FX/Fx_CheeseWaterWave", "Fx_CheeseWaterWave", eng::MeshRenderer::Shape::Cylinder,
                  eng::Color(0.6f, 0.8f, 1.0f, 0.8f));
    RegisterBurst("FX/Fx_CheeseWaterDrop", "Fx_CheeseWaterDrop", eng::MeshRenderer::Shape::Sphere,
                  eng::Color(0.7f, 0.85f, 1.0f, 0.8f));
    RegisterBurst(kTrailTemplate, "Trail", eng::MeshRenderer::Shape::Capsule,
                  eng::Color(0.55f, 0.9f, 1.0f, 0.8f));
}

}  // namespace scenes
