/*
 * Builds a hidden pop-up and hands back its controller with the router, the card to scale and the
 * camera already set, so a caller only fills the card and passes the same controller on to the
 * reward-button helper.
 */
#include "scenes/head_factory_pop_ups.h"

#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "head_factory_screens/guanbi.h"
#include "scenes/head_factory_scene.h"
#include "scenes/ui_build.h"

namespace scenes {

guanbi* HeadFactoryPopUp(const char* name, const HeadFactoryParts& parts, eng::Vector2 size,
                         eng::GameObject** card) {
    eng::GameObject* root = Hidden(FullScreen(name, parts.world.canvas->transform()));
    Picture(FullScreen("Mask", root->transform()), "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.55f))
        ->SetRaycastTarget(true);
    *card = Box("Card", root->transform(), {}, size);
    Panel(*card, "Img_PopupBg");
    auto* popUp = root->AddComponent<guanbi>();
    popUp->sx = parts.hub->shexian;
    popUp->ScaleTransform = (*card)->transform();
    // Without a scene camera the controller keeps whatever value it already has.
    if (parts.world.camera) popUp->mainCamera = parts.world.camera;
    return popUp;
}

void RewardButtonVariants(eng::Button* button, guanbi* popUp, const char* caption) {
    eng::Transform* t = button->transform();
    const eng::Vector2 size{240.0f, 80.0f};
    popUp->AdsBtn = Hidden(Label("Ads", t, {}, size, "Watch", 28)->gameObject());
    popUp->TicketBtn = Hidden(Label("Ticket", t, {}, size, "1 Ticket", 28)->gameObject());
    popUp->FreeBtn = Bold(Label("Free", t, {}, size, caption, 28))->gameObject();
}

void UnderUpgradeScreen(eng::Button* button, eng::Transform* canvas) {
    // The button takes the panel's index and pushes the panel one further: with the panel at 4 and
    // the button at 9, they end at 5 and 4, and the later sibling draws on top.
    if (eng::Transform* upgrade = canvas->Find("UpgradePanel"))
        button->transform()->SetSiblingIndex(upgrade->GetSiblingIndex());
}

}  // namespace scenes
