#pragma once
// One ripening slot of a ripening shelf: it fills piece by piece, ripens for its ripening time once full,
// pays its income once when it finishes, and waits until forklifts have taken every piece; then it fills
// again. Its count is saved at every change, its state when ripening ends, and its timer every frame while
// ripening, so a slot comes back after a restart as it was: part filled, ripening or part emptied.
//
// Save keys, from the shelf's prefix: "st_storage_cheese_" + tag and "st_goods_status_" + tag in the world's
// save store, "st_Time_" + tag + "_" + world id as a plain preference float (outside the world's save, so a
// wiped world keeps it). The Head Factory takes over a timer of the older key without the world once.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Image;
class Transform;
}  // namespace eng

class RipeningGoods : public BaseBehavior {
public:
    eng::Ref<eng::GameObject> ripenCanvas;
    eng::Ref<eng::Image> ripeningProgress;
    // The unripe models; their number is the capacity.
    eng::Ref<eng::Transform> goods;
    // One ripened model per unripe model.
    eng::Ref<eng::Transform> goodsRipened;
    int m_iMaxStorage = 4;
    int m_iCurStorage = 0;
    float m_fRipeningDuration = 10.0f;
    float m_fCurTimer = 0.0f;
    float m_fRipenSpeed = 1.0f;
    // The collectible spawn set the building gives.
    int cheeseShelfId = 0;
    bool m_bIsStorage = false;
    bool m_bIsRipening = false;
    bool m_bIsCompleted = false;
    float m_fCurIncome = 0.0f;
    std::string onlyTag = "ripening_goods";

    int MaxStorage() const { return m_iMaxStorage; }
    bool IsStorage() const { return m_bIsStorage; }
    bool IsRipening() const { return m_bIsRipening; }
    bool IsCompleted() const { return m_bIsCompleted; }

    void Update() override;

    // `num` is not used. Filling again, the tag, the capacity, then what was saved.
    void InitValue(int num, int id, const std::string& prefix);
    // In the Head Factory the world's ripeningSliderTime is taken instead of `duration`.
    void UpdateSpeed(float duration);
    void UpdateIncome(float income) { m_fCurIncome = income; }
    // Only while filling; nothing is saved.
    void SetGoodsNum(int value);
    void AddGoods(int value);
    void ReduceGoods(int value);
    bool IsEnough(int num) const { return m_iCurStorage >= num; }
    bool IsFull() const { return m_iCurStorage >= m_iMaxStorage; }
    void SetSpeed(float mul) { m_fRipenSpeed = mul * 20.0f; }
    // Offline seconds, at rate 1, capped at the ripening time; the slot finishes on its next frame.
    void Online(int second);

    std::string StorageKey() const;
    std::string StatusKey() const;
    std::string TimerKey() const;
    // Completions that paid since the scene started.
    long long m_lRipened = 0;

private:
    void TakeOverOlderTimer();
    void InitStatus();
    void RefreshModels();
    void StartRipening();
    void EndRipening();
    void EarnIncome();
};
