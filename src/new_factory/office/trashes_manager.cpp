/*
 * Draws at random whether a stain appears in one of two lists and keeps that list's signal in
 * step. The two show calls draw a number and hand it to their roll, and a roll that passes goes on
 * to ShowOne, which picks a stain and raises the signal. CheckTrash looks at the stains themselves
 * for lowering it, as no count of them is kept.
 */
#include "new_factory/office/trashes_manager.h"

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/platform/random.h"

namespace {

bool AnyActive(const std::vector<eng::Ref<eng::GameObject>>& list) {
    // A stain under an inactive parent does not count, even when its own flag is on.
    for (const eng::Ref<eng::GameObject>& stain : list)
        if (stain && stain->activeInHierarchy()) return true;
    return false;
}

void CollidersOff(const std::vector<eng::Ref<eng::GameObject>>& list) {
    for (const eng::Ref<eng::GameObject>& stain : list)
        if (stain)
            if (auto* collider = stain->GetComponent<eng::Collider>()) collider->SetEnabled(false);
}

}  // namespace

void TrashesManager::Start() {
    Init();
}

void TrashesManager::Init() {
    CollidersOff(prossesingAreaTrashList);
    CollidersOff(dairyFarmAreaTrashList);
}

void TrashesManager::DairyFarmTrashShow() {
    DairyFarmTrashRoll(eng::Random::Range(0, 100));
}

void TrashesManager::ProcessingTrashShow() {
    ProcessingTrashRoll(eng::Random::Range(0, 100));
}

void TrashesManager::DairyFarmTrashRoll(int r) {
    // 80 itself fails, so 81 to 99 pass: 19 draws in 100.
    if (r <= 80) return;
    ShowOne(dairyFarmAreaTrashList, DairyFarmEmoji);
}

void TrashesManager::ProcessingTrashRoll(int r) {
    // 31 to 99 pass: 69 draws in 100.
    if (r <= 30) return;
    ShowOne(prossesingAreaTrashList, ProcessingEmoji);
}

void TrashesManager::ShowOne(const std::vector<eng::Ref<eng::GameObject>>& list, OwnedEvent<bool>& signal) {
    if (list.empty()) return;
    // The upper bound is left out of the draw, so the index stays inside the list.
    const int index = eng::Random::Range(0, static_cast<int>(list.size()));
    if (eng::GameObject* stain = list[static_cast<std::size_t>(index)].get(); stain && showStain)
        showStain(stain);
    signal.Invoke(true);
}

void TrashesManager::CheckTrash() {
    if (CheckDairyFarmTrash()) DairyFarmEmoji.Invoke(false);
    if (CheckProssesingTrash()) ProcessingEmoji.Invoke(false);
}

bool TrashesManager::CheckDairyFarmTrash() const {
    return AnyActive(dairyFarmAreaTrashList);
}

bool TrashesManager::CheckProssesingTrash() const {
    return AnyActive(prossesingAreaTrashList);
}
