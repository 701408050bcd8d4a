// The generator room and the vault on the real New Factory scene, seeded: what the tip jar and a generator
// upgrade pay reaches the ledger as their formulas say, and a kill right after the upgrade keeps the
// electricity and the level together without granting them again.

#include <gtest/gtest.h>

#include <optional>

#include "economy/b_upgrade_ctrl.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "head_factory/head_factory_kit.h"
#include "new_factory/office/generator_room.h"
#include "new_factory/office/vault_tip.h"

namespace {

using hfkit::HeadFactoryKit;

std::optional<float> ValueAtLevel(BAreaType area, int unitDataId) {
    const std::optional<UnitLevelMsg> row = BUpgradeCtrl::GetUnitCurLvMsg(area, unitDataId);
    return row ? std::optional<float>(row->value) : std::nullopt;
}

TEST(NewFactorySite, TheTipJarPaysItsFilledShareOfUnit601IntoTheLedger) {
    // A vault bought: its jar stands under the built look.
    hfkit::KitOptions options{.scene = "PlayScene101", .seed = 7};
    options.storeInts[hfkit::UnlockKey(BAreaType::Vault, 61, 101)] = 1;
    HeadFactoryKit kit(options);
    kit.Build();
    VaultTip* jar = VaultTip::instance.get();
    ASSERT_NE(jar, nullptr);
    const std::optional<float> maxTip = ValueAtLevel(BAreaType::Vault, 610101);
    ASSERT_TRUE(maxTip);
    EXPECT_FLOAT_EQ(jar->m_fMaxTip, *maxTip);
    kit.RunSeconds(100.0);
    ASSERT_TRUE(VaultTip::IsCanClick());
    const double expected =
        jar->m_fTimer / jar->maxTime * jar->m_fMaxTip * (kit.main()->doubleAdsEffect() ? 2 : 1);
    jar->ClickGetTip();
    kit.RunMinutes(1.0);
    EXPECT_NEAR(kit.Paid("vault", ResourcesType::Money), expected, expected * 1e-5);
    EXPECT_FALSE(VaultTip::IsCanClick());
}

TEST(NewFactorySite, AGeneratorUpgradePaysTheCapsRiseOnceAndAKillRightAfterKeepsItWithTheLevel) {
    HeadFactoryKit kit({.scene = "PlayScene101", .seed = 7});
    kit.Build();
    GeneratorRoom* room = eng::FindObjectOfType<GeneratorRoom>();
    ASSERT_NE(room, nullptr);
    const float capBefore = kit.main()->GetMaxElectricity();
    EXPECT_FLOAT_EQ(room->m_fCacheMaxPower, capBefore);
    kit.RunSeconds(2.0);

    BUpgradeCtrl* ctrl = BUpgradeCtrl::Instance();
    ctrl->UpdateSelecteBuilding(BAreaType::Generator, 71);
    ASSERT_TRUE(ctrl->UpgradeUnit(710101));
    const float rise = kit.main()->GetMaxElectricity() - capBefore;
    ASSERT_GT(rise, 0.0f);
    EXPECT_DOUBLE_EQ(kit.Paid("generator", ResourcesType::Electricity), rise);
    const float electricity = kit.main()->GetCurResources(ResourcesType::Electricity);

    kit.Restart(hfkit::SaveFirst::No);
    EXPECT_EQ(BUpgradeCtrl::GetUnitLevel(BAreaType::Generator, 710101), 1);
    EXPECT_FLOAT_EQ(kit.main()->GetCurResources(ResourcesType::Electricity), electricity);
    kit.RunSeconds(5.0);
    EXPECT_DOUBLE_EQ(kit.Paid("generator", ResourcesType::Electricity), 0.0);
    EXPECT_FLOAT_EQ(kit.main()->GetCurResources(ResourcesType::Electricity), electricity);
}

}  // namespace
