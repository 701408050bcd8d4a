#pragma once
// The Head Factory vault: building 61 of the area Vault. Its tip jar (VaultTip) fills over time and pays on
// a tap; the vault sets the jar's maximum tip from its income unit (610101), shows one of five room models by
// building level and keeps the older collection path, which pays the older tip timer's share (the vault never
// advances that timer, so it pays 0) and still counts a collected tip.

#include <vector>

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class ParticleSystem;
}

class VaultTip;
class jindu;
class shengchengqian;

class jinku : public BuildingBase {
public:
    static constexpr int kIncomeUnit = 610101;
    static constexpr float kOlderTipSpan = 180.0f;

    eng::Ref<VaultTip> vaultTip;
    // Value of 610101 at its level, truncated.
    int max = 0;
    int tingcheLV = 0;
    // Room models of levels 1 to 5, and the index shown.
    std::vector<eng::Ref<eng::GameObject>> fangjian;
    int fj = 0;
    eng::Ref<eng::ParticleSystem> par;
    eng::Ref<eng::ParticleSystem> par2;
    // The older money pile and the mark shown 1 s after an older collection.
    eng::Ref<eng::GameObject> qian;
    eng::Ref<eng::GameObject> pz;
    // The older tip timer; only ever reset.
    float time = 0.0f;
    float timeqian = 0.0f;
    bool kaiguanqian = false;
    // Set by an older collection; the task book reads it.
    bool renwukaiguan = false;
    eng::Ref<::shengchengqian> qiana;
    eng::Ref<jindu> jd;

    void Update() override;

    void GetName() override { BuildingName = "Vault"; }
    void jindutiao() override;
    void UpgradeLv(int index) override;
    void shen1() override;
    void InitShow() override;
    void UpdateUnit(int unitDataId, int level) override;
    void UpgradeUnit(int unitDataId, int level) override;
    void UpgradeBuilding(int id, int level) override;
    void UpdateBuilding(int id, int level) override;

    int GetMaxC();
    // The older collection (a tap on the object tagged "jinku").
    void jiaqian();
    // The older panel's level-up of the building.
    void shengjiLV();
    void shuju() {}
};

class VaultArea : public BAreaBase {
public:
    eng::Ref<jinku> vault;

    BAreaType GetAreaType() override { return BAreaType::Vault; }
    void InitValue() override;
    bool TryGetUpgradeGuidePos(MCType task, eng::Vector3& position, float& orthographicSize) override;
    bool TryGetUpgradePos(int buildingId, eng::Vector3& position, float& orthographicSize) override;
};
