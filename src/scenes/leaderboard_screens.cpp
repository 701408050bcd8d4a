/*
 * Builds the ranking window, with a list page and a reward page, and a separate window for
 * collecting a finished event's rank rewards. Each entry point first registers the shared
 * templates, then builds its tree of objects and stores the pieces in the fields of the panel
 * component it returns. That order matters, because the panels fetch their templates by key while
 * they are being built. The row and reward item builders serve both as template bodies and as
 * pieces placed directly, so a change to either shows in both uses.
 */
#include "scenes/leaderboard_screens.h"

#include <cstdint>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/ledger/figure_board.h"
#include "meta_screens/leaderboard_figures.h"
#include "meta_screens/leaderboard_panel.h"
#include "meta_screens/leaderboard_rewards.h"
#include "meta_screens/ui_rank_widgets.h"
#include "scenes/head_factory_pop_ups.h"
#include "scenes/ui_build.h"
#include "screens/icons.h"

namespace scenes {

namespace {

// Keys shared by Register and Find; a template is found only under the key it was registered with.
constexpr const char* kHeader = "UI/Leaderboard/RankTips";
constexpr const char* kRow = "UI/Leaderboard/RankItem";
constexpr const char* kCard = "UI/Leaderboard/RewardCard";
constexpr const char* kRewardItem = "UI/Leaderboard/RewardItem";
// Width of rows, headers, cards and both scroll lists alike. On a 680-wide page it leaves 30 at
// each side, so a change here has to be weighed against the page size.
constexpr float kWidth = 620.0f;
constexpr std::initializer_list<ResourcesType> kRewardKinds = {
    ResourcesType::Money,     ResourcesType::Coin,      ResourcesType::Diamond,  ResourcesType::Ticket,
    ResourcesType::FreeChest, ResourcesType::RareChest, ResourcesType::EpicChest};

// A row, or the player's bar, of the list's width.
UIRankItem* Row(const char* name, eng::Transform* parent, eng::Vector2 position) {
    eng::GameObject* go = Box(name, parent, position, {kWidth, 90.0f});
    Sliced(go, "Img_TaskRowBg");
    auto* row = go->AddComponent<UIRankItem>();
    eng::Transform* t = go->transform();
    // The tag picture and both rank labels share one spot, and none is hidden here. The labels
    // start empty, so they show nothing until they are given text.
    row->imgTag = Picture(Box("imgTag", t, {-255.0f, 0.0f}, {64.0f, 64.0f}), "Img_Mask");
    row->txtRank1 = Bold(Ink(Label("txtRank1", t, {-255.0f, 0.0f}, {70.0f, 40.0f}, "", 30)));
    row->txtRank2 = Bold(Ink(Label("txtRank2", t, {-255.0f, 0.0f}, {70.0f, 40.0f}, "", 24)));
    // The player's bars keep this plain frame.
    row->imgHeadBg = Picture(Box("imgHeadBg", t, {-165.0f, 0.0f}, {80.0f, 80.0f}), "frame_1");
    // Built after the frame so that it lies over it; 64 inside 80 leaves 8 units of frame visible
    // on each side.
    row->imgHeadIcon = Picture(Box("imgHeadIcon", t, {-165.0f, 0.0f}, {64.0f, 64.0f}), "Img_Mask");
    row->txtName =
        Ink(Label("txtName", t, {10.0f, 0.0f}, {240.0f, 36.0f}, "", 22, eng::TextAnchor::MiddleLeft));
    row->txtIntegral = Bold(Ink(Label("txtIntegral", t, {230.0f, 0.0f}, {140.0f, 36.0f}, "0", 22)));
    return row;
}

UIRankRewardItem* RewardItem(const char* name, eng::Transform* parent, eng::Vector2 position) {
    eng::GameObject* go = Box(name, parent, position, {110.0f, 110.0f});
    auto* item = go->AddComponent<UIRankRewardItem>();
    // The switcher receives the whole list of kinds, so one item can be turned to a listed kind
    // instead of needing a template per kind.
    item->icons = IconSwitcher(go, kRewardKinds, {0.0f, 15.0f}, {60.0f, 60.0f});
    item->txtItemCount =
        Bold(Ink(Label("txtItemCount", go->transform(), {0.0f, -38.0f}, {110.0f, 30.0f}, "", 20)));
    return item;
}

// A row of reward items that stack from the left.
eng::Transform* ItemRow(eng::Transform* parent, eng::Vector2 position, eng::Vector2 size) {
    eng::GameObject* row = Box("items", parent, position, size);
    // The group lays out the children, so callers pass an empty position for the items. At full
    // size, three items of 110 with gaps of 10 take 350 and fit a 380 row; a fourth would need
    // 470.
    auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
    layout->SetSpacing(10.0f);
    return row->transform();
}

// Called by both entry points, so either window can be built first or alone. The builders capture
// nothing and return parentless objects, so they don't depend on the window that registered them.
void RegisterTemplates() {
    eng::Templates::Register(kHeader, [] {
        eng::GameObject* go = eng::ui::CreateObject("RankTips", nullptr);
        Rect(go)->SetSizeDelta({kWidth, 60.0f});
        Sliced(go, "Img_TabHead");
        auto* tips = go->AddComponent<UIRankTips>();
        eng::Transform* t = go->transform();
        tips->txtRankTips = Bold(Ink(
            Label("txtRankTips", t, {-150.0f, 0.0f}, {280.0f, 40.0f}, "", 24, eng::TextAnchor::MiddleLeft)));
        // Holds only the word "Needs". The number beside it is a child of the header itself, so
        // hiding this box leaves the number showing.
        tips->require = Box("require", t, {150.0f, 0.0f}, {280.0f, 40.0f});
        Ink(Label("text", tips->require->transform(), {-50.0f, 0.0f}, {160.0f, 40.0f}, "Needs", 20));
        tips->txtIntegral = Bold(Ink(Label("txtIntegral", t, {200.0f, 0.0f}, {140.0f, 40.0f}, "", 22)));
        return go;
    });
    eng::Templates::Register(kRow, [] { return Row("RankItem", nullptr, {})->gameObject(); });
    // Registered ahead of the card, whose builder looks this key up.
    eng::Templates::Register(kRewardItem, [] { return RewardItem("RewardItem", nullptr, {})->gameObject(); });
    eng::Templates::Register(kCard, [] {
        eng::GameObject* go = eng::ui::CreateObject("RewardCard", nullptr);
        Rect(go)->SetSizeDelta({kWidth, 150.0f});
        Sliced(go, "Img_TaskRowBg");
        auto* card = go->AddComponent<UIRankRewards>();
        eng::Transform* t = go->transform();
        card->txtRankTips = Bold(Ink(Label("txtRankTips", t, {-200.0f, 0.0f}, {200.0f, 40.0f}, "", 24)));
        eng::Transform* items = ItemRow(t, {110.0f, 0.0f}, {380.0f, 120.0f});
        // The card starts with one item already in its row and also keeps the template from which
        // more can be made.
        card->rewardItem = RewardItem("RewardItem", items, {});
        card->rewardItemCopy = eng::Templates::Find(kRewardItem);
        card->txtNoRewardTips = Ink(Label("txtNoRewardTips", t, {110.0f, 0.0f}, {380.0f, 120.0f}, "", 20));
        // This text covers the same area as the item row, so it starts hidden to keep the two from
        // overlapping.
        Hidden(card->txtNoRewardTips->gameObject());
        return go;
    });
}

// A scroll view whose content stacks its children from the top.
eng::Transform* List(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                     eng::ScrollRect** scrollOut) {
    // Nests area, masked viewport and content; the viewport has the area's full size, so rows are
    // clipped exactly at its edge. The content is returned because rows must be parented there,
    // not to the area. Pass null for scrollOut when the scroll component isn't needed.
    eng::GameObject* area = Box(name, parent, position, size);
    auto* scroll = area->AddComponent<eng::ScrollRect>();
    eng::GameObject* viewport = Box("Viewport", area->transform(), {}, size);
    viewport->AddComponent<eng::RectMask2D>();
    eng::Transform* content = StackedList(scroll, viewport, size.x, 8.0f);
    DesktopScrolling(scroll);
    if (scrollOut) *scrollOut = scroll;
    return content;
}

}  // namespace

LeaderboardPanel* BuildLeaderboard(eng::Transform* canvas) {
    RegisterTemplates();
    // The host stays active and only its two pages start hidden, so the panel component is live
    // while neither page is open.
    eng::GameObject* host = FullScreen("LeaderboardPanel", canvas);
    auto* panel = host->AddComponent<LeaderboardPanel>();
    panel->rankTips = eng::Templates::Find(kHeader);
    panel->rankItem = eng::Templates::Find(kRow);
    panel->rewardCard = eng::Templates::Find(kCard);
    // Parented to the canvas rather than the host, so the button doesn't depend on the host or its
    // pages being shown.
    panel->btnShow = ButtonBox("LeaderboardBtn", canvas, {-290.0f, 60.0f}, {150.0f, 90.0f},
                               "Img_TaskOpenButton", "Ranking", 24);
    UnderUpgradeScreen(panel->btnShow.get(), canvas);

    // The list page.
    eng::GameObject* rank = Hidden(FullScreen("rankObj", host->transform()));
    // The dark backdrop takes clicks so they don't reach what lies behind the page. It is created
    // before the card, which keeps the card and its buttons in front.
    Picture(FullScreen("mask", rank->transform()), "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))
        ->SetRaycastTarget(true);
    panel->rankObj = rank;
    eng::GameObject* card = Box("card", rank->transform(), {0.0f, 0.0f}, {680.0f, 1100.0f});
    Panel(card, "Img_TaskPanelBg");
    eng::Transform* c = card->transform();
    Bold(Ink(Label("title", c, {0.0f, 505.0f}, {500.0f, 56.0f}, "LEADERBOARD", 38)));
    panel->btnClose = ButtonBox("btnClose", c, {300.0f, 510.0f}, {72.0f, 72.0f}, "Img_ButtonClose", "X", 36);
    eng::ScrollRect* scroll = nullptr;
    eng::Transform* content = List("scrollRect", c, {0.0f, 40.0f}, {kWidth, 820.0f}, &scroll);
    panel->scrollRect = scroll;
    // Sits on the content, so its alpha affects the rows together and leaves the player's bar and
    // the buttons alone.
    panel->canvasGroup = content->gameObject()->AddComponent<eng::CanvasGroup>();
    // Outside the scroll list, so it stays put while the rows move. The list reaches down to 40 -
    // 410 = -370 and this 90-high bar starts at -380, leaving a gap of 10.
    panel->mainItemBar = Row("mainItemBar", c, {0.0f, -425.0f});
    panel->btnGoRewards =
        ButtonBox("btnGoRewards", c, {0.0f, -510.0f}, {260.0f, 70.0f}, "Img_ButtonGreen", "Rewards", 26);
    // Uses the list's own position and size so that it covers the rows but not the close button;
    // change both together.
    eng::GameObject* loading = Hidden(Box("loadingMask", c, {0.0f, 40.0f}, {kWidth, 820.0f}));
    Panel(loading, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.3f));
    Bold(Label("text", loading->transform(), {}, {400.0f, 50.0f}, "Loading...", 30));
    panel->loadingMask = loading;

    // The reward page.
    eng::GameObject* rewards = Hidden(FullScreen("rewardsObj", host->transform()));
    Picture(FullScreen("mask", rewards->transform()), "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))
        ->SetRaycastTarget(true);
    panel->rewardsObj = rewards;
    eng::GameObject* page = Box("card", rewards->transform(), {0.0f, 0.0f}, {680.0f, 1100.0f});
    Panel(page, "Img_TaskPanelBg");
    eng::Transform* p = page->transform();
    Bold(Ink(Label("title", p, {0.0f, 505.0f}, {500.0f, 56.0f}, "REWARDS", 38)));
    panel->btnCloseReward =
        ButtonBox("btnCloseReward", p, {300.0f, 510.0f}, {72.0f, 72.0f}, "Img_ButtonClose", "X", 36);
    panel->txtTitleTips = Bold(Ink(Label("txtTitleTips", p, {0.0f, 440.0f}, {600.0f, 40.0f}, "", 24)));
    // The panel keeps only the content as the parent for cards, hence no scroll pointer is asked
    // for.
    panel->rewardParent = List("cards", p, {0.0f, 0.0f}, {kWidth, 800.0f}, nullptr);
    panel->rewardItemBar = Row("rewardItemBar", p, {0.0f, -460.0f});
    const eng::Ref<LeaderboardPanel> ref(panel);
    // The figure is read through a callback that can run after the panel is gone, so it captures a
    // Ref and tests it instead of holding a raw pointer. With no panel or no player message the
    // rank reads 0.
    FigureBoard::Current().Add(leaderboard_figures::kRank, panel, [ref] {
        const PlayerRankMsg* player = ref ? ref->mainPlayerMsg : nullptr;
        return FigureValue(std::int64_t{player ? player->rank : 0});
    });
    return panel;
}

LeaderboardRewards* BuildLeaderboardRewards(eng::Transform* parent) {
    RegisterTemplates();
    // Here the host itself starts hidden, backdrop included, so the whole window is shown or
    // hidden through this one object.
    eng::GameObject* host = Hidden(FullScreen("LeaderboardRewards", parent));
    auto* window = host->AddComponent<LeaderboardRewards>();
    Picture(FullScreen("mask", host->transform()), "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.6f))
        ->SetRaycastTarget(true);
    eng::GameObject* card = Box("Card", host->transform(), {}, {600.0f, 460.0f});
    Panel(card, "Img_PopupBg");
    eng::Transform* c = card->transform();
    Bold(Ink(Label("title", c, {0.0f, 170.0f}, {520.0f, 50.0f}, "LEADERBOARD REWARD", 32)));
    Ink(Label("text", c, {0.0f, 110.0f}, {520.0f, 40.0f}, "Your rank in the last event earned:", 22));
    // At full size this row holds four items: 4 x 110 plus three gaps of 10 is 470 of 500.
    eng::Transform* items = ItemRow(c, {0.0f, 0.0f}, {500.0f, 120.0f});
    window->rewardItem = RewardItem("RewardItem", items, {});
    window->rewardItemCopy = eng::Templates::Find(kRewardItem);
    window->btnGetRewards =
        ButtonBox("btnGetRewards", c, {0.0f, -160.0f}, {260.0f, 80.0f}, "Img_ButtonGreen", "Collect", 30);
    return window;
}

}  // namespace scenes
