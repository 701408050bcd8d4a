/*
 * Builds two overlay panels of test buttons on the scene's canvas. BuildDeveloperPanels sets up
 * the GMUI, copies references to the factory's objects into it and finally has BuildGMPanel add
 * the UIGMPanel next to it. Buttons are laid out by Grid and either get their action here, through
 * the Call helpers, or are only stored in a panel field for the panel to use.
 * RegisterDeveloperTemplates must run before either builder, since both look up the income line
 * template while building.
 */
#include "scenes/developer_panels.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/camera/camera_control.h"
#include "head_factory/brine/diaoji.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/curd/jiaobanji.h"
#include "head_factory/curd/moju.h"
#include "head_factory/milk/gongchangtong.h"
#include "head_factory/milk/niu.h"
#include "head_factory_screens/dev/fps_counter.h"
#include "head_factory_screens/dev/gmui.h"
#include "head_factory_screens/dev/ui_gm_panel.h"
#include "scenes/head_factory_layout.h"
#include "scenes/head_factory_scene.h"
#include "scenes/scene_shapes.h"
#include "scenes/ui_build.h"
#include "screens/home_panel.h"
#include "screens/star_progress.h"

namespace scenes {

namespace {

const eng::Color kBody(0.1f, 0.12f, 0.18f, 0.92f);
const eng::Color kKey(0.35f, 0.45f, 0.7f, 1.0f);
constexpr float kCellW = 224.0f;
constexpr float kCellH = 56.0f;

// Buttons in rows of three, from the top of the body down.
class Grid {
public:
    explicit Grid(eng::Transform* body) : body_(body) {}
    // Places the next button by a running index: index 0 goes to x -232, y 440, and index 4 to the
    // middle of the second row at x 0, y 376. The order of the calls is therefore the order on
    // screen, and a button inserted early shifts those after it. Without an action no listener is
    // added, and the caller keeps the returned button instead.
    eng::Button* Add(const char* name, const char* caption, std::function<void()> action = {}) {
        const float x = (static_cast<float>(index_ % 3) - 1.0f) * (kCellW + 8.0f);
        const float y = 440.0f - static_cast<float>(index_ / 3) * (kCellH + 8.0f);
        ++index_;
        eng::Button* button =
            ButtonBox(name, body_, {x, y}, {kCellW, kCellH}, "Img_ButtonGreen", caption, 22);
        if (action) button->onClick.AddListener(std::move(action));
        return button;
    }

private:
    eng::Transform* body_;
    int index_ = 0;
};

// Starts hidden, so a panel shows nothing but its opening button until it is opened.
eng::GameObject* Body(const char* name, eng::Transform* parent) {
    eng::GameObject* body = Hidden(Box(name, parent, {0.0f, 40.0f}, {720.0f, 1000.0f}));
    Panel(body, "Img_Frame", kBody);
    return body;
}

// Starts hidden and empty. The layout group stacks whatever lines are added later, so they need no
// positions of their own.
eng::GameObject* Overlay(eng::Transform* parent) {
    eng::GameObject* overlay = Hidden(Box("OneMinIncome", parent, {-200.0f, 200.0f}, {320.0f, 400.0f}));
    auto* stack = overlay->AddComponent<eng::VerticalLayoutGroup>();
    stack->SetSpacing(4.0f);
    return overlay;
}

// Has no parent, because it serves as a template builder: whoever uses a line attaches it and
// fills in the blank text.
eng::GameObject* BuildIncomeLine() {
    eng::GameObject* line = Box("IncomeLine", nullptr, {}, {320.0f, 32.0f});
    Label("Text", line->transform(), {}, {320.0f, 32.0f}, "", 22, eng::TextAnchor::MiddleLeft);
    return line;
}

// Turns a method into a click action. The panel is held through a Ref and looked up at each click,
// so a click after the panel is gone does nothing.
template <typename Panel>
std::function<void()> Call(Panel* panel, void (Panel::*method)()) {
    const eng::Ref<Panel> ref(panel);
    return [ref, method] {
        if (Panel* p = ref.get()) (p->*method)();
    };
}

// The same with one argument, fixed when the button is built. Arg is deduced from both the method
// and the value, so the types must match exactly: a plain 10 fits a method taking int, not one
// taking float.
template <typename Panel, typename Arg>
std::function<void()> Call(Panel* panel, void (Panel::*method)(Arg), Arg value) {
    const eng::Ref<Panel> ref(panel);
    return [ref, method, value] {
        if (Panel* p = ref.get()) (p->*method)(value);
    };
}

}  // namespace

void RegisterDeveloperTemplates() {
    eng::Templates::Register(kGMIncomeLineTemplate, BuildIncomeLine);
}

// Builds the panel at openAt on the given canvas. Its own canvas overrides sorting, so its drawing
// order is set apart from that of the parent canvas. The opening button hangs on the root and not
// on the body, otherwise it would be hidden along with it.
UIGMPanel* BuildGMPanel(eng::GameObject* canvas, eng::Vector2 openAt) {
    eng::GameObject* root = FullScreen("UIGMPanel", canvas->transform());
    root->AddComponent<eng::Canvas>()->SetOverrideSorting(true);
    auto* panel = root->AddComponent<UIGMPanel>();
    eng::Transform* r = root->transform();
    panel->btnShow = MakeButton("btnShow", r, openAt, {80.0f, 44.0f}, "Img_ButtonGreen", kKey);
    Label("Text", panel->btnShow->transform(), {}, {80.0f, 44.0f}, "Dev", 22);
    eng::GameObject* body = Body("panelRoot", r);
    panel->panelRoot = body;
    Grid grid(body->transform());
    // These buttons get no action here; the panel reaches them through its fields, so a button
    // left unassigned would be one the panel cannot see.
    panel->btnClose = grid.Add("btnClose", "Close");
    panel->btn1000Money = grid.Add("btn1000Money", "+10000 money");
    panel->btn100000Money = grid.Add("btn100000Money", "+1e10 money");
    panel->btnAddCoin = grid.Add("btnAddCoin", "+1000 coins");
    panel->btnAddPower = grid.Add("btnAddPower", "+10 power");
    panel->btnAddDiamond = grid.Add("btnAddDiamond", "+1000 diamonds");
    panel->btnNoStarLimit = grid.Add("btnNoStarLimit", "No star limit");
    panel->btn1GameSpeed = grid.Add("btn1GameSpeed", "Speed x1");
    panel->btn3GameSpeed = grid.Add("btn3GameSpeed", "Speed x3");
    panel->btn5GameSpeed = grid.Add("btn5GameSpeed", "Speed x5");
    panel->btnHideOrShowUI = grid.Add("btnHideOrShowUI", "隐藏UI");
    // The New Factory's milk storage is not built yet: the button is there and does nothing.
    panel->btnAddMilk = grid.Add("btnAddMilk", "+1000 milk");
    panel->btnDiretor = grid.Add("btnDiretor", "经理无消耗(X)");
    panel->btnAddCheeseBox = grid.Add("btnAddCheeseBox", "+10 boxes");
    panel->btnFreeChest = grid.Add("btnFreeChest", "Free chest");
    panel->btnRareChest = grid.Add("btnRareChest", "Rare chest");
    panel->btnEpicChest = grid.Add("btnEpicChest", "Epic chest");
    panel->btnFps = grid.Add("btnFps", "FPS");
    panel->btnShopCD = grid.Add("btnShopCD", "Shop in 3 s");
    panel->btnShowOneMinIncome = grid.Add("btnShowOneMinIncome", "Income/min");
    // The exception in this grid, wired on the spot. The flag is flipped before GMBgmStatus is
    // called, so that call already runs with the new value.
    panel->btnBGM = grid.Add("btnBGM", "Music", [ref = eng::Ref<UIGMPanel>(panel)] {
        if (UIGMPanel* p = ref.get()) {
            p->isPlayBgm = !p->isPlayBgm;
            p->GMBgmStatus();
        }
    });

    // Sits on the root beside the body, so it can stay on screen while the panel is closed.
    eng::GameObject* counter = Hidden(Box("Fps", r, {300.0f, 600.0f}, {140.0f, 40.0f}));
    auto* fps = counter->AddComponent<FpsCounter>();
    fps->text = Label("Text", counter->transform(), {}, {140.0f, 40.0f}, "FPS", 22);
    panel->fps = fps;
    panel->OneMinIncomeObj = Overlay(r);
    panel->minIncomePrefab = eng::Templates::Find(kGMIncomeLineTemplate);
    return panel;
}

// Meant to run after the factory is built: references are copied from the hub as they are now, and
// a part added later would not reach the panel. The canvas is required, while the hub, the home
// panel and the camera rig may be absent, which leaves their fields unset.
void BuildDeveloperPanels(HeadFactoryParts& parts) {
    eng::GameObject* canvas = parts.world.canvas.get();
    ::shuju* hub = parts.hub.get();
    eng::GameObject* root = FullScreen("GMUI", canvas->transform());
    root->AddComponent<eng::Canvas>()->SetOverrideSorting(true);
    auto* gm = root->AddComponent<GMUI>();
    eng::Transform* r = root->transform();
    eng::Button* open = MakeButton("btnGM", r, {-330.0f, 330.0f}, {80.0f, 44.0f}, "Img_ButtonGreen", kKey);
    Label("Text", open->transform(), {}, {80.0f, 44.0f}, "GM", 22);
    // GM is bound to the opening button on the root and GM2 to the close button inside the body,
    // so each is within reach in the state where it is needed.
    open->onClick.AddListener(Call(gm, &GMUI::GM));
    eng::GameObject* body = Body("GMUI1", r);
    gm->GMUI1 = body;
    Grid grid(body->transform());
    grid.Add("btnClose", "Close", Call(gm, &GMUI::GM2));
    // The buttons stored in fields are left without an action here; those further down that are
    // not stored get theirs through Call.
    gm->AddStarMaxBtn = grid.Add("AddStarMaxBtn", "+500000 star");
    gm->btnAddMoneyBig = grid.Add("btnAddMoneyBig", "+1e10 money");
    gm->bntDirector = grid.Add("bntDirector", "经理无消耗(X)");
    gm->btnGMShowRacksData = grid.Add("btnGMShowRacksData", "架子流转(X)");
    gm->btnShowOneMinIncome = grid.Add("btnShowOneMinIncome", "Income/min");
    gm->btnAddWorkshopMaterial = grid.Add("btnAddWorkshopMaterial", "+10 workshop");
    gm->btnOpenAb = grid.Add("btnOpenAb", "开启AB测试");
    gm->btnBGM = grid.Add("btnBGM", "播放背景音(V)");
    grid.Add("GM3", "Hide HUD", Call(gm, &GMUI::GM3));
    grid.Add("GM4", "Show HUD", Call(gm, &GMUI::GM4));
    grid.Add("GM0", "Old camera", Call(gm, &GMUI::GM0));
    grid.Add("GM7", "Hide props", Call(gm, &GMUI::GM7));
    grid.Add("GM5", "Test chain", Call(gm, &GMUI::GM5));
    grid.Add("GM6", "Reset old save", Call(gm, &GMUI::GM6));
    grid.Add("GM8", "Reset tasks", Call(gm, &GMUI::GM8));
    // The amount is bound at this point and repeated by hand in the caption, so change the two
    // together.
    grid.Add("GMCheeseCompleteAdd", "+10 cheese", Call(gm, &GMUI::GMCheeseCompleteAdd, 10));
    grid.Add("SkipNoviceGuidance", "Skip tutorial", Call(gm, &GMUI::SkipNoviceGuidance));
    grid.Add("GameSpeed1", "Speed x1", Call(gm, &GMUI::GameSpeed, 1));
    grid.Add("GameSpeed5", "Speed x5", Call(gm, &GMUI::GameSpeed, 5));
    grid.Add("GMShopTime", "Shop in 3 s", Call(gm, &GMUI::GMShopTime, 3));
    grid.Add("GMNextDay", "Next day", Call(gm, &GMUI::GMNextDay));
    grid.Add("GMIgnoreViewScale", "Free zoom", Call(gm, &GMUI::GMIgnoreViewScale));
    grid.Add("GMAddTicket", "+10 tickets", Call(gm, &GMUI::GMAddTicket, 10));
    grid.Add("GMAnyTimeInActive", "Event now", Call(gm, &GMUI::GMAnyTimeInActive));

    gm->OneMinIncomeObj = Overlay(r);
    gm->minIncomePrefab = eng::Templates::Find(kGMIncomeLineTemplate);
    if (HomePanel* board = HomePanel::Instance()) gm->UI1 = board->gameObject();
    if (hub) {
        if (StarProgress* star = hub->starProgress.get()) gm->starProgress = star->gameObject();
        gm->niu = hub->niu;
        gm->gct = hub->gct;
        gm->muju = hub->muju;
        // The crane is not on the hub itself but reached through the brine pool, hence the extra
        // step and its own null test.
        if (const yanshuichi* brine = hub->yanshui.get()) gm->diaoji = brine->dj;
        // Both fields receive the same object, so they must be changed as a pair.
        gm->shexian = hub->shexian;
        gm->sx = hub->shexian;
        // The test chain's mark over the first press line.
        const HeadFactoryPlace& press = HeadFactoryLayoutPlace(HeadFactoryArea::Press1);
        // Lives in the scene and not on the canvas, 6 units above the pad's centre, and stays
        // hidden until something switches it on.
        gm->zhishi = ShapeObject("GMChainMark", hub->Scene.get(), eng::MeshRenderer::Shape::Sphere,
                                 press.center + eng::Vector3(0.0f, 6.0f, 0.0f), {1.0f, 1.0f, 1.0f},
                                 eng::Color(1.0f, 0.2f, 0.8f, 1.0f));
        gm->zhishi->SetActive(false);
    }
    // Searched by type and not taken from the hub, so it is also set when there is no hub.
    gm->jiaoban = eng::FindObjectOfType<jiaobanji>(true);
    if (eng::GameObject* rig = parts.world.rig.get()) gm->cc = rig->GetComponent<CameraControl>();

    // Called last and without a position, so the opening button takes the default one from the
    // declaration.
    BuildGMPanel(canvas);
}

}  // namespace scenes
