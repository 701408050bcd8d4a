#pragma once
// The food workshop building, the only building (9981) of the area Workshop: a timed construction, four
// chefs, one dish model per recipe that fills stage by stage while cooking, and a cover over the finished
// dish. It reads nothing of the workshop's table; the order cards tell it a recipe id and how far the
// cooking has gone.
//
// Locked -> constructing ("WorkShop" + world id is 1; the unlock tag goes back to 0 after 0.1 s) -> built
// (the unlock tag 1). While the countdown runs a start shows the unbuilt workshop and resumes it.
//
// A dish model has two children: the pieces still to cook and the cooked pieces, one per progress step.
// The screens above hear the building through its two events (the scene wires them).

#include <string>
#include <string_view>
#include <vector>

#include "economy/building_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/owned_event.h"

namespace eng {
class Animator;
class Collider;
class Transform;
}  // namespace eng

class FoodWorkshop : public BuildingBase {
public:
    static constexpr int kBuildingId = 9981;
    static constexpr float kRelockSeconds = 0.1f;
    static constexpr float kServeWait = 0.3f;
    static constexpr float kDishCameraSize = 10.0f;

    // The chefs, in the order of their triggers "Cutting", "Cooking", "Seasoning", "Washing".
    std::vector<eng::Ref<eng::Animator>> lstChefs;
    // Recipe id n shows entry n - 1.
    std::vector<eng::Ref<eng::GameObject>> lstFoods;
    // Hidden when construction starts.
    std::vector<eng::Ref<eng::GameObject>> hideObjs;
    eng::Ref<eng::GameObject> cap;
    eng::Ref<eng::GameObject> foodFx;
    eng::Ref<eng::GameObject> cookingFx;
    // The unbuilt workshop's collider; off once construction starts.
    eng::Ref<eng::Collider> boxCollider;
    eng::Ref<eng::Transform> buildCanvasTrans;
    eng::Ref<eng::Transform> fxTrans;
    // The dish on display, or none.
    eng::Ref<eng::Transform> m_cCacheFood;

    // The handbook's "Workshop" condition, with 1 (built) or 0.
    OwnedEvent<int> handBookWorkshop;
    // Whether the workshop is built, for the workshop screen's button.
    OwnedEvent<bool> unlockStatusChanged;

    // "WorkShop" + the world id: 1 while the countdown runs.
    static std::string ConstructionKey();
    static bool IsConstructing();

    void InitShow() override;
    void Unlock(int buildingId) override;
    void Unlocked();
    void UnlockStatus(bool isUnlock) override;

    void StartCooking();
    void EndCooking();
    void SetFoodStage(int foodId, float stageRatio);
    void StartFood(int foodId);
    void FinishFood();
    void FoodComplete();
    eng::Vector3 GetFoodCameraPos(float& size) const;

private:
    // Shows the cooked pieces up to k and the raw ones from k of the dish on display.
    void ShowPieces(eng::Transform& dish, float stageRatio);
    void Serve();
};
