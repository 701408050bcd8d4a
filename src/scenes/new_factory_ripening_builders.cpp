/*
 * Puts the ripening station together: the area on its pad, the hall with its floors and shelf
 * groups, and, when an Office is found, two fleets of forklifts added to that office's lists.
 * BuildNewRipening drives the rest: BuildHall makes the hall, Forklift makes one truck per call,
 * and AddForkliftFigures publishes the trucks' counts. The office has to be in the scene by then,
 * or the hall is built with no trucks. The figures are callbacks that read the live objects
 * through refs when they are called, so nothing is counted here.
 */
#include "scenes/new_factory_ripening_builders.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "framework/game_constants.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/ripening/ripening_figures.h"
#include "new_factory/office/office.h"
#include "new_factory/ripening/cheese_fork_lift.h"
#include "new_factory/ripening/milk_ripening.h"
#include "new_factory/ripening/milk_ripening_area.h"
#include "new_factory/ripening/ripen_shelf.h"
#include "new_factory/ripening/ripening_goods.h"
#include "new_factory/ripening/ripening_hall_figures.h"
#include "scenes/new_factory_layout.h"
#include "scenes/new_factory_scene.h"
#include "scenes/ripening_builders.h"
#include "scenes/scene_shapes.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

const Color kFloor(0.8f, 0.6f, 0.42f, 1.0f);
const Color kDieForklift(0.9f, 0.55f, 0.15f, 1.0f);
const Color kCheeseForklift(0.25f, 0.6f, 0.85f, 1.0f);
const Color kFork(0.3f, 0.3f, 0.3f, 1.0f);
const Color kPiece(0.98f, 0.78f, 0.3f, 1.0f);

constexpr int kGroups = 8;
constexpr int kFloors = 3;
// The hall's groups are drawn smaller than the Head Factory's, to fit the pad.
constexpr float kGroupScale = 0.6f;
// As many forklifts per list as the number unit's largest value.
constexpr int kForkliftsPerList = 3;

// Built on the first call and shared by the forklifts through the function's static. No
// transitions are declared here, so setting WorkStep does not by itself carry the animator from
// Idle to Walk.
std::shared_ptr<const eng::AnimatorController> ForkliftController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("CheeseForkLift");
        b.Int("WorkStep");
        b.State("Idle", 1.0f, true);
        b.State("Walk", 1.0f, true);
        return b.Build();
    }();
    return controller;
}

// The floors, shelf groups and tap target hang under Built, which the hall keeps as normal, so
// switching that one object shows or hides them together. The root with the MilkRipening component
// stays outside it.
MilkRipening* BuildHall(eng::Transform* parent) {
    eng::GameObject* root = Point("MilkRipening", parent, Vector3::zero);
    eng::Transform* t = root->transform();
    auto* hall = root->AddComponent<MilkRipening>();
    hall->BuildingName = "Ripening";
    hall->cameraCenter = t;
    eng::GameObject* built = Point("Built", t, Vector3::zero);
    hall->normal = built;
    for (int level = 1; level <= kFloors; ++level) {
        // Higher floors are lighter: the factor is 0.85, 0.9 and 0.95 for levels 1 to 3, so level
        // 1's red is 0.8 * 0.85 = 0.68.
        const float shade = 0.8f + 0.05f * static_cast<float>(level);
        hall->lstFloors.emplace_back(ShapeObject(
            ("Floor" + std::to_string(level)).c_str(), built->transform(), Shape::Box, {0.0f, 0.1f, 0.0f},
            {9.6f, 0.04f, 7.6f}, Color(kFloor.r * shade, kFloor.g * shade, kFloor.b * shade, 1.0f)));
    }
    // Two rows of four, at x -3.75, -1.25, 1.25 and 3.75. Index 5 is column 1 of the back row, so
    // x -1.25, z -2, and is passed on as group 6. The layout holds exactly eight: a ninth (index
    // 8) would land on index 4's place.
    for (int i = 0; i < kGroups; ++i) {
        const float x = -3.75f + 2.5f * static_cast<float>(i % 4);
        const float z = i < 4 ? 2.0f : -2.0f;
        RipenShelfGroup* group = BuildRipenShelfGroup(built->transform(), {x, 0.0f, z}, i + 1);
        group->transform()->SetLocalScale({kGroupScale, kGroupScale, kGroupScale});
        hall->lstRipenShelves.emplace_back(group);
    }
    TapTarget(Tag::BUILIDNGAREA.c_str(), built->transform(), {0.0f, 1.0f, 0.0f}, {9.6f, 2.0f, 7.6f});
    return hall;
}

CheeseForkLift* Forklift(const std::string& name, eng::Transform* parent, Vector3 at, Color colour,
                         BAreaType load, BAreaType unload) {
    eng::GameObject* go = Point(name.c_str(), parent, Vector3::zero);
    go->transform()->SetPosition(at);
    eng::GameObject* body = Point("Truck", go->transform(), Vector3::zero);
    ShapeObject("Body", body->transform(), Shape::Box, {0.0f, 0.5f, 0.0f}, {0.9f, 0.8f, 1.4f}, colour);
    ShapeObject("Mast", body->transform(), Shape::Box, {0.0f, 1.0f, 0.8f}, {0.8f, 1.6f, 0.15f}, kFork);
    eng::GameObject* goods = Point("ForkGoods", body->transform(), {0.0f, 0.6f, 1.1f});
    // The pieces sit 0.2 apart from x -0.3 to 0.3 and start hidden, so a new truck shows empty
    // forks.
    for (int i = 0; i < 4; ++i)
        ShapeObject(("Piece" + std::to_string(i)).c_str(), goods->transform(), Shape::Cylinder,
                    {-0.3f + 0.2f * static_cast<float>(i), 0.0f, 0.0f}, {0.18f, 0.15f, 0.18f}, kPiece)
            ->SetActive(false);
    auto* agent = go->AddComponent<eng::NavMeshAgent>();
    auto* forklift = go->AddComponent<CheeseForkLift>();
    auto* collider = go->AddComponent<eng::BoxCollider>();
    collider->SetCenter({0.0f, 0.5f, 0.0f});
    collider->SetSize({0.9f, 1.0f, 1.4f});
    // The mask is read from the forklift component, so that has to be added before this line.
    agent->SetAreaMask(static_cast<std::uint32_t>(forklift->m_iUpMask));
    forklift->actorAnima = Animated(go, ForkliftController());
    forklift->moveSpeed = 4.0f;
    forklift->truck = body->transform();
    forklift->forkGoods = goods->transform();
    forklift->emojiTrans = go->transform();
    forklift->loadArea = load;
    forklift->uploadArea = unload;
    auto* home = Point((name + "_Start").c_str(), go->transform(), Vector3::zero)->AddComponent<PathCell>();
    forklift->startPoint = home;
    return forklift;
}

// Each figure is keyed by the truck's object name, so names must differ across both fleets. The
// callbacks capture a ref and not the raw pointer, and an empty ref reads as 0.
void AddForkliftFigures(const std::vector<eng::Ref<CheeseForkLift>>& forklifts) {
    FigureBoard& board = FigureBoard::Current();
    for (const eng::Ref<CheeseForkLift>& entry : forklifts) {
        CheeseForkLift* forklift = entry.get();
        if (!forklift) continue;
        const std::string name = forklift->gameObject()->name();
        const eng::Ref<CheeseForkLift> ref(forklift);
        board.Add(ripening_figures::kForks, {name}, forklift,
                  [ref] { return FigureValue(std::int64_t{ref ? ref->m_iOnForks : 0}); });
        board.Add(ripening_figures::kLoaded, {name}, forklift,
                  [ref] { return FigureValue(std::int64_t{ref ? ref->m_lLoaded : 0}); });
        board.Add(ripening_figures::kUnloaded, {name}, forklift,
                  [ref] { return FigureValue(std::int64_t{ref ? ref->m_lUnloaded : 0}); });
    }
}

}  // namespace

void BuildNewRipening(NewFactoryParts& parts) {
    const NewFactoryPlace& place = NewFactoryLayoutPlace(NewFactorySite::Ripening);
    eng::GameObject* areaObject = Point("MilkRipeningArea", parts.root->transform(), place.center);
    auto* area = areaObject->AddComponent<MilkRipeningArea>();
    MilkRipening* hall = BuildHall(areaObject->transform());
    area->lstBuildings = {eng::Ref<BuildingBase>(hall)};

    // The die forklifts wait between the pressing and the hall, the cheese forklifts between the hall and
    // the packing building.
    if (Office* office = eng::FindObjectOfType<Office>(true)) {
        eng::GameObject* fleet = Point("CheeseForkLifts", parts.root->transform(), Vector3::zero);
        const Vector3 toPressing = place.center + Vector3(4.0f, 0.0f, 5.5f);
        const Vector3 toPacking = place.center + Vector3(-6.0f, 0.0f, 5.0f);
        for (int n = 1; n <= kForkliftsPerList; ++n) {
            // The steps are 0, 1.5 and 3. Die forklifts line up towards +x (4, 5.5 and 7 from the
            // pad's centre) and cheese forklifts towards -x (-6, -7.5 and -9), so the two rows
            // grow away from each other.
            const float step = 1.5f * static_cast<float>(n - 1);
            office->lstDieForkLifts.emplace_back(Forklift(
                "DieForkLift" + std::to_string(n), fleet->transform(), toPressing + Vector3(step, 0.0f, 0.0f),
                kDieForklift, BAreaType::FinishingDie, BAreaType::Ripening));
            office->lstCheeseForkLifts.emplace_back(
                Forklift("CheeseForkLift" + std::to_string(n), fleet->transform(),
                         toPacking + Vector3(-step, 0.0f, 0.0f), kCheeseForklift, BAreaType::Ripening,
                         BAreaType::Packing));
        }
        // Called after the loop because the function walks a whole list; inside the loop, the
        // first truck would be registered again on each round.
        AddForkliftFigures(office->lstDieForkLifts);
        AddForkliftFigures(office->lstCheeseForkLifts);
    }

    const eng::Ref<MilkRipening> ref(hall);
    // Adds up read(slot) over the goods slots of the hall's shelves, so slots giving 2, 0 and 5
    // total 7. A missing hall gives 0, but groups, shelves and slots are dereferenced unchecked
    // and must be set.
    const auto slots = [ref](auto read) {
        std::int64_t total = 0;
        if (ref)
            for (const eng::Ref<RipenShelfGroup>& group : ref->lstRipenShelves)
                for (const eng::Ref<RipenShelf>& shelf : group->lstRipenShelfs)
                    for (const eng::Ref<RipeningGoods>& slot : shelf->lstGoodsGroups) total += read(*slot);
        return FigureValue(total);
    };
    FigureBoard& board = FigureBoard::Current();
    // The summing lambda is captured by copy, because a callback kept by the board must not refer
    // to this function's locals.
    board.Add(ripening_figures::kShelves, hall, [slots] {
        return slots([](const RipeningGoods& s) { return std::int64_t{s.m_iCurStorage}; });
    });
    board.Add(ripening_hall_figures::kRipened, hall,
              [slots] { return slots([](const RipeningGoods& s) { return std::int64_t{s.m_lRipened}; }); });
}

}  // namespace scenes
