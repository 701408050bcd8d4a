/*
 * Takes a slot from filling through ripening to completed and back, using three flags and one
 * piece count. InitValue has to come first, as it fixes the tag the save keys are built from.
 * AddGoods fills the slot, Update carries the timer to its end, EndRipening pays and swaps the
 * models, and ReduceGoods empties the slot and opens it again.
 */
#include "new_factory/ripening/ripening_goods.h"

#include <algorithm>

#include "economy/director_mgr.h"
#include "economy/game_scene_manager.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/image.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "meta_screens/cheese_ctrl.h"

namespace {

// The building whose first manager raises every slot's pay.
constexpr int kRipeningBuilding = 41;

// Shows the first `count` children and hides the rest: with count 3 and four models, children 0 to
// 2 show. With `visible` false they are all hidden, whatever the count.
void ShowChildren(eng::Transform* node, int count, bool visible) {
    if (!node) return;
    for (std::size_t i = 0; i < node->childCount(); ++i)
        node->GetChild(i)->gameObject()->SetActive(visible && static_cast<int>(i) < count);
}

}  // namespace

std::string RipeningGoods::StorageKey() const {
    return SaveTags::CheeseStorage(onlyTag);
}
std::string RipeningGoods::StatusKey() const {
    return SaveTags::GoodsStatusTag(onlyTag);
}
std::string RipeningGoods::TimerKey() const {
    return SaveTags::WorldTimeTag(onlyTag);
}

void RipeningGoods::InitValue(int num, int id, const std::string& prefix) {
    (void)num;
    InitStatus();
    // The tag is extended in place, so this must run once per slot: prefix "a" gives
    // "a_ripening_goods", and a second call would give "a_a_ripening_goods" and look under other
    // keys.
    onlyTag = prefix + "_" + onlyTag;
    if (eng::Transform* models = goods.get()) m_iMaxStorage = static_cast<int>(models->childCount());
    cheeseShelfId = id;
    // Needs the capacity set above, to which it clamps. A full count starts ripening here and
    // zeroes the timer, so the saved timer is read only afterwards; read earlier, a slot at 6 of
    // 10 seconds would begin again at 0.
    SetGoodsNum(DataMgr::GetInt(StorageKey(), 0));
    TakeOverOlderTimer();
    m_fCurTimer = eng::PlayerPrefs::GetFloat(TimerKey(), 0.0f);
    m_bIsCompleted = DataMgr::GetInt(StatusKey(), 0) == 1;
    if (m_bIsCompleted) {
        // A part-emptied slot is completed too: it takes no pieces until it is empty.
        m_bIsStorage = false;
        // Already completed, so ending pays nothing; the collectible still rolls.
        EndRipening();
    }
}

void RipeningGoods::TakeOverOlderTimer() {
    // Only the Head Factory had slots when the key had no world, so the older timer is its own.
    const MainMgr* main = MainMgr::Instance();
    const std::string older = SaveTags::TimeTag(onlyTag);
    if (!main || !main->data || !eng::PlayerPrefs::HasKey(older)) return;
    // A timer already stored under the new key wins; the older one is deleted either way.
    if (!eng::PlayerPrefs::HasKey(TimerKey()))
        eng::PlayerPrefs::SetFloat(TimerKey(), eng::PlayerPrefs::GetFloat(older, 0.0f));
    eng::PlayerPrefs::DeleteKey(older);
}

void RipeningGoods::InitStatus() {
    m_bIsStorage = true;
    m_bIsCompleted = false;
    if (eng::GameObject* canvas = ripenCanvas.get()) canvas->SetActive(false);
    RefreshModels();
}

void RipeningGoods::RefreshModels() {
    // The unripe set shows while filling or ripening, the ripened set once completed.
    ShowChildren(goods.get(), m_iCurStorage, !m_bIsCompleted);
    ShowChildren(goodsRipened.get(), m_iCurStorage, m_bIsCompleted);
}

void RipeningGoods::UpdateSpeed(float duration) {
    m_fRipeningDuration = duration;
    const MainMgr* main = MainMgr::Instance();
    if (main && main->data)
        if (const GameData* root = DataMgr::gd())
            m_fRipeningDuration = static_cast<float>(root->originBuildData.ripeningSliderTime);
}

void RipeningGoods::SetGoodsNum(int value) {
    if (!m_bIsStorage) return;
    m_iCurStorage = std::clamp(value, 0, m_iMaxStorage);
    RefreshModels();
    if (m_iCurStorage >= m_iMaxStorage) StartRipening();
}

void RipeningGoods::AddGoods(int value) {
    m_iCurStorage = std::clamp(m_iCurStorage + value, 0, m_iMaxStorage);
    // Saved at every piece: a part-filled slot must not come back empty.
    DataMgr::SetInt(StorageKey(), m_iCurStorage);
    RefreshModels();
    // A piece reaching a slot that already ripens must not restart its timer, hence the
    // m_bIsStorage test. At capacity 4, adding 2 to 3 gives 4 and ripening begins.
    if (m_bIsStorage && m_iCurStorage >= m_iMaxStorage) StartRipening();
}

void RipeningGoods::ReduceGoods(int value) {
    m_iCurStorage = std::clamp(m_iCurStorage - value, 0, m_iMaxStorage);
    // Saved at every piece: a part-emptied slot must not come back full.
    DataMgr::SetInt(StorageKey(), m_iCurStorage);
    RefreshModels();
    // The saved state is cleared with the last piece; otherwise a restart would load an empty slot
    // as completed and closed to new pieces.
    if (m_iCurStorage == 0) {
        DataMgr::SetInt(StatusKey(), 0);
        InitStatus();
    }
}

void RipeningGoods::StartRipening() {
    m_bIsStorage = false;
    m_bIsRipening = true;
    if (eng::GameObject* canvas = ripenCanvas.get()) canvas->SetActive(true);
    if (eng::Image* fill = ripeningProgress.get()) fill->SetFillAmount(0.0f);
    m_fCurTimer = 0.0f;
}

void RipeningGoods::Update() {
    if (!m_bIsRipening) return;
    m_fCurTimer += m_fRipenSpeed * eng::Time::deltaTime();
    // Strictly greater, so a timer capped at exactly the duration by Online ends on the next frame
    // that adds time.
    if (m_fCurTimer > m_fRipeningDuration) {
        eng::PlayerPrefs::SetFloat(TimerKey(), 0.0f);
        EndRipening();
        return;
    }
    if (eng::Image* fill = ripeningProgress.get())
        fill->SetFillAmount(m_fRipeningDuration > 0.0f ? m_fCurTimer / m_fRipeningDuration : 1.0f);
    eng::PlayerPrefs::SetFloat(TimerKey(), m_fCurTimer);
}

void RipeningGoods::EndRipening() {
    DataMgr::SetInt(StatusKey(), 1);
    if (eng::GameObject* canvas = ripenCanvas.get()) canvas->SetActive(false);
    m_bIsRipening = false;
    m_fCurTimer = 0.0f;
    // Read before the flag is set on the next line, or no completion would ever pay.
    const bool pay = !m_bIsCompleted;
    m_bIsCompleted = true;
    RefreshModels();
    if (pay) {
        ++m_lRipened;
        EarnIncome();
        // The slot's state and the money it paid reach the device together.
        if (MainMgr* main = MainMgr::Instance()) main->SaveNow();
    }
    if (GameSceneManager* scene = GameSceneManager::Instance())
        if (CheeseCtrl* cheeses = scene->cheeseCtrl.get()) cheeses->ShowCheese(cheeseShelfId);
}

void RipeningGoods::EarnIncome() {
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    float buff = 0.0f;
    if (DirectorMgr* directors = DirectorMgr::Instance())
        buff = directors->GetDirectorBuff(directors->GetBuildingDirectorID(kRipeningBuilding, 1));
    // Income 100, ratio 2 and a buff of 0.5 give 100 * 2 * 1.5 = 300. Without a director manager
    // the buff stays 0 and the last factor is 1.
    const float amount = m_fCurIncome * main->processIncomeRatio * (1.0f + buff);
    main->AddSceneRescoure(transform()->position() + eng::Vector3(0.0f, 3.0f, 0.0f), ResourcesType::Money,
                           amount, "processing_tip");
}

void RipeningGoods::Online(int second) {
    if (!m_bIsRipening) return;
    // Only the timer moves; payment and models are left to Update. With 8 of 10 seconds done, 60
    // offline seconds give 10, not 68.
    m_fCurTimer = std::clamp(m_fCurTimer + static_cast<float>(second), 0.0f, m_fRipeningDuration);
}
