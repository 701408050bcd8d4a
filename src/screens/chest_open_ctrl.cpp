/*
 * Runs the stage of the chest screen: ShowChest turns the camera rig on, leaves one model active
 * and makes its animator the target of Open and Close. ShowChest has to come first, since without
 * a current animator both triggers do nothing.
 */
#include "screens/chest_open_ctrl.h"

#include "engine/platform/enum_table.h"
#include "engine/platform/log.h"

void ChestOpenCtrl::Start() {
    HideCamera();
}

void ChestOpenCtrl::ShowChest(ChestType type) {
    ShowCamera();
    for (const eng::Ref<eng::GameObject>& model : chestItems)
        if (eng::GameObject* go = model.get()) go->SetActive(false);
    // Dropped before the type is checked, so an unknown type cannot leave Open driving the hidden
    // model of the last chest.
    curAnimator.reset();
    // Only Free, Rare and Epic chests are ever opened; any other type has no model here.
    const int slot = static_cast<int>(type) - 1;
    if (slot < 0 || slot >= static_cast<int>(chestItems.size()) ||
        !chestItems[static_cast<std::size_t>(slot)]) {
        eng::Log::Error("ChestOpenCtrl: no chest model for " + eng::EnumName(type));
        return;
    }
    eng::GameObject* model = chestItems[static_cast<std::size_t>(slot)].get();
    model->SetActive(true);
    curAnimator = model->GetComponent<eng::Animator>();
    Close();
}

void ChestOpenCtrl::Open() {
    if (eng::Animator* animator = curAnimator.get()) animator->SetTrigger("Open");
}

void ChestOpenCtrl::Close() {
    if (eng::Animator* animator = curAnimator.get()) animator->SetTrigger("Close");
}

void ChestOpenCtrl::ShowCamera() {
    if (eng::GameObject* rig = cameraParent.get()) rig->SetActive(true);
}

void ChestOpenCtrl::HideCamera() {
    if (eng::GameObject* rig = cameraParent.get()) rig->SetActive(false);
}
