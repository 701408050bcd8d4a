/*
 * Assembles the milk processing hall: three buildings in a row, each with five mixing pools, two
 * case places and two porters. BuildMilkProcessing registers the lump template first, because
 * every pool looks it up while being built. Within a building the pools are at the back, the exits
 * in the middle and the cases in front, so lumps are carried from back to front. The figures
 * registered at the end walk from buildings to their pools, porters or cases each time they are
 * read.
 */
#include "scenes/new_factory_processing_builders.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "framework/ledger/figure_board.h"
#include "new_factory/curd/milk_porter.h"
#include "new_factory/curd/milk_processing.h"
#include "new_factory/curd/mixing_worker.h"
#include "new_factory/curd/processing_figures.h"
#include "new_factory/new_factory_areas.h"
#include "scenes/new_factory_builder_parts.h"
#include "scenes/new_factory_layout.h"
#include "scenes/new_factory_scene.h"
#include "scenes/scene_shapes.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

const Color kHall(0.62f, 0.7f, 0.78f, 1.0f);
const Color kPool(0.3f, 0.55f, 0.75f, 1.0f);
const Color kCurd(0.98f, 0.9f, 0.5f, 1.0f);
const Color kWorker(0.2f, 0.65f, 0.55f, 1.0f);
const Color kPorter(0.7f, 0.4f, 0.75f, 1.0f);
const Color kCase(0.55f, 0.4f, 0.25f, 1.0f);
const Color kLock(0.45f, 0.45f, 0.5f, 1.0f);
const Color kFx(1.0f, 0.95f, 0.4f, 1.0f);

constexpr int kBuildings = 3;
constexpr int kPoolsPerBuilding = 5;
constexpr int kWorkersPerPool = 2;
// Also the number of put-up cells in each pool and of exits in each building, so every porter
// index has a cell of its own in both.
constexpr int kPorters = 2;
constexpr int kCases = 2;
// Leaves 0.2 between neighbouring floors, which are 3.1 wide, and 0.1 between the 3.2 wide tap
// targets. A smaller spacing would make the targets overlap.
constexpr float kBuildingSpacing = 3.3f;
// One mixing cycle's work animation at normal speed.
constexpr float kMixingSeconds = 20.0f;
const char* const kLumpTemplate = "NewFactory/MilkLump";

// Created on the first call and shared by all pools. There is no transition out of Work, so its
// end has to be noticed and handled by whoever plays it.
std::shared_ptr<const eng::AnimatorController> PoolController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("MixingPool");
        b.State("Idle", 1.0f, true);
        b.State("Work", kMixingSeconds);
        return b.Build();
    }();
    return controller;
}

std::shared_ptr<const eng::AnimatorController> MixingWorkerController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("MixingWorker");
        b.State("Idle", 1.0f, true);
        b.State("Walk", 1.0f, true);
        b.State("Operation", 1.0f, true);
        b.State("Mixing", 1.0f, true);
        b.State("Cutting", 1.5f);
        return b.Build();
    }();
    return controller;
}

std::shared_ptr<const eng::AnimatorController> PorterController() {
    static const auto controller = NewFactoryWalkerController("MilkPorter");
    return controller;
}

// The one shape for a lump wherever it appears: in the pool, in a case, in a porter's hands and in
// the template. Changing its size changes all of them, including the spacing they need.
eng::GameObject* Lump(const char* name, eng::Transform* parent, Vector3 at) {
    return ShapeObject(name, parent, Shape::Box, at, {0.24f, 0.2f, 0.3f}, kCurd);
}

// Builds the pool for one level. All levels of a building occupy the same place, so no more than
// one should be active at a time.
MilkMixingPool* Pool(int level, eng::Transform* parent) {
    eng::GameObject* go = Point(("MixingPool" + std::to_string(level)).c_str(), parent, {0.0f, 0.0f, -1.8f});
    auto* pool = go->AddComponent<MilkMixingPool>();
    // Deeper pools at higher levels.
    ShapeObject("Basin", go->transform(), Shape::Box, {0.0f, 0.25f, 0.0f},
                {2.8f, 0.5f + 0.08f * static_cast<float>(level), 1.2f}, kPool);
    pool->animator = Animated(go, PoolController());
    eng::GameObject* lumps = Point("MilkLumps", go->transform(), Vector3::zero);
    pool->milkLumps = lumps->transform();
    // A lump already in place, which marks where the pile begins. The next line fetches the
    // registered template, which must exist by then.
    pool->lumpTemplate = Lump("Lump", lumps->transform(), {1.05f, 0.6f, -0.2f});
    pool->lumpCopy = eng::Templates::Find(kLumpTemplate);
    pool->offset = {0.3f, 0.4f};
    pool->unlockFx =
        ShapeObject("UnlockFx", go->transform(), Shape::Sphere, {0.0f, 1.2f, 0.0f}, {0.6f, 0.6f, 0.6f}, kFx);
    // Cell p has the same x as exit p and belongs on the same side, so the two porters' routes run
    // side by side without crossing.
    for (int p = 0; p < kPorters; ++p)
        pool->lstPathPoints.emplace_back(NewFactoryCell("PutUp" + std::to_string(p), go->transform(),
                                                        {p == 0 ? -0.6f : 0.6f, 0.0f, 0.9f}));
    for (int w = 0; w < kWorkersPerPool; ++w) {
        // Mirrors the two workers, one at each end of the basin, at x = -1.8 and 1.8.
        const float side = w == 0 ? -1.0f : 1.0f;
        eng::GameObject* body = WorkerFigure("MixingWorker" + std::to_string(w), go->transform(),
                                             {1.8f * side, 0.0f, -0.4f}, kWorker);
        auto* worker = body->AddComponent<MixingWorker>();
        worker->actorAnima = Animated(body, MixingWorkerController());
        worker->moveSpeed = 2.0f;
        worker->startPoint = NewFactoryCell("Home", body->transform(), Vector3::zero);
        worker->workPoint = NewFactoryCell("Work", body->transform(), {-0.6f * side, 0.0f, -0.4f});
        pool->lstWorkers.emplace_back(worker);
    }
    // Only the first level's pool is shown at the start; the other four are complete but inactive.
    go->SetActive(level == 1);
    return pool;
}

// A case stands between its two visitors: porters come to z = 2.3 - 0.8 = 1.5 on the pool side,
// and trucks to z = 2.3 + 1.2 = 3.5 on the outer side.
MilkTransportCase* CasePlace(int index, eng::Transform* parent) {
    const float x = index == 0 ? -0.8f : 0.8f;
    eng::GameObject* go = Point(("CasePlace" + std::to_string(index)).c_str(), parent, {x, 0.0f, 2.3f});
    auto* place = go->AddComponent<MilkTransportCase>();
    eng::GameObject* model =
        ShapeObject("Case", go->transform(), Shape::Box, {0.0f, 0.3f, 0.0f}, {1.2f, 0.6f, 0.9f}, kCase);
    place->modle = model;
    // Under the case's model, so hiding the model hides the lumps as well.
    eng::GameObject* items = Point("Lumps", model->transform(), Vector3::zero);
    // Two rows of four: i = 5 gives x = -0.15 and z = 0.2. Places from i = 8 on would repeat those
    // of the second row, so a limit above eight needs another row here.
    for (int i = 0; i < place->m_iMaxLump; ++i)
        Lump(("Lump" + std::to_string(i)).c_str(), items->transform(),
             {-0.45f + 0.3f * static_cast<float>(i % 4), 0.7f, i < 4 ? -0.2f : 0.2f});
    place->lumpItems = items->transform();
    place->porterPoint = NewFactoryCell("PorterPoint", go->transform(), {0.0f, 0.0f, -0.8f});
    place->truckPoint = NewFactoryCell("TruckPoint", go->transform(), {0.0f, 0.0f, 1.2f});
    return place;
}

MilkProcessing* Building(int n, eng::Transform* parent, Vector3 local, bool built) {
    const std::string name = "Processing" + std::to_string(n);
    eng::GameObject* go = Point(name.c_str(), parent, local);
    auto* building = go->AddComponent<MilkProcessing>();
    building->BuildingName = name;
    building->cameraCenter = go->transform();
    eng::GameObject* shown = Point("Built", go->transform(), Vector3::zero);
    ShapeObject("Floor", shown->transform(), Shape::Box, {0.0f, 0.03f, 0.0f}, {3.1f, 0.06f, 7.4f}, kHall);
    building->normal = shown;
    eng::GameObject* mask =
        ShapeObject("Locked", go->transform(), Shape::Box, {0.0f, 0.3f, 0.0f}, {3.0f, 0.6f, 7.0f}, kLock);
    // The target goes away with the mask it hangs from. The last argument is 21 to 23, different
    // for each building.
    UnlockTapTarget(mask->transform(), {0.0f, 0.5f, 0.0f}, {3.2f, 1.6f, 7.2f}, BAreaType::Processing, 20 + n);
    building->lockMask = mask;
    // The floor and its contents or the mask, one of the two being active. Pools, cases and
    // porters are added afterwards in every building, locked or not.
    shown->SetActive(built);
    mask->SetActive(!built);

    // Added in order of level, so the pool of level n is at index n - 1.
    for (int level = 1; level <= kPoolsPerBuilding; ++level)
        building->lstMixingPools.emplace_back(Pool(level, shown->transform()));
    for (int c = 0; c < kCases; ++c)
        building->lstTransportCases.emplace_back(CasePlace(c, shown->transform()));
    for (int p = 0; p < kPorters; ++p) {
        const float x = p == 0 ? -0.6f : 0.6f;
        building->lstOutPoint.emplace_back(
            NewFactoryCell("Exit" + std::to_string(p), shown->transform(), {x, 0.0f, 0.4f}));
        // Porters start at x = -1.2 and 1.2, twice as far out as their exits, which leaves the
        // exits free.
        eng::GameObject* body = WorkerFigure("MilkPorter" + std::to_string(p), shown->transform(),
                                             {x * 2.0f, 0.0f, 0.2f}, kPorter);
        auto* porter = body->AddComponent<MilkPorter>();
        porter->actorAnima = Animated(body, PorterController());
        porter->moveSpeed = 2.5f;
        porter->startPoint = NewFactoryCell("Home", body->transform(), Vector3::zero);
        eng::GameObject* hands = Point("HandLumps", body->transform(), {0.0f, 1.0f, 0.35f});
        // Two lumps side by side: centres 0.28 apart and each 0.24 wide, so a gap of 0.04 shows
        // between them. They stay hidden until something is carried.
        Lump("Lump0", hands->transform(), {-0.14f, 0.0f, 0.0f});
        Lump("Lump1", hands->transform(), {0.14f, 0.0f, 0.0f});
        hands->SetActive(false);
        porter->handLumps = hands;
        building->lstPorter.emplace_back(porter);
    }
    return building;
}

}  // namespace

void BuildMilkProcessing(NewFactoryParts& parts) {
    // The check keeps a second build from registering the name twice. This has to come before the
    // buildings, whose pools look the template up.
    if (!eng::Templates::IsRegistered(kLumpTemplate))
        eng::Templates::Register(kLumpTemplate, [] { return Lump("Lump", nullptr, Vector3::zero); });
    const NewFactoryPlace& place = NewFactoryLayoutPlace(NewFactorySite::Processing);
    eng::GameObject* areaObject = Point("MilkProcessingArea", parts.root->transform(), place.center);
    auto* area = areaObject->AddComponent<MilkProcessingArea>();
    // n - 2 centres the row on the area: x = -3.3, 0 and 3.3. Only the first building starts
    // unlocked.
    for (int n = 1; n <= kBuildings; ++n)
        area->lstBuildings.emplace_back(Building(
            n, areaObject->transform(), {kBuildingSpacing * static_cast<float>(n - 2), 0.0f, 0.0f}, n == 1));

    std::vector<eng::Ref<MilkProcessing>> buildings;
    for (const eng::Ref<BuildingBase>& building : area->lstBuildings)
        buildings.emplace_back(dynamic_cast<MilkProcessing*>(building.get()));
    // Adds in double because the pay may have a fraction; whole counts stay exact up to 2^53. Like
    // the helpers built on it, it is copied into the registered functions, which outlive this
    // call.
    const auto sum = [buildings](auto read) {
        double total = 0.0;
        for (const eng::Ref<MilkProcessing>& building : buildings)
            if (const MilkProcessing* live = building.get()) total += read(*live);
        return total;
    };
    // Goes through all five pools of each building, shown or not, so what a pool counted remains
    // in the total after another level takes its place.
    const auto pools = [sum](auto read) {
        return sum([read](const MilkProcessing& building) {
            double total = 0.0;
            for (const eng::Ref<MilkMixingPool>& pool : building.lstMixingPools)
                if (const MilkMixingPool* live = pool.get()) total += read(*live);
            return total;
        });
    };
    // Turns the double back into an integer for counts. The cast drops any fraction, so the pay
    // figure below must not go through it.
    const auto whole = [](double value) { return FigureValue(static_cast<std::int64_t>(value)); };
    FigureBoard& board = FigureBoard::Current();
    board.Add(processing_figures::kMilkMixed, area, [pools, whole] {
        return whole(pools([](const MilkMixingPool& p) { return double(p.m_lMilkDrawn); }));
    });
    board.Add(processing_figures::kCycles, area, [pools, whole] {
        return whole(pools([](const MilkMixingPool& p) { return double(p.m_lCycles); }));
    });
    board.Add(processing_figures::kCyclePay, area,
              [pools] { return FigureValue(pools([](const MilkMixingPool& p) { return p.m_dPaid; })); });
    board.Add(processing_figures::kPools, area, [pools, whole] {
        return whole(pools([](const MilkMixingPool& p) { return double(p.m_iCurMilkLump); }));
    });
    // Porters hang directly from the building, so this figure uses sum and does its own inner
    // loop, with the same skipping of entries that are gone.
    board.Add(processing_figures::kPorters, area, [sum, whole] {
        return whole(sum([](const MilkProcessing& b) {
            double total = 0.0;
            for (const eng::Ref<MilkPorter>& porter : b.lstPorter)
                if (const MilkPorter* live = porter.get()) total += live->m_iInHands;
            return total;
        }));
    });
    // The counterpart of pools for the case places, shared by the last two figures.
    const auto cases = [sum](auto read) {
        return sum([read](const MilkProcessing& b) {
            double total = 0.0;
            for (const eng::Ref<MilkTransportCase>& item : b.lstTransportCases)
                if (const MilkTransportCase* live = item.get()) total += read(*live);
            return total;
        });
    };
    board.Add(processing_figures::kCases, area, [cases, whole] {
        return whole(cases([](const MilkTransportCase& c) { return double(c.m_iCurLump); }));
    });
    board.Add(processing_figures::kShipped, area, [cases, whole] {
        return whole(cases([](const MilkTransportCase& c) { return double(c.m_lTakenAway); }));
    });
}

}  // namespace scenes
