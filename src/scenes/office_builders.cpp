/*
 * Builds the vault with its tip jar and the generator room, each under an area object placed at
 * its pad's centre. The models for the levels are created up front, stacked in one place with only
 * the first shown, and stored in level order so that a list index stands for a level. The finished
 * building is then added to its area's list and, when there is a hub, to the hub's own pointer.
 * Without a hub the area is created with no parent and nothing else changes.
 */
#include "scenes/office_builders.h"

#include <string>

#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "framework/game_constants.h"
#include "head_factory/office/fadianji.h"
#include "head_factory/office/jinku.h"
#include "new_factory/office/generator_area.h"
#include "new_factory/office/vault_tip.h"
#include "scenes/head_factory_layout.h"
#include "scenes/head_factory_scene.h"
#include "scenes/scene_shapes.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;

}  // namespace

// Creates area, building, level models and jar from the outside in, and links them up only at the
// end, when the vault's lists are filled.
void BuildVault(HeadFactoryParts& parts) {
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::Vault);
    shuju* hub = parts.hub.get();
    eng::GameObject* areaObject = eng::GameObject::Create("VaultArea", hub ? hub->Scene.get() : nullptr);
    areaObject->transform()->SetPosition(place.center);
    auto* area = areaObject->AddComponent<VaultArea>();

    eng::GameObject* root = eng::GameObject::Create("jinku", areaObject->transform());
    auto* vault = root->AddComponent<jinku>();
    // Replaces the contents with exactly three zeros, so the indices 0 to 2 exist from the start.
    vault->niuLV.assign(3, 0);
    vault->cameraCenter = Point("CameraCenter", root->transform(), {})->transform();
    // The tap box is 6.0 wide and deep, enough to enclose even the largest room, which is 5.6.
    TapTarget("jinku2", root->transform(), {0.0f, 1.5f, 0.0f}, {6.0f, 3.0f, 6.0f});
    // One room per building level, larger and brighter each time.
    for (int level = 0; level < 5; ++level) {
        // The side goes from 3.6 to 5.6 and the shade from 0.55 to 0.87 over the five levels.
        // Another level would make the room 6.1 wide, more than the tap box above.
        const float side = 3.6f + 0.5f * static_cast<float>(level);
        const float shade = 0.55f + 0.08f * static_cast<float>(level);
        eng::GameObject* room = ShapeObject(("Room" + std::to_string(level + 1)).c_str(), root->transform(),
                                            Shape::Box, {0.0f, 1.2f, 0.0f}, {side, 2.4f, side},
                                            eng::Color(shade, shade * 0.85f, 0.25f, 1.0f));
        room->SetActive(level == 0);
        vault->fangjian.emplace_back(room);
    }

    // The tip jar in front of the vault.
    eng::GameObject* jarRoot = Point("VaultTip", root->transform(), {0.0f, 0.0f, -3.2f});
    // The component sits on the jar's parent, which stays active while the jar itself is hidden,
    // so it can still show the jar later.
    auto* tip = jarRoot->AddComponent<VaultTip>();
    eng::GameObject* jar = ShapeObject("Jar", jarRoot->transform(), Shape::Cylinder, {0.0f, 0.6f, 0.0f},
                                       {0.9f, 1.2f, 0.9f}, eng::Color(0.98f, 0.9f, 0.35f, 1.0f));
    // A child of the jar, so the tap area comes and goes with it.
    TapTarget(Tag::VAULTTIP.c_str(), jar->transform(), eng::Vector3::zero, {1.2f, 1.4f, 1.2f});
    jar->SetActive(false);
    tip->model = jar;

    // The area refers to the same vault twice, by its own pointer and in the general list of
    // buildings; both need to be set.
    area->vault = vault;
    area->lstBuildings.emplace_back(vault);
    if (hub) hub->jinku = vault;
}

// Follows the same pattern as BuildVault, with two sets of models: generators by level and
// batteries by charge step.
void BuildGeneratorRoom(HeadFactoryParts& parts) {
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::Generator);
    shuju* hub = parts.hub.get();
    eng::GameObject* areaObject = eng::GameObject::Create("GeneratorArea", hub ? hub->Scene.get() : nullptr);
    areaObject->transform()->SetPosition(place.center);
    auto* area = areaObject->AddComponent<GeneratorArea>();

    eng::GameObject* root = eng::GameObject::Create("fadianji", areaObject->transform());
    auto* room = root->AddComponent<fadianji>();
    room->niuLV.assign(3, 0);
    room->cameraCenter = Point("CameraCenter", root->transform(), {})->transform();
    TapTarget("fadianshi", root->transform(), {0.0f, 1.5f, 0.0f}, {8.0f, 3.0f, 8.0f});
    // A generator per room level: a cylinder that grows with the level.
    for (int level = 0; level < 6; ++level) {
        // Used as the cylinder's width and depth, it goes from 1.6 to 3.1 over the six levels,
        // while the height goes from 2.0 to 3.0.
        const float radius = 1.6f + 0.3f * static_cast<float>(level);
        eng::GameObject* generator =
            ShapeObject(("Generator" + std::to_string(level + 1)).c_str(), root->transform(), Shape::Cylinder,
                        {-1.5f, 1.0f, 0.0f}, {radius, 2.0f + 0.2f * static_cast<float>(level), radius},
                        eng::Color(0.35f, 0.4f, 0.48f, 1.0f));
        generator->SetActive(level == 0);
        room->fadianjia.emplace_back(generator);
    }
    // Batteries 0 to 6 in a row, then the small and the large battery bank (7 and 8).
    for (int i = 0; i < 7; ++i) {
        // The row runs along z from -3.0 for battery 0 to 3.0 for battery 6, one unit apart.
        eng::GameObject* battery = ShapeObject(("Battery" + std::to_string(i)).c_str(), root->transform(),
                                               Shape::Box, {2.4f, 0.4f, -3.0f + static_cast<float>(i)},
                                               {0.7f, 0.8f, 0.6f}, eng::Color(0.3f, 0.8f, 0.4f, 1.0f));
        battery->SetActive(i == 0);
        room->dianchi.emplace_back(battery);
    }
    room->dianchi.emplace_back(ShapeObject("BatteryBankSmall", root->transform(), Shape::Box,
                                           {3.6f, 0.5f, 0.0f}, {0.8f, 1.0f, 2.0f},
                                           eng::Color(0.25f, 0.6f, 0.35f, 1.0f)));
    eng::GameObject* large =
        ShapeObject("BatteryBankLarge", root->transform(), Shape::Box, {3.6f, 0.7f, 0.0f}, {1.0f, 1.4f, 4.0f},
                    eng::Color(0.2f, 0.9f, 0.45f, 1.0f));
    large->SetActive(false);
    // Has to be added after the small bank, since the position in dianchi is the battery's number.
    room->dianchi.emplace_back(large);
    // The low-power bubble over the room.
    eng::GameObject* bubble = ShapeObject("LowPower", root->transform(), Shape::Sphere, {0.0f, 4.0f, 0.0f},
                                          {0.8f, 0.8f, 0.8f}, eng::Color(0.95f, 0.2f, 0.2f, 1.0f));
    bubble->SetActive(false);
    room->emoji = bubble;

    area->lstBuildings.emplace_back(room);
    if (hub) hub->fd = room;
}

}  // namespace scenes
