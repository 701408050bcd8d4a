/*
 * Assembles the food workshop from primitive shapes and wires the result into its components.
 * BuildFoodWorkshop places a WorkshopArea at the layout's centre, hangs a FoodWorkshop below it,
 * and fills that component's fields with two alternative looks, the locked block and the kitchen,
 * plus the props used while cooking. The scene starts in the unbuilt state: the block is active,
 * while the kitchen, dishes, cover and effects are switched off. Screens are reached through
 * callbacks that look up the panel when they fire, so the building holds no pointer to them.
 */
#include "scenes/workshop_builders.h"

#include <string>

#include "economy/area_scene_components.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "framework/game_constants.h"
#include "meta_screens/food_workshop_panel.h"
#include "meta_screens/hand_book_panel.h"
#include "new_factory/orders/food_workshop.h"
#include "new_factory/orders/workshop_area.h"
#include "scenes/food_workshop_screen.h"
#include "scenes/head_factory_layout.h"
#include "scenes/head_factory_scene.h"
#include "scenes/scene_shapes.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

// The four work triggers all lead to the same Work state, so the chef moves alike whichever is
// fired. Work has no transition for them: its one way out is the Idle trigger.
constexpr const char* kWorkshopChefController = R"({"name": "WorkshopChef",
 "parameters": [{"name": "Cutting", "type": "Trigger"}, {"name": "Cooking", "type": "Trigger"},
                {"name": "Seasoning", "type": "Trigger"}, {"name": "Washing", "type": "Trigger"},
                {"name": "Idle", "type": "Trigger"}],
 "layers": [{"name": "Base Layer", "defaultState": "Idle",
   "states": [{"name": "Idle", "length": 1.0, "loop": true,
               "transitions": [{"to": "Work", "conditions": [{"parameter": "Cutting", "mode": "If"}]},
                               {"to": "Work", "conditions": [{"parameter": "Cooking", "mode": "If"}]},
                               {"to": "Work", "conditions": [{"parameter": "Seasoning", "mode": "If"}]},
                               {"to": "Work", "conditions": [{"parameter": "Washing", "mode": "If"}]}]},
              {"name": "Work", "length": 1.0, "loop": true,
               "transitions": [{"to": "Idle", "conditions": [{"parameter": "Idle", "mode": "If"}]}]}]}]})";

// Indexed by recipe id minus one. The array takes its size from kWorkshopDishModels, so raising
// that count calls for a further colour here.
const Color kDishColours[kWorkshopDishModels] = {
    Color(0.95f, 0.8f, 0.4f, 1.0f), Color(0.5f, 0.85f, 0.4f, 1.0f), Color(0.98f, 0.9f, 0.6f, 1.0f),
    Color(0.9f, 0.4f, 0.3f, 1.0f)};

// A dish: a plate with the raw pieces (first child) and the cooked pieces (second child) on it, one each per
// progress step, side by side.
eng::GameObject* Dish(eng::Transform* parent, int recipe) {
    // The counter's top is at y 1.0 and its centre at z -1.6, so this point puts the plate just
    // above the middle of it.
    eng::GameObject* dish = Point(("Food" + std::to_string(recipe)).c_str(), parent, {0.0f, 1.1f, -1.6f});
    // Raw has to be created before Cooked, and both before the plate, because the child order
    // tells the two groups apart.
    eng::GameObject* raw = Point("Raw", dish->transform(), {});
    eng::GameObject* cooked = Point("Cooked", dish->transform(), {});
    // Recipe ids start at 1: recipe 1 takes colour 0 and recipe 4 colour 3. An id of 0 would give
    // index -1, outside the array.
    const Color colour = kDishColours[(recipe - 1) % kWorkshopDishModels];
    for (int i = 0; i < kWorkshopDishPieces; ++i) {
        // Four pieces land at x -0.75, -0.25, 0.25 and 0.75, centred on the plate; another piece
        // would sit at 1.25, past the plate's edge at 1.1.
        const Vector3 at{-0.75f + 0.5f * static_cast<float>(i), 0.15f, 0.0f};
        ShapeObject(("Piece" + std::to_string(i)).c_str(), raw->transform(), Shape::Box, at,
                    {0.4f, 0.3f, 0.4f}, Color(0.85f, 0.85f, 0.8f, 1.0f));
        // Slightly larger than the raw piece and raised by half the extra height, so both rest at
        // the same level and the cooked box encloses the raw one if both are shown.
        ShapeObject(("Piece" + std::to_string(i)).c_str(), cooked->transform(), Shape::Box,
                    at + Vector3(0.0f, 0.05f, 0.0f), {0.42f, 0.4f, 0.42f}, colour);
    }
    ShapeObject("Plate", dish->transform(), Shape::Cylinder, {}, {2.2f, 0.05f, 1.0f},
                Color(0.95f, 0.95f, 0.95f, 1.0f));
    dish->SetActive(false);
    return dish;
}

}  // namespace

void BuildFoodWorkshop(HeadFactoryParts& parts) {
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::Workshop);
    shuju* hub = parts.hub.get();
    // Without a hub the area gets a null parent instead of the hub's Scene root.
    eng::GameObject* areaObject = eng::GameObject::Create("WorkshopArea", hub ? hub->Scene.get() : nullptr);
    areaObject->transform()->SetPosition(place.center);
    auto* area = areaObject->AddComponent<WorkshopArea>();
    eng::GameObject* root = eng::GameObject::Create("FoodWorkshop", areaObject->transform());
    auto* workshop = root->AddComponent<FoodWorkshop>();
    workshop->cameraCenter = Point("CameraCenter", root->transform(), {})->transform();
    workshop->fxTrans = Point("Fx", root->transform(), {})->transform();
    // Four units up clears both the locked block, 2 high, and the kitchen walls, 3 high.
    workshop->buildCanvasTrans = Point("CountdownAnchor", root->transform(), {0.0f, 4.0f, 0.0f})->transform();

    // The unbuilt workshop: a grey block whose tap offers the unlock card.
    eng::GameObject* locked = ShapeObject("Locked", root->transform(), Shape::Box, {0.0f, 1.0f, 0.0f},
                                          {10.0f, 2.0f, 8.0f}, Color(0.55f, 0.58f, 0.55f, 1.0f));
    locked->SetTag(Tag::BUILIDNGUNLOCK);
    auto* unlockTap = locked->AddComponent<eng::BoxCollider>();
    unlockTap->SetSize({10.0f, 2.0f, 8.0f});
    auto* card = locked->AddComponent<BuildingTag>();
    card->areaType = BAreaType::Workshop;
    card->buildingId = FoodWorkshop::kBuildingId;
    // The block is handed over in three roles: its collider for taps, an entry in the list of
    // objects to hide, and the lock mask. Replacing the block means updating all of them.
    workshop->boxCollider = unlockTap;
    workshop->hideObjs.emplace_back(locked);
    workshop->lockMask = locked;

    // The kitchen: walls, a counter, four chefs, the dishes on the counter with the cover and effects.
    eng::GameObject* kitchen = Point("Kitchen", root->transform(), {});
    // Everything parented to the kitchen, its tap target included, stays inactive until the
    // kitchen itself is activated.
    kitchen->SetActive(false);
    workshop->normal = kitchen;
    TapTarget(Tag::FOODWORKSHOP.c_str(), kitchen->transform(), {0.0f, 1.5f, 0.0f}, {10.0f, 3.0f, 8.0f});
    ShapeObject("Walls", kitchen->transform(), Shape::Box, {0.0f, 1.5f, 3.6f}, {10.0f, 3.0f, 0.4f},
                Color(0.7f, 0.86f, 0.6f, 1.0f));
    ShapeObject("Counter", kitchen->transform(), Shape::Box, {0.0f, 0.5f, -1.6f}, {6.0f, 1.0f, 1.4f},
                Color(0.75f, 0.65f, 0.5f, 1.0f));
    // One controller is parsed here and passed to all four chefs.
    const auto controller = eng::AnimatorController::FromJson(kWorkshopChefController, "WorkshopChef");
    for (int i = 0; i < 4; ++i) {
        // The chefs stand at x -3, -1, 1 and 3, in the gap between the counter and the back wall.
        eng::GameObject* chef = WorkerFigure("Chef" + std::to_string(i + 1), kitchen->transform(),
                                             {-3.0f + 2.0f * static_cast<float>(i), 0.0f, 0.8f},
                                             Color(0.98f, 0.98f, 0.98f, 1.0f));
        workshop->lstChefs.emplace_back(Animated(chef, controller));
    }
    // Appended in id order, so the dish of recipe n is at index n - 1 of lstFoods.
    for (int recipe = 1; recipe <= kWorkshopDishModels; ++recipe)
        workshop->lstFoods.emplace_back(Dish(kitchen->transform(), recipe));
    // Centred over the same spot as the dishes, which all share one position on the counter.
    eng::GameObject* cover = ShapeObject("Cap", kitchen->transform(), Shape::Sphere, {0.0f, 1.4f, -1.6f},
                                         {2.0f, 1.0f, 1.0f}, Color(0.8f, 0.8f, 0.85f, 1.0f));
    cover->SetActive(false);
    workshop->cap = cover;
    eng::GameObject* served = ShapeObject("FoodFx", kitchen->transform(), Shape::Sphere, {0.0f, 2.2f, -1.6f},
                                          {0.6f, 0.6f, 0.6f}, Color(1.0f, 0.9f, 0.3f, 0.7f));
    served->SetActive(false);
    workshop->foodFx = served;
    eng::GameObject* steam = ShapeObject("CookingFx", kitchen->transform(), Shape::Sphere, {0.0f, 2.6f, 0.8f},
                                         {1.2f, 0.8f, 1.2f}, Color(0.95f, 0.95f, 0.95f, 0.5f));
    steam->SetActive(false);
    workshop->cookingFx = steam;

    BuildFoodWorkshopScreen(parts.world.canvas.get());

    // The screens hear the building when they are there.
    workshop->handBookWorkshop.Add(workshop, [](int level) {
        // The panel is looked up at each call, so it may be created after the building; a level
        // change that comes while there is none is dropped.
        if (HandBookPanel* book = HandBookPanel::Instance()) book->TestConditions("Workshop", level, 0);
    });
    workshop->unlockStatusChanged.Add(workshop, [](bool built) {
        if (FoodWorkshopPanel* screen = FoodWorkshopPanel::Instance()) screen->SetUnlockStatus(built);
    });
    area->lstBuildings.emplace_back(workshop);
}

}  // namespace scenes
