#pragma once
// The Head Factory's own managers view (the office pop-up's managers view): one detail pop-up and one
// factory figure per area manager 1 to 13. A manager is levelled with cards and coins, and diamonds may stand
// in for whatever is missing.
//
// Levels and cards are the manager service's (DirectorMgr), the same the stations' buffs and prices read;
// the view keeps only display copies (LV, pai) refreshed from it, and every level-up goes through the
// service, which saves cards, coins and the level in one transaction. The older preference keys
// "jingliLV" + i and "jingliPrice" + i are still written as mirrors of the service by every refresh.

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/base_behavior.h"

class DirectorPUW;

class jingliUISJ : public BaseBehavior {
public:
    static constexpr int kManagers = 13;
    static inline const std::string kNotEnough = "Not enough card or M points. You can use Diamonds.";

    // Indexed by manager id; entry 0 is a spare slot.
    std::array<int, kManagers + 1> LV{};
    std::array<int, kManagers + 1> pai{};
    std::array<int, kManagers + 1> Price0{};
    std::array<eng::Ref<DirectorPUW>, kManagers + 1> jingli;
    std::array<eng::Ref<DirectorPUW>, kManagers + 1> jingli2;
    // The manager figures in the factory (their jingli component gets idTag = i).
    std::array<eng::Ref<eng::GameObject>, kManagers + 1> jingli3;
    // The manager whose pop-up was opened last; the upgrade works on it.
    int a = 0;
    eng::Ref<eng::Transform> scrollContentTrans;

    void Start() override;
    void Update() override;

    // Writes the mirrors, shows the figures of hired managers and refreshes every pop-up from the service.
    void shuju();
    // Shows pop-up `id` (1..13) and makes it the upgrade's manager (dakai1 .. dakai13 of the scene).
    void dakai(int id);
    void OpenCardPanel(int id);
    // The level-up of manager `a`.
    void shengji();
    void UpdateDirectorCardDate();
    bool IsCanUpgradeDirector() const;
    void CheckCardAndChangeTrans();

    static std::string LevelKey(int id) { return "jingliLV" + std::to_string(id); }
    static std::string CardKey(int id) { return "jingliPrice" + std::to_string(id); }

private:
    static bool ValidId(int id) { return id >= 1 && id <= kManagers; }
    // The service's level and cards of every manager.
    void ReadService();
    void CompleteWithDiamonds(int id, int cardsUsed, int coinsUsed);
    void AfterUpgrade(int id);
};
