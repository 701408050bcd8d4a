/*
 * Connects a panel's buttons to shortcuts that change the wallet, station levels, stored keys,
 * time scale and current scene. Start binds one group of buttons in code, while further commands
 * are public methods. Some commands change live objects at once; others write stored values first
 * and then load a scene, so the order of write and load matters. The toggles flip a flag, either
 * on the panel or in a manager, and then rewrite their button's caption from it. The caption and
 * music helpers are static because the other developer panel calls them too.
 */
#include "head_factory_screens/dev/gmui.h"

#include <array>
#include <cstddef>

#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_time.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/camera_control.h"
#include "framework/game_constants.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/brine/diaoji.h"
#include "head_factory/brine/soaking_manager.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/curd/jiaobanji.h"
#include "head_factory/curd/moju.h"
#include "head_factory/milk/dairy_farm_base.h"
#include "head_factory/milk/gongchangtong.h"
#include "head_factory/milk/niu.h"
#include "head_factory/milk/niu2.h"
#include "head_factory/packing/liushuixian_ui.h"
#include "head_factory/visitors/pinchang.h"
#include "head_factory/visitors/tingche.h"
#include "head_factory_screens/dev/gm_income.h"
#include "head_factory_screens/renwujiemian.h"
#include "head_factory_screens/yindao.h"
#include "meta_screens/food_workshop_panel.h"
#include "meta_screens/novice_guide.h"
#include "new_factory/new_factory_areas.h"
#include "publisher/abtest/ab_test.h"
#include "publisher/plugin/my_vorn_hw_sdk.h"
#include "screens/shop_plane.h"
#include "screens/toast_manager.h"

namespace {

// Names the source given to the LedgerSource objects that are held around the wallet grants below.
constexpr const char* kLedgerSource = "gm";
constexpr int kMilkTrucks = 810201;
constexpr int kFirstBrinePool = 31;
constexpr int kPackingLine = 101;

// The scenes' level lists have a fixed length per station; a slot the station does not keep is left alone.
void SetSlot(std::vector<int>& slots, std::size_t index, int value) {
    if (index < slots.size()) slots[index] = value;
}

// An index past the end and an empty reference are both skipped, so callers can use fixed indices
// on shorter lists.
void SetShownAt(const std::vector<eng::Ref<eng::GameObject>>& list, std::size_t index, bool shown) {
    if (index < list.size())
        if (eng::GameObject* go = list[index].get()) go->SetActive(shown);
}

// The group is added on first use and found again on later calls. Alpha fades the object together
// with its children and leaves it active.
void SetGroupAlpha(eng::GameObject* go, float alpha) {
    if (!go) return;
    auto* group = go->GetComponent<eng::CanvasGroup>();
    if (!group) group = go->AddComponent<eng::CanvasGroup>();
    group->SetAlpha(alpha);
}

// The background form returns while the next scene is still loading, so the current one keeps
// running for a while.
void Reload(const std::string& scene, bool background) {
    if (background)
        eng::SceneManager::LoadSceneAsync(scene);
    else
        eng::SceneManager::LoadScene(scene);
}

// Falls back to the Head Factory's name when there is no active scene, so a reload has a scene to
// name.
std::string ActiveSceneName() {
    const eng::Scene* scene = eng::SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string(GMUI::kHeadFactoryScene);
}

// Packs the date into one decimal number with two digits each for month and day: year 2000, month
// 3, day 1 gives 20000000 + 300 + 1 = 20000301. Equal numbers therefore mean the same calendar
// day.
int CalendarDate(const eng::DateTime& local) {
    return local.Year() * 10000 + local.Month() * 100 + local.Day();
}

// The older per-station preference ints the reset sets, with the value when it is not 0.
struct OldKey {
    std::string key;
    int value = 0;
};

std::vector<OldKey> OldSaveKeys() {
    std::vector<OldKey> keys;
    // Both ends are included: ("BrinetankLV", 1, 4) adds BrinetankLV1 to BrinetankLV4, each with
    // the value 0.
    auto range = [&keys](const char* prefix, int first, int last) {
        for (int i = first; i <= last; ++i) keys.push_back({prefix + std::to_string(i), 0});
    };
    range("BrinetankLV", 1, 4);
    keys.push_back({"yanshuijinduLV"});
    keys.push_back({"yanshuijinduLV2"});
    // The first mould has its own entry and the range after it starts at 2. GM6 writes the entries
    // in order, so a range starting at 1 would overwrite this 1 with 0. stirLV below follows the
    // same pattern.
    keys.push_back({"mouldLV1", 1});
    range("mouldLV", 2, 12);
    keys.push_back({"mujujinduLV"});
    keys.push_back({"mujujinduLV2"});
    keys.push_back({"mujujinduLV3"});
    keys.push_back({"stirLV1", 1});
    range("stirLV", 2, 5);
    range("storageLV", 1, 5);
    keys.push_back({"gongchangtongjinduLV"});
    range("niuLV", 1, 3);
    keys.push_back({"niuLV4", 1});
    keys.push_back({"niuLV5"});
    keys.push_back({"niuLV6"});
    keys.push_back({"niuLVa2"});
    keys.push_back({"niuLVa3"});
    keys.push_back({"nainiujinduLV"});
    range("fengganLV", 1, 5);
    keys.push_back({"fengganjinduLV"});
    range("niu2LV", 1, 5);
    keys.push_back({"nainiujinduLV2"});
    range("lsxLV", 1, 5);
    keys.push_back({"lsxjinduLV"});
    range("shangdianLV", 1, 3);
    for (const char* key :
         {"shangdianjinduLV", "huocheLV1", "huocheLV", "xingxing2", "xingxing", "jinku", "jinduLV", "chewei",
          "cheLV", "tingchejinduLV", "fadian", "fadian2", "fadianjinduLV", "baocun"})
        keys.push_back({key});
    return keys;
}

}  // namespace

std::string GMUI::ToggleText(const std::string& label, bool on) {
    return label + "(" + (on ? "V" : "X") + ")";
}

// A null button or one without a text child is skipped, so callers can pass the result of get()
// unchecked.
void GMUI::SetButtonText(eng::Button* button, const std::string& text) {
    if (!button) return;
    if (auto* label = button->GetComponentInChildren<eng::Text>(true)) label->SetText(text);
}

// Without an audio manager the request is dropped, but the caller's own flag keeps its new value.
void GMUI::ApplyBgm(bool play) {
    AudioMgr* audio = AudioMgr::Instance();
    if (!audio) return;
    if (play)
        audio->PlayBgm();
    else
        audio->PauseBgm();
}

void GMUI::Start() {
    // The listeners keep this reference instead of a raw `this` and resolve it on each press; if
    // it is empty by then, the press does nothing.
    const eng::Ref<GMUI> self(this);
    // `action` is a plain function pointer, so the lambdas passed in cannot capture anything and
    // reach the panel through their parameter. Start must run once per panel: a second run would
    // add second listeners, and a toggle would flip twice per press.
    auto bind = [&self](const eng::Ref<eng::Button>& button, void (*action)(GMUI&)) {
        if (eng::Button* b = button.get())
            b->onClick.AddListener([self, action] {
                if (GMUI* panel = self.get()) action(*panel);
            });
    };
    bind(AddStarMaxBtn, [](GMUI&) {
        if (MainMgr* main = MainMgr::Instance()) main->AddSumOfUpgradeValue(500000.0f, true);
    });
    bind(btnGMShowRacksData, [](GMUI& p) {
        // The flag lives in the manager, not in the panel, so the caption is made from the
        // manager's value after the flip.
        soakingManager* racks = soakingManager::Instance();
        if (!racks) return;
        racks->isGMShowRacksData = !racks->isGMShowRacksData;
        SetButtonText(p.btnGMShowRacksData.get(), ToggleText("架子流转", racks->isGMShowRacksData));
    });
    bind(btnBGM, [](GMUI& p) {
        // Flipped first, because GMBgmStatus applies whatever the flag holds when it is called.
        p.isPlayBgm = !p.isPlayBgm;
        p.GMBgmStatus();
        SetButtonText(p.btnBGM.get(), ToggleText("播放背景音", p.isPlayBgm));
    });
    bind(btnAddMoneyBig, [](GMUI&) {
        // A named local lives to the end of the lambda and so covers the grant; an unnamed
        // temporary would already be destroyed when AddRescoure runs.
        MainMgr::LedgerSource source(kLedgerSource);
        if (MainMgr* main = MainMgr::Instance()) main->AddRescoure(1e10f, ResourcesType::Money, "");
    });
    bind(bntDirector, [](GMUI& p) {
        DirectorMgr* directors = DirectorMgr::Instance();
        directors->IsGMDirector = !directors->IsGMDirector;
        SetButtonText(p.bntDirector.get(), ToggleText("经理无消耗", directors->IsGMDirector));
    });
    bind(btnShowOneMinIncome, [](GMUI& p) { p.GMShowOneMinIncome(); });
    bind(btnAddWorkshopMaterial, [](GMUI& p) { p.GMAddWorkshopMaterial(); });
    // Must come before UpdateAbText, which picks the caption from this copy. Later switches flip
    // the copy and do not ask ABTest again.
    isGMAB = ABTest::IsAbTest();
    bind(btnOpenAb, [](GMUI& p) { p.SwitchAb(); });
    UpdateAbText();
    // The first captions come from the current flags. The rack and manager flags belong to other
    // objects and may already be on when this panel starts.
    SetButtonText(btnBGM.get(), ToggleText("播放背景音", isPlayBgm));
    if (const soakingManager* racks = soakingManager::Instance())
        SetButtonText(btnGMShowRacksData.get(), ToggleText("架子流转", racks->isGMShowRacksData));
    SetButtonText(bntDirector.get(), ToggleText("经理无消耗", DirectorMgr::Instance()->IsGMDirector));
}

// Has no effect once yindao::IsFinished() holds. Until then the canvas is given an order of its
// own, apart from its parent canvas: 999 from GM and -42 from GM2.
void GMUI::SetSortingOrder(int order) {
    if (yindao::IsFinished()) return;
    if (auto* canvas = GetComponent<eng::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
    }
}

void GMUI::GM() {
    if (eng::GameObject* body = GMUI1.get()) body->SetActive(true);
    SetSortingOrder(kOpenSortingOrder);
}

void GMUI::GM2() {
    if (eng::GameObject* body = GMUI1.get()) body->SetActive(false);
    SetSortingOrder(kClosedSortingOrder);
}

// Two kinds of hiding are combined. The four groups are switched active or inactive, so an alpha
// above 0 shows them in full, while the button and the star progress stay active and just change
// opacity.
void GMUI::SetHudAlpha(float alpha) {
    for (const eng::Ref<eng::GameObject>* group : {&UI1, &UI2, &UI3, &UI4})
        if (eng::GameObject* go = group->get()) go->SetActive(alpha > 0.0f);
    SetGroupAlpha(btnActive.get(), alpha);
    SetGroupAlpha(starProgress.get(), alpha);
}

void GMUI::GM3() {
    SetHudAlpha(0.0f);
}

void GMUI::GM4() {
    SetHudAlpha(1.0f);
}

void GMUI::GM0() {
    if (CameraControl* control = cc.get()) control->SetEnabled(true);
    for (std::size_t i = 0; i < 3; ++i) SetShownAt(ww, i, true);
    SetShownAt(ww, 3, false);
}

void GMUI::GM7() {
    for (std::size_t i = 0; i <= 5; ++i) SetShownAt(wuti, i, false);
}

// Writes levels and unlock flags straight into the live station objects, with no payment or
// upgrade call. Stations missing from the scene are skipped one by one, so a partly filled panel
// still sets up the rest.
void GMUI::GM5() {
    if (gongchangtong* tank = gct.get()) SetSlot(tank->niuLV, 2, 3);
    if (jiaobanji* stirring = jiaoban.get()) {
        for (std::size_t i = 1; i <= 3; ++i) SetSlot(stirring->niuLV, i, 5);
        stirring->jiesuo1 = stirring->jiesuo2 = stirring->jiesuo3 = true;
        // Called after the assignments, so that it runs with the new levels and flags in place.
        stirring->shuju();
    }
    if (moju* press = muju.get()) {
        for (std::size_t i = 1; i <= 3; ++i) SetSlot(press->niuLV, i, 6);
        SetSlot(press->niuLV, 4, 5);
        SetSlot(press->niuLV, 5, 2);
        press->jiesuo1 = press->jiesuo2 = press->jiesuo3 = true;
    }
    // The leading :: is needed because the member `niu` hides the class of the same name inside
    // GMUI; `diaoji` below has the same clash.
    if (::niu* farm = niu.get())
        for (std::size_t i = 4; i <= 6; ++i) SetSlot(farm->niuLV, i, 12);
    if (::diaoji* crane = diaoji.get()) crane->SpeedUp = kTestCraneSpeed;
    if (eng::GameObject* mark = zhishi.get()) mark->SetActive(true);
}

void GMUI::GM6() {
    for (const OldKey& entry : OldSaveKeys()) eng::PlayerPrefs::SetInt(entry.key, entry.value);
    // These two keys are built from the world's id, so without a manager they cannot be named and
    // keep their values.
    if (MainMgr* main = MainMgr::Instance()) {
        eng::PlayerPrefs::SetFloat(SaveTags::Electricity(main->worldID), 0.0f);
        eng::PlayerPrefs::SetFloat(SaveTags::Achievement(main->worldID), 0.0f);
    }
    // Runs after the writes above because it ends with PlayerPrefs::Save, which stores them too
    // before the scene is loaded.
    GM8();
    Reload(kResetScene, false);
}

void GMUI::GM8() {
    eng::PlayerPrefs::SetInt(renwujiemian::kPageKey, 1);
    for (int row = 1; row <= renwujiemian::kRows; ++row)
        eng::PlayerPrefs::SetInt(renwujiemian::RowKey(row), 0);
    // Page 1's second 10 diamonds are not taken yet, whatever the page left behind.
    eng::PlayerPrefs::SetInt(renwujiemian::kDoubleKey, 0);
    // Comes after the page and row keys are set, so whatever an open book reads from them is
    // already the reset state.
    ReopenTaskBook();
    // Every manager of the screen: the levels live in the manager service, the keys are its mirrors.
    DirectorMgr* directors = DirectorMgr::Instance();
    // Manager ids start at 1, so the bound is inclusive: 1 to 13. The service and the two keys are
    // reset together to keep them in agreement.
    for (int i = 1; i <= kManagers; ++i) {
        eng::PlayerPrefs::SetInt("jingliLV" + std::to_string(i), 0);
        eng::PlayerPrefs::SetInt("jingliPrice" + std::to_string(i), 0);
        directors->SetDiretorLevel(i, 0);
    }
    eng::PlayerPrefs::Save();
}

void GMUI::ReopenTaskBook() {
    // The true argument takes inactive objects into the search, so a book that is closed but
    // present is reset as well.
    renwujiemian* book = eng::FindObjectOfType<renwujiemian>(true);
    if (!book) return;
    book->zhixing();
    // As a page turn leaves it: every row open, the earned counter from 0, and the finished book's end
    // screen gone.
    for (const eng::Ref<::renwu>& row : book->renwu)
        if (::renwu* r = row.get())
            for (const eng::Ref<eng::GameObject>* control : {&r->GO, &r->wancheng})
                if (eng::GameObject* go = control->get()) go->SetActive(true);
    if (eng::GameObject* end = book->manji.get()) end->SetActive(false);
    if (eng::GameObject* rows = book->UI1.get()) rows->SetActive(true);
    // Zeroed before renwuwancheng, which runs last and so meets the counter and the rows in their
    // reset state.
    if (shuju* hub = book->sj.get()) hub->qianjia = 0.0f;
    book->renwuwancheng();
}

// `count` goes to the mission progress alone; the flying money is the same 123 whether count is 1
// or 10. The mission call comes before the manager check, so it happens even when there is no
// wallet to pay into.
void GMUI::GMCheeseCompleteAdd(int count) {
    MissionMgr::Instance()->UpdateMissionProgress(MCType::CompletedCheese, static_cast<float>(count));
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    // UI1 supplies the starting point of the flight; without it the money starts from the zero
    // vector.
    const eng::GameObject* from = UI1.get();
    MainMgr::LedgerSource source(kLedgerSource);
    main->AddFLyRescoure(123.0f, 15.0f, from ? from->transform()->position() : eng::Vector3::zero,
                         ResourcesType::Money);
}

void GMUI::SkipNoviceGuidance() {
    // The level is raised only from 0 or below, so a truck already at level 3 keeps it. If no data
    // row is found for the truck, this step is skipped and the unlocks still go ahead.
    if (const UnitData* truck = BUpgradeCtrl::GetUnitDataMsg(BAreaType::Office, kMilkTrucks)) {
        const std::string key = SaveTags::GetBUnitLevelTag(truck->unitID, truck->id);
        if (DataMgr::GetInt(key, 0) <= 0) DataMgr::SetInt(key, 1);
    }
    DataMgr::SetInt(SaveTags::GetBUnlockTag(BAreaType::Soaking, kFirstBrinePool), 1);
    DataMgr::SetInt(SaveTags::GetBUnlockTag(BAreaType::Packing, kPackingLine), 1);
    eng::PlayerPrefs::SetInt(yindao::kFinishedKey, 1);
    eng::PlayerPrefs::SetInt(NoviceGuide::kFinishedKey, 1);
    // The flags and the level reach the device in one write, before the reload can wipe anything.
    if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
    // Reloads the active scene by name, so the command returns the tester to the world it was
    // pressed in.
    Reload(ActiveSceneName(), true);
}

// The time scale is global and stays in force after the panel closes: 1 is normal pace, and 0
// would stop scaled time.
void GMUI::GameSpeed(int speed) {
    eng::Time::SetTimeScale(static_cast<float>(speed));
    GM2();
}

void GMUI::GMShopTime(int seconds) {
    if (ShopPlane* shop = eng::FindObjectOfType<ShopPlane>(true)) shop->GMSetShopCD(seconds);
}

void GMUI::GMNextDay() {
    // Read once and used for both the check and the write, so a press around midnight cannot mix
    // two days.
    const eng::DateTime today = eng::Clock::NowLocal();
    if (eng::PlayerPrefs::GetInt(G::xiangzi, 0) != CalendarDate(today)) return;
    // The day is taken off the date, not off the packed number: from 20000301 AddDays leads to
    // 20000229, while plain subtraction would give 20000300, which is no day.
    eng::PlayerPrefs::SetInt(G::xiangzi, CalendarDate(today.AddDays(-1.0)));
    Reload(kHeadFactoryScene, false);
}

void GMUI::GMAddWorkshopMaterial() {
    FoodWorkshopPanel* workshop = FoodWorkshopPanel::Instance();
    if (!workshop) return;
    for (WorkshopRes res : {WorkshopRes::Cheese, WorkshopRes::Seasoning, WorkshopRes::SideDishes})
        workshop->AddRes(res, 10);
}

// Closes the panel and hides the HUD for an open view. GM4 brings the HUD back but leaves this
// flag set.
void GMUI::GMIgnoreViewScale() {
    IsIgnoreViewScale = true;
    GM2();
    GM3();
}

void GMUI::GMAddTicket(int count) {
    MainMgr::LedgerSource source(kLedgerSource);
    if (MainMgr* main = MainMgr::Instance())
        main->AddRescoure(static_cast<float>(count), ResourcesType::Ticket, "");
}

void GMUI::GMAnyTimeInActive() {
    // Stored before the reload, so the new scene finds the new start time in place.
    eng::PlayerPrefs::SetString(G::ACTIVITY_START_TIME, eng::Clock::NowLocal().ToString());
    Reload(kHeadFactoryScene, false);
}

void GMUI::GMShowOneMinIncome() {
    std::vector<GMIncomeItem> items;
    // The presence of the shuju object selects the Head Factory's fixed stations; without it the
    // New Factory's areas are listed. AddItem drops a station whose reference is empty, so the
    // overlay has no line for it.
    if (shuju* hub = shuju::instance.get()) {
        gm_income::AddItem("奶牛场1 ：", hub->niu.get(), items);
        gm_income::AddItem("奶牛场2 ：", hub->niu2.get(), items);
        gm_income::AddItem("加工区 ：", hub->muju.get(), items);
        gm_income::AddItem("盐水区 ：", hub->yanshui.get(), items);
        // Ripening is a list of buildings, not a single reference. Its lines share one label
        // without a number, so three buildings give three lines that start alike.
        if (const MainMgr* main = MainMgr::Instance())
            if (auto* ripening = main->GetBArea<RipeningArea>(BAreaType::Ripening))
                for (const eng::Ref<BuildingBase>& building : ripening->lstBuildings)
                    gm_income::AddItem("风干区 ：", building.get(), items);
        gm_income::AddItem("包装区 ：", hub->lsx.get(), items);
        gm_income::AddItem("品尝区 ：", hub->pinchang.get(), items);
        gm_income::AddItem("停车场 ：", hub->tc.get(), items);
    } else if (const MainMgr* main = MainMgr::Instance()) {
        gm_income::AddNewFactoryItems(*main, false, items);
    }
    gm_income::Toggle(OneMinIncomeObj.get(), minIncomePrefab, minIncomeObjs, items);
}

void GMUI::GMBgmStatus() {
    ApplyBgm(isPlayBgm);
}

void GMUI::SwitchAb() {
    // Kept before the flip because both the branch and the toast depend on the state the press
    // found.
    const bool wasOn = isGMAB;
    if (wasOn)
        ABTest::ClearAbTest();
    else
        MyVornHwSDK::Instance()->TestABTest();
    GM2();
    isGMAB = !isGMAB;
    UpdateAbText();
    ToastManager::Show(wasOn ? "关闭了AB测试" : "开启了AB测试", 1.0f, ResourcesType::None);
    // The lambda captures nothing and looks up the scene name when the timer fires, so the scene
    // active at that moment is the one reloaded.
    Timer::DelayTimer(this, kReloadDelay, [] { Reload(ActiveSceneName(), false); });
}

// Names what the next press will do, not the current state: while A/B content is on, the caption
// offers to close it. The (V)/(X) captions work the other way.
void GMUI::UpdateAbText() {
    SetButtonText(btnOpenAb.get(), isGMAB ? "关闭AB测试" : "开启AB测试");
}
