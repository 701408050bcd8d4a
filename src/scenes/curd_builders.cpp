/*
 * Assembles three curd lines from plain shapes, attaches their components and fills in the
 * references those components work with. BuildStirringLines puts a jiaobanji directly under the
 * hub's scene root; BuildPress later finds it there, links it both ways with its moju and
 * publishes the moju as hub->muju, so the two must run in that order. Line numbers run from 1 to 3
 * and pick a pad, a field or a list slot, with an offset that differs from list to list. Both
 * builders end by registering callbacks on the current FigureBoard that read the components at the
 * time they are called.
 */
#include "scenes/curd_builders.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "economy/path_cell.h"
#include "economy/shengchengqian.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/camera/camera_rover.h"
#include "framework/ledger/figure_board.h"
#include "head_factory/curd/cheese_rack.h"
#include "head_factory/curd/curd_figures.h"
#include "head_factory/curd/jiaobanji.h"
#include "head_factory/curd/moju.h"
#include "head_factory/curd/npc1.h"
#include "head_factory/curd/npc_yamo.h"
#include "head_factory/curd/press_displays.h"
#include "head_factory/curd/processing_slider_list.h"
#include "head_factory/head_factory_areas.h"
#include "scenes/head_factory_layout.h"
#include "scenes/head_factory_scene.h"
#include "scenes/scene_shapes.h"
#include "scenes/screen_widgets.h"
#include "scenes/ui_build.h"
#include "screens/milk_tips_canvas.h"
#include "screens/progress_tips_canvas.h"

namespace scenes {

namespace {

using Shape = eng::MeshRenderer::Shape;
using eng::Color;
using eng::Vector3;

const Color kVatShell(0.7f, 0.75f, 0.8f, 1.0f);
const Color kMilk(1.0f, 1.0f, 1.0f, 1.0f);
const Color kPaddle(0.35f, 0.55f, 0.75f, 1.0f);
const Color kStirrer(0.2f, 0.6f, 0.5f, 1.0f);
const Color kPressWorker(0.85f, 0.55f, 0.2f, 1.0f);
const Color kPorter(0.6f, 0.3f, 0.7f, 1.0f);
const Color kPress(0.4f, 0.42f, 0.5f, 1.0f);
const Color kCurd(0.98f, 0.88f, 0.45f, 1.0f);
const Color kWrapped(0.9f, 0.75f, 0.3f, 1.0f);
const Color kRack(0.5f, 0.35f, 0.2f, 1.0f);
const Color kSign(1.0f, 0.3f, 0.2f, 1.0f);
const Color kCover(0.3f, 0.3f, 0.3f, 1.0f);
const Color kPipe(0.6f, 0.6f, 0.65f, 1.0f);

// Pads in line order: line n sits at index n - 1, which LineZ and BuildPress count on. Reordering
// the entries moves whole lines, vats included, since the vats take their z from here.
constexpr std::array<HeadFactoryArea, 3> kPressPads{HeadFactoryArea::Press1, HeadFactoryArea::Press2,
                                                    HeadFactoryArea::Press3};
constexpr float kVatHeight = 3.0f;
// Two rows of three. The placing loop splits rows at index 3 and takes the column from i % 3, so a
// larger total alone would put place 6 on top of place 3.
constexpr int kRackPlaces = 6;

// Takes a line from 1 to 3 only; 0 would become a huge index after the cast. The z is that of the
// press pad, so a vat placed by it lines up with its press although it belongs to the stirring
// pad.
float LineZ(int line) {
    return HeadFactoryLayoutPlace(kPressPads[static_cast<std::size_t>(line - 1)]).center.z;
}

// The vat machine: "aa" above 0 starts a stirring, which ends at the clip's end once "aa" is back at 0.
std::shared_ptr<const eng::AnimatorController> StirController() {
    // Built on the first call and then shared by the stirring machines of all three lines, so an
    // edit here reaches every level at once.
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("Stirrer");
        b.Int("aa");
        b.State("Idle", 1.0f, true).Transition("Stir").When("aa", eng::AnimatorConditionMode::Greater, 0.0f);
        // Leaving needs both the value and the clip's end: with "aa" back at 0 two seconds into
        // the 6 s clip, the stirring still runs for the other four.
        b.State("Stir", 6.0f)
            .Transition("Idle")
            .When("aa", eng::AnimatorConditionMode::Equals, 0.0f)
            .ExitTime(1.0f);
        return b.Build();
    }();
    return controller;
}

// The press: "muju" above 0 starts a press, which ends at the clip's end once "muju" is back at 0.
std::shared_ptr<const eng::AnimatorController> PressController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("Press");
        b.Int("muju");
        b.State("Idle", 1.0f, true)
            .Transition("Press")
            .When("muju", eng::AnimatorConditionMode::Greater, 0.0f);
        // Same rule as for stirring: clearing "muju" after 1 s does not cut the press short, and
        // the remaining 4 s still play.
        b.State("Press", 5.0f)
            .Transition("Idle")
            .When("muju", eng::AnimatorConditionMode::Equals, 0.0f)
            .ExitTime(1.0f);
        return b.Build();
    }();
    return controller;
}

// Workers: "NPC" picks the pose; 60 and above is pressing by hand, one pass of 3 s.
std::shared_ptr<const eng::AnimatorController> WorkerController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("Worker");
        b.Int("NPC");
        // The bounds 59 and 60 split the whole numbers without gap or overlap: 59 leaves the
        // worker idle, 60 starts a press. Move one bound only together with the other, or some
        // value could fit both transitions or neither.
        b.State("Idle", 1.0f, true)
            .Transition("Press")
            .When("NPC", eng::AnimatorConditionMode::Greater, 59.0f);
        b.State("Press", 3.0f)
            .Transition("Idle")
            .When("NPC", eng::AnimatorConditionMode::Less, 60.0f)
            .ExitTime(1.0f);
        return b.Build();
    }();
    return controller;
}

std::shared_ptr<const eng::AnimatorController> PipeController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("Pipe");
        b.Trigger("New Trigger");
        b.State("Idle", 1.0f, true).Transition("Flow").If("New Trigger");
        // The way back has no condition besides the clip's end, so one trigger gives one pass of 1
        // s and no parameter has to be reset.
        b.State("Flow", 1.0f).Transition("Idle").ExitTime(1.0f);
        return b.Build();
    }();
    return controller;
}

// The unwrapped look of curd, used for carried, waiting and stored lumps alike. The wrapped box in
// BuildPress repeats this size by hand, so a size changed only here would make a lump jump in size
// when it is wrapped.
eng::GameObject* Lump(const char* name, eng::Transform* parent, Vector3 at) {
    return ShapeObject(name, parent, Shape::Box, at, {0.45f, 0.35f, 0.45f}, kCurd);
}

}  // namespace

// Places everything under a root at the stirring pad's centre, so the positions below are relative
// to that pad. The hub and its scene must already exist, as both are used at once.
void BuildStirringLines(HeadFactoryParts& parts) {
    ::shuju* hub = parts.hub.get();
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::Stirring);
    eng::GameObject* root = Point("jiaobanji", hub->Scene.get(), place.center);
    auto* lines = root->AddComponent<jiaobanji>();
    lines->sj = parts.hub;
    // The hub's tank is copied at this moment. A tank that the hub gets later would not show up
    // here, which is why the tank has to be built first.
    lines->gctong = hub->gct;
    lines->cameraCenter =
        Point("cameraCenter", root->transform(), {0.0f, CameraRover::kViewHeight, 0.0f})->transform();
    // The loop below writes by index, so the lists get their full size first. The two worker lists
    // count from 1 and leave slot 0 empty; the sign and pipe lists count from 0.
    lines->jiaobanren.resize(4);
    lines->yamonpc.resize(7);
    lines->EmojiList.resize(6);
    lines->guandao.resize(6);
    for (int line = 1; line <= 3; ++line) {
        // Child positions are local, so the root's own z is taken off: with a press pad at z 10
        // and the stirring pad at z 4, the vat gets local z 6 and ends up at 10.
        const float z = LineZ(line) - place.center.z;
        const std::string n = std::to_string(line);
        eng::GameObject* vat = Point(("Vat" + n).c_str(), root->transform(), {-1.0f, 0.0f, z});
        eng::Transform* t = vat->transform();
        ShapeObject("Shell", t, Shape::Cylinder, {0.0f, 0.15f, 0.0f}, {3.4f, 0.3f, 3.4f}, kVatShell);
        ShapeObject("Rim", t, Shape::Cylinder, {0.0f, kVatHeight + 0.2f, 0.0f}, {3.4f, 0.2f, 3.4f},
                    kVatShell);
        // The pivot of the milk lies at the vat's floor and the cylinder is centred half its
        // height above it. Scaling y therefore raises the surface and leaves the bottom in place:
        // a scale of 0.5 fills from 0.3 to 1.8. It starts at 0, an empty vat.
        eng::GameObject* fill = Point("naitong", t, {0.0f, 0.3f, 0.0f});
        ShapeObject("Milk", fill->transform(), Shape::Cylinder, {0.0f, kVatHeight * 0.5f, 0.0f},
                    {3.0f, kVatHeight, 3.0f}, kMilk);
        fill->transform()->SetLocalScale({1.0f, 0.0f, 1.0f});
        std::vector<eng::Ref<eng::Animator>>& machines = line == 1   ? lines->yamoji1
                                                         : line == 2 ? lines->yamoji2
                                                                     : lines->yamoji3;
        // Machines are appended from level 0 up, so a machine's index in the list is its level.
        // They share the vat's centre and differ in paddle width: 0.6 at level 0, 0.84 at level 2.
        for (int level = 0; level < jiaobanji::kLevels; ++level) {
            eng::GameObject* machine = Point(("Machine" + std::to_string(level)).c_str(), t, Vector3::zero);
            const float reach = 0.6f + 0.12f * static_cast<float>(level);
            ShapeObject("Paddle", machine->transform(), Shape::Cylinder, {0.0f, kVatHeight + 1.0f, 0.0f},
                        {reach, 2.0f, reach}, kPaddle);
            machines.emplace_back(Animated(machine, StirController()));
        }
        (line == 1 ? lines->naitong : line == 2 ? lines->naitong2 : lines->naitong3) = fill;
        eng::GameObject* stirrer =
            WorkerFigure("jiaobanren" + n, root->transform(), {-3.2f, 0.0f, z}, kStirrer);
        // Indexed by the line number itself, unlike the pipes and signs below, which use line - 1.
        lines->jiaobanren[static_cast<std::size_t>(line)] = Animated(stirrer, WorkerController());

        // The press workers stand at the press and fetch the curd from the vat's side.
        for (int k = 0; k < 2; ++k) {
            const float side = k == 0 ? -1.2f : 1.2f;
            eng::GameObject* worker = WorkerFigure("NPCyamo" + std::to_string(2 * line - 1 + k),
                                                   root->transform(), {3.4f, 0.0f, z + side}, kPressWorker);
            auto* npc = worker->AddComponent<NPCyamo>();
            npc->an = Animated(worker, WorkerController());
            // Both walking points hang on the root and not on the worker; as children of the
            // worker they would move along with it and never be reached. The side offset keeps the
            // two workers on parallel paths.
            npc->target = Point("target", root->transform(), {7.0f, 0.0f, z + side})->transform();
            npc->target->SetRotation(eng::Quaternion::LookRotation(Vector3(1.0f, 0.0f, 0.0f)));
            npc->target2 = Point("target2", root->transform(), {1.3f, 0.0f, z + side})->transform();
            // The first destination is the point at the press, so weizhi1 has a value before the
            // worker's first step.
            npc->weizhi1 = npc->target;
            // Parented to the worker so that it travels with him, and hidden because he starts
            // with empty hands.
            npc->zhishi = Lump("zhishi", worker->transform(), {0.0f, 1.2f, 0.5f});
            npc->zhishi->SetActive(false);
            lines->yamonpc[static_cast<std::size_t>(2 * line - 1 + k)] = npc;
        }
        for (int second : {0, 1}) {
            eng::GameObject* sign =
                ShapeObject("Emoji", t, Shape::Sphere, {second ? 0.8f : -0.8f, kVatHeight + 3.2f, 0.0f},
                            {0.7f, 0.7f, 0.7f}, kSign);
            sign->SetActive(false);
            lines->EmojiList[static_cast<std::size_t>(line - 1 + 3 * second)] = sign;
        }
        eng::GameObject* feed =
            ShapeObject("Pipe", t, Shape::Cylinder, {-2.0f, 1.5f, 0.0f}, {0.3f, 3.0f, 0.3f}, kPipe);
        lines->guandao[static_cast<std::size_t>(line - 1)] = Animated(feed, PipeController());
        eng::GameObject* outlet =
            ShapeObject("Outlet", t, Shape::Cylinder, {2.0f, 0.6f, 0.0f}, {0.3f, 1.2f, 0.3f}, kPipe);
        lines->guandao[static_cast<std::size_t>(line + 2)] = Animated(outlet, PipeController());
        // One anchor above the rim carries both tip canvases of the line, so moving it moves the
        // two together.
        eng::GameObject* anchor = Point("Tips", t, {0.0f, kVatHeight + 2.0f, 0.0f});
        (line == 1   ? lines->tipsCanvas01
         : line == 2 ? lines->tipsCanvas02
                     : lines->tipsCanvas03) = BuildMilkTipsCanvas(anchor->transform());
        (line == 1   ? lines->progressTips01
         : line == 2 ? lines->progressTips02
                     : lines->progressTips03) = BuildProgressTipsCanvas(anchor->transform());
        if (line == 1) lines->tongTEXT = SceneLabel("tongTEXT", t, {0.0f, kVatHeight + 1.2f, -2.2f}, "0", 32);
    }
    // One tap target over the three vats.
    TapTarget("jiaobanUI", root->transform(), {-1.0f, 1.5f, 0.5f * (LineZ(1) + LineZ(3)) - place.center.z},
              {5.0f, 3.0f, LineZ(3) - LineZ(1) + 4.0f});
    // Covers over lines 2 and 3 while they are locked, and their built marks.
    for (int k = 0; k < 4; ++k) {
        const int line = 2 + k % 2;
        const bool cover = k >= 2;
        lines->fj.emplace_back(ShapeObject(cover ? "Cover" : "Built", root->transform(), Shape::Box,
                                           {-1.0f, cover ? 2.0f : 0.05f, LineZ(line) - place.center.z},
                                           cover ? Vector3(3.8f, 4.0f, 3.8f) : Vector3(3.8f, 0.1f, 3.8f),
                                           cover ? kCover : kVatShell));
    }

    FigureBoard& board = FigureBoard::Current();
    const eng::Ref<jiaobanji> ref(lines);
    // The callbacks fetch the value when they are called, so nothing has to be pushed to the board
    // when a count changes.
    board.Add(curd_figures::kMilkDrawn, lines, [ref] { return FigureValue(std::int64_t{ref->drawnMilk}); });
    board.Add(curd_figures::kLumpsDrawn, lines, [ref] { return FigureValue(std::int64_t{ref->drawnLumps}); });
    for (int line = 1; line <= 3; ++line) {
        const std::string n = std::to_string(line);
        // The line is captured by value, because the loop variable is gone by the time the
        // callback runs. Without a hub the figure is 0, and a part unit is cut off: 12.9 in the
        // vat reads as 12.
        board.Add(curd_figures::kVat, {n}, lines, [ref, line] {
            const ::shuju* h = ref->sj.get();
            const float vat = !h          ? 0.0f
                              : line == 1 ? h->GCjiaoban1
                              : line == 2 ? h->GCjiaoban2
                                          : h->GCjiaoban3;
            return FigureValue(std::int64_t{eng::TruncToInt(vat)});
        });
    }
}

// Builds the press building below a ProcessingArea at the scene's origin, so a line root can take
// its pad's centre unchanged. Components are linked as they are created, and the finished moju
// goes to the area and the hub at the end.
void BuildPress(HeadFactoryParts& parts) {
    ::shuju* hub = parts.hub.get();
    const HeadFactoryPlace& first = HeadFactoryLayoutPlace(HeadFactoryArea::Press1);
    eng::GameObject* areaRoot = Point("ProcessingArea", hub->Scene.get(), Vector3::zero);
    auto* area = areaRoot->AddComponent<ProcessingArea>();
    eng::GameObject* root = Point("Processing", areaRoot->transform(), Vector3::zero);
    auto* press = root->AddComponent<moju>();
    press->sj = parts.hub;
    press->moneyData = hub->shengchengqian;
    // The camera's view of the press lines, at the views' height over line 1.
    press->cameraCenter =
        Point("cameraCenter", root->transform(), first.center + Vector3(0.0f, CameraRover::kViewHeight, 0.0f))
            ->transform();
    jiaobanji* lines = nullptr;
    // Looks only at the direct children of the scene root and stops at the first match, which
    // works because BuildStirringLines adds its root right there. Nested deeper, the stirring
    // lines would be missed.
    if (eng::Transform* scene = hub->Scene.get())
        for (std::size_t i = 0; i < scene->childCount() && !lines; ++i)
            lines = scene->GetChild(i)->gameObject()->GetComponent<jiaobanji>();
    press->jb = lines;
    // The link goes both ways: jb lets the press reach the stirring lines, MJ the reverse. If none
    // were found, jb stays null and the press is still built.
    if (lines) lines->MJ = press;

    auto* sliderList = root->AddComponent<Processing_SliderList>();
    // Two slots per line, of which the loop fills the first: 0, 2 and 4. The odd slots stay empty,
    // so readers must expect null there.
    sliderList->sliders.resize(6);
    press->sliders = sliderList;
    // Lines 2 and 3: their built bases, then their covers while they are locked.
    std::array<eng::Ref<eng::GameObject>, 4> marks;

    for (int line = 1; line <= 3; ++line) {
        const HeadFactoryPlace& pad = HeadFactoryLayoutPlace(kPressPads[static_cast<std::size_t>(line - 1)]);
        const std::string n = std::to_string(line);
        eng::GameObject* lineRoot = Point(("PressLine" + n).c_str(), root->transform(), pad.center);
        eng::Transform* t = lineRoot->transform();
        TapTarget(line == 1   ? "mujuUI"
                  : line == 2 ? "mujuUI2"
                              : "mujuUI3",
                  t, {0.0f, 2.0f, 0.0f}, {pad.sizeX, 4.0f, pad.sizeZ});
        if (line > 1) {
            const auto k = static_cast<std::size_t>(line - 2);
            marks[k] = ShapeObject("Built", t, Shape::Box, {-3.0f, 0.05f, 0.0f}, {3.0f, 0.1f, 3.8f}, kPress);
            eng::GameObject* cover = ShapeObject("Cover", t, Shape::Box, {0.0f, 1.0f, 0.0f},
                                                 {pad.sizeX - 1.0f, 2.0f, pad.sizeZ - 1.0f}, kCover);
            // Encloses the line's own target, so a tap on the locked line reaches the unlock card.
            UnlockTapTarget(cover->transform(), {0.0f, 1.2f, 0.0f},
                            {pad.sizeX + 0.4f, 4.4f, pad.sizeZ + 0.4f}, BAreaType::Processing, 20 + line);
            marks[k + 2] = cover;
        }

        std::vector<eng::Ref<eng::Animator>>& models = line == 1   ? press->yamoji1
                                                       : line == 2 ? press->yamoji2
                                                                   : press->yamoji3;
        // Level 0 gets an animator but no block, so the list index still equals the level while an
        // unbuilt press shows nothing. The blocks grow with the level, from 1.85 high at level 1
        // to 3.1 at level 6, and stand on the floor since they are centred at half their height.
        for (int level = 0; level < 7; ++level) {
            eng::GameObject* model = Point(("Press" + std::to_string(level)).c_str(), t, {-3.0f, 0.0f, 0.0f});
            if (level > 0) {
                const float h = 1.6f + 0.25f * static_cast<float>(level);
                ShapeObject("Block", model->transform(), Shape::Box, {0.0f, h * 0.5f, 0.0f}, {2.4f, h, 3.2f},
                            kPress);
            }
            models.emplace_back(Animated(model, PressController()));
        }
        // The waiting lumps, as many as the output holds; each takes its wrapped look under a wrapper.
        eng::GameObject* output = Point("zhishi", t, {-1.2f, 0.0f, 0.0f});
        auto* waiting = output->AddComponent<::zhishi>();
        waiting->sj = parts.hub;
        waiting->muju = line;
        // Lumps are stacked from the bottom up at 0.2, 0.6 and 1.0; the step of 0.4 leaves a small
        // gap above a lump 0.35 high. Their order in huojiaA follows the stack.
        for (int k = 0; k < 3; ++k) {
            eng::GameObject* lump =
                Point("Lump", output->transform(), {0.0f, 0.2f + 0.4f * static_cast<float>(k), 0.0f});
            auto* looks = lump->AddComponent<zhishikuai>();
            looks->zhishi1 = Lump("zhishi1", lump->transform(), Vector3::zero);
            // Both looks share one spot and size, so wrapping is a matter of hiding one and
            // showing the other. The wrapped one starts hidden.
            looks->zhishi2 = Hidden(ShapeObject("zhishi2", lump->transform(), Shape::Box, Vector3::zero,
                                                {0.45f, 0.35f, 0.45f}, kWrapped));
            waiting->huojiaA.emplace_back(lump);
        }
        // The whole output starts switched off, while the lumps in it are left on: activating the
        // output alone shows the full stack.
        output->SetActive(false);
        (line == 1 ? press->zhishi : line == 2 ? press->zhishi2 : press->zhishi3) = output;

        // The press timer over the press.
        eng::GameObject* canvas = WorldCanvas("SliderCanvas", t, {200.0f, 30.0f});
        canvas->transform()->SetLocalPosition({-3.0f, 4.5f, 0.0f});
        eng::GameObject* bar = Box("Slider", canvas->transform(), {}, {200.0f, 30.0f});
        Picture(bar, "Img_ProgressBg", Color(0.2f, 0.8f, 0.3f, 1.0f));
        auto* slider = bar->AddComponent<eng::Slider>();
        // Only the bar is hidden, not its canvas, so showing the timer means activating the
        // slider's own object.
        bar->SetActive(false);
        sliderList->sliders[static_cast<std::size_t>(2 * (line - 1))] = slider;

        // The rack group: two rows of three places beside the output, a hand-over point per row.
        MilkLumpRacks& racks = *press->LumpRacks(line);
        for (int i = 0; i < kRackPlaces; ++i) {
            // Column from i % 3, row from i < 3: place 4 lands in the middle of the second row at
            // x 2.8, z 1.4.
            const float x = 1.6f + 1.2f * static_cast<float>(i % 3);
            const float z = i < 3 ? -1.4f : 1.4f;
            eng::GameObject* place = Point(("Rack" + std::to_string(i)).c_str(), t, {x, 0.0f, z});
            auto* rack = place->AddComponent<CheeseRack>();
            ShapeObject("Frame", place->transform(), Shape::Box, {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f},
                        kRack);
            eng::GameObject* holder = Point("Lumps", place->transform(), Vector3::zero);
            Lump("Lump0", holder->transform(), {0.0f, 1.2f, 0.0f});
            Lump("Lump1", holder->transform(), {0.0f, 1.6f, 0.0f});
            // The list holds one entry, the holder of both lumps, so the two are shown or hidden
            // together as a single unit.
            rack->lstShowCheese = {holder->transform()};
            racks.lstStorageSort.emplace_back(rack);
            // The same rack goes into both lists in the same order, so after building, an index
            // means the same place in either of them.
            racks.lstUnlockSort.emplace_back(rack);
        }
        // Points lie 1.4 beyond their row of racks, the load point level with its middle place and
        // the hand-over point further out at x 5. Row 0 is the one at negative z, matching racks 0
        // to 2, and the row number is the index in both lists.
        for (int row = 0; row < 2; ++row) {
            const float z = row == 0 ? -2.8f : 2.8f;
            racks.lstLoadPoints.emplace_back(
                Point("LoadPoint", t, {2.8f, 0.0f, z})->AddComponent<PathCell>());
            eng::GameObject* upload = Point("UpLoadPoint", t, {5.0f, 0.0f, z});
            racks.lstUploadPoints.emplace_back(upload->AddComponent<PathCell>());
            // The older rack holder of the hand-over point, empty: only the spare forklift would fill it.
            auto* holder = upload->AddComponent<mojuHJ>();
            eng::GameObject* rack = ShapeObject("huojia", upload->transform(), Shape::Box, {0.0f, 0.5f, 0.0f},
                                                {1.0f, 1.0f, 1.0f}, kRack);
            // The lumps are hidden one by one and the rack as a whole, so showing the rack alone
            // gives an empty rack.
            for (int k = 0; k < 4; ++k)
                holder->zhishi.emplace_back(Hidden(
                    Lump("zhishi", rack->transform(), {0.0f, 0.7f + 0.4f * static_cast<float>(k), 0.0f})));
            holder->huojia = Hidden(rack);
        }

        // Made once per line and shared by its two porters, so moving a pick-up point here
        // redirects both of them.
        eng::Transform* pick = Point("target", t, {-0.4f, 0.0f, 0.0f})->transform();
        eng::Transform* pickLow = Point("target4", t, {-0.4f, 0.0f, -0.8f})->transform();
        eng::Transform* height = Point("zhishikuai2", t, {0.0f, 0.0f, 0.0f})->transform();
        for (int k = 0; k < 2; ++k) {
            const std::string name = "npc" + n + (k == 0 ? "" : "a");
            eng::GameObject* go = WorkerFigure(name, t, {-1.0f, 0.0f, k == 0 ? 3.0f : 3.6f}, kPorter);
            // The component's type depends on the line, yet the setup below goes through the
            // common base npc1. The casts are needed because the branches of the conditional must
            // agree on one type.
            npc1* porter = line == 1   ? go->AddComponent<npc1>()
                           : line == 2 ? static_cast<npc1*>(go->AddComponent<npc1a>())
                                       : static_cast<npc1*>(go->AddComponent<npc1b>());
            porter->mj = press;
            porter->sj = parts.hub;
            porter->an = Animated(go, WorkerController());
            porter->target = pick;
            porter->target4 = pickLow;
            // The porter's own starting place, as a child of the line root: it stays put when he
            // walks off, and the second porter's lies 0.6 behind the first's so that they do not
            // overlap.
            porter->target3 = Point("target3", t, {-1.0f, 0.0f, k == 0 ? 3.0f : 3.6f})->transform();
            porter->zhishikuai2 = {height};
            porter->zhishi = Lump("zhishi", go->transform(), {0.0f, 1.2f, 0.5f});
            porter->zhishi->SetActive(false);
            porter->emojiTrans = go->transform();
            if (line == 1) (k == 0 ? press->npc : press->npca) = porter;
            if (line == 2) (k == 0 ? press->npc2 : press->npc2a) = static_cast<npc1a*>(porter);
            if (line == 3) (k == 0 ? press->npc3 : press->npc3a) = static_cast<npc1b*>(porter);
        }
    }

    press->fj.assign(marks.begin(), marks.end());

    area->processing = press;
    area->lstBuildings = {eng::Ref<BuildingBase>(press)};
    // From here on the press is reachable through the hub. Code that copies hub->muju, such as
    // BuildDeveloperPanels, has to run after this.
    hub->muju = press;

    FigureBoard& board = FigureBoard::Current();
    const eng::Ref<moju> ref(press);
    for (int line = 1; line <= 3; ++line) {
        const std::string n = std::to_string(line);
        // Output can hold a fraction, which is dropped for the board, while PendingLumps goes in
        // as it is. Both figures are keyed by the line number as text.
        board.Add(curd_figures::kPressed, {n}, press,
                  [ref, line] { return FigureValue(std::int64_t{eng::TruncToInt(ref->Output(line))}); });
        board.Add(curd_figures::kBatch, {n}, press,
                  [ref, line] { return FigureValue(std::int64_t{ref->PendingLumps(line)}); });
    }
    // A single figure without a line key, unlike the two above: it covers the press as a whole.
    board.Add(curd_figures::kHands, press, [ref] { return FigureValue(std::int64_t{ref->LumpsInHands()}); });
}

}  // namespace scenes
