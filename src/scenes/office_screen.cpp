#include "scenes/office_screen.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/assets/game_sprites.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/red_dot.h"
#include "scenes/ui_build.h"
#include "scenes/upgrade_screen.h"
#include "screens/office_panel.h"
#include "screens/table_buttom.h"
#include "screens/ui_unit_item.h"
#include "screens/ui_unlock_item.h"
#include "screens/upgrade_panel.h"

namespace scenes {

namespace {

const eng::Color kSoft(0.75f, 0.78f, 0.85f, 1.0f);
const eng::Color kWarn(1.0f, 0.42f, 0.35f, 1.0f);

constexpr float kListWidth = 720.0f;
constexpr float kListHeight = 940.0f;
constexpr float kTitleHeight = 56.0f;

// The fleet sections, in list order: the vehicle digit of the office's unit types (8, vehicle, attribute).
struct Section {
    const char* name;
    const char* caption;
    eng::Ref<eng::RectTransform> OfficePanel::*title;
};
const std::array<Section, 5> kSections = {{
    {"milkTruck_Title", "Milk Trucks", &OfficePanel::milkTruck_Title},
    {"forklift_Title", "Forklifts", &OfficePanel::forklift_Title},
    {"autoForklift_Title", "Automatic Forklifts", &OfficePanel::autoForklift_Title},
    {"deliveryTruck_Title", "Delivery Trucks", &OfficePanel::deliveryTruck_Title},
    {"orderItems_Title", "Packing Forklifts", &OfficePanel::orderItems_Title},
}};

std::optional<std::size_t> SectionOf(int unitType) {
    const int vehicle = unitType / 10 % 10;
    if (unitType / 100 != 8 || vehicle < 0 || vehicle >= static_cast<int>(kSections.size()))
        return std::nullopt;
    return static_cast<std::size_t>(vehicle);
}

// The unit types of the office building's rows, in the order the upgrade controller lists them.
std::vector<int> OfficeUnitTypes() {
    // The scene's controller names the world whose tables load here (earlier than its own wake).
    if (!MainMgr::Instance()) return {};
    const GameData* config = DataMgr::gd();
    const BuildingArea* table = config ? config->GetAreaData(static_cast<int>(BAreaType::Office)) : nullptr;
    const BuildingModle* office = table ? table->GetBuildingConfig(UpgradePanel::kOfficeBuildingId) : nullptr;
    std::optional<BuildingLevelMsg> row =
        office ? table->GetBuildingLevelMsg(office->upgradeTableId, 1) : std::nullopt;
    std::vector<int> types;
    if (!row) return types;
    for (int id : row->unitDataIDList)
        if (const UnitData* unit = table->GetUnitData(id)) types.push_back(unit->unitID);
    return types;
}

// A scroll list of the page's size whose content stacks its children from the top; the viewport's pivot is
// its top edge, where a jumped-to item lands.
eng::ScrollRect* List(eng::GameObject* page, eng::Transform*& content) {
    auto* scroll = page->AddComponent<eng::ScrollRect>();
    eng::GameObject* viewport =
        Box("Viewport", page->transform(), {0.0f, kListHeight / 2.0f}, {kListWidth, kListHeight});
    Rect(viewport)->SetPivot({0.5f, 1.0f});
    viewport->AddComponent<eng::RectMask2D>();
    content = StackedList(scroll, viewport, kListWidth, 10.0f);
    return scroll;
}

eng::GameObject* Badge(eng::Transform* parent, eng::Vector2 position) {
    eng::GameObject* badge = Box("redTip", parent, position, {36.0f, 36.0f});
    Picture(badge, "Img_Badge");
    Label("Mark", badge->transform(), {}, {36.0f, 36.0f}, "!", 24)->SetFontStyle(eng::FontStyle::Bold);
    return badge;
}

// A tab button: its own image is the highlight (enabled only while selected), a faint face under its label
// keeps it tappable when the highlight is off.
TableButtom* Tab(const char* name, eng::Transform* parent, eng::Vector2 position, const char* caption,
                 const char* icon, const char* iconOn) {
    eng::GameObject* go = Box(name, parent, position, {350.0f, 64.0f});
    Panel(go, "office_tab_on");
    go->AddComponent<eng::Button>();
    eng::GameObject* face = eng::ui::CreateObject("Face", go->transform());
    eng::ui::Stretch(Rect(face));
    Picture(face, "Img_UpgradeButton", eng::Color(1.0f, 1.0f, 1.0f, 0.06f))->SetRaycastTarget(true);
    auto* tab = go->AddComponent<TableButtom>();
    tab->tabIcon = Picture(Box("Icon", go->transform(), {-120.0f, 0.0f}, {40.0f, 40.0f}), icon);
    tab->activeImg = GameSprites::Get(iconOn);
    tab->tabText = Label("Text", go->transform(), {20.0f, 0.0f}, {260.0f, 56.0f}, caption, 28);
    tab->tabText->SetFontStyle(eng::FontStyle::Bold);
    return tab;
}

eng::GameObject* BuildUnlockItemObject() {
    return BuildUnlockItem(nullptr)->gameObject();
}

}  // namespace

void RegisterOfficeScreenTemplates() {
    eng::Templates::Register(kUnlockItemTemplate, BuildUnlockItemObject);
}

UIUnlockItem* BuildUnlockItem(eng::Transform* parent) {
    eng::GameObject* root = Box("UnlockItem", parent, {}, {700.0f, 200.0f});
    Panel(root, "Img_UnitRowBg");
    auto* layout = root->AddComponent<eng::LayoutElement>();
    layout->SetPreferredWidth(700.0f);
    layout->SetPreferredHeight(200.0f);
    auto* card = root->AddComponent<UIUnlockItem>();
    eng::Transform* c = root->transform();

    eng::GameObject* headBg = Box("headBg", c, {-270.0f, 0.0f}, {140.0f, 140.0f});
    Picture(headBg, "Img_HeadBg")->SetType(eng::Image::Type::Sliced);
    card->headIcon = Picture(Box("headIcon", headBg->transform(), {}, {110.0f, 110.0f}), "WhiteSquare");
    card->buildingType_Text =
        Label("buildingType_Text", c, {0.0f, 60.0f}, {380.0f, 44.0f}, "", 30, eng::TextAnchor::MiddleLeft);
    card->buildingType_Text->SetFontStyle(eng::FontStyle::Bold);
    card->buildingDes_Text =
        Label("buildingDes_Text", c, {0.0f, 5.0f}, {380.0f, 60.0f}, "", 20, eng::TextAnchor::MiddleLeft);
    card->buildingDes_Text->SetColor(kSoft);
    card->buildingLockDes_Text = Label("buildingLockDes_Text", c, {0.0f, -55.0f}, {380.0f, 36.0f}, "", 22,
                                       eng::TextAnchor::MiddleLeft);
    card->buildingLockDes_Text->SetColor(kWarn);

    // The action slot at the right: "UNLOCKED", covered by the lock while the prerequisites are unmet, or
    // the unlock button with the price while they hold.
    const eng::Vector2 slot{255.0f, 0.0f};
    const eng::Vector2 slotSize{170.0f, 110.0f};
    eng::GameObject* opened = Hidden(Box("unlockedObj", c, slot, slotSize));
    Picture(opened, "Img_Lock", eng::Color(0.3f, 0.55f, 0.35f, 1.0f))->SetType(eng::Image::Type::Sliced);
    Label("Caption", opened->transform(), {}, slotSize, "UNLOCKED", 24)->SetFontStyle(eng::FontStyle::Bold);
    card->unlockedObj = opened;

    eng::GameObject* locked = Hidden(Box("lockedObj", c, slot, slotSize));
    eng::GameObject* lockFace = eng::ui::CreateObject("imgLock", locked->transform());
    eng::ui::Stretch(Rect(lockFace));
    Picture(lockFace, "Img_Lock")->SetType(eng::Image::Type::Sliced);
    Label("Caption", lockFace->transform(), {}, slotSize, "LOCKED", 26)->SetFontStyle(eng::FontStyle::Bold);
    card->lockedObj = locked;

    eng::GameObject* can = Hidden(Box("canUnlockedObj", c, slot, slotSize));
    card->canUnlockedObj = can;
    eng::Button* unlock =
        MakeButton("btnUnlock", can->transform(), {}, slotSize, "Img_UpgradeButton", eng::Color::white);
    Label("Caption", unlock->transform(), {0.0f, 28.0f}, {160.0f, 34.0f}, "UNLOCK", 24)
        ->SetFontStyle(eng::FontStyle::Bold);
    eng::GameObject* disc = Box("IconBack", unlock->transform(), {-52.0f, -18.0f}, {38.0f, 38.0f});
    Picture(disc, "Icon_Money", eng::Color(0.1f, 0.12f, 0.16f, 1.0f));
    Picture(Box("Icon_Money", disc->transform(), {}, {30.0f, 30.0f}), "Icon_Money");
    card->txtUnlockCost =
        Label("txtUnlockCost", unlock->transform(), {18.0f, -18.0f}, {110.0f, 40.0f}, "", 30);
    card->txtUnlockCost->SetFontStyle(eng::FontStyle::Bold);
    card->btnUnlock = unlock;
    return card;
}

OfficePanel* BuildOfficePanel(UpgradePanel* panel, eng::Transform* canvas) {
    RegisterOfficeScreenTemplates();
    // The holder stays active: the panel wakes, starts and builds its cards with the scene.
    eng::GameObject* holder = FullScreen("OfficePanel", panel->transform());
    auto* office = holder->AddComponent<OfficePanel>();
    panel->officePanel = office;
    office->unlockItemPrefab = eng::Templates::Find(kUnlockItemTemplate);

    eng::GameObject* root = Hidden(FullScreen("panelOffice", holder->transform()));
    panel->panelOffice = root;
    eng::GameObject* shade = FullScreen("Shade", root->transform());
    Picture(shade, "Img_Mask", eng::Color(0.0f, 0.0f, 0.0f, 0.55f))->SetRaycastTarget(true);

    // Clear of the resource board, which comes into the panel with the counters hanging below it.
    eng::GameObject* body = Box("body", root->transform(), {0.0f, -85.0f}, {740.0f, 1150.0f});
    Panel(body, "Img_UpgradePanelBg");
    eng::Transform* b = body->transform();

    // The header of the selected tab.
    office->topIcon = Picture(Box("topIcon", b, {-300.0f, 510.0f}, {90.0f, 90.0f}), "office_top_facilities");
    office->topIcons = {GameSprites::Get("office_top_facilities"), GameSprites::Get("office_top_tv")};
    office->title_Text =
        Label("title_Text", b, {20.0f, 530.0f}, {520.0f, 48.0f}, "", 34, eng::TextAnchor::MiddleLeft);
    office->title_Text->SetFontStyle(eng::FontStyle::Bold);
    office->titleDes_Text =
        Label("titleDes_Text", b, {20.0f, 485.0f}, {520.0f, 36.0f}, "", 22, eng::TextAnchor::MiddleLeft);
    office->titleDes_Text->SetColor(kSoft);
    eng::Button* close =
        MakeButton("close_Btn", b, {330.0f, 535.0f}, {64.0f, 64.0f}, "Img_Badge", eng::Color::white);
    Label("X", close->transform(), {}, {64.0f, 64.0f}, "X", 34)->SetFontStyle(eng::FontStyle::Bold);
    office->close_Btn = close;

    // The tab bar and its two badges.
    // The bar's background is mirrored for the second tab; the buttons are not its children.
    eng::GameObject* tabs = Box("tabs", b, {0.0f, 420.0f}, {720.0f, 76.0f});
    eng::GameObject* bar = FullScreen("tableBg", tabs->transform());
    Picture(bar, "Img_UpgradeListBg")->SetType(eng::Image::Type::Sliced);
    office->tableBg = bar->transform();
    TableButtom* facilities = Tab("TabFacilities", tabs->transform(), {-178.0f, 0.0f}, "FACILITIES",
                                  "office_tab_icon_facilities_off", "office_tab_icon_facilities");
    TableButtom* tv = Tab("TabTv", tabs->transform(), {178.0f, 0.0f}, "VEHICLES", "office_tab_icon_tv_off",
                          "office_tab_icon_tv");
    office->tableButtoms = {facilities, tv};
    office->redTip_Fa = Hidden(Badge(facilities->transform(), {155.0f, 22.0f}));
    office->redTip_Tv = Hidden(Badge(tv->transform(), {155.0f, 22.0f}));

    // Tab 0: the unlock cards, made when the upgrade screen has started.
    eng::GameObject* cardsPage = Box("Facilities_ScrollView", b, {0.0f, -100.0f}, {kListWidth, kListHeight});
    eng::Transform* cards = nullptr;
    panel->Facilities_ScrollView = List(cardsPage, cards);
    office->itemsParent = cards;

    // Tab 1: the fleet rows of the office building under their section titles; a section the world's office
    // has no rows for keeps its title, hidden at the end.
    eng::GameObject* fleetPage = Hidden(Box("Tv_ScrollView", b, {0.0f, -100.0f}, {kListWidth, kListHeight}));
    eng::Transform* fleet = nullptr;
    panel->Tv_ScrollView = List(fleetPage, fleet);
    office->tabPages = {cardsPage, fleetPage};
    std::array<eng::RectTransform*, kSections.size()> titles{};
    auto title = [&](std::size_t section) {
        eng::GameObject* go = Box(kSections[section].name, fleet, {}, {700.0f, kTitleHeight});
        // A jump brings the title's pivot to the viewport's top edge: its own top.
        Rect(go)->SetPivot({0.5f, 1.0f});
        Picture(go, "Img_HeadBg", eng::Color(0.55f, 0.62f, 0.8f, 1.0f))->SetType(eng::Image::Type::Sliced);
        go->AddComponent<eng::LayoutElement>()->SetPreferredHeight(kTitleHeight);
        Label("Text", go->transform(), {10.0f, 0.0f}, {660.0f, kTitleHeight}, kSections[section].caption, 30,
              eng::TextAnchor::MiddleLeft)
            ->SetFontStyle(eng::FontStyle::Bold);
        titles[section] = Rect(go);
        office->*kSections[section].title = titles[section];
    };
    for (int unitType : OfficeUnitTypes()) {
        const std::optional<std::size_t> section = SectionOf(unitType);
        if (section && !titles[*section]) title(*section);
        UIUnitItem* row = BuildUnitItem(fleet);
        row->gameObject()->SetName("OfficeItem" + std::to_string(panel->lstOfficeItems.size()));
        panel->lstOfficeItems.push_back(row);
    }
    for (std::size_t section = 0; section < kSections.size(); ++section)
        if (!titles[section]) {
            title(section);
            Hidden(titles[section]->gameObject());
        }

    // The office button at the bottom left of the screen, with the office badge.
    eng::Button* open = MakeButton("BtnOffice", canvas, {-290.0f, -590.0f}, {150.0f, 110.0f},
                                   "Img_UpgradeButton", eng::Color(0.3f, 0.5f, 0.9f, 1.0f));
    Label("Text", open->transform(), {}, {150.0f, 110.0f}, "Office", 36)->SetFontStyle(eng::FontStyle::Bold);
    eng::GameObject* badge = Box("RedDot", open->transform(), {62.0f, 44.0f}, {34.0f, 34.0f});
    Picture(badge, "Img_Badge");
    badge->AddComponent<RedDot>()->redDotTag = RedDotTag::OfficeRedDot;
    // Under the screens, which cover it while they show.
    open->transform()->SetSiblingIndex(panel->transform()->GetSiblingIndex());
    office->showOffice = open;
    return office;
}

}  // namespace scenes
