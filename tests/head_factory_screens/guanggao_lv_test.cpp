// The upgrade-by-reward prompt beside an upgrade row: shown for a row that cannot be paid, once per hub
// allowance, hidden when the row can be paid, and its reward gives one free level, saved at once.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "economy/hub_fixture.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "head_factory_screens/guanggao_lv.h"

namespace {

using hub_test::HubWorld;

// A building whose free levels are counted.
class FreeLevels : public BuildingBase {
public:
    int levels = 0;
    void shen2() override { ++levels; }
};

struct Row {
    eng::Image* button = nullptr;
    guanggaoLV* prompt = nullptr;
};

class UpgradeByReward : public ::testing::Test {
protected:
    UpgradeByReward() {
        eng::testing::Harness& h = w.harness();
        h.Build([&] {
            w.hub->hui = eng::Material::Create("Grey");
            w.hub->liang = eng::Material::Create("Lit");
            building = h.Add<FreeLevels>("Building");
            eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
            for (Row* row : {&first, &second}) {
                eng::GameObject* face = eng::ui::CreateObject("Upgrade", canvas->transform());
                row->button = face->AddComponent<eng::Image>();
                row->button->SetMaterial(w.hub->liang);
                eng::GameObject* holder = eng::ui::CreateObject("shengjiguanggao", canvas->transform());
                row->prompt = holder->AddComponent<guanggaoLV>();
                row->prompt->UI = face;
                row->prompt->guanggLVUI = eng::ui::CreateObject("Prompt", holder->transform());
                row->prompt->guanggLVUI->SetActive(false);
                row->prompt->buildingBase = building;
                row->prompt->UpgradIndex = 2;
            }
        });
        w.Start();
    }
    bool Shown(const Row& row) const { return row.prompt->PromptShown(); }

    HubWorld w;
    FreeLevels* building = nullptr;
    Row first;
    Row second;
};

TEST_F(UpgradeByReward, OnePromptPerAllowanceHiddenOnceAffordableAndItsRewardGivesOneSavedLevel) {
    w.hub->guanggaokaiguan = true;
    for (Row* row : {&first, &second}) {
        row->button->SetMaterial(w.hub->hui);
        row->prompt->guangao();
    }
    w.harness().StepSeconds(0.1);
    EXPECT_TRUE(Shown(first));
    EXPECT_FALSE(Shown(second)) << "the allowance was used by the first";
    EXPECT_FALSE(w.hub->guanggaokaiguan);

    // Hidden, the prompt gives nothing.
    second.prompt->AdClick();
    EXPECT_EQ(building->levels, 0);

    first.prompt->AdClick();
    first.prompt->AdClick();
    EXPECT_EQ(building->levels, 1);
    EXPECT_FALSE(Shown(first));
    EXPECT_FALSE(eng::PlayerPrefs::Store().HasUnsavedChanges());

    // With the next allowance the second shows, and hides the frame after its row becomes affordable.
    w.hub->guanggaokaiguan = true;
    second.prompt->guangao();
    w.harness().StepSeconds(0.1);
    ASSERT_TRUE(Shown(second));
    second.button->SetMaterial(w.hub->liang);
    w.harness().Step();
    EXPECT_FALSE(Shown(second));
}

}  // namespace
