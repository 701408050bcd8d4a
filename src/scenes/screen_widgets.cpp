/*
 * Builds the small interface pieces that show messages and numbers: the toast on the screen
 * canvas, and the marks and tips that float in the world. Each builder makes its objects first,
 * then fills the fields of the screen script that drives them, so the script never has to search
 * for its children. The world pieces share WorldCanvas, which fixes their scale. The doubling mark
 * and the number are registered as templates, while the toast and the two tips are built directly
 * under a parent.
 */
#include "scenes/screen_widgets.h"

#include <array>
#include <utility>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "scenes/graphic_alpha_follow.h"
#include "scenes/ui_build.h"
#include "screens/icons.h"
#include "screens/milk_tips_canvas.h"
#include "screens/progress_tips_canvas.h"
#include "screens/toast.h"
#include "screens/ui_number.h"
#include "screens/x2_head_ani.h"

namespace scenes {

namespace {

// World-space tips and marks: canvas pixels to world units.
constexpr float kWorldScale = 0.02f;
// Toasts over the pop-ups of the scene's canvas (order 0), under the loading overlay (100).
constexpr int kToastSortingOrder = 50;

}  // namespace

eng::GameObject* WorldCanvas(const char* name, eng::Transform* parent, eng::Vector2 size) {
    eng::GameObject* go = eng::ui::CreateObject(name, parent);
    // World space has to be set before the rect is written, because a screen canvas drives its own
    // rect and would overwrite the values.
    go->AddComponent<eng::Canvas>()->SetRenderMode(eng::RenderMode::WorldSpace);
    eng::RectTransform* rect = Rect(go);
    rect->SetSizeDelta(size);
    // The canvas was driven to the screen while it was still a screen canvas: back onto its anchor.
    rect->SetLocalPosition({0.0f, 0.0f, 0.0f});
    rect->SetLocalRotation(eng::Quaternion());
    // A canvas of 220 by 84 pixels becomes 4.4 by 1.68 units under an unscaled parent. To resize
    // one widget change its pixel size; this scale is shared by all world canvases made here.
    rect->SetLocalScale({kWorldScale, kWorldScale, kWorldScale});
    return go;
}

Toast* BuildToast(eng::Transform* canvas) {
    eng::GameObject* root = Box("Toast", canvas, {0.0f, 300.0f}, {200.0f, 84.0f});
    eng::Image* bg = Picture(root, "Img_ToastBg", eng::Color(1.0f, 1.0f, 1.0f, 0.9f));
    bg->SetType(eng::Image::Type::Sliced);
    auto* group = root->AddComponent<eng::CanvasGroup>();
    // Lets taps pass through the toast to whatever lies under it.
    group->SetBlocksRaycasts(false);
    group->SetAlpha(0.0f);
    // Over every pop-up, also those brought to the front after it was built.
    auto* layer = root->AddComponent<eng::Canvas>();
    // Without the override a nested canvas keeps its parent's sorting and the order set next has
    // no effect.
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(kToastSortingOrder);
    auto* row = root->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetPadding({28, 28, 14, 14});
    row->SetSpacing(12.0f);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    // With child control off, the row uses the size each child already has and does not stretch
    // it. The height comes to 14 + 56 + 14 = 84, and a shown icon adds its 56 to the width plus a
    // gap of 12 before the text.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    auto* fit = root->AddComponent<eng::ContentSizeFitter>();
    fit->SetHorizontalFit(eng::ContentSizeFitter::FitMode::PreferredSize);
    fit->SetVerticalFit(eng::ContentSizeFitter::FitMode::PreferredSize);

    auto* icons = root->AddComponent<Icons>();
    const std::array<std::pair<ResourcesType, const char*>, 6> kinds = {{
        {ResourcesType::Money, "Icon_Money"},
        {ResourcesType::Coin, "Icon_Coin"},
        {ResourcesType::Diamond, "Icon_Diamond"},
        {ResourcesType::Ticket, "Icon_Ticket"},
        {ResourcesType::Electricity, "Icon_Electricity"},
        {ResourcesType::Achievement, "Icon_Achievement"},
    }};
    // One icon per currency is made up front and switched off; inactive children take no room in
    // the row. A new currency needs an entry here and a larger array size.
    for (const auto& [type, sprite] : kinds) {
        eng::GameObject* icon = Box(sprite, root->transform(), {}, {56.0f, 56.0f});
        Picture(icon, sprite);
        icon->SetActive(false);
        icons->resourcesIcons.push_back({type, icon});
    }
    // The rect starts at width 0, so it adds nothing to the row until its width is set; overflow
    // keeps the words on one line instead of wrapping them to that width.
    eng::Text* text = Label("Text", root->transform(), {}, {0.0f, 56.0f}, "", 34);
    text->SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);

    auto* toast = root->AddComponent<Toast>();
    toast->toastText = text;
    toast->cg = group;
    toast->tipIcons = icons;
    toast->money = GameSprites::Get("Icon_Money");
    toast->diamond = GameSprites::Get("Icon_Diamond");
    // The toast is now hidden twice, inactive and at alpha 0, so showing it takes both activating
    // it and raising the alpha.
    root->SetActive(false);
    return toast;
}

eng::GameObject* BuildX2Ani() {
    eng::GameObject* root = eng::GameObject::Create("X2Ani");
    auto* mark = root->AddComponent<X2HeadAni>();

    eng::GameObject* picture = WorldCanvas("img", root->transform(), {120.0f, 64.0f});
    eng::Image* img = Picture(picture, "Img_X2");
    eng::Text* x2 = Label("Label", picture->transform(), {}, {120.0f, 64.0f}, "x2", 44);
    x2->SetFontStyle(eng::FontStyle::Bold);
    // A graphic's own colour does not carry over to its children, so fading img alone would leave
    // the "x2" solid; the follower is given img as its source.
    x2->gameObject()->AddComponent<GraphicAlphaFollow>()->source = img;

    eng::GameObject* factor = WorldCanvas("text", root->transform(), {160.0f, 64.0f});
    auto* text = factor->AddComponent<eng::Text>();
    text->SetFontSize(48);
    text->SetAlignment(eng::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    text->SetColor(eng::Color(1.0f, 0.85f, 0.2f, 1.0f));
    text->SetFontStyle(eng::FontStyle::Bold);
    // Both canvases sit at the root's origin and would cover each other, so a new mark starts with
    // the picture shown and the factor text off.
    factor->SetActive(false);

    mark->img = img;
    mark->text = text;
    return root;
}

// The root has no parent and no canvas of its own, so the number is not drawn until it is placed
// under one.
eng::GameObject* BuildUINumber() {
    eng::GameObject* root = eng::ui::CreateObject("UINumber");
    Rect(root)->SetSizeDelta({260.0f, 56.0f});
    auto* number = root->AddComponent<UINumber>();
    eng::Text* text = Label("Text", root->transform(), {}, {260.0f, 56.0f}, "", 36);
    text->SetColor(eng::Color(1.0f, 0.9f, 0.3f, 1.0f));
    text->SetFontStyle(eng::FontStyle::Bold);
    number->txtNumber = text;
    return root;
}

MilkTipsCanvas* BuildMilkTipsCanvas(eng::Transform* parent) {
    eng::GameObject* root = WorldCanvas("MilkTipsCanvas", parent, {220.0f, 84.0f});
    eng::Image* bg = Picture(root, "Img_TipBg", eng::Color(1.0f, 1.0f, 1.0f, 0.92f));
    bg->SetType(eng::Image::Type::Sliced);
    eng::GameObject* drop = Box("imngProgress", root->transform(), {-70.0f, 0.0f}, {48.0f, 48.0f});
    eng::Image* dropImage = Picture(drop, "Img_MilkDrop");
    // Shares the drop's place and size, so the two are meant to be swapped and not shown together;
    // the drop is the one that starts visible.
    eng::GameObject* warning = Box("imgWarning", root->transform(), {-70.0f, 0.0f}, {48.0f, 48.0f});
    Picture(warning, "Img_Warning");
    warning->SetActive(false);
    // Measured from the centre, the icon spans -94 to -46 and this text -46 to 94, so a
    // left-aligned count starts right where the icon ends.
    eng::Text* count = Label("txtMilkCount", root->transform(), {24.0f, 0.0f}, {140.0f, 70.0f}, "0", 44,
                             eng::TextAnchor::MiddleLeft);
    count->SetColor(eng::Color(0.15f, 0.25f, 0.45f, 1.0f));
    count->SetFontStyle(eng::FontStyle::Bold);

    auto* tip = root->AddComponent<MilkTipsCanvas>();
    tip->txtMilkCount = count;
    tip->imgWarning = warning;
    tip->imngProgress = dropImage;
    root->SetActive(false);
    return tip;
}

ProgressTipsCanvas* BuildProgressTipsCanvas(eng::Transform* parent) {
    eng::GameObject* root = WorldCanvas("ProgressTipsCanvas", parent, {96.0f, 96.0f});
    Picture(root, "Img_ProgressRing", eng::Color(0.2f, 0.2f, 0.2f, 0.75f));
    // At 80 pixels inside the 96 of the dark ring behind it, the fill leaves a rim of 8 on each
    // side.
    eng::GameObject* fill = Box("imgProgress", root->transform(), {}, {80.0f, 80.0f});
    eng::Image* bar = Picture(fill, "Img_ProgressRing", eng::Color(0.35f, 0.8f, 0.25f, 1.0f));
    // The fill method, origin and amount only count for a Filled image. The amount runs from 0 to
    // 1, so 0.25 shows a quarter of the ring, starting at the top; the origin is a plain integer
    // whose meaning depends on the fill method.
    bar->SetType(eng::Image::Type::Filled);
    bar->SetFillMethod(eng::Image::FillMethod::Radial360);
    bar->SetFillOrigin(static_cast<int>(eng::Image::Origin360::Top));
    bar->SetFillAmount(0.0f);

    auto* tip = root->AddComponent<ProgressTipsCanvas>();
    tip->imgProgress = bar;
    root->SetActive(false);
    return tip;
}

// The keys belong to the component classes, so code that wants a copy needs the class and not this
// builder.
void RegisterScreenTemplates() {
    eng::Templates::Register(X2HeadAni::kTemplate, BuildX2Ani);
    eng::Templates::Register(UINumber::kTemplate, BuildUINumber);
}

}  // namespace scenes
