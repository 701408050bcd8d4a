/*
 * Takes the workshop from locked through a timed construction to built, and drives the dish on
 * display. Unlock writes the saved flags and hands the countdown a callback to Unlocked, which
 * finishes the work; InitShow calls Unlock again when a countdown was still running. For a dish,
 * StartFood picks the model, SetFoodStage shows its progress and FinishFood covers it, until
 * FoodComplete moves the camera and Serve lifts the cover. These calls share m_cCacheFood, which
 * StartFood sets and Serve clears.
 */
#include "new_factory/orders/food_workshop.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "economy/unlock_buiding_manager.h"
#include "economy/unlock_buidlging_tips.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/camera_mgr.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/shown.h"
#include "head_factory/station_units.h"
#include "publisher/analytics/sdk_log.h"

namespace {

constexpr const char* kChefTriggers[] = {"Cutting", "Cooking", "Seasoning", "Washing"};

std::string UnlockTag() {
    return SaveTags::GetBUnlockTag(BAreaType::Workshop, FoodWorkshop::kBuildingId);
}

}  // namespace

std::string FoodWorkshop::ConstructionKey() {
    // The world id in the key keeps one world's construction apart from another's.
    return "WorkShop" + std::to_string(DataMgr::CurrentWorldId());
}

bool FoodWorkshop::IsConstructing() {
    return DataMgr::GetInt(ConstructionKey(), 0) == 1;
}

void FoodWorkshop::InitShow() {
    BuildingName = "WorkShop";
    // A start inside the countdown's first 0.1 s finds the unlock tag still at 1: the countdown decides.
    const bool constructing = IsConstructing();
    UnlockStatus(!constructing && IsUnlock());
    // Goes through the whole of Unlock again, so the unlock tag rises to 1 once more and drops
    // back after the relock delay.
    if (constructing) Unlock(0);
}

void FoodWorkshop::Unlock(int buildingId) {
    (void)buildingId;
    GameSceneManager* scene = GameSceneManager::Instance();
    UnlockBuidingManager* countdowns = scene ? scene->unlockBuidingManager.get() : nullptr;
    eng::Ref<FoodWorkshop> self(this);
    if (countdowns && buildCanvasTrans)
        countdowns->CreatUnlockCanvas(
            buildCanvasTrans.get(),
            [self] {
                if (FoodWorkshop* workshop = self.get()) workshop->Unlocked();
            },
            BuildingName, UnlockBuildingType::WorkShop);
    else
        eng::Log::Error("FoodWorkshop: no countdown manager or anchor; the construction cannot finish");
    // Written before the unlock tag, so the tag is not at 1 here without the flag that overrules
    // it in InitShow.
    DataMgr::SetInt(ConstructionKey(), 1);
    DataMgr::SetInt(UnlockTag(), 1);
    UnlockBuidlgingTips::UpdateUnlockStatus(BAreaType::Workshop, kBuildingId, true);
    if (eng::Collider* unbuilt = boxCollider.get()) unbuilt->SetEnabled(false);
    for (const eng::Ref<eng::GameObject>& object : hideObjs) SetShown(object, false);
    // While the countdown runs the workshop counts as locked.
    Timer::DelayTimer(this, kRelockSeconds, [] { DataMgr::SetInt(UnlockTag(), 0); });
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

void FoodWorkshop::Unlocked() {
    // Cleared before the events below go out, so a listener that asks IsConstructing gets false.
    DataMgr::SetInt(ConstructionKey(), 0);
    GameSceneManager* scene = GameSceneManager::Instance();
    if (UnlockBuidingManager* countdowns = scene ? scene->unlockBuidingManager.get() : nullptr)
        countdowns->RemoveUnlockCanvas(buildCanvasTrans.get());
    MainMgr::ShowUpgradeSmokeFx(fxTrans.get(), {0.0f, 2.0f, 0.0f}, eng::Vector3::zero, {3.0f, 3.0f, 3.0f},
                                5.0f);
    // The relock timer took the tag back to 0, so it is written again here, ahead of the save at
    // the end.
    DataMgr::SetInt(UnlockTag(), 1);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
    MainMgr::ShowUnlockSmokeFx(cameraCenter ? cameraCenter.get() : transform(), eng::Vector3::zero,
                               eng::Vector3::zero, {5.0f, 5.0f, 5.0f});
    UnlockStatus(true);
    MissionMgr* missions = MissionMgr::Instance();
    SDKLog::SendMsgs("FoodWorkshopUnlock", 0, 1, missions ? missions->GetCurBatchMissionID() : 0);
    ReportMission(MCType::UnlockWorkshop, 1);
    // UnlockStatus has already sent this 1, so listeners hear it twice and have to bear the
    // repeat.
    handBookWorkshop.Invoke(1);
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
}

// InitShow calls this too, so listeners get the present state at a start and not just when it
// changes.
void FoodWorkshop::UnlockStatus(bool isUnlock) {
    BuildingBase::UnlockStatus(isUnlock);
    handBookWorkshop.Invoke(isUnlock ? 1 : 0);
    unlockStatusChanged.Invoke(isUnlock);
}

void FoodWorkshop::StartCooking() {
    SetShown(cookingFx, true);
    if (lstChefs.size() < std::size(kChefTriggers))
        eng::Log::Format(eng::LogLevel::Error, "FoodWorkshop: {} chefs of {}", lstChefs.size(),
                         std::size(kChefTriggers));
    // Stops at the shorter of the two lists: a missing chef leaves its trigger unused, and a fifth
    // chef would get none.
    for (std::size_t i = 0; i < lstChefs.size() && i < std::size(kChefTriggers); ++i)
        if (eng::Animator* chef = lstChefs[i].get()) chef->SetTrigger(kChefTriggers[i]);
}

void FoodWorkshop::EndCooking() {
    SetShown(cookingFx, false);
    for (const eng::Ref<eng::Animator>& entry : lstChefs) {
        eng::Ref<eng::Animator> chef = entry;
        // Each chef draws its own delay, so they do not all drop to idle in step. The callback
        // holds its own Ref, as a chef may be gone by then.
        Invoke(
            [chef] {
                if (eng::Animator* animator = chef.get()) animator->SetTrigger("Idle");
            },
            eng::Random::Range(0.0f, 0.3f));
    }
}

void FoodWorkshop::StartFood(int foodId) {
    // Widened before the subtraction, so that even the smallest int cannot overflow. Id 3 gives
    // index 2; id 0 gives -1 and is refused.
    const long long index = static_cast<long long>(foodId) - 1;
    if (index < 0 || index >= static_cast<long long>(lstFoods.size()) ||
        !lstFoods[static_cast<std::size_t>(index)]) {
        eng::Log::Format(eng::LogLevel::Error, "FoodWorkshop: no dish model for recipe {} ({} models)",
                         foodId, lstFoods.size());
        // A refused recipe leaves the dish on display and m_cCacheFood as they were.
        return;
    }
    for (std::size_t i = 0; i < lstFoods.size(); ++i)
        SetShown(lstFoods[i], static_cast<long long>(i) == index);
    m_cCacheFood = lstFoods[static_cast<std::size_t>(index)]->transform();
}

void FoodWorkshop::SetFoodStage(int foodId, float stageRatio) {
    SetShown(cap, false);
    SetShown(foodFx, false);
    // With a dish already cached the recipe id is not looked at; changing the recipe midway takes
    // a call to StartFood.
    if (!m_cCacheFood) StartFood(foodId);
    eng::Transform* dish = m_cCacheFood.get();
    if (!dish) return;
    // FinishFood may have hidden the dish, so it is shown again before its pieces are set.
    dish->gameObject()->SetActive(true);
    ShowPieces(*dish, stageRatio);
}

void FoodWorkshop::ShowPieces(eng::Transform& dish, float stageRatio) {
    if (dish.childCount() < 2) {
        eng::Log::Format(eng::LogLevel::Error, "FoodWorkshop: dish {} lacks its raw and cooked pieces",
                         dish.gameObject()->name());
        return;
    }
    // NaN counts as nothing cooked.
    const float ratio = stageRatio >= 0.0f ? std::min(stageRatio, 1.0f) : 0.0f;
    eng::Transform* raw = dish.GetChild(0);
    eng::Transform* cooked = dish.GetChild(1);
    const int c = static_cast<int>(cooked->childCount());
    // With 4 cooked pieces a ratio of 0.5 gives k = 2: cooked pieces 0 to 2 and raw pieces 2 and 3
    // show, so piece 2 shows in both forms. Ratio 0 shows the first cooked piece beside all the
    // raw ones; ratio 1 gives k = 4 and leaves no raw piece of the four.
    const int k = eng::TruncToInt(std::floor(ratio * static_cast<float>(c)));
    for (int i = 0; i < c; ++i) {
        const auto at = static_cast<std::size_t>(i);
        cooked->GetChild(at)->gameObject()->SetActive(i <= k);
        // The raw side may have fewer pieces than the cooked one; any beyond the cooked count are
        // left untouched.
        if (at < raw->childCount()) raw->GetChild(at)->gameObject()->SetActive(i >= k);
    }
    // A dish without cooked pieces has k = c = 0 and so finishes at once.
    if (k == c) FinishFood();
}

void FoodWorkshop::FinishFood() {
    SetShown(cookingFx, false);
    // The dish is hidden but stays cached, so that Serve can bring it back from under the cover.
    if (eng::Transform* dish = m_cCacheFood.get()) dish->gameObject()->SetActive(false);
    SetShown(cap, true);
}

void FoodWorkshop::FoodComplete() {
    eng::Transform* dish = m_cCacheFood.get();
    if (!dish) {
        eng::Log::Warning("FoodWorkshop: no dish on display to serve");
        return;
    }
    // Both the camera move and the wait after it may outlast the workshop, so each step asks the
    // Ref again.
    eng::Ref<FoodWorkshop> self(this);
    auto serve = [self] {
        if (FoodWorkshop* workshop = self.get())
            workshop->Invoke(
                [self] {
                    if (FoodWorkshop* again = self.get()) again->Serve();
                },
                kServeWait);
    };
    if (CameraMgr* camera = CameraMgr::Instance())
        camera->CameraMoveView(dish->position(), kDishCameraSize, 0.4f, serve);
    else
        serve();
}

void FoodWorkshop::Serve() {
    eng::Transform* dish = m_cCacheFood.get();
    if (dish) MainMgr::ShowUnlockSmokeFx(dish, {0.0f, 1.0f, 0.0f}, eng::Vector3::zero, {2.0f, 2.0f, 2.0f});
    SetShown(foodFx, true);
    SetShown(cookingFx, false);
    SetShown(cap, false);
    if (dish) dish->gameObject()->SetActive(true);
    // The served dish stays visible but is forgotten, so the next SetFoodStage picks its model
    // afresh through StartFood, which also hides the other dishes.
    m_cCacheFood = eng::Ref<eng::Transform>();
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
}

eng::Vector3 FoodWorkshop::GetFoodCameraPos(float& size) const {
    size = kDishCameraSize;
    const eng::Transform* dish = m_cCacheFood.get();
    // Without a cached dish, as after Serve, the camera gets the building's own position.
    return (dish ? dish : transform())->position();
}
