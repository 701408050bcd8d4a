#pragma once
// Taps on the scene's stations as a player makes them: the camera panned over the target, nothing of the
// interface in front of it, the interface driver's finger on the target's point on the screen.

#include <gtest/gtest.h>

#include "economy/area_scene_components.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/testing/ui_driver.h"
#include "framework/camera/camera_mgr.h"
#include "framework/game_constants.h"
#include "framework/math_util_lite.h"
#include "framework/ui_services/panel_status.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory_screens/duiying.h"
#include "screens/upgrade_panel.h"

namespace hfkit {

// The first active collider whose object carries the tag (and passes the filter).
template <typename Filter>
eng::Collider* TapTargetOf(const char* tag, Filter filter) {
    for (eng::Collider* collider : eng::FindObjectsOfType<eng::Collider>())
        if (collider->gameObject()->CompareTag(tag) && collider->gameObject()->activeInHierarchy() &&
            filter(*collider))
            return collider;
    return nullptr;
}

inline eng::Collider* TapTargetOf(const char* tag) {
    return TapTargetOf(tag, [](const eng::Collider&) { return true; });
}

inline bool Shown(const eng::GameObject* go) {
    return go && go->activeInHierarchy();
}

// The lock cover's target of that building ("BuildingUnlock" with its tag), while it is locked.
inline eng::Collider* UnlockTargetOf(BAreaType area, int building) {
    return TapTargetOf(Tag::BUILIDNGUNLOCK.c_str(), [&](const eng::Collider& collider) {
        const BuildingTag* tag = collider.gameObject()->GetComponent<BuildingTag>();
        return tag && tag->areaType == area && tag->buildingId == building;
    });
}

// After a tap on a lock cover: that building's unlock card shows, and not the upgrade screen.
inline void ExpectUnlockCard(BAreaType area, int building) {
    const eng::GameObject* popUp = UpgradePanel::Instance()->unlockPopUp.get();
    ASSERT_TRUE(Shown(popUp));
    const duiying* card = popUp->GetComponentInChildren<duiying>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->unlcokArea, area);
    EXPECT_EQ(card->buildingId, building);
    EXPECT_FALSE(UpgradePanel::Instance()->IsShow());
}

// Pans the camera over the collider, checks that no interface lies in front of it and that the ray through
// it reaches it first, then taps it and waits for the camera's jump and the screen.
inline void TapOn(HeadFactoryKit& kit, eng::testing::UIDriver& ui, eng::Collider* target) {
    const eng::Vector3 centre = target->bounds().center;
    CameraMgr* rig = CameraMgr::Instance();
    rig->SetPosition({centre.x, rig->transform()->position().y, centre.z});
    kit.harness().Step();
    eng::Camera* camera = eng::Camera::main();
    const eng::Vector2 point = MathUtilLite::ProjectToScreen(camera, centre);
    const eng::GameObject* cover = ui.TopmostAt(point);
    ASSERT_EQ(cover, nullptr) << target->gameObject()->tag() << " at " << point.x << ", " << point.y
                              << " lies under " << cover->name();
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(camera->ScreenPointToRay({point.x, point.y, 0.0f}), hit));
    ASSERT_EQ(hit.collider, target) << "the tap reaches " << hit.gameObject->name() << " first";
    EXPECT_FALSE(PanelStatus::IsPopUpShow());

    ui.Tap(point);
    kit.RunSeconds(1.0);
}

}  // namespace hfkit
