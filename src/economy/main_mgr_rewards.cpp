// The scene controller's rewards and the mission guides: granting a reward of any kind with the icons'
// flight to the counters, the pooled box and smoke effects, the novice guide's hook, the camera to a
// mission's task guide and hiding the areas' task guides.

#include "economy/b_area_base.h"
#include "economy/chest_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/platform/device.h"
#include "engine/platform/random.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "framework/audio/audio_mgr.h"
#include "framework/camera/camera_mgr.h"
#include "framework/game_constants.h"
#include "framework/game_object_pool.h"
#include "framework/logic/timer.h"
#include "meta_screens/novice_guide.h"
#include "screens/home_panel.h"

namespace {

// Conditions 1 to 71 by ranges of the condition list; 63 to 69 (earnings, orders, collections) have no area.
struct AreaRange {
    // Both ends belong to the range, and the comparison is on the numeric value of the condition.
    MCType first;
    MCType last;
    BAreaType area;
};
// The lookup takes the first range that contains the condition and relies on the numeric order of
// MCType. A condition inserted between the two ends of a row joins that row's area without any
// change here, while one placed outside every row has no area.
constexpr AreaRange kMissionAreas[] = {
    {MCType::UnlockDairy, MCType::UpgradeDairyCapacity, BAreaType::Dairy},
    {MCType::UnlockProcessing, MCType::UpgradeProcessingStorage, BAreaType::Processing},
    {MCType::UnlockSoaking, MCType::UpgradeSoakingSpeed, BAreaType::Soaking},
    {MCType::UpgradeRipening, MCType::UnlockRipeningEquipment, BAreaType::Ripening},
    {MCType::UpgradeParking, MCType::UpgradeParkingCharge, BAreaType::Parking},
    {MCType::UpgradeFactoryVault, MCType::GetTips, BAreaType::Vault},
    {MCType::UpgradeAlternatorRoom, MCType::UpgradeAlternator, BAreaType::Generator},
    {MCType::UpgradeStorageRoom, MCType::UpgradeStorageSpeed, BAreaType::Storage},
    {MCType::UnlockPacking, MCType::UpgradePackingStorage, BAreaType::Packing},
    {MCType::UpgradeMilkTruckSpeed, MCType::UpgradePForkliftCapacity, BAreaType::Office},
    {MCType::UnlockTasting, MCType::UpgradeTastingSpeed, BAreaType::Tasting},
    {MCType::UnlockPressing, MCType::UpgradePressingSpeed, BAreaType::FinishingDie},
    {MCType::UnlockWorkshop, MCType::CompletedWorkshopOrder, BAreaType::Workshop},
};

constexpr int kMostIcons = 20;
// The spread tween is set for 0.5 s but gets only the 0.3 s of kSpreadWait before it is killed.
// With the OutExpo ease an icon has covered about 98 % of its way by then, so the travel, which
// starts from the full spread position, begins without a visible jump.
constexpr float kSpreadSeconds = 0.5f;
constexpr float kSpreadWait = 0.3f;
constexpr float kTravelSeconds = 0.6f;

// The icon pool of a currency that flies; empty for one that does not.
const std::string* IconPool(ResourcesType type, bool headFactory) {
    // A null result doubles as the test for whether a type can fly: AddFLyRescoure refuses such a
    // type, and FlyRoutine relies on that refusal when it dereferences the pointer. A new flying
    // currency therefore needs its case here first.
    switch (type) {
        case ResourcesType::Money:
            return headFactory ? &G::Res_Fly_Money : &G::Res_Fly_Money_Pink;
        case ResourcesType::Coin:
            return &G::Res_Fly_Coin;
        case ResourcesType::Diamond:
            return &G::Res_Fly_Diamond;
        case ResourcesType::Ticket:
            return &G::Res_Fly_Ticket;
        case ResourcesType::Electricity:
            return &G::Res_Fly_Electricity;
        case ResourcesType::Star:
            return &G::Res_Fly_Star;
        default:
            return nullptr;
    }
}

// A pooled effect under the parent with its local position, rotation and scale, in that order.
void PlacePooledFx(const std::string& pool, float lifetime, eng::Transform* parent,
                   eng::Vector3 localPosition, eng::Vector3 localAngles, eng::Vector3 localScale) {
    // When the pool gives no object the effect is skipped silently; nothing else depends on it.
    eng::GameObject* fx = GameObjectPoolMgr::instance()->GetGameObject(pool, lifetime);
    if (!fx) return;
    eng::Transform* place = fx->transform();
    // The parent comes first because the three values set next are local to it. All three are
    // written each time, since a pooled object may still carry those of its previous use.
    place->SetParent(parent, false);
    place->SetLocalPosition(localPosition);
    place->SetLocalEulerAngles(localAngles);
    place->SetLocalScale(localScale);
}

}  // namespace

// Walks the table from the top. Conditions outside every range yield Default, which the callers
// below pass to GetArea like any other type, so they do nothing unless an area is registered under
// it.
BAreaType MainMgr::GetAreaTypeByMisstion(MCType type) {
    const int kind = static_cast<int>(type);
    for (const AreaRange& range : kMissionAreas)
        if (kind >= static_cast<int>(range.first) && kind <= static_cast<int>(range.last)) return range.area;
    return BAreaType::Default;
}

// The condition only decides whether anything happens; the loop then covers every registered area,
// not just the one found. Entries whose area is gone are skipped.
void MainMgr::HideTaskGuides(MCType type) {
    if (!GetArea(GetAreaTypeByMisstion(type))) return;
    for (auto& [areaType, area] : dicBuildingAreas)
        if (BAreaBase* live = area.get()) live->HideTaskGuide();
}

void MainMgr::UpdateMissionCamera(MCType type) {
    BAreaBase* area = GetArea(GetAreaTypeByMisstion(type));
    if (!area) return;
    eng::Vector3 position = eng::Vector3::zero;
    float size = 20.0f;
    // The area fills in position and size. Its refusal must come before CameraCtrl(false), because
    // only the end of the camera move gives the permissions back.
    if (!area->TryGetUpgradeGuidePos(type, position, size)) return;
    CameraMgr* camera = CameraMgr::Instance();
    if (!camera) return;
    CameraCtrl(false);
    // The move and the delay both end later, when the controller may be gone, so each callback
    // asks the Ref again instead of using `this`.
    eng::Ref<MainMgr> self(this);
    camera->CameraMove(position, size, [self] {
        MainMgr* main = self.get();
        if (!main) return;
        if (eng::GameObject* guide = main->taskGuide.get()) guide->SetActive(true);
        Timer::DelayTimer(main, 0.2f, [self] {
            if (MainMgr* later = self.get()) later->CameraCtrl(true);
        });
    });
}

// ---- effects ----

void MainMgr::ShowUpgradeBoxFx(eng::Transform* parent, eng::Vector3 localPosition, eng::Vector3 localAngles,
                               eng::Vector3 localScale) {
    PlacePooledFx(G::Res_Fx_Box, 2.0f, parent, localPosition, localAngles, localScale);
}

void MainMgr::ShowUnlockSmokeFx(eng::Transform* parent, eng::Vector3 localPosition, eng::Vector3 localAngles,
                                eng::Vector3 localScale) {
    PlacePooledFx(G::Res_Fx_Smoke, 3.0f, parent, localPosition, localAngles, localScale);
}

void MainMgr::ShowUpgradeSmokeFx(eng::Transform* parent, eng::Vector3 localPosition, eng::Vector3 localAngles,
                                 eng::Vector3 localScale, float offset) {
    const eng::Vector3 forward = eng::Vector3::forward * offset;
    const eng::Vector3 left = eng::Vector3::left * offset;
    // The four points are the corners of a square centred on the position, with sides of twice the
    // offset: an offset of 1.5 puts neighbouring smokes 3 apart. They are added to a local
    // position, so they turn and scale with the parent.
    for (const eng::Vector3& at : {localPosition + forward + left, localPosition - forward - left,
                                   localPosition + left - forward, localPosition - left + forward})
        PlacePooledFx(G::Res_Fx_Smoke, 3.0f, parent, at, localAngles, localScale);
}

// ---- rewards and the fly-in ----

void MainMgr::GetRewards(ResourcesType type, float value, std::string_view channel) {
    switch (type) {
        case ResourcesType::Money:
        case ResourcesType::Coin:
        case ResourcesType::Diamond:
        case ResourcesType::Ticket:
        case ResourcesType::Electricity: {
            // The number of icons is display only; the wallet gets the whole value. A value of 30
            // gives 3, raised to 5; 125 gives 12.5, later cut to 12; 1000 gives 100, lowered to
            // 20.
            const float icons = std::clamp(value / 10.0f, 5.0f, 20.0f);
            const eng::Vector3 centre(static_cast<float>(eng::Device::ScreenWidth()) * 0.5f,
                                      static_cast<float>(eng::Device::ScreenHeight()) * 0.5f, 0.0f);
            AddFLyRescoure(value, icons, centre, type, channel);
            return;
        }
        case ResourcesType::FreeChest:
        case ResourcesType::RareChest:
        case ResourcesType::EpicChest: {
            // Ties to even: 2.5 chests open 2, 3.5 open 4.
            const int count = eng::Mathf::RoundToInt(value);
            // Values up to and including 0.5 round to 0, so neither a chest nor the unlock sound
            // follows.
            if (count < 1) return;
            ChestCtrl::Instance()->OpenChests(static_cast<int>(ChestCtrl::ChestOfReward(type)), count, {});
            if (AudioMgr* audio = AudioMgr::Instance()) audio->Unlock();
            return;
        }
        default:
            return;
    }
}

void MainMgr::AddFLyRescoure(float amount, float count, eng::Vector3 startPosition, ResourcesType type,
                             std::string_view channel) {
    // Checked before the wallet is touched, so a type without an icon pool is neither added nor
    // shown.
    if (!IconPool(type, data)) {
        eng::Log::Format(eng::LogLevel::Error, "MainMgr: {} does not fly; {} not added", eng::EnumName(type),
                         amount);
        return;
    }
    // The amount reaches the wallet now: a scene that ends while the icons fly loses nothing. The star only
    // brings the star bar up to date, when its icon arrives.
    std::function<void()> arrived;
    if (type == ResourcesType::Star)
        arrived = [this] { UpdateStarProgress(); };
    else
        AddRescoure(amount, type, channel);
    // The cap is applied before the truncation, so a huge count never reaches the int conversion.
    // 37 gives 20, 12.9 gives 12 and -3 gives 0; the star ignores the count.
    const int icons =
        type == ResourcesType::Star ? 1 : std::max(0, eng::TruncToInt(std::min(count, float{kMostIcons})));
    // A controller that is not running (a test's, or one switched off) shows no flight.
    if (isActiveAndEnabled())
        StartCoroutine(FlyRoutine(icons, startPosition, type, std::move(arrived)));
    else if (arrived)
        arrived();

    // Runs right after the flight is started, not on arrival, and also when no flight is shown.
    // Electricity and the star have no effect of their own here.
    switch (type) {
        case ResourcesType::Money:
            PlayMoneyFx();
            break;
        case ResourcesType::Coin:
            if (AudioMgr* audio = AudioMgr::Instance()) audio->Coin();
            break;
        case ResourcesType::Diamond:
            if (AudioMgr* audio = AudioMgr::Instance()) audio->Diamond();
            break;
        case ResourcesType::Ticket:
            if (AudioMgr* audio = AudioMgr::Instance()) audio->Money();
            break;
        default:
            break;
    }
}

eng::Vector3 MainMgr::ResourcePosition(ResourcesType type) {
    // The hub, when there is one, answers before the home panel. With neither, the icons head for
    // the zero point.
    if (shuju* hub = data.get()) return hub->GetResUIPosition(type);
    HomePanel* board = HomePanel::Instance();
    return board ? board->GetResUIPosition(type) : eng::Vector3::zero;
}

eng::Routine MainMgr::FlyRoutine(int count, eng::Vector3 startPosition, ResourcesType type,
                                 std::function<void()> arrived) {
    const bool star = type == ResourcesType::Star;
    // Never null here, as AddFLyRescoure has already turned away types without a pool.
    const std::string& pool = *IconPool(type, data);
    // Read once before the first wait; a counter that moves during the flight is not followed.
    const eng::Vector3 target = ResourcePosition(type);
    eng::Transform* root = uiRoot.get();
    // A fifth of the screen width, brought to the scale of the UI root: 1080 pixels at a scale of
    // 0.5 give 108 to each side. The star is not scattered.
    const float spread =
        star || !root ? 0.0f : static_cast<float>(eng::Device::ScreenWidth()) * 0.2f * root->localScale().y;

    struct Icon {
        // Held as a Ref because the routine waits over many frames and an icon may be destroyed
        // meanwhile; each later step asks for it again.
        eng::Ref<eng::GameObject> object;
        eng::Vector3 from;
    };
    std::vector<Icon> icons;
    GameObjectPoolMgr* pools = GameObjectPoolMgr::instance();
    for (int i = 0; i < count; ++i) {
        eng::GameObject* icon = pools->GetGameObject(pool, 0.0f);
        // A pool that runs out only shortens the flight: the icons gathered so far still fly, and
        // `arrived` is called even with none.
        if (!icon) break;
        eng::Transform* place = icon->transform();
        place->SetParent(root, false);
        place->SetLocalPosition(eng::Vector3::zero);
        place->SetLocalEulerAngles(eng::Vector3::zero);
        place->SetLocalScale(eng::Vector3::one);
        const eng::Vector3 from = startPosition + eng::Vector3(eng::Random::Range(-spread, spread),
                                                               eng::Random::Range(-spread, spread), 0.0f);
        // The star skips the spread, so it must stand at its start now. The other icons begin at
        // the root's local zero and are moved out to `from` by the tween.
        if (star) place->SetPosition(from);
        icons.push_back({icon, from});
    }

    if (!star) {
        co_await eng::WaitEndOfFrame();
        for (const Icon& icon : icons)
            if (eng::GameObject* live = icon.object.get())
                eng::DOMove(live->transform(), icon.from, kSpreadSeconds).SetEase(eng::Ease::OutExpo);
        co_await eng::WaitSeconds(kSpreadWait);
        // The travel takes the icons over from here.
        for (const Icon& icon : icons)
            if (eng::GameObject* live = icon.object.get()) eng::DOKill(live->transform());
    }

    // Time is added before the wait and the share is capped at 1, so the last pass puts the icons
    // exactly on the target. With frames of 0.25 s the shares are about 0.42, 0.83 and 1.
    for (float t = 0.0f; t < kTravelSeconds;) {
        t += eng::Time::deltaTime();
        co_await eng::WaitEndOfFrame();
        const float share = std::min(t / kTravelSeconds, 1.0f);
        for (const Icon& icon : icons)
            if (eng::GameObject* live = icon.object.get())
                live->transform()->SetPosition(icon.from + (target - icon.from) * share);
    }

    if (arrived) arrived();
    for (const Icon& icon : icons) {
        eng::GameObject* live = icon.object.get();
        if (!live) continue;
        pools->RemoveGameObject(pool, live, true);
        live->transform()->SetLocalScale(eng::Vector3::one);
    }
}

// ---- the novice guide's hook ----

bool MainMgr::NoviceGuideNext(int index) {
    NoviceGuide* guide = NoviceGuide::Instance();
    if (!guide || !guide->isNoviceGuide) return false;
    // The indices fall into three kinds. 0 advances from whatever step is current; 2, 6, 9 and 11
    // only ask whether that step is current; 13, 15, 17 and 18 advance only from that very step,
    // so a repeated call cannot skip one. Advancing also returns false, so true means just that an
    // asked step is current.
    switch (index) {
        case 0:
            guide->NextGuide();
            return false;
        case 2:
        case 6:
        case 9:
        case 11:
            return guide->NowGuideIndex == index;
        case 13:
        case 15:
        case 17:
        case 18:
            if (guide->NowGuideIndex == index) guide->NextGuide();
            return false;
        default:
            return false;
    }
}
