/*
 * Keeps the Head Factory's milk tanks, its copies of the wallet amounts and the counters that show
 * them. Start loads the tanks and schedules fukuan, which compares the money with its last value,
 * books the difference as earned or spent and rewrites the counters. Spending and money rewards
 * are passed on to the main controller, while tank changes are clamped and saved here at once.
 * Other methods move the camera to trucks, power and workshop or format amounts for the shop.
 * Awake lets one hub live, and other code reaches it through instance.
 */
#include "economy/shuju.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "economy/main_mgr.h"
#include "economy/mission_mgr.h"
#include "economy/shengchengqian.h"
#include "economy/shengxing.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/platform/culture.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/camera_mgr.h"
#include "framework/camera/camera_rover.h"
#include "framework/composite_format.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/logic/timer.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/milk/niu.h"
#include "head_factory/milk/niu2.h"
#include "head_factory/office/fadianji.h"
#include "head_factory_screens/qiantanchu.h"
#include "head_factory_screens/yindao.h"
#include "screens/shop_plane.h"
#include "screens/star_progress.h"

namespace {

constexpr const char* kUnknownChannel = "未知";

// An unset field is skipped, so a scene can leave out a counter and the others are still filled.
void Write(const eng::Ref<eng::Text>& field, const std::string& text) {
    if (eng::Text* label = field.get()) label->SetText(text);
}

void ShowObject(const eng::Ref<eng::GameObject>& field, bool shown) {
    if (eng::GameObject* go = field.get()) go->SetActive(shown);
}

// A loaded tank holds whole cheese portions only; a portion size of 0 or less loads it empty.
int WholePortions(int stored, int portion) {
    if (portion <= 0) return 0;
    // The integer division drops the remainder: 250 stored with a portion of 100 gives 2 * 100 =
    // 200.
    return stored / portion * portion;
}

// The tank after a change, held in [0, capacity]; the sum is formed wide so that no amount wraps.
int ClampTank(std::int64_t value, int capacity) {
    // With a capacity of 100, 90 + 20 ends at 100 and the extra 10 is lost, while 5 - 20 ends at
    // 0.
    if (value < 0) return 0;
    if (value > capacity) return capacity;
    return static_cast<int>(value);
}

}  // namespace

// ---- lifecycle ----

void shuju::Awake() {
    // A second hub removes its whole game object and returns before the assignment, so instance
    // keeps pointing at the first.
    if (shuju* live = instance.get(); live && live != this) {
        eng::Destroy(gameObject());
        return;
    }
    instance = this;
}

void shuju::Start() {
    Init();
    GetAllBuildingBase();
    if (eng::Button* button = MilkIdleButton.get()) {
        // The listener holds a reference instead of a bare this, so a click after the hub is gone
        // finds null and does nothing.
        eng::Ref<shuju> self(this);
        button->onClick.AddListener([self] {
            if (shuju* hub = self.get()) hub->GoToTong();
        });
    }
}

void shuju::Init() {
    speed = 1;
    eng::Application::SetKeepAwake(true);
    eng::Application::SetRunInBackground(true);
    // The spent total goes on from the saved one; fukuan adds to it and writes it back under the
    // same key.
    qianjian = static_cast<float>(eng::PlayerPrefs::GetInt(G::xingxing, 0));
    SeedMoneyMirror();
    Timer::DelayTimer(this, 0.2f, [this] { fukuan(); });

    MainMgr* main = MainMgr::Instance();
    const GameData* root = DataMgr::gd();
    // The tutorial's restart: every start of world 1 before the tutorial is finished begins from the same
    // tanks and 200 money.
    if (!yindao::IsFinished() && main && main->worldID == 1) {
        if (root) {
            naitong1 = root->startConfig.firstDairyFarmMilk01;
            GCtong1 = root->startConfig.firstStorageMilk;
        }
        // Runs one frame later and asks for the controller again instead of keeping the pointer,
        // as it may be gone by then.
        Timer::FrameTimer(this, 1, [this] {
            MainMgr* controller = MainMgr::Instance();
            if (!controller) return;
            const float money = static_cast<float>(kFirstPlayMoney);
            controller->SaveRes(SaveTags::Money(controller->worldID), money);
            controller->SetMoney(money);
            controller->UpdateUIMessage();
        });
        // Leaves before the saved tanks are read, which would overwrite the starting amounts set
        // above.
        return;
    }

    const int portion = root ? root->originBuildData.cheeseMilk : 0;
    if (portion <= 0)
        eng::Log::Format(eng::LogLevel::Error,
                         "shuju: the cheese portion (cheeseMilk) is {}; the factory tank loads empty",
                         portion);
    // The farm tanks come back as they were saved: the cows' milk is not cut to portions anywhere else, so a
    // restart must not cut it either. The factory tank is trimmed to whole portions anyway once deliveries
    // stop; loading it trimmed is that trim.
    naitong1 = std::max(eng::PlayerPrefs::GetInt(SaveTags::StoreMilkInDairy01(), 0), 0);
    // A negative saved amount loads as an empty farm tank. The capacity is not applied here, only
    // at the next change of the tank.
    naitong2 = std::max(eng::PlayerPrefs::GetInt(SaveTags::StoreMilkInDairy02(), 0), 0);
    GCtong1 = WholePortions(eng::PlayerPrefs::GetInt(G::storagenai, 0), portion);
}

void shuju::GetAllBuildingBase() {
    eng::Transform* root = Scene.get();
    if (!root) return;
    // The argument true includes inactive objects, so buildings that are still switched off are
    // listed too.
    for (BuildingBase* building : root->GetComponentsInChildren<BuildingBase>(true))
        buildingList.emplace_back(building);
}

void shuju::Update() {
    const float dt = eng::Time::deltaTime();
    // The clock runs only while the flag is off. Once kOfferWindow has passed it stops at 0, so
    // clearing the flag later starts a full new window.
    if (!guanggaokaiguan) {
        time += dt;
        if (time >= kOfferWindow) {
            guanggaokaiguan = true;
            time = 0.0f;
        }
    }
    if (eng::Input::GetMouseButton(0)) {
        liandiantime += dt;
        // True only while the button has been held for kLongPress or longer; the release resets
        // the time, so short presses do not add up.
        liandian = liandiantime >= kLongPress;
    } else {
        liandiantime = 0.0f;
        liandian = false;
    }
}

// ---- tanks ----

void shuju::SaveTank(bool second) {
    if (second)
        eng::PlayerPrefs::SetInt(SaveTags::StoreMilkInDairy02(), naitong2);
    else
        eng::PlayerPrefs::SetInt(SaveTags::StoreMilkInDairy01(), naitong1);
}

void shuju::MilkAdd(int amount, bool second) {
    // A reference to the member itself, so the assignment below has already changed the field that
    // SaveTank then writes.
    int& tank = second ? naitong2 : naitong1;
    tank = ClampTank(std::int64_t{tank} + amount, second ? naitong2max : naitong1max);
    SaveTank(second);
}

void shuju::MilkReduce(int amount, bool second) {
    int& tank = second ? naitong2 : naitong1;
    tank = ClampTank(std::int64_t{tank} - amount, second ? naitong2max : naitong1max);
    SaveTank(second);
    // Both farms are refreshed, whichever tank changed. The emoji shows only at capacity or above,
    // so taking 1 from a full tank of 100 hides it.
    if (::niu* farm = niu.get()) ShowObject(farm->MaxEmoji, naitong1 >= naitong1max);
    if (::niu2* farm = niu2.get()) ShowObject(farm->MaxEmoji, naitong2 >= naitong2max);
    if (::niu* farm = niu.get()) farm->UpdateTongText();
    if (::niu2* farm = niu2.get()) farm->UpdateTongText();
}

// ---- wallet mirrors and counters ----

void shuju::SeedMoneyMirror() {
    // Seeds only once: a later pass would set qian1 to the current money and swallow a change that
    // fukuan has not booked yet.
    if (m_bMoneyMirrorSeeded) return;
    m_bMoneyMirrorSeeded = true;
    if (MainMgr* main = MainMgr::Instance()) qian = main->Money();
    // Equal values make the first difference 0; otherwise an opening balance of 5000 would be
    // booked as 5000 earned.
    qian1 = qian;
}

void shuju::fukuan() {
    // Covers a call that comes before Init has seeded the values.
    SeedMoneyMirror();
    const float d = qian - qian1;
    // An infinite or NaN difference would spoil the running totals for good, so it is logged and
    // left out. qian1 still moves on, and counting resumes once two readings in a row are finite.
    if (!std::isfinite(d)) {
        eng::Log::Format(eng::LogLevel::Error, "shuju: the money mirror moved from {} to {}; not counted",
                         qian1, qian);
    } else if (d >= 0.0f) {
        qianjia += d;
    } else {
        // Going from 500 to 380 makes d -120, so 120 is added to the spent total. The star counter
        // and the save get that total without its fraction.
        qianjian += -d;
        const int spent = eng::TruncToInt(qianjian);
        if (::shengxing* stars = shengxing.get()) stars->shuju = spent;
        eng::PlayerPrefs::SetInt(G::xingxing, spent);
    }
    qian1 = qian;

    Write(qianUI, MathUtilLite::FormatNum(qian));
    UpdateDian2();
    Write(zuanshiUI, MathUtilLite::FormatNum(zuanshi));
    if (fadianji* generator = fd.get()) ShowObject(generator->emoji, dian < 10);
    Write(dianUI, std::to_string(dian));
    Write(CoinUI, MathUtilLite::FormatNum(curCoin));
    Write(TicketsUI, MathUtilLite::FormatNum(curTickets));
    if (MainMgr* main = MainMgr::Instance())
        Write(txtAchievement, MathUtilLite::FormatNum(main->m_fAchievement));
}

void shuju::AddMoney(std::int64_t amount, std::string_view channel) {
    (void)channel;
    // The wallet takes a float, which holds every whole number exactly only up to 16777216; larger
    // amounts may be rounded.
    if (MainMgr* main = MainMgr::Instance())
        main->AddRescoure(static_cast<float>(amount), ResourcesType::Money);
    // The number reports the money to the missions a second time, as the wallet did: the targets count both.
    ::shengchengqian* spawner = shengchengqian.get();
    if (qiantanchu* number = spawner ? spawner->qianchu.get() : nullptr) {
        number->jiage = static_cast<float>(amount);
        number->shengcheng();
    }
}

void shuju::UseMoney(int amount) {
    if (MainMgr* main = MainMgr::Instance())
        main->UseRescoure(static_cast<float>(amount), ResourcesType::Money);
}

bool shuju::UseCoin(int count, std::string_view channel) {
    (void)channel;
    // A request above the local count is refused without asking the controller. Otherwise the
    // controller's answer decides, and a missing controller means false; curCoin is not lowered
    // here.
    if (curCoin < count) return false;
    MainMgr* main = MainMgr::Instance();
    return main && main->UseRescoure(static_cast<float>(count), ResourcesType::Coin);
}

bool shuju::UseTickts(std::string_view channel) {
    (void)channel;
    if (curTickets <= 0) return false;
    MainMgr* main = MainMgr::Instance();
    return main && main->UseRescoure(1.0f, ResourcesType::Ticket);
}

bool shuju::IsUseAdTickes(std::string_view channel) {
    return curTickets > 0 && UseTickts(channel);
}

void shuju::AddTickts(int count, std::string_view channel) {
    (void)channel;
    // A double holds the sum of two ints exactly, so the result can be limited to the int range
    // instead of wrapping: 2147483647 + 1 stays 2147483647.
    curTickets = eng::SaturateToInt(static_cast<double>(curTickets) + count);
}

void shuju::AddCoin(int count, std::string_view channel) {
    (void)channel;
    curCoin = eng::SaturateToInt(static_cast<double>(curCoin) + count);
}

eng::Vector3 shuju::GetResUIPosition(ResourcesType type) const {
    // The counter's icon: the first child of the counter's cell.
    auto icon = [](const eng::Ref<eng::Text>& field) {
        const eng::Text* label = field.get();
        const eng::Transform* cell = label ? label->transform()->parent() : nullptr;
        // Falls back step by step: the cell's first child, then the cell, then the label itself,
        // then the zero point.
        if (!cell) return label ? label->transform()->position() : eng::Vector3::zero;
        return cell->childCount() > 0 ? cell->GetChild(0)->position() : cell->position();
    };
    switch (type) {
        case ResourcesType::Money:
            return icon(qianUI);
        case ResourcesType::Coin:
            return icon(CoinUI);
        case ResourcesType::Diamond:
            return icon(zuanshiUI);
        case ResourcesType::Ticket:
            return icon(TicketsUI);
        // Electricity uses the cell of the money counter rather than its icon, and types without a
        // case use the money label itself.
        case ResourcesType::Electricity: {
            const eng::Text* label = qianUI.get();
            const eng::Transform* cell = label ? label->transform()->parent() : nullptr;
            return cell ? cell->position() : eng::Vector3::zero;
        }
        case ResourcesType::Star: {
            const StarProgress* bar = starProgress.get();
            const eng::Transform* star = bar ? bar->starPosition.get() : nullptr;
            return star ? star->position() : eng::Vector3::zero;
        }
        default: {
            const eng::Text* label = qianUI.get();
            return label ? label->transform()->position() : eng::Vector3::zero;
        }
    }
}

int shuju::UpdateDian2() {
    // The generator is asked first because its update may change the dian2 returned below; without
    // a generator the last value is returned.
    if (fadianji* generator = fd.get()) generator->UpdateDian2();
    return dian2;
}

bool shuju::JudageTaskCanLook() {
    MissionMgr* missions = MissionMgr::Instance();
    // Without a mission manager the group counts as 0, so the answer is false for any
    // lvup_ads_task above 0.
    return (missions ? missions->GetCurBatchMissionGroup() : 0) >= lvup_ads_task;
}

std::vector<BuildingLevelData> shuju::GetBuildingData(const std::string& name) const {
    auto it = buildingData.buildingdataDic.find(name);
    if (it == buildingData.buildingdataDic.end()) return {};
    // The caller gets a copy of the levels, so changing it leaves the table alone; an unknown name
    // gives an empty list.
    return it->second.buildingLevelDatas;
}

void shuju::UpdateShopPlaneUI() {
    ShopPlane* shop = ShopPlane::instance.get();
    if (!shop) {
        // Tries again every half second until the shop screen exists, then fills its four texts
        // once.
        Timer::DelayTimer(this, 0.5f, [this] { UpdateShopPlaneUI(); });
        return;
    }
    Write(shop->ShopMoneyText, TransformationCompany(qian));
    Write(shop->ShopDiamondText, TransformationCompany(static_cast<float>(zuanshi)));
    Write(shop->ShopCoinText, TransformationCompany(static_cast<float>(curCoin)));
    Write(shop->ShopTicketText, TransformationCompany(static_cast<float>(curTickets)));
}

std::string shuju::TransformationCompany(float m) {
    // 9999 stays plain and 12345 becomes "12.3K". The upper limit belongs to the thousands, so
    // 1000000 gives "1000.0K", while 2500000 gives "2.5M".
    if (m < 10000.0f) return eng::FormatFloat(m);
    if (m <= 1000000.0f) return CompositeFormat("{0:#0.0}", m / 1000.0f) + "K";
    return CompositeFormat("{0:#0.0}", m / 1000000.0f) + "M";
}

// ---- milk truck idling and camera shortcuts ----

void shuju::MilkCarStartIdle(int carTag) {
    // The newest truck replaces the tag of the one before, so the button leads to the last truck
    // that began to idle.
    idleCarTag = carTag;
    ++idleCarCount;
    eng::Button* button = MilkIdleButton.get();
    // The button's parent is switched, so everything in that holder appears and disappears with
    // the button.
    if (eng::Transform* holder = button ? button->transform()->parent() : nullptr)
        holder->gameObject()->SetActive(true);
}

void shuju::MilkCarEndIdle() {
    idleCarTag = 0;
    idleCarCount = 0;
    eng::Button* button = MilkIdleButton.get();
    if (eng::Transform* holder = button ? button->transform()->parent() : nullptr)
        holder->gameObject()->SetActive(false);
}

void shuju::GoToTong() {
    // Any tag other than 1 or 2, also the 0 left by MilkCarEndIdle, leads to the third view.
    if (idleCarTag == 2)
        GotoLookMilkCar2();
    else if (idleCarTag == 1)
        GotoLookMilkCar1();
    else
        GotoLookMilkCar3();
}

void shuju::LookAt(float z) {
    // The shortcuts differ only in z; the empty last argument means nothing runs when the move
    // ends.
    if (CameraMgr* camera = CameraMgr::Instance())
        camera->CameraMoveView(eng::Vector3(-40.0f, CameraRover::kViewHeight, z), 22.0f, 0.3f, {});
}

void shuju::GotoLookMilkCar1() {
    LookAt(0.0f);
}
void shuju::GotoLookMilkCar2() {
    LookAt(14.0f);
}
void shuju::GotoLookMilkCar3() {
    LookAt(20.0f);
}
void shuju::GotoLookMilkCars() {
    LookAt(9.0f);
}

void shuju::GoToPower() {
    MainMgr* main = MainMgr::Instance();
    // Ignored while a guide is active, so the shortcut does not pull the camera away from it.
    if (!main || main->IsHasGuide()) return;
    main->UpdateMissionCamera(MCType::UnlockBattery);
}

void shuju::GoToWorkshop() {
    MainMgr* main = MainMgr::Instance();
    if (!main || main->IsHasGuide()) return;
    eng::Vector3 position = eng::Vector3::zero;
    float size = 20.0f;
    BAreaBase* workshop = main->GetArea(BAreaType::Workshop);
    if (!workshop || !workshop->TryGetUpgradeGuidePos(MCType::None, position, size)) return;
    CameraMgr* camera = CameraMgr::Instance();
    if (!camera) return;
    // The camera is locked only after the area, the position and the camera manager have been
    // found. An earlier lock would stay on after one of the returns above, as only the callback of
    // the move releases it.
    main->CameraCtrl(false);
    eng::Ref<MainMgr> controller(main);
    // Runs also when the move is stopped, so the camera is never left locked.
    camera->CameraMoveView(position, size, 0.3f, [controller] {
        MainMgr* owner = controller.get();
        if (!owner) return;
        owner->CameraCtrl(true);
        if (eng::GameObject* guide = owner->taskGuide.get()) guide->SetActive(true);
    });
}

void shuju::SetGMStartLimit() {
    GMStartLimit = true;
    if (MainMgr* main = MainMgr::Instance()) main->m_bIsNoStarLimit = true;
}

void shuju::dashaoa() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySfx_3D(AudioSourceType::Clean, true);
}

// ---- fixed money rewards ----

int shuju::FixedReward(int base) {
    MainMgr* main = MainMgr::Instance();
    if (!main) return 0;
    const int amount = main->doubleAdsEffect() ? base * 2 : base;
    // The doubling comes first, then the director's bonus, then the fraction is cut: base 13
    // doubled is 26, and with a multiple of 0.25 that is 32.5, paid as 32.
    return eng::TruncToInt(static_cast<float>(amount) * (main->Add_Director_Multiple + 1.0f));
}

void shuju::jiaqianjiqi() {
    AddMoney(FixedReward(13), kUnknownChannel);
}
void shuju::jiaqianchache() {
    AddMoney(FixedReward(8), kUnknownChannel);
}
void shuju::huoche() {
    AddMoney(FixedReward(500), kUnknownChannel);
}

void shuju::jiaqian() {
    // Written before the controller is checked, so it is set even when nothing can be paid.
    eng::PlayerPrefs::SetInt(G::xiangzia, 5);
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    main->AddRescoure(1000000.0f, ResourcesType::Money);
    main->AddRescoure(500.0f, ResourcesType::Diamond);
    main->AddRescoure(500.0f, ResourcesType::Coin);
    // Saves after the third addition, so one save covers all three amounts.
    main->SaveNow();
}
