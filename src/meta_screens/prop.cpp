/*
 * Turns a tap on a dropped collectible into a reward claim. TriggerEffect climbs to the area
 * object, reads the area's number from its name and passes it with the model to the scene's
 * CheeseCtrl.
 */
#include "meta_screens/prop.h"

#include <optional>
#include <string>

#include "economy/game_scene_manager.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "meta_screens/cheese_ctrl.h"

namespace {

// The object `levels` parents above `from`, or null.
eng::Transform* Ancestor(eng::Transform* from, int levels) {
    // Stops early when the parents run out, so a shallow hierarchy yields null, which AreaNumber
    // accepts.
    for (int i = 0; i < levels && from; ++i) from = from->parent();
    return from;
}

// The digit at `index` of the object's name (the area's number, "CheeseTrans_1" and the like).
std::optional<int> AreaNumber(const eng::Transform* area, std::size_t index) {
    if (!area) return std::nullopt;
    const std::string& name = area->gameObject()->name();
    // The length test must come before the character is read. One digit is taken: index 12 of
    // "CheeseTrans_1" is '1', giving 1.
    if (index >= name.size() || name[index] < '0' || name[index] > '9') return std::nullopt;
    return name[index] - '0';
}

}  // namespace

void Prop::TriggerEffect() {
    GameSceneManager* scene = GameSceneManager::Instance();
    CheeseCtrl* cheeses = scene ? scene->cheeseCtrl.get() : nullptr;
    if (!cheeses) {
        eng::Log::Warning("Prop: the scene has no collectible controller; the tap claims nothing");
        return;
    }
    // The climb and the digit's index belong together, since each kind hangs at its own depth
    // under a differently named area.
    const bool humorous = propType == PropType::CheeseHumerous;
    eng::Transform* area = Ancestor(transform(), humorous ? 2 : 3);
    const std::optional<int> number = AreaNumber(area, humorous ? 20 : 12);
    if (!number) {
        eng::Log::Format(eng::LogLevel::Error, "Prop {}: no area number in the names above it",
                         gameObject()->name());
        return;
    }
    if (humorous)
        cheeses->GetCheeseHumorousReward(*number, gameObject());
    else if (eng::Transform* model = transform()->parent())
        cheeses->GetNoteReward(*number, model->gameObject());
}
