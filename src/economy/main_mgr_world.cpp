// The scene controller's world: travel to the other world, the offline seconds handed to the stations, the
// days since the first start and the cheese box stores.

#include <charconv>
#include <optional>

#include "economy/b_area_base.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_time.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "framework/boot/switch_loading.h"
#include "framework/game_constants.h"
#include "framework/logic/timer.h"
#include "head_factory/packing/xiangzi.h"
#include "new_factory/new_factory_areas.h"
#include "new_factory/packing/packed_cheeses.h"

namespace {

constexpr float kTravelDelay = 0.5f;

// The first start as local time, from its packed date-time; none when missing or unreadable.
std::optional<eng::DateTime> FirstStart() {
    if (!eng::PlayerPrefs::HasKey(G::FIRST_LOGIN_TIME)) return std::nullopt;
    const std::string text = eng::PlayerPrefs::GetString(G::FIRST_LOGIN_TIME);
    std::int64_t packed = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, packed);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    std::optional<eng::DateTime> first = eng::DateTime::TryFromBinary(packed);
    if (first && first->Kind() == eng::DateTimeKind::Utc) first = first->ToLocalTime();
    return first;
}

// Whole calendar days from the first start's date to today's (negative with the clock set back).
std::optional<int> DaysSinceFirstStart(eng::DateTime now) {
    const std::optional<eng::DateTime> first = FirstStart();
    if (!first) return std::nullopt;
    return (now.Date() - first->Date()).Days();
}

}  // namespace

// ---- travel ----

void MainMgr::JumpOtherWorld(const std::string& sceneName) {
    SwitchLoading* overlay = nullptr;
    if (eng::GameObject* made = eng::Instantiate(eng::Templates::Find(SwitchLoading::kTemplate)))
        overlay = made->GetComponent<SwitchLoading>();
    if (overlay) {
        if (sceneName == Scenes::PLAY_SCENE_01)
            overlay->SetText("Returning to Head Factory", "Returning to Head Factory...");
        else
            overlay->SetText("Traveling to the New Factory", "Traveling to the New Factory...");
    }
    eng::Ref<SwitchLoading> shown(overlay);
    Timer::DelayTimer(this, kTravelDelay, [sceneName, shown] {
        if (eng::SceneManager::LoadSceneAsync(sceneName)) return;
        // The player stays in this world.
        if (SwitchLoading* left = shown.get()) left->IsOver();
    });
}

void MainMgr::Online(float seconds) {
    if (!(seconds > 1.0f)) return;
    if (!OnlineEvent.HasListeners()) {
        // Listeners that subscribe late (stations still starting) hear it later.
        Timer::FrameTimer(this, 2, [this, seconds] { Online(seconds); });
        return;
    }
    OnlineEvent.Invoke(seconds);
}

// ---- days since the first start ----

int MainMgr::GetCurDay() const {
    const std::optional<int> days = DaysSinceFirstStart(eng::Clock::NowLocal());
    if (!days) return 1;
    return std::max(1, *days + 1);
}

bool MainMgr::Is24HoursLater() const {
    const eng::DateTime now = eng::Clock::NowLocal();
    const std::optional<int> days = DaysSinceFirstStart(now);
    if (!days || *days <= 0) return false;
    if (*days > 1) return true;
    // The next calendar day: once the first start's time of day (to the minute) has passed.
    const std::optional<eng::DateTime> first = FirstStart();
    const int nowMinute = now.Hour() * 60 + now.Minute();
    const int firstMinute = first->Hour() * 60 + first->Minute();
    return nowMinute > firstMinute;
}

// ---- cheese box stores ----

PackedCheeses* MainMgr::CheeseBoxStorage() {
    if (!m_cStorageCheese)
        if (auto* packing = GetBArea<CheesePackingArea>(BAreaType::Packing))
            m_cStorageCheese = packing->packedCheeses;
    return m_cStorageCheese.get();
}

int MainMgr::GetCheeseBoxMaxStorage() {
    if (shuju* hub = data.get()) {
        const xiangzi* store = hub->storageBox.get();
        return store ? store->m_iStorageMax : 0;
    }
    auto* packing = GetBArea<CheesePackingArea>(BAreaType::Packing);
    const PackedCheeses* store = packing ? packing->packedCheeses.get() : nullptr;
    return store ? store->m_iMaxStorage : 0;
}
