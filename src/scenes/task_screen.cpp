/*
 * Builds the task panel: the open button with its tip, the window with a list of mission rows, the
 * batch row below it, the empty state and the guide's hand. The builders create the objects and
 * store them in the fields of TasksPanel, TaskItem, BatchTaskItem and TaskTips, which get their
 * starting look here. Rows, batch row and empty state share one animator controller, whose states
 * do no more than scale their object's height. The row template is registered before the panel
 * looks it up, so both public builders can be called without preparation.
 */
#include "scenes/task_screen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "scenes/ui_build.h"
#include "screens/batch_task_item.h"
#include "screens/icons.h"
#include "screens/task_item.h"
#include "screens/task_tips.h"
#include "screens/tasks_panel.h"

namespace scenes {

namespace {

// The row size is used three times: for the row itself, for the grid's cells and for the height of
// the scroll view. Kept here so that they agree.
constexpr float kRowWidth = 620.0f;
constexpr float kRowHeight = 120.0f;
constexpr float kRowSpacing = 12.0f;

// The rows' animator states drawn as a vertical squeeze of the row: a flip (out and back in) while a row
// takes its next mission, a squeeze to nothing when the last batch is gone, a growth for the empty state.
class RowSqueeze : public eng::StateMachineBehaviour {
public:
    using Curve = float (*)(float);
    explicit RowSqueeze(Curve curve) : curve_(curve) {}
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override {
        // Applies the curve at once on entry, so the object doesn't keep the last state's height
        // until the next update.
        OnStateUpdate(animator, info, layer);
    }
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int) override {
        // Time can run past 1 when a state repeats or is held. Unclamped, Shrink at 1.2 would give
        // -0.2 and turn the row upside down.
        const float t = std::clamp(info.normalizedTime, 0.0f, 1.0f);
        eng::Transform* row = animator.transform();
        const eng::Vector3 scale = row->localScale();
        // Width and depth are read back and kept, so a scale set elsewhere on x or z survives.
        row->SetLocalScale({scale.x, curve_(t), scale.z});
    }

private:
    Curve curve_;
};

// Ignores the time: while idle the height is set to full on each update, which also undoes
// whatever an earlier state left behind.
float Whole(float) {
    return 1.0f;
}
float Flip(float t) {
    // Full height at both ends and flat in the middle: 1 at t = 0, 0.5 at 0.25, 0 at 0.5 and 1
    // again at the end.
    return std::abs(1.0f - 2.0f * t);
}
float Shrink(float t) {
    return 1.0f - t;
}
float Grow(float t) {
    return t;
}

template <RowSqueeze::Curve curve>
eng::StateBehaviourFactory Squeeze() {
    // The curve is a template argument, so the lambda captures nothing. Each call of the factory
    // makes a new behaviour.
    return [] { return std::unique_ptr<eng::StateMachineBehaviour>(new RowSqueeze(curve)); };
}

const std::shared_ptr<const eng::AnimatorController>& RowAnimations() {
    // Built at the first call and shared from then on. That works because the behaviours hold just
    // a curve and take the object to scale from the animator.
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b("TaskRow");
        b.State("Idle", 1.0f, true).Behaviour(Squeeze<Whole>());
        // Leaves at exit time 1, when Flip is back at 1, so the change to Idle shows no jump.
        b.State(TasksPanel::kRowAnimation, 0.3f).Behaviour(Squeeze<Flip>()).Transition("Idle").ExitTime(1.0f);
        b.State(TasksPanel::kBatchAnimation, 0.3f)
            .Behaviour(Squeeze<Flip>())
            .Transition("Idle")
            .ExitTime(1.0f);
        // The one squeeze without a way back: the row stays at zero height until another state is
        // played.
        b.State(TasksPanel::kRowHide, 0.25f).Behaviour(Squeeze<Shrink>());
        b.State(TasksPanel::kEmptyShow, 0.3f).Behaviour(Squeeze<Grow>()).Transition("Idle").ExitTime(1.0f);
        return b.Build();
    }();
    return controller;
}

std::shared_ptr<eng::Material> Glow() {
    // One material for all rows, so a colour changed on it changes in each of them.
    static const std::shared_ptr<eng::Material> material = [] {
        auto made = eng::Material::Create("BtnLight");
        made->SetColor(eng::Color(1.0f, 0.95f, 0.6f, 1.0f));
        return made;
    }();
    return material;
}

struct RewardKind {
    ResourcesType type;
    const char* sprite;
};
// RewardIcons makes one icon per entry, in this order, for mission rows and the batch row alike. A
// kind that isn't listed has no icon to show.
constexpr RewardKind kRewardKinds[] = {
    {ResourcesType::Money, "Icon_Money"},
    {ResourcesType::Diamond, "Icon_Diamond"},
    {ResourcesType::Coin, "Icon_Coin"},
    {ResourcesType::Ticket, "Icon_Ticket"},
    {ResourcesType::FreeChest, "Img_ChestFree_Close"},
    {ResourcesType::RareChest, "Img_ChestRare_Close"},
    {ResourcesType::EpicChest, "Img_ChestEpic_Close"},
};

// One icon per reward kind under `parent`, all hidden.
std::vector<ResourcesIcon> RewardIcons(eng::Transform* parent, eng::Vector2 size) {
    std::vector<ResourcesIcon> icons;
    for (const RewardKind& kind : kRewardKinds) {
        // The icons lie on top of each other at the parent's centre, so no more than one should be
        // switched on at a time.
        eng::GameObject* go = Hidden(Box(kind.sprite, parent, {}, size));
        Picture(go, kind.sprite);
        icons.push_back({kind.type, go});
    }
    return icons;
}

// `parent` may be null: the template function builds its row without one.
TaskItem* BuildRow(eng::Transform* parent) {
    eng::GameObject* root = Box("TaskItem0", parent, {}, {kRowWidth, kRowHeight});
    Sliced(root, "Img_TaskRowBg");
    auto* row = root->AddComponent<TaskItem>();
    root->AddComponent<eng::Animator>()->SetController(RowAnimations());
    eng::Transform* t = root->transform();

    row->statusIcon = Picture(Box("statusIcon", t, {-280.0f, 0.0f}, {36.0f, 36.0f}), "Img_StatusNotActive");
    row->statusIconActive = GameSprites::Get("Img_StatusActive");
    row->statusIconNotActive = GameSprites::Get("Img_StatusNotActive");
    row->taskDesc = Bold(
        Ink(Label("taskDesc", t, {-70.0f, 26.0f}, {380.0f, 44.0f}, "", 24, eng::TextAnchor::MiddleLeft)));

    eng::GameObject* bar = Box("progressBg", t, {-110.0f, -24.0f}, {300.0f, 28.0f});
    Picture(bar, "Img_SliderBg");
    eng::Image* fill = Picture(Box("progress", bar->transform(), {}, {300.0f, 28.0f}), "Img_SliderFill");
    // The fill amount has an effect only on a Filled image. With the origin on the left, 0.5 shows
    // the left 150 of the 300 units.
    fill->SetType(eng::Image::Type::Filled);
    fill->SetFillMethod(eng::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(static_cast<int>(eng::Image::OriginHorizontal::Left));
    fill->SetFillAmount(0.0f);
    row->progress = fill;
    row->progressStr = Bold(Label("progressStr", bar->transform(), {}, {300.0f, 28.0f}, "0 / 0", 18));

    eng::GameObject* reward = Box("reward", t, {80.0f, -24.0f}, {44.0f, 44.0f});
    // Fully transparent, so the field has its image while the reward seen is the icon switched on
    // among its children.
    row->rewardImg = Picture(reward, "Img_Mask", eng::Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto* icons = reward->AddComponent<Icons>();
    icons->resourcesIcons = RewardIcons(reward->transform(), {40.0f, 40.0f});
    row->icons = icons;
    row->rewardDesc = Bold(Ink(
        Label("rewardDesc", t, {150.0f, -24.0f}, {90.0f, 36.0f}, "x 0", 22, eng::TextAnchor::MiddleLeft)));

    // Built without a caption because it has two of its own, "CLAIM" and "GO", at the same spot.
    // "GO" starts hidden, matching the inactive claim sprite.
    eng::Button* button =
        ButtonBox("getRewardsBtn", t, {225.0f, 10.0f}, {140.0f, 64.0f}, "Img_ClaimNotActive", "", 0);
    row->getRewardsBtn = button;
    row->rewardBtnImg = button->GetComponent<eng::Image>();
    row->rewardBtnText = Bold(Label("rewardBtnText", button->transform(), {}, {140.0f, 64.0f}, "CLAIM", 24));
    row->btnText = Bold(Label("btnText", button->transform(), {}, {140.0f, 64.0f}, "GO", 26));
    Hidden(row->btnText->gameObject());
    row->rewardBtnActive = GameSprites::Get("Img_ClaimActive");
    row->rewardBtnNotActive = GameSprites::Get("Img_ClaimNotActive");
    row->rewardBtnGo = GameSprites::Get("Img_ClaimGo");
    row->BtnLight = Glow();
    // Centred where the claim button is, to stand in its place; the two would overlap if shown
    // together.
    row->gotRewards = Hidden(Box("gotRewards", t, {225.0f, 10.0f}, {60.0f, 60.0f}));
    Picture(row->gotRewards.get(), "Img_Claimed");
    return row;
}

eng::GameObject* BuildRowObject() {
    // Template functions take no arguments, so the row is made without a parent and has to be
    // placed by whoever instantiates it.
    return BuildRow(nullptr)->gameObject();
}

BatchTaskItem* BuildBatchRow(eng::Transform* parent) {
    eng::GameObject* root = Box("BatchTaskItem", parent, {0.0f, -330.0f}, {kRowWidth, 150.0f});
    Sliced(root, "Img_BatchRowBg");
    auto* row = root->AddComponent<BatchTaskItem>();
    root->AddComponent<eng::Animator>()->SetController(RowAnimations());
    eng::Transform* t = root->transform();

    row->taskDesc =
        Bold(Ink(Label("taskDesc", t, {0.0f, 44.0f}, {590.0f, 50.0f}, "", 22, eng::TextAnchor::MiddleLeft)));
    row->RewardTitleText = Ink(Label("RewardTitleText", t, {-220.0f, -10.0f}, {150.0f, 36.0f}, "Reward", 22,
                                     eng::TextAnchor::MiddleLeft));
    eng::GameObject* reward = Box("rewardImg", t, {-110.0f, -10.0f}, {56.0f, 56.0f});
    row->rewardImg = Picture(reward, "Img_Mask", eng::Color(1.0f, 1.0f, 1.0f, 0.0f));
    // The batch row keeps its icons in its own list, without the Icons component that a mission
    // row uses, so type and object are copied over.
    for (const ResourcesIcon& icon : RewardIcons(reward->transform(), {52.0f, 52.0f}))
        row->rewardIcons.push_back({icon.resourcesType, icon.iconObj});
    row->rewardDesc = Bold(Ink(
        Label("rewardDesc", t, {-30.0f, -10.0f}, {100.0f, 40.0f}, "x 0", 26, eng::TextAnchor::MiddleLeft)));
    row->rewardTip = Bold(Label("rewardTip", t, {-60.0f, 30.0f}, {160.0f, 40.0f}, "", 30));
    row->rewardTip->SetColor(eng::Color(0.3f, 0.75f, 0.25f, 1.0f));
    Hidden(row->rewardTip->gameObject());

    row->getRewardsBtn =
        ButtonBox("getRewardsBtn", t, {130.0f, -20.0f}, {130.0f, 64.0f}, "Img_ClaimActive", "CLAIM", 24);
    row->getRewardsByAdsBtn =
        ButtonBox("getRewardsByAdsBtn", t, {250.0f, -20.0f}, {110.0f, 64.0f}, "Img_ClaimGo", "x2", 28);
    eng::Transform* ads = row->getRewardsByAdsBtn->transform();
    // The "FREE" badge is active from the start, while the three other status marks share one
    // place and start hidden. Hiding the whole button below covers the badge too.
    row->freeStatus = Box("freeStatus", ads, {34.0f, 34.0f}, {56.0f, 24.0f});
    Sliced(row->freeStatus.get(), "Img_FreeBadge");
    Bold(Label("Text", row->freeStatus->transform(), {}, {56.0f, 24.0f}, "FREE", 16));
    row->adsLoadFinish = Hidden(Box("adsLoadFinish", ads, {-40.0f, 0.0f}, {24.0f, 24.0f}));
    row->adsNotLoad = Hidden(Box("adsNotLoad", ads, {-40.0f, 0.0f}, {24.0f, 24.0f}));
    row->ticketStatus = Hidden(Box("ticketStatus", ads, {-40.0f, 0.0f}, {24.0f, 24.0f}));
    Hidden(row->getRewardsBtn->gameObject());
    Hidden(row->getRewardsByAdsBtn->gameObject());
    return row;
}

// The tip on the open button: its background and icon by status, and the mission's text.
TaskTips* BuildTips(eng::Button* open) {
    // The component goes on the open button's object, not on the tip's background, so hiding the
    // background doesn't stop it.
    auto* tips = open->gameObject()->AddComponent<TaskTips>();
    // The tip stands right of the button: its left edge is at 230 - 150 = 80, 5 units past the
    // button's edge at 75.
    eng::GameObject* bg = Box("tipsBg", open->transform(), {230.0f, 0.0f}, {300.0f, 70.0f});
    tips->tipsBg = Sliced(bg, "Img_TipBg1");
    tips->icon = Picture(Box("icon", bg->transform(), {-120.0f, 0.0f}, {40.0f, 40.0f}), "Img_TipIcon1");
    tips->taskDes = Ink(Label("taskDes", bg->transform(), {20.0f, 0.0f}, {230.0f, 64.0f}, "", 18,
                              eng::TextAnchor::MiddleLeft));
    // Note the names: bgIcons takes the icons and bgSprites the backgrounds. Both have three
    // entries in matching order, so one index selects a pair.
    for (const char* sprite : {"Img_TipIcon1", "Img_TipIcon2", "Img_TipIcon3"})
        tips->bgIcons.push_back(GameSprites::Get(sprite));
    for (const char* sprite : {"Img_TipBg1", "Img_TipBg2", "Img_TipBg3"})
        tips->bgSprites.push_back(GameSprites::Get(sprite));
    return tips;
}

}  // namespace

void RegisterTaskTemplates() {
    eng::Templates::Register(kTaskItemTemplate, BuildRowObject);
}

TaskItem* BuildTaskItem(eng::Transform* parent) {
    RegisterTaskTemplates();
    return BuildRow(parent);
}

TasksPanel* BuildTasksPanel(eng::GameObject* canvas) {
    // Has to come before the template is looked up further down.
    RegisterTaskTemplates();
    eng::GameObject* root = FullScreen("TasksPanel", canvas->transform());
    // The root only holds the parts; taps pass through where nothing is shown.
    auto* panel = root->AddComponent<TasksPanel>();
    eng::Transform* r = root->transform();

    eng::Button* open =
        ButtonBox("openBtn", r, {-290.0f, -450.0f}, {150.0f, 110.0f}, "Img_TaskOpenButton", "Tasks", 28);
    panel->openBtn = open;
    // An empty transform of 10 by 10 without a picture of its own: a point on the button, not a
    // visible icon.
    panel->openBtnIcon = Box("openBtnIcon", open->transform(), {0.0f, 20.0f}, {10.0f, 10.0f})->transform();
    BuildTips(open);

    // Added after the open button, so the dark screen covers it and keeps taps from everything
    // behind.
    eng::GameObject* screen = FullScreen("panelRoot", r);
    Picture(screen, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))->SetRaycastTarget(true);
    panel->panelRoot = screen;
    eng::GameObject* frame = Box("bgPanel", screen->transform(), {0.0f, 40.0f}, {680.0f, 900.0f});
    Sliced(frame, "Img_TaskPanelBg")->SetRaycastTarget(true);
    panel->bgPanel = frame;
    eng::Transform* f = frame->transform();
    Bold(Ink(Label("title", f, {0.0f, 400.0f}, {500.0f, 60.0f}, "TASKS", 40)));
    panel->closeBtn = ButtonBox("closeBtn", f, {300.0f, 410.0f}, {72.0f, 72.0f}, "Img_ButtonClose", "X", 36);

    // The rows scroll once there are more than three.
    const eng::Vector2 view{kRowWidth + 20.0f, 3.0f * kRowHeight + 2.0f * kRowSpacing + 20.0f};
    eng::GameObject* area = Box("taskScroll", f, {0.0f, 130.0f}, view);
    auto* scroll = area->AddComponent<eng::ScrollRect>();
    eng::GameObject* viewport = Box("Viewport", area->transform(), {}, view);
    viewport->AddComponent<eng::RectMask2D>();
    // Almost invisible, but it gives the viewport a surface to hit, so a drag that begins in a gap
    // between rows also reaches the scroll.
    Picture(viewport, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.01f))->SetRaycastTarget(true);
    eng::GameObject* content = eng::ui::CreateObject("taskItemRoot", viewport->transform());
    eng::RectTransform* rect = Rect(content);
    rect->SetAnchorMin({0.5f, 1.0f});
    rect->SetAnchorMax({0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    // Height 0 is just the start; the size fitter below sets it from the grid. Four rows need 4 *
    // 120 + 3 * 12 = 516, more than the view of 404.
    rect->SetSizeDelta({view.x, 0.0f});
    // Half of the view's margin of 20 goes above the first row.
    rect->SetAnchoredPosition({0.0f, -10.0f});
    auto* grid = content->AddComponent<eng::GridLayoutGroup>();
    grid->SetCellSize({kRowWidth, kRowHeight});
    grid->SetSpacing({0.0f, kRowSpacing});
    grid->SetConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
    // One column, so rows stack downwards in child order.
    grid->SetConstraintCount(1);
    grid->SetChildAlignment(eng::TextAnchor::UpperCenter);
    content->AddComponent<eng::ContentSizeFitter>()->SetVerticalFit(
        eng::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(rect);
    scroll->SetViewport(Rect(viewport));
    scroll->SetHorizontal(false);
    // Starts locked, as the one row built here fits the view; vertical scrolling has to be
    // switched on when the list outgrows it.
    scroll->SetVertical(false);
    scroll->SetMovementType(eng::ScrollRect::MovementType::Clamped);
    DesktopScrolling(scroll);
    panel->taskScroll = scroll;
    panel->taskItemRoot = content;
    // The first row is a real child of the list, while further ones can be made from the template
    // on the next line.
    panel->taskItem = BuildRow(content->transform());
    panel->taskItemTemplate = eng::Templates::Find(kTaskItemTemplate);

    // Same place and size as the list, which it replaces when there are no missions. It gets the
    // rows' controller for its kEmptyShow growth.
    eng::GameObject* empty = Hidden(Box("notMission", f, {0.0f, 130.0f}, view));
    empty->AddComponent<eng::Animator>()->SetController(RowAnimations());
    Picture(Box("icon", empty->transform(), {0.0f, 40.0f}, {120.0f, 120.0f}), "Img_NoMission");
    Bold(Ink(Label("Text", empty->transform(), {0.0f, -70.0f}, {560.0f, 60.0f}, "All tasks done!", 30)));
    panel->notMission = empty;

    panel->batchTaskItem = BuildBatchRow(f);

    // The pointing hand, placed in screen space by the guide.
    eng::GameObject* hand = Hidden(Box("taskGuide", r, {}, {90.0f, 90.0f}));
    Picture(hand, "Img_Hand");
    panel->taskGuide = hand;

    // Only the window is hidden. The root with the controller, the open button and its tip stay
    // active.
    screen->SetActive(false);
    return panel;
}

}  // namespace scenes
