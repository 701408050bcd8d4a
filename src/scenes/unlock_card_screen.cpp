/*
 * Builds the card for unlocking a building under a pop-up object and stores its parts in the
 * duiying component, which is returned to the caller. The pop-up object itself carries the guanbi
 * component, reused if it is already there, and the close button calls it. WireHeadFactoryPopUp
 * then links that guanbi to the scene's router and camera, so the card is normally built first.
 */
#include "scenes/unlock_card_screen.h"

#include "economy/shexian.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "head_factory_screens/duiying.h"
#include "head_factory_screens/guanbi.h"
#include "scenes/ui_build.h"

namespace scenes {

namespace {

const eng::Color kSoft(0.75f, 0.78f, 0.85f, 1.0f);

// Both hints are built at the same spot and start hidden, so just one should be shown at a time.
// The stars start at x -130 and are 40 apart: two of them stand at -130 and -90.
eng::GameObject* StarHint(const char* name, eng::Transform* parent, int stars) {
    eng::GameObject* hint = Hidden(Box(name, parent, {0.0f, -82.0f}, {520.0f, 44.0f}));
    for (int i = 0; i < stars; ++i)
        Picture(
            Box("Star", hint->transform(), {-130.0f + 40.0f * static_cast<float>(i), 0.0f}, {36.0f, 36.0f}),
            "Img_StarOn");
    // Any count other than 1 gets the wording for two stars, so a third kind of hint needs its own
    // text here.
    Label("Text", hint->transform(), {40.0f, 0.0f}, {260.0f, 44.0f},
          stars == 1 ? "Needs 1 star" : "Needs 2 stars", 26)
        ->SetColor(eng::Color(1.0f, 0.76f, 0.1f, 1.0f));
    return hint;
}

}  // namespace

duiying* BuildBuildingUnlockCard(eng::GameObject* popUp) {
    eng::GameObject* body = Box("card", popUp->transform(), {}, {560.0f, 440.0f});
    auto* card = body->AddComponent<duiying>();
    eng::Transform* b = body->transform();

    card->txtTitle = Label("txtTitle", b, {0.0f, 180.0f}, {520.0f, 50.0f}, "Tasting", 38);
    card->txtTitle->SetFontStyle(eng::FontStyle::Bold);
    eng::GameObject* icon = Box("imgTargetIcon", b, {0.0f, 90.0f}, {120.0f, 120.0f});
    card->imgTargetIcon = Picture(icon, "building_91");
    // The card keeps both building pictures so that it can swap the icon; the one shown at first
    // is the same as unlockTasking.
    card->unlockTasking = GameSprites::Get("building_91");
    card->unlockWorkshop = GameSprites::Get("building_9981");
    card->txtDec = Label("txtDec", b, {0.0f, -8.0f}, {520.0f, 100.0f}, "", 24);
    card->txtDec->SetColor(kSoft);
    card->needStar01 = StarHint("needStar01", b, 1);
    card->needStar02 = StarHint("needStar02", b, 2);

    eng::Button* unlock =
        MakeButton("unlockBtn", b, {0.0f, -162.0f}, {260.0f, 84.0f}, "Img_UnlockButton", eng::Color::white);
    card->unlockBtn = unlock;
    // This is the image MakeButton put on the button itself. The coin and the price are children
    // with their own graphics, so changing the sprite here leaves them as they are.
    card->buttonImg = unlock->GetComponent<eng::Image>();
    card->greyImg = GameSprites::Get("Img_UnlockButtonGrey");
    // The coin covers x -100 to -60 and the price box -60 to 100, so the two meet without
    // overlapping.
    Picture(Box("Coin", unlock->transform(), {-80.0f, 0.0f}, {40.0f, 40.0f}), "Icon_Money",
            eng::Color(1.0f, 0.86f, 0.25f, 1.0f));
    card->moneyNeed = Label("moneyNeed", unlock->transform(), {20.0f, 0.0f}, {160.0f, 60.0f}, "0", 32);

    auto* controller = popUp->GetComponent<guanbi>();
    if (!controller) controller = popUp->AddComponent<guanbi>();
    // Just the card is given for scaling. The close button hangs under the pop-up, beside the
    // card, and does not scale with it.
    controller->ScaleTransform = b;
    // The centre is 10 inside the card's upper right corner at (280, 220), so the button sticks
    // out by 22 on both sides.
    eng::Button* close = MakeButton("btnClose", popUp->transform(), {270.0f, 210.0f}, {64.0f, 64.0f},
                                    "Img_Badge", eng::Color::white);
    Label("X", close->transform(), {}, {64.0f, 64.0f}, "X", 34)->SetFontStyle(eng::FontStyle::Bold);
    eng::Ref<guanbi> popUpRef = controller;
    close->onClick.AddListener([popUpRef] {
        if (guanbi* p = popUpRef.get()) p->guanbi2();
    });
    return card;
}

// A null pop-up is ignored, while a null router or camera is stored as it is. A router that
// already has a pop-up in jiesuopinchang keeps it.
void WireHeadFactoryPopUp(guanbi* popUp, shexian* router, eng::Camera* camera) {
    if (!popUp) return;
    popUp->sx = router;
    popUp->mainCamera = camera;
    // The locked tasting room's tap opens this card.
    if (router && !router->jiesuopinchang) router->jiesuopinchang = popUp->gameObject();
}

}  // namespace scenes
