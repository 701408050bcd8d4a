#include "scenes/first_tutorial_builders.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "framework/camera/camera_rover.h"
#include "framework/locale/language_keys.h"
#include "framework/locale/language_manager.h"
#include "framework/ui_services/trends_text.h"
#include "head_factory/milk/che.h"
#include "head_factory/milk/gongchangtong.h"
#include "head_factory/milk/jiqiren.h"
#include "head_factory/milk/niu.h"
#include "head_factory_screens/yindao.h"
#include "meta_screens/guide_list101.h"
#include "meta_screens/novice_guide.h"
#include "publisher/offers/ads_ctrl.h"
#include "scenes/head_factory_layout.h"
#include "scenes/head_factory_scene.h"
#include "scenes/scene_shapes.h"
#include "scenes/tutorial_stage_shots.h"
#include "scenes/ui_build.h"
#include "screens/tasks_panel.h"

namespace scenes {

namespace {

using eng::Color;
using eng::MeshRenderer;
using eng::Vector3;

const Color kPodium(0.95f, 0.95f, 0.98f, 1.0f);
const Color kFigure(0.98f, 0.55f, 0.2f, 1.0f);
const Color kFence(0.85f, 0.25f, 0.2f, 1.0f);
const Color kOpen(0.3f, 0.8f, 0.4f, 1.0f);
const Color kEmpty(0.6f, 0.6f, 0.6f, 1.0f);
const Color kBubble(1.0f, 1.0f, 1.0f, 1.0f);
// The typewriter's characters per second.
constexpr float kWriteSpeed = 60.0f;
// The novice guide's bubbles 0 to 8, by their text keys.
constexpr std::array<std::string_view, 9> kGuideLines{
    LanguageKeys::Guide_01, LanguageKeys::Guide_02, LanguageKeys::Guide_03,
    LanguageKeys::Guide_04, LanguageKeys::Guide_05, LanguageKeys::Guide_06,
    LanguageKeys::Guide_07, LanguageKeys::Guide_08, LanguageKeys::Guide_09};

// The figure's poses: "aa" 1 greets at the farm, 2 points at the new cow, 3 at the robot, 4 waves.
std::shared_ptr<const eng::AnimatorController> FigureController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("TutorialFigure");
        b.Int("aa");
        b.State("Idle", 1.0f, true).Transition("Greet").When("aa", eng::AnimatorConditionMode::Equals, 1.0f);
        const char* poses[] = {"Greet", "PointCow", "PointRobot", "Wave"};
        for (int i = 0; i < 4; ++i) {
            auto state = b.State(poses[i], 1.0f, true);
            for (int j = 0; j < 4; ++j)
                if (j != i)
                    state.Transition(poses[j]).When("aa", eng::AnimatorConditionMode::Equals,
                                                    static_cast<float>(j + 1));
        }
        return b.Build();
    }();
    return controller;
}

// A speech bubble: a light card with the speaker's name and the tutorial's tag on it, and its line written by
// a typewriter whenever it shows. Everything it says hides with it.
eng::GameObject* Bubble(const char* name, eng::Transform* parent, const char* line) {
    eng::GameObject* card = Hidden(Box(name, parent, {0.0f, -470.0f}, {680.0f, 200.0f}));
    Panel(card, "Img_Frame", kBubble);
    eng::GameObject* speaker = Box("Speaker", card->transform(), {-190.0f, 130.0f}, {260.0f, 60.0f});
    Panel(speaker, "Img_Frame", kFigure);
    Bold(Label("Name", speaker->transform(), {}, {240.0f, 56.0f}, "Farmer Jo", 30));
    eng::GameObject* tag = Box("Tutorial", card->transform(), {230.0f, 124.0f}, {180.0f, 48.0f});
    Panel(tag, "Img_Frame", kFigure);
    Bold(Label("Text", tag->transform(), {}, {170.0f, 44.0f}, "Tutorial", 26));
    eng::Text* text = Ink(Label("Text", card->transform(), {0.0f, 0.0f}, {620.0f, 170.0f}, "", 30));
    auto* writer = text->gameObject()->AddComponent<TrendsText>();
    writer->m_Text = line;
    writer->m_ShowSpeed = kWriteSpeed;
    writer->m_Enable = true;
    return card;
}

// A chapter: its holder (entry 0, which the steps show and hide with the chapter) and its bubbles.
std::vector<eng::Ref<eng::GameObject>> Chapter(eng::Transform* parent, const char* prefix,
                                               std::initializer_list<const char*> lines) {
    std::vector<eng::Ref<eng::GameObject>> list;
    list.emplace_back(Hidden(eng::ui::CreateObject(std::string(prefix) + "0", parent)));
    int i = 1;
    for (const char* line : lines)
        list.emplace_back(Bubble((prefix + std::to_string(i++)).c_str(), parent, line));
    return list;
}

eng::GameObject* Marker(const char* name, eng::Transform* parent, Vector3 at, Color colour, bool shown) {
    eng::GameObject* mark =
        ShapeObject(name, parent, MeshRenderer::Shape::Cylinder, at, {2.0f, 0.3f, 2.0f}, colour);
    mark->SetActive(shown);
    return mark;
}

}  // namespace

void BuildFirstTutorial(HeadFactoryParts& parts) {
    eng::GameObject* canvas = parts.world.canvas.get();
    eng::GameObject* root = FullScreen("Tutorial", canvas->transform());
    // The pieces are wired before the component wakes: its enabling wipes a fresh world.
    root->SetActive(false);
    auto* tutorial = root->AddComponent<yindao>();
    eng::GameObject* panelObject = FullScreen("Panel", root->transform());
    // While the steps run every tap is the tutorial's: one where the continue button was a moment ago does
    // not reach the screens below.
    panelObject->AddComponent<eng::Image>()->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    eng::Transform* panel = panelObject->transform();

    tutorial->UI1 = Chapter(panel, "UI1_",
                            {"Welcome to your own dairy! I am Jo, and I will show you around.",
                             "Cows give milk, milk becomes cheese, and cheese brings money.",
                             "Let us start where all cheese starts: at the cows."});
    tutorial->UI2 = Chapter(panel, "UI2_",
                            {"This is your first dairy farm.", "One cow is lonely. Let us buy a second one.",
                             "Moo! Your new cow has moved in.", "Cows need grass to give milk.",
                             "Here comes a feeding robot. It brings grass to every stall.",
                             "Fed cows give milk, and milk fills the farm's tank."});
    tutorial->UI3 = Chapter(panel, "UI3_",
                            {"Now the milk must reach the factory.", "The office hires the milk trucks.",
                             "A truck is on its way!", "Watch it carry the milk to the factory tank.",
                             "The tank feeds the stirring lines.", "Stirred curd goes to the presses.",
                             "Presses make the first cheese. Upgrade them to earn more!"});
    // Entries 8 to 11 belong to later chapters; 12 is the tutorial's banner, which the bubbles carry.
    tutorial->UI3.resize(12);
    tutorial->UI3.emplace_back(eng::ui::CreateObject("UI3_12", panel));

    eng::Button* next = ButtonBox("BtnContinue", panel, {250.0f, -610.0f}, {200.0f, 70.0f}, "Img_ButtonGreen",
                                  "Continue", 30);
    next->gameObject()->SetActive(false);
    tutorial->UI = next->gameObject();
    const eng::Ref<yindao> ref(tutorial);
    next->onClick.AddListener([ref] {
        if (yindao* t = ref.get()) t->jindu();
    });

    // The opening stage beside the first farm: podium, figure and the camera that shows it.
    ::shuju* hub = parts.hub.get();
    const HeadFactoryPlace& farm = HeadFactoryLayoutPlace(HeadFactoryArea::DairyFarm1);
    eng::GameObject* stage =
        Point("TutorialStage", hub->Scene.get(), farm.center + Vector3(12.0f, 0.0f, 13.0f));
    ShapeObject("Podium", stage->transform(), MeshRenderer::Shape::Cylinder, {0.0f, 0.25f, 0.0f},
                {4.0f, 0.5f, 4.0f}, kPodium);
    // Where the camera cuts to at the end of the opening: the milk truck yard.
    const HeadFactoryPlace& yard = HeadFactoryLayoutPlace(HeadFactoryArea::MilkTruckYard);
    eng::GameObject* cut = Point("CameraCut", stage->transform(), Vector3::zero);
    cut->transform()->SetPosition(yard.center);
    eng::GameObject* figure = Point("Figure", stage->transform(), {0.0f, 0.5f, 0.0f});
    ShapeObject("Body", figure->transform(), MeshRenderer::Shape::Capsule, {0.0f, 1.0f, 0.0f},
                {0.9f, 1.6f, 0.9f}, kFigure);
    ShapeObject("Hat", figure->transform(), MeshRenderer::Shape::Cylinder, {0.0f, 2.1f, 0.0f},
                {1.2f, 0.2f, 1.2f}, Color(0.4f, 0.25f, 0.1f, 1.0f));
    auto* animator = figure->AddComponent<eng::Animator>();
    animator->SetController(FigureController());
    tutorial->an = animator;
    if (eng::Camera* main = parts.world.camera.get()) {
        // The main camera's view of the farm, from the figure; tagged as the main camera so that it draws
        // while the main camera is off.
        eng::GameObject* eye = eng::GameObject::Create("StageCamera", figure->transform());
        eye->SetTag(eng::Camera::kMainCameraTag);
        eye->transform()->SetLocalRotation(main->transform()->localRotation());
        auto* camera = eye->AddComponent<eng::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(18.0f);
        camera->SetFarClipPlane(2000.0f);
        // A shot of a ground point of the farm: the point sits above the screen's middle, clear of the
        // bubbles at the bottom.
        const Vector3 above =
            main->transform()->localPosition() + Vector3(0.0f, CameraRover::kViewHeight, 0.0f);
        const Vector3 lift(-2.5f, 0.0f, -2.5f);
        auto shot = [&](Vector3 onFarm, float size) {
            const Vector3 look = farm.center + onFarm + lift - figure->transform()->position();
            return TutorialStageShots::Shot{look + above, size};
        };
        auto* shots = eye->AddComponent<TutorialStageShots>();
        shots->figure = animator;
        shots->shots = {
            shot({2.0f, 0.0f, 8.0f}, 20.0f),    // Jo on the stage and the farm's tank
            shot({-8.5f, 0.0f, 2.0f}, 14.0f),   // the first room's cows, the new one's place
            shot({-11.0f, 0.0f, 0.0f}, 14.0f),  // the stalls' troughs and the robots' grass store
            shot({-10.0f, 0.0f, 1.0f}, 15.0f),  // the robot feeding the stalls
            shot({11.0f, 0.0f, 8.0f}, 14.0f),   // the farm's tank filling
        };
        eye->transform()->SetLocalPosition(shots->shots.front().localPosition);
    }

    // The pieces the tutorial switches (entry 2, the robot, and 6 are filled or left out below).
    eng::Transform* scene = hub->Scene.get();
    eng::GameObject* pieces = Point("TutorialPieces", scene, Vector3::zero);
    tutorial->wuti.resize(9);
    tutorial->wuti[0] =
        Marker("NewCowMark", pieces->transform(), farm.center + Vector3(-6.0f, 0.0f, 9.0f), kOpen, false);
    tutorial->wuti[1] =
        Marker("EmptyCowMark", pieces->transform(), farm.center + Vector3(-6.0f, 0.0f, 9.0f), kEmpty, true);
    // While the tutorial runs, a fence closes the road beyond the farm; afterwards it stands open.
    const Vector3 road = yard.center + Vector3(10.0f, 0.0f, 0.0f);
    eng::GameObject* closed = ShapeObject("TutorialFence", pieces->transform(), MeshRenderer::Shape::Box,
                                          road, {0.6f, 1.5f, 14.0f}, kFence);
    tutorial->wuti[3] = closed;
    tutorial->wuti[4] = Marker("FreePlaySign", pieces->transform(), road, kOpen, false);
    tutorial->wuti[5] = stage;
    const HeadFactoryPlace& pool = HeadFactoryLayoutPlace(HeadFactoryArea::BrinePool1);
    tutorial->wuti[7] =
        ShapeObject("BrinePoolLocked", pieces->transform(), MeshRenderer::Shape::Box,
                    pool.center + Vector3(0.0f, 0.75f, 0.0f), {pool.sizeX, 1.5f, 0.4f}, kFence);
    tutorial->wuti[8] = Marker("BrinePoolOpen", pieces->transform(), pool.center, kOpen, false);

    BuildNoviceGuide(parts);
    tutorial->sj = parts.hub;
    tutorial->tasksPanel = TasksPanel::Instance();
    root->SetActive(true);
}

void WireFirstTutorial(HeadFactoryParts& parts) {
    yindao* tutorial = yindao::Instance();
    ::shuju* hub = parts.hub.get();
    if (!tutorial || !hub) return;
    if (::niu* farm = hub->niu.get(); farm && farm->jiqiren.size() > 1)
        if (::jiqiren* robot = farm->jiqiren[1].get()) tutorial->wuti[2] = robot->gameObject();
    gongchangtong* tank = hub->gct.get();
    tutorial->tong = tank;
    NoviceGuide* guide = NoviceGuide::Instance();
    if (::che* truck = tank ? tank->che1.get() : nullptr) {
        tutorial->che = truck->transform();
        // The truck starts at the farm's bay queue, heading for its loading point.
        eng::Transform* path = truck->pathParent.get();
        eng::Transform* start = guide && !guide->GuidePoint.empty() ? guide->GuidePoint[0].get() : nullptr;
        if (start && path && path->childCount() > 8) {
            const Vector3 from = path->GetChild(7)->position();
            const Vector3 to = path->GetChild(8)->position();
            start->SetPosition(from);
            if ((to - from).sqrMagnitude() > 0.0f)
                start->SetRotation(eng::Quaternion::LookRotation(to - from));
        }
    }
}

void BuildNoviceGuide(HeadFactoryParts& parts) {
    // Built inactive: it fills its lists from the parents' children when it wakes.
    eng::GameObject* guideObject = Hidden(eng::GameObject::Create("NoviceGuide"));
    auto* guide = guideObject->AddComponent<NoviceGuide>();
    eng::GameObject* points = Point("GuidePoints", guideObject->transform(), Vector3::zero);
    Point("GuidePoint0", points->transform(), Vector3::zero);
    guide->GuidePointParent = points->transform();
    // Views 3 (the factory tank, where the first truck pours: the tutorial's), 4 (the brine pools) and 6
    // (the packing line).
    eng::GameObject* views = Point("GuideCameraPoints", guideObject->transform(), Vector3::zero);
    guide->GuideCameraPointParent = views->transform();
    const auto view = [](HeadFactoryArea area) {
        const Vector3 at = HeadFactoryLayoutPlace(area).center;
        return Vector3(at.x, NoviceGuide::kCameraHeight, at.z);
    };
    for (int i = 0; i < 7; ++i) {
        eng::GameObject* point = Point(std::to_string(i).c_str(), views->transform(), Vector3::zero);
        if (i == 3) point->transform()->SetPosition(view(HeadFactoryArea::FactoryTank));
        if (i == 4) point->transform()->SetPosition(view(HeadFactoryArea::BrinePool1));
        if (i == 6) point->transform()->SetPosition(view(HeadFactoryArea::Packing));
    }

    // The guide's layer of the display: bubbles, buttons, the truck lesson's mask and the hand. It catches no
    // tap of its own beside its buttons.
    eng::GameObject* layer = FullScreen("NoviceGuide", parts.world.canvas->transform());
    eng::GameObject* mask = Hidden(FullScreen("MilkGuideMask", layer->transform()));
    Picture(mask, "Img_Mask", Color(0.0f, 0.0f, 0.0f, 0.45f));
    guide->milkGuideMask = mask;
    eng::GameObject* texts = eng::ui::CreateObject("Texts", layer->transform());
    guide->TransTextsParent = texts->transform();
    for (std::string_view key : kGuideLines) {
        const std::string name = "Text" + std::to_string(texts->transform()->childCount());
        Bubble(name.c_str(), texts->transform(), LanguageManager::Text(key).c_str());
    }
    eng::Button* next = ButtonBox("BtnContinue", layer->transform(), {250.0f, -610.0f}, {200.0f, 70.0f},
                                  "Img_ButtonGreen", "Continue", 30);
    Hidden(next->gameObject());
    guide->transText_Btn = next;
    eng::Button* here = ButtonBox("BtnNext", layer->transform(), {0.0f, 0.0f}, {220.0f, 90.0f},
                                  "Img_ButtonBlue", "Tap here", 32);
    Hidden(here->gameObject());
    guide->clickNextGuideBtn = here;
    eng::Button* order = ButtonBox("BtnOpenOrder", layer->transform(), {-290.0f, -80.0f}, {150.0f, 110.0f},
                                   "Img_TaskOpenButton", "Orders", 28);
    Hidden(order->gameObject());
    guide->clickOpenOrderBtn = order;
    // The fingertip at the hand's origin, the hand below and to the right of it.
    eng::GameObject* hand = Hidden(eng::ui::CreateObject("Hand", layer->transform()));
    Picture(Box("Img", hand->transform(), {40.0f, -50.0f}, {80.0f, 100.0f}), "Img_Hand");
    guide->guideHand = hand;
    guideObject->SetActive(true);
}

void WireNoviceGuide(HeadFactoryParts& parts) {
    NoviceGuide* guide = NoviceGuide::Instance();
    if (!guide) return;
    // The display's main buttons by index: 2 the orders, 3 the tasks (the steps show them on their own).
    eng::Transform* canvas = parts.world.canvas->transform();
    const TasksPanel* tasks = TasksPanel::Instance();
    for (const char* name : {"BtnOffice", "BtnManagers", "OrderShowBtn", "", "BtnTaskBook", "BtnStaff",
                             "BtnShop", "BtnChests", "BtnSettings", "BtnWorldMap"}) {
        eng::Transform* found = *name ? canvas->Find(name) : nullptr;
        if (!*name && tasks && tasks->openBtn) found = tasks->openBtn->transform();
        guide->mainItemList.emplace_back(found ? found->gameObject() : nullptr);
    }
    // The timed offers tick once the guide is over.
    if (AdsCtrl* offers = AdsCtrl::Instance()) {
        offers->vipBtnProgressComplete = false;
        guide->initObjs.resize(5);
        guide->initObjs[4] = offers->btnsRoot;
    }
}

void BuildNewFactoryGuide(eng::GameObject* canvas) {
    eng::GameObject* layer = FullScreen("GuideList101", canvas->transform());
    auto* guide = layer->AddComponent<GuideList101>();
    layer->AddComponent<NoviceGuideMgr>();
    const auto dialogue = [&](const char* name, std::string_view key) {
        eng::GameObject* holder = Hidden(FullScreen(name, layer->transform()));
        auto* item = holder->AddComponent<DialogueGuide>();
        eng::GameObject* mask = FullScreen("Mask", holder->transform());
        // The mask keeps taps off the world and the display while the bubble shows.
        Panel(mask, "Img_Mask", Color(0.0f, 0.0f, 0.0f, 0.35f));
        item->mask = mask;
        eng::GameObject* bubble = Bubble("Bubble", holder->transform(), LanguageManager::Text(key).c_str());
        item->item = bubble;
        auto* text = bubble->GetComponentInChildren<TrendsText>(true);
        // The dialogue plays its line itself.
        text->m_Enable = false;
        item->txtDialogue = text;
        return item;
    };
    guide->dialogueGuide01 = dialogue("Dialogue01", LanguageKeys::NewFactoryGuide_01);
    guide->dialogueGuide02 = dialogue("Dialogue02", LanguageKeys::NewFactoryGuide_02);
    eng::Button* next = ButtonBox("BtnContinue", layer->transform(), {250.0f, -610.0f}, {200.0f, 70.0f},
                                  "Img_ButtonGreen", "Continue", 30);
    Hidden(next->gameObject());
    guide->m_ClickTransText = next;
    // The pointer at the display's upgrade screen of the first farm: the first thing a visitor taps.
    eng::GameObject* pointer = Hidden(eng::ui::CreateObject("ClickGuide", layer->transform()));
    Picture(Box("Img", pointer->transform(), {40.0f, -50.0f}, {80.0f, 100.0f}), "Img_Hand");
    guide->clickGuide = pointer;
}

}  // namespace scenes
