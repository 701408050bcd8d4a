/*
 * Drives one scene's economy from load to teardown. Awake loads the save and then the wallet;
 * Start fills the effect pools, hooks up touch input, starts the save timer and the pop-up loop,
 * and grants the start money on a first visit; OnDestroy saves before it releases the
 * configuration. A one-second timer feeds the diamond generator, whose offer, count and payout
 * work on CreateDiamondTime. Deferred pop-ups wait in closeUIActions until no pop-up is open and
 * the camera may be dragged.
 */
#include "economy/main_mgr.h"

#include <array>

#include "economy/b_area_base.h"
#include "economy/b_upgrade_ctrl.h"
#include "economy/director_mgr.h"
#include "economy/game_scene_manager.h"
#include "economy/shuju.h"
#include "economy/unlock_buiding_manager.h"
#include "engine/core/core.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/particle_system.h"
#include "framework/assets/resources_load_manager.h"
#include "framework/audio/audio_mgr.h"
#include "framework/boot/game_manager.h"
#include "framework/boot/switch_loading.h"
#include "framework/boot/ui_root.h"
#include "framework/camera/camera_mgr.h"
#include "framework/camera/input_mgr.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/game_event_key.h"
#include "framework/game_object_pool.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/logic/timer.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "meta_screens/novice_guide.h"
#include "screens/home_panel.h"
#include "screens/toast_manager.h"

namespace {

// The pool name is held by reference, not copied, so it refers to the G constant itself; Start
// relies on that address to recognise one of the pools.
struct PoolTemplate {
    const std::string& pool;
    const char* path;
};

// The sixteen pools of flying icons, labels and effects, each filled from its template.
const std::array<PoolTemplate, 16>& PoolTemplates() {
    static const std::array<PoolTemplate, 16> table = {{
        {G::Res_Fly_Money, "UI/FlyMoney"},
        {G::Res_Fly_Money_Pink, "UI/FlyMoney_Pink"},
        {G::Res_Fly_Coin, "UI/FlyCoin"},
        {G::Res_Fly_Diamond, "UI/FlyDiamond"},
        {G::Res_Fly_Ticket, "UI/FlyTicket"},
        {G::Res_Fly_Electricity, "UI/FlyElectricity"},
        {G::Res_Fly_Star, "UI/FlyStar"},
        {G::Res_UperLeft_Money, "UI/UperLeft_Money"},
        {G::Res_UI_Number, "UI/UINumber"},
        {G::Res_Fx_X2Ani, "Fx/X2Ani"},
        {G::Res_Scene_UI_Number, "UI/SceneUINumber"},
        {G::Res_Scene_UI_MilkNumber, "UI/SceneUIMilkNumber"},
        {G::Res_Fx_Money, "Fx/Fx_Exp_Money_less"},
        {G::Res_Fx_Box, "Fx/Fx_Box_LvUp"},
        {G::Res_Fx_Smoke, "Fx/Fx_Smoke"},
        {G::Res_Fx_Milk, "Fx/Fx_Exp_Milk_less"},
    }};
    return table;
}

// The manager whose level switches the diamond generator on.
constexpr int kDiamondGeneratorDirector = 206;

// Sums a shop table's rows by id in the order the ids first appear, a later row of an id counting instead of
// an earlier one (as the table's index holds them).
template <typename Row, typename Index, typename Value>
float SumByFirstAppearance(const std::vector<Row>& rows, const Index& index, Value value) {
    // For rows 1:10, 2:5, 1:20 the index returns 20 for id 1, so the sum is 20 + 5 = 25; the third
    // row is skipped because id 1 was already seen. An empty table gives 0.
    float sum = 0.0f;
    std::vector<int> seen;
    for (const Row& row : rows) {
        if (std::find(seen.begin(), seen.end(), row.id) != seen.end()) continue;
        seen.push_back(row.id);
        if (const Row* last = index.Find(row.id)) sum += value(*last);
    }
    return sum;
}

}  // namespace

// ---- lifecycle ----

void MainMgr::Awake() {
    if (!data) data = shuju::instance;
    if (ResourcesLoadManager* resources = ResourcesLoadManager::Instance()) resources->InitWorldMode(worldID);
    DataMgr::Load();
    // The electricity default reads the configuration, so the wallet comes after the load.
    InitRescoure();
    if (GameSceneManager* scene = GameSceneManager::Instance())
        if (UnlockBuidingManager* unlock = scene->unlockBuidingManager.get()) unlock->Init();
    if (worldID < 100) {
        if (const GameData* root = DataMgr::gd()) {
            const ShopData& shop = root->shopData;
            Add_Director_Multiple = SumByFirstAppearance(shop.multipleDirectorDates, shop.multipleDirectorDic,
                                                         [](const auto& row) { return row.AddMultiple; });
            Offline_Add_Limit_Second =
                SumByFirstAppearance(shop.offlineDirectorDates, shop.offlineDirectorDic,
                                     [](const auto& row) { return row.AddSecond; });
        }
    }
    IsOpenCreateDiamondDirector = true;
    // The collected time is read back from the preferences, so progress towards the next diamonds
    // survives a restart; without a stored value it begins at 0.
    CreateDiamondTime = eng::PlayerPrefs::GetFloat(G::DIRECTORCREATEDIAMONDTIME, 0.0f);
    m_generatorTimer = Timer::DelayTimer(
        this, 1.0f, [this] { DiamondGeneratorTick(); }, TimerMode::Loop);
}

void MainMgr::Start() {
    GameObjectPoolMgr* pools = GameObjectPoolMgr::instance();
    for (const PoolTemplate& entry : PoolTemplates()) {
        auto* pool = pools->CreateObjectPool<GameObjectPool>(entry.pool);
        if (!pool) continue;
        const eng::Template prefab = eng::Templates::Find(entry.path);
        if (!prefab)
            eng::Log::Format(eng::LogLevel::Warning, "MainMgr: no template \"{}\" for its pool", entry.path);
        pool->SetPrefab(prefab);
        // Addresses are compared, not text: entry.pool is a reference, so its address equals that
        // of the constant. This pool alone is re-parented, under uiRoot.
        if (&entry.pool == &G::Res_UI_Number) pool->ResetParent(uiRoot.get());
    }

    if (LogicNodeMgr* root = LogicNodeMgr::Instance()) {
        // m_bListening records the attachment, so that OnDestroy detaches only what was attached.
        root->AttachListener(GameEventKey::ChangeWorld, this);
        m_bListening = true;
    }

    // Only when the camera manager has already asked for the touch reader: taps are not dispatched otherwise.
    if (InputMgr::IsInitialized()) {
        InputMgr* input = InputMgr::Instance();
        // The handlers hold a Ref rather than this, and test it on each touch, so a touch arriving
        // after the controller is gone does nothing.
        eng::Ref<MainMgr> self(this);
        input->TouchDownEvent += [self](eng::Vector3 position) {
            if (MainMgr* main = self.get()) main->OnTouchDown(position);
        };
        input->TouchMoveEvent += [self](eng::Vector3 position) {
            if (MainMgr* main = self.get()) main->OnTouchMove(position);
        };
        input->TouchUPEvent += [self](eng::Vector3 position) {
            if (MainMgr* main = self.get()) main->OnTouchUp(position);
        };
    }

    UpdateUIMessage();
    AddFigures();
    if (SwitchLoading* overlay = SwitchLoading::Instance()) overlay->IsOver();

    m_saveTimer = Timer::DelayTimer(
        this, kSaveInterval, [] { DataMgr::Save(); }, TimerMode::Loop);

    const std::string firstVisit = SaveTags::FirstLoadScene();
    // The default of 0 marks a first visit. Afterwards the key holds 1, so the start money is not
    // added again.
    if (DataMgr::GetInt(firstVisit, 0) == 0) {
        if (const GameData* root = DataMgr::gd())
            AddRescoure(root->startConfig.money, ResourcesType::Money, "start_money");
        DataMgr::SetInt(firstVisit, 1);
        // The start money and the flag that it was given reach the device together.
        SaveNow();
    }

    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBgm(worldID == 101 ? 2 : 1);

    StartCoroutine(PopUpRoutine());
}

void MainMgr::OnDestroy() {
    DataMgr::Save();
    DataMgr::DataRelease();
    // The controller's cached rows belonged to the configuration just dropped.
    if (BUpgradeCtrl::IsInitialized()) BUpgradeCtrl::Instance()->ClearCache();
    if (m_bListening && LogicNodeMgr::IsInitialized())
        LogicNodeMgr::Instance()->DetachListener(GameEventKey::ChangeWorld, this);
    m_bListening = false;
    if (m_generatorTimer) m_generatorTimer->Cancel();
    if (m_saveTimer) m_saveTimer->Cancel();
    PanelStatus::Reset();
    if (AudioMgr* audio = AudioMgr::Instance()) audio->ClearMsg();
}

void MainMgr::OnApplicationPause(bool paused) {
    if (paused) SaveNow();
}

void MainMgr::OnApplicationQuit() {
    SaveNow();
}

bool MainMgr::HandleEvent(uint32_t key, const EventParams& paramList) {
    (void)paramList;
    if (key == GameEventKey::ChangeWorld)
        ToastManager::Show(Messages::COMING_SOON, 1.0f, ResourcesType::None);
    return true;
}

// ---- saving ----

void MainMgr::SaveNow() {
    // The save store's entries join the wallet's pending floats; one flush writes all of them.
    DataMgr::Save();
}

// The order is check, buy, charge, save. With 80 held and a price of 50, buy runs while the 80 is
// still there, then 30 is left; if buy returns false, nothing is charged. The balance is not
// checked again after buy, so buy must not spend the same currency itself.
bool MainMgr::PayFor(float num, ResourcesType type, std::string_view channel,
                     const std::function<bool()>& buy) {
    if (!buy || !IsEnoughResouce(num, type)) return false;
    if (!buy()) return false;
    UseRescoure(num, type, channel);
    SaveNow();
    return true;
}

// ---- diamond generator ----

void MainMgr::DiamondGeneratorTick() {
    DirectorMgr* directors = DirectorMgr::Instance();
    // Time is collected only while the manager is hired, but the offer below is checked either
    // way, so time saved earlier can still be offered.
    if (directors && directors->GetDiretorLevel(kDiamondGeneratorDirector) > 0) {
        CreateDiamondTime += 1.0f;
        eng::PlayerPrefs::SetFloat(G::DIRECTORCREATEDIAMONDTIME, CreateDiamondTime);
    }
    const GameData* root = DataMgr::gd();
    const CreatDiamondDirectorDate* row = root ? root->shopData.creatDiamondDirectorDic.Find(1) : nullptr;
    if (!row) return;
    // A period of 0 or less makes nothing, so there is never anything to offer.
    if (row->GenerateEveryFewSeconds > 0.0f && CreateDiamondTime >= row->GenerateEveryFewSeconds &&
        !PanelStatus::IsPopUpShow() && IsOverAwake && !CreateDiamondIsShow) {
        // Set before the event and cleared in GetCreateDiamond, so the one-second tick sends a
        // single offer until it is collected.
        CreateDiamondIsShow = true;
        if (LogicNodeMgr* logic = LogicNodeMgr::Instance())
            logic->SendEventNow(GameEventKey::ShowCreateDiamond, {});
    }
}

// Adds a stretch of time in one go; a later tick makes the offer once a full period is reached.
// Without the manager hired the seconds are dropped.
void MainMgr::AddOfflineCreaateDiamondTime(float seconds) {
    if (!IsOpenCreateDiamondDirector) return;
    DirectorMgr* directors = DirectorMgr::Instance();
    if (!directors || directors->GetDiretorLevel(kDiamondGeneratorDirector) <= 0) return;
    CreateDiamondTime += seconds;
    eng::PlayerPrefs::SetFloat(G::DIRECTORCREATEDIAMONDTIME, CreateDiamondTime);
}

// Returns the diamonds ready now and, through periods, how many whole periods they stand for. Both
// belong in the following GetCreateDiamond call, as nothing is deducted here.
int MainMgr::GetNowCreateDiamondNumber(int& periods) {
    periods = 0;
    const GameData* root = DataMgr::gd();
    const CreatDiamondDirectorDate* row = root ? root->shopData.creatDiamondDirectorDic.Find(1) : nullptr;
    if (!row) {
        eng::Log::Error("MainMgr: the shop table has no diamond generator row 1; no diamonds are made");
        return 0;
    }
    // A period of 0 or less would divide by zero; such a row makes nothing.
    if (!(row->GenerateEveryFewSeconds > 0.0f)) {
        // The negated test above also catches a NaN period, which a plain <= 0 test would let
        // through.
        eng::Log::Format(eng::LogLevel::Error,
                         "MainMgr: the diamond generator's period is {}; no diamonds are made",
                         row->GenerateEveryFewSeconds);
        return 0;
    }
    // 130 s at a period of 60 s gives floor(2.17) = 2 periods; with a CreateNumber of 5 the result
    // is 10. The max keeps a negative time from giving negative diamonds.
    periods = std::max(0, eng::TruncToInt(std::floor(CreateDiamondTime / row->GenerateEveryFewSeconds)));
    return periods * row->CreateNumber;
}

void MainMgr::GetCreateDiamond(int diamonds, int periods) {
    CreateDiamondIsShow = false;
    const GameData* root = DataMgr::gd();
    const CreatDiamondDirectorDate* row = root ? root->shopData.creatDiamondDirectorDic.Find(1) : nullptr;
    const float period = row ? row->GenerateEveryFewSeconds : 0.0f;
    // Only the paid periods are taken off: 130 s less 2 x 60 s leaves 10 s towards the next one.
    // Without the row the period is 0 and the time stays as it is.
    CreateDiamondTime -= static_cast<float>(periods) * period;
    eng::PlayerPrefs::SetFloat(G::DIRECTORCREATEDIAMONDTIME, CreateDiamondTime);
    AddRescoure(static_cast<float>(diamonds), ResourcesType::Diamond, "超级经理生成");
    PlayDiamondFx();
}

// ---- deferred pop-ups ----

void MainMgr::EnqueueCloseUIAction(const eng::Object* owner, std::function<void()> action) {
    if (!action) return;
    CloseUIAction entry;
    if (owner) {
        entry.owner = eng::Ref<eng::Object>(const_cast<eng::Object*>(owner));
        // bound tells an action that never had an owner from one whose owner has since gone: both
        // show an empty Ref, but only the second is skipped.
        entry.bound = true;
    }
    entry.action = std::move(action);
    closeUIActions.push_back(std::move(entry));
}

void MainMgr::RunPopUpPass() {
    if (!CameraDragCtrl || PanelStatus::IsPopUpShow()) return;
    // Only what is queued now: an action that queues another leaves it for a later pass.
    const std::size_t count = closeUIActions.size();
    for (std::size_t i = 0; i < count && !closeUIActions.empty(); ++i) {
        // The entry is moved out and popped before it runs, because the action may itself push to
        // closeUIActions; the entry in use is then no longer part of the queue.
        CloseUIAction entry = std::move(closeUIActions.front());
        closeUIActions.pop_front();
        if (entry.bound && !entry.owner) continue;
        entry.action();
    }
}

eng::Routine MainMgr::PopUpRoutine() {
    while (true) {
        RunPopUpPass();
        co_await eng::WaitSeconds(kPopUpInterval);
    }
}

// ---- camera, effects and the rest ----

void MainMgr::CameraCtrl(bool enable) {
    // Only enabling is refused during the novice guide; disabling always goes through. The three
    // flags change together.
    if (enable && IsHasGuide()) return;
    CameraDragCtrl = enable;
    CameraClickCtrl = enable;
    CameraScaleCtrl = enable;
}

void MainMgr::UpdateUpgradeCamera(BAreaType area, int buildingId, std::function<void()> callback) {
    BAreaBase* target = GetArea(area);
    if (!target) return;
    eng::Vector3 position = eng::Vector3::zero;
    float size = 20.0f;
    // The lookups come before CameraCtrl(false), so an early return never leaves the controls
    // locked with no camera move to unlock them; the callback does not run then either. The size
    // stays 20 unless TryGetUpgradePos sets another.
    if (!target->TryGetUpgradePos(buildingId, position, size)) return;
    CameraMgr* camera = CameraMgr::Instance();
    if (!camera) return;
    CameraCtrl(false);
    eng::Ref<MainMgr> self(this);
    camera->CameraMove(position, size, [self, callback = std::move(callback)] {
        if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
        // Runs even if the controller is gone; only the unlocking needs it. That follows 0.2 s
        // after the callback and is refused while the guide runs.
        if (callback) callback();
        if (MainMgr* main = self.get()) Timer::DelayTimer(main, 0.2f, [main] { main->CameraCtrl(true); });
    });
}

void MainMgr::UpgradeShowOrHideUI(bool show) {
    // data picks the interface: with it the hub's UI root is used, and HomePanel is not tried even
    // when that root is missing.
    if (data) {
        GameManager* hub = GameManager::instance.get();
        if (UIRoot* root = hub ? hub->uiRoot.get() : nullptr) root->UpgradeShowOrHideUI(show);
        return;
    }
    if (HomePanel* panel = HomePanel::Instance()) panel->UpgradeShowOrHideUI(show);
}

void MainMgr::PlayRewardAd(const std::string& placement, const std::function<void()>& action,
                           bool useTicket) {
    (void)placement;
    (void)useTicket;
    // The action runs before this call returns; placement and useTicket have no effect on it.
    if (action) action();
}

bool MainMgr::IsHasGuide() const {
    const NoviceGuide* guide = NoviceGuide::Instance();
    return guide && guide->isNoviceGuide;
}

void MainMgr::ChangeResourceBorad(eng::Transform* parent) {
    if (eng::Transform* board = resourceBoard.get()) board->SetParent(parent, true);
}

void MainMgr::ReventResourceBorad() {
    if (eng::Transform* board = resourceBoard.get()) board->SetParent(resourceBoardParent.get(), true);
}

// ---- haptics ----

void MainMgr::LightShake() {
    TriggerLightImpact();
}

void MainMgr::TriggerLightImpact() {
    if (IsHapticsOn()) eng::Device::Impact(eng::HapticImpact::Light);
}

void MainMgr::TriggerMediumImpact() {
    if (IsHapticsOn()) eng::Device::Impact(eng::HapticImpact::Medium);
}

void MainMgr::TriggerHeavyImpact() {
    if (IsHapticsOn()) eng::Device::Impact(eng::HapticImpact::Heavy);
}

void MainMgr::TriggerVibrate() {
    if (IsHapticsOn()) eng::Device::Vibrate();
}

void MainMgr::PlayBurst(eng::ParticleSystem* effect, const eng::AudioClip* clip) {
    // An object that is already active replays its effect and stays active; an inactive one is
    // switched on for 1 s and off again, without a Play call. The sound is requested in either
    // case, even with no effect.
    if (effect) {
        eng::GameObject* go = effect->gameObject();
        if (go->activeSelf()) {
            effect->Play();
        } else {
            go->SetActive(true);
            Timer::DelayTimer(go, 1.0f, [go] { go->SetActive(false); });
        }
    }
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySfx(clip, 0.0f, 1.0f);
}

namespace {
// Takes a pointer to an AudioMgr member, so the clip is read at the moment of the call; the result
// is null without an audio manager.
const eng::AudioClip* Clip(const eng::AudioClip* AudioMgr::*field) {
    AudioMgr* audio = AudioMgr::Instance();
    return audio ? audio->*field : nullptr;
}
}  // namespace

void MainMgr::PlayMoneyFx() {
    PlayBurst(moneyFx.get(), Clip(&AudioMgr::money));
}
void MainMgr::PlayDiamondFx() {
    PlayBurst(diamondFx.get(), Clip(&AudioMgr::diamond));
}
void MainMgr::PlayCoinFx() {
    PlayBurst(coinFx.get(), Clip(&AudioMgr::coin));
}
// Tickets, milk, side dishes and seasoning share the money sound; only the particle effect
// differs.
void MainMgr::PlayTicketFx() {
    PlayBurst(ticketFx.get(), Clip(&AudioMgr::money));
}
void MainMgr::PlayMilkFx() {
    PlayBurst(milkFx.get(), Clip(&AudioMgr::money));
}
void MainMgr::PlaySideDishesFx() {
    PlayBurst(sideDishesFx.get(), Clip(&AudioMgr::money));
}
void MainMgr::PlaySeasoningFx() {
    PlayBurst(seasoningFx.get(), Clip(&AudioMgr::money));
}

int MainMgr::GetCheeseBoxCount() const {
    return DataMgr::GetInt(SaveTags::StorageCheeseBox(), 0);
}

BAreaBase* MainMgr::GetArea(BAreaType type) const {
    // Uses find because operator[] would insert an empty entry for an unknown area and cannot be
    // called in a const method.
    auto it = dicBuildingAreas.find(type);
    return it == dicBuildingAreas.end() ? nullptr : it->second.get();
}
