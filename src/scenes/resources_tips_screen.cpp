// The not-enough-resources pop-up as both world scenes place it.

#include <array>
#include <utility>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "scenes/shop_screens.h"
#include "scenes/ui_build.h"
#include "screens/icons.h"
#include "screens/resources_tips.h"

namespace scenes {

namespace {

const eng::Color kInk(0.22f, 0.16f, 0.1f, 1.0f);

}  // namespace

// Returns the pop-up wired but not on show: box and mask are switched off at the end, while the
// root with the ResourcesTips component stays active.
ResourcesTips* BuildResourcesTips(eng::GameObject* canvas) {
    eng::GameObject* root = eng::ui::CreateObject("ResourcesTips", canvas->transform());
    eng::ui::Stretch(Rect(root));
    auto* tips = root->AddComponent<ResourcesTips>();

    // Made before the box, so the box comes later among the root's children and lies over the
    // dimmed background.
    eng::GameObject* mask = eng::ui::CreateObject("Mask", root->transform());
    eng::ui::Stretch(Rect(mask));
    // Catches the taps meant for what lies behind.
    Picture(mask, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))->SetRaycastTarget(true);

    eng::GameObject* box = Box("Tips", root->transform(), {0.0f, 40.0f}, {620.0f, 580.0f});
    Picture(box, "Img_PopupBg")->SetType(eng::Image::Type::Sliced);
    eng::Text* message = Label("Message", box->transform(), {0.0f, 210.0f}, {540.0f, 100.0f}, "", 36);
    message->SetColor(kInk);
    message->SetFontStyle(eng::FontStyle::Bold);

    // One row per kind that can be missing, side by side; only the missing ones show.
    eng::GameObject* needs = Box("Needs", box->transform(), {0.0f, 60.0f}, {560.0f, 150.0f});
    auto* row = needs->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetSpacing(16.0f);
    // With control and expansion off, the cells keep the size given below. All four fit side by
    // side, as 4 * 124 + 3 * 16 = 544 of the 560 available, and when fewer are active the row
    // stays centred.
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    const std::array<std::pair<ResourcesType, const char*>, 4> kinds = {{
        {ResourcesType::Coin, "Icon_Coin"},
        {ResourcesType::RareCard, "Icon_RareCard"},
        {ResourcesType::EpicCard, "Icon_EpicCard"},
        {ResourcesType::Electricity, "Icon_Electricity"},
    }};
    for (const auto& [type, sprite] : kinds) {
        eng::GameObject* cell = Box(sprite, needs->transform(), {}, {124.0f, 140.0f});
        Picture(cell, "Img_Row")->SetType(eng::Image::Type::Sliced);
        Picture(Box("Icon", cell->transform(), {0.0f, 24.0f}, {72.0f, 72.0f}), sprite);
        eng::Text* amount = Label("Amount", cell->transform(), {0.0f, -44.0f}, {120.0f, 44.0f}, "0", 32);
        amount->SetColor(kInk);
        // Hidden at first; the list entry ties the cell to its kind, so the right one can be found
        // and switched on.
        cell->SetActive(false);
        tips->needResources.push_back({type, cell});
    }

    // The price in the paying currency.
    eng::GameObject* price = Box("Price", box->transform(), {0.0f, -70.0f}, {400.0f, 80.0f});
    auto* icons = price->AddComponent<Icons>();
    // Both currency icons lie on the same spot left of the number, so no more than one should be
    // shown at a time. Both begin hidden.
    for (const auto& [type, sprite] : std::array<std::pair<ResourcesType, const char*>, 2>{
             {{ResourcesType::Diamond, "Icon_Diamond"}, {ResourcesType::Electricity, "Icon_Electricity"}}}) {
        eng::GameObject* icon = Box(sprite, price->transform(), {-90.0f, 0.0f}, {64.0f, 64.0f});
        Picture(icon, sprite);
        icon->SetActive(false);
        icons->resourcesIcons.push_back({type, icon});
    }
    eng::Text* count = Label("Count", price->transform(), {40.0f, 0.0f}, {200.0f, 80.0f}, "0", 52,
                             eng::TextAnchor::MiddleLeft);
    count->SetColor(kInk);
    count->SetFontStyle(eng::FontStyle::Bold);

    tips->tipsObj = box;
    tips->maskObj = mask;
    tips->tipsText = message;
    tips->countText = count;
    tips->replaceIcons = icons;
    // Pay and Go have the same place and size and cover each other when both are active, so one
    // has to be hidden while the other is offered.
    tips->usedBtn = ButtonBox("BtnUsed", box->transform(), {0.0f, -200.0f}, {280.0f, 100.0f},
                              "Img_ButtonGreen", "Pay", 40);
    tips->goBtn =
        ButtonBox("BtnGo", box->transform(), {0.0f, -200.0f}, {280.0f, 100.0f}, "Img_ButtonBlue", "Go", 40);
    // The box's corner is at (310, 290), so this button, centred at (280, 260) and 80 wide, sticks
    // out by 10 at the top and the right.
    tips->closeBtn =
        ButtonBox("BtnClose", box->transform(), {280.0f, 260.0f}, {80.0f, 80.0f}, "Img_ButtonClose", "X", 40);
    box->SetActive(false);
    mask->SetActive(false);
    return tips;
}

}  // namespace scenes
