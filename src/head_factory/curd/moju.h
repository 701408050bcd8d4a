#pragma once
// The Head Factory's press building (area Processing): the three press lines, buildings 21, 22 and 23.
// When a stirring batch is ready the press drains the line's vat (50 a frame), presses the batch on a
// slider of pressDuration seconds, pays the line's income once per batch, and lets the line's two porters
// carry the lumps one by one to the line's rack group. It also owns the line levels and unlocks, the rack
// hand-off searches of the soaking forklift and the rack counts of the soaking bookkeeping.
//
// Press states per line: 1 drain the vat, 2 wait for a clear output, 3 press, 4 wait for the porters.
// The line record (stirring and press states, lumps, vat, output, paid) is saved at every change of state
// under SaveTags::PressLineTag, so a restart resumes a batch where the store last had it.

#include <algorithm>
#include <string>
#include <vector>

#include "economy/building_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "head_factory/curd/milk_lump_racks.h"

namespace eng {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace eng

class PathCell;
class Processing_SliderList;
class chace;
class jiaobanji;
class npc1;
class npc1a;
class npc1b;
class shengchengqian;
class shuju;

class moju : public BuildingBase {
public:
    static constexpr float kDrainPerFrame = 50.0f;
    static constexpr float kOutputAt = 0.66f;
    static constexpr float kPressDone = 0.9f;
    static constexpr float kDefaultPressDuration = 20.0f;
    // The older office rows' prices of the second and third line.
    static constexpr int kLine2Price = 45000;
    static constexpr int kLine3Price = 500000;

    eng::Ref<::shuju> sj;
    eng::Ref<jiaobanji> jb;
    eng::Ref<Processing_SliderList> sliders;
    eng::Ref<shengchengqian> moneyData;
    int tingcheLV = 0;
    int tingcheLV2 = 0;
    int tingcheLV3 = 0;
    bool jiesuo1 = true;
    bool jiesuo2 = false;
    bool jiesuo3 = false;
    int zhuangtai = 1;
    int zhuangtai2 = 1;
    int zhuangtai3 = 1;
    float time = 0.0f;
    float time2 = 0.0f;
    float time3 = 0.0f;
    bool a1 = true;
    bool a2 = true;
    bool a3 = true;
    // Seven press models per line: index 0 not built, index L the model of level L ("muju" starts a press).
    std::vector<eng::Ref<eng::Animator>> yamoji1;
    std::vector<eng::Ref<eng::Animator>> yamoji2;
    std::vector<eng::Ref<eng::Animator>> yamoji3;
    // The lumps waiting at each line's output.
    eng::Ref<eng::GameObject> zhishi;
    eng::Ref<eng::GameObject> zhishi2;
    eng::Ref<eng::GameObject> zhishi3;
    eng::Ref<npc1> npc;
    eng::Ref<npc1> npca;
    eng::Ref<npc1a> npc2;
    eng::Ref<npc1a> npc2a;
    eng::Ref<npc1b> npc3;
    eng::Ref<npc1b> npc3a;
    MilkLumpRacks lumpRacks01;
    MilkLumpRacks lumpRacks02;
    MilkLumpRacks lumpRacks03;
    int pressCount01 = 0;
    int pressCount02 = 0;
    int pressCount03 = 0;
    float pressDuration = kDefaultPressDuration;
    int workerBaseSpeed = 0;
    int curUpgradeBuilidingId = 0;
    bool firstWorkTime = true;
    std::vector<eng::Ref<eng::ParticleSystem>> PRA;
    std::vector<eng::Ref<eng::Transform>> fxTrans;
    std::vector<eng::Ref<eng::GameObject>> mujushengji;
    std::vector<eng::Ref<eng::GameObject>> fj;
    std::vector<int> Price0;
    eng::Ref<::chace> chace;
    eng::Ref<::chace> chace0a;

    // Batches paid since the scene started, per line (the ledger's check reads them).
    std::vector<long long> paidLumps = std::vector<long long>(4, 0);

    void Update() override;

    void GetName() override;
    void jindutiao() override;
    void UpdateOfficeUI() override;
    void InitShow() override;
    void UpdateUnit(int dataId, int curLv) override;
    void UpgradeUnit(int dataId, int curLv) override;
    void UpgradeBuilding(int buildingId, int curLv) override;
    void UpdateBuilding(int buildingId, int curLv) override;
    void Unlock(int buildingId) override;
    bool TryGetUpgradeCameraValue(eng::Vector3& position, float& orthographicSize) override;
    float GetIcomeOneMin() override;
    // Seconds of one cycle in the income estimate of a press line or a mixing pool: 54 below speed value
    // 100, else 0.54 x the value (capped at 2^31).
    static float CycleSeconds(float speedValue) {
        return speedValue < 100.0f ? 54.000004f : std::min(speedValue, 2147483648.0f) * 0.54f;
    }

    void UpdateData(int proccessId);
    void SpeedUp(int processingCount);
    float P1Income() { return LineIncome(1); }
    float P2Income() { return LineIncome(2); }
    float P3Income() { return LineIncome(3); }
    float P1Speed() { return LineSpeed(1); }
    float P2Speed() { return LineSpeed(2); }
    float P3Speed() { return LineSpeed(3); }
    void UpdatePressCount(int processingTag);
    // Pays one press cycle of line Number at pos.
    void EquipmentIncome(eng::Transform* pos, int Number);
    void banyun() { TakeLump(1); }
    void banyun2() { TakeLump(2); }
    void banyun3() { TakeLump(3); }
    void TakeLump(int line);
    bool TryGetCheeseRack(PathCell*& loadPoint, MilkLumpRacks*& lumpRacks);
    bool TryGetNeedRack(PathCell*& point, MilkLumpRacks*& lumpRacks);
    MilkLumpRacks* GetLumpRacksByTag(const std::string& onlyTag);
    int DataCheeseRacks();
    int CurCheeseRacks();
    int DataSoakingEmptyRacks();
    float CheckIfFirstWork_Move() const;
    float CheckIfFirstWork_Time() const;
    bool CanUnlock(int index) const;
    std::string GetLevelUpNeedName(int index) const;

    // Per line (1 to 3).
    MilkLumpRacks* LumpRacks(int line);
    int LineLevel(int line) const;
    int PressCount(int line) const;
    int& PressState(int line);
    float& Output(int line);
    bool& LineUnlocked(int line);
    float LineIncome(int line);
    float LineSpeed(int line);
    // The amount one press cycle of the line pays for a batch of `lumps`, before truncation.
    float CycleIncome(int line, int lumps);
    // Lumps of the line's batch not yet at its output, and the lumps in the porters' hands.
    int PendingLumps(int line);
    int LumpsInHands() const;
    // Writes the line's record into the save store (memory; the next save writes it out).
    void SaveLine(int line);

private:
    void PressStep(int line);
    void CloseCycle(int line);
    void SliderDone(int line);
    void RestoreLine(int line);
    void Porters(int line, npc1*& first, npc1*& second) const;
    eng::Animator* PressModel(int line);
    void SetLevel(int line, int level);
    void ShowOutput(int line, bool shown);

    // Per line: the slider of this batch runs, the batch has been paid, its lumps are out.
    bool m_bSliderRuns[4] = {};
    bool m_bPaid[4] = {};
    bool m_bOutput[4] = {};
    bool m_bRestored = false;
};
