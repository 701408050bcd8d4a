#pragma once
// The New Factory's stains: a cow's meal may leave one on the farm, a milk forklift's trip one in the
// processing area. A new stain raises its area's signal with true (the carriers there look sick); a
// cleaning lowers both signals with false while a stain object of the list is active.
//
// The stains are the floor's stain spots; this floor knows them as objects, and the scene wires `showStain`
// to the spot's own show.

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "framework/owned_event.h"
#include "framework/singletons.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

class TrashesManager : public SingletonMono<TrashesManager> {
public:
    std::vector<eng::Ref<eng::GameObject>> prossesingAreaTrashList;
    std::vector<eng::Ref<eng::GameObject>> dairyFarmAreaTrashList;
    OwnedEvent<bool> ProcessingEmoji;
    OwnedEvent<bool> DairyFarmEmoji;
    // Shows one stain (its collider on, its visual shown).
    std::function<void(eng::GameObject*)> showStain;

    void Start() override;
    // Turns off every stain's collider, so that hidden stains cannot be tapped.
    void Init();
    void DairyFarmTrashShow();
    void ProcessingTrashShow();
    void CheckTrash();
    bool CheckDairyFarmTrash() const;
    bool CheckProssesingTrash() const;

    // The rolls, with r from 0 to 99: a farm stain above 80, a processing stain above 30.
    void DairyFarmTrashRoll(int r);
    void ProcessingTrashRoll(int r);

private:
    void ShowOne(const std::vector<eng::Ref<eng::GameObject>>& list, OwnedEvent<bool>& signal);
};
