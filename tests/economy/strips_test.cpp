/*
 * Exercises the progress strips of a building: what a refresh writes on them, what holds the
 * level-up button back, and what a level-up and its coin pop-up do. The fixture assembles a hub
 * world with one building, and AddStrip hangs strips on it. Tests then fill the building's level
 * rows, strip levels, unit levels and gates before calling jindutiao, which combines these with
 * the hub, the star level and the wallet. Results are read from the strip's texts, colours,
 * materials and markers, from the hub, or from the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/building_base.h"
#include "economy/hub_fixture.h"
#include "economy/shexian.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "head_factory/brine/yanshuichi.h"
#include "head_factory/jindu.h"
#include "scenes/shop_screens.h"
#include "screens/resources_tips.h"

namespace {

using hub_test::HubWorld;

// Builds one level row from the values the tests vary. Row(1, {4, 6}, 30, 50, 1, 2) is level 1
// with unit maxima 4 and 6, a price of 30 electricity and 50 coins, 1 star needed and a level
// offset of 2. Numerical values are added to the row afterwards by the tests that need them.
BuildingLevelData Row(int level, std::vector<int> maxLevel, int electricity, int coins, int stars,
                      int offset = 0) {
    BuildingLevelData row;
    row.Level = level;
    row.MaxLevel = std::move(maxLevel);
    row.NeedElectricNumber = electricity;
    row.NeedCoinNumber = coins;
    row.NeedStartNumber = stars;
    row.OffsetLevelValue = offset;
    return row;
}

// An older Head Factory building (also a brine pool, for "SoakNumber") with progress strips, in the hub's
// world: 1000 electricity capacity, star level 2.
class StripTest : public ::testing::Test {
protected:
    StripTest() {
        w.harness().Build([&] {
            eng::GameObject* eye = w.harness().CreateObject("MainCamera");
            // The tag is what lets Camera::main() find this camera later, in the level-up show.
            eye->SetTag(eng::Camera::kMainCameraTag);
            auto* camera = eye->AddComponent<eng::Camera>();
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(20.0f);
            building = w.harness().Add<yanshuichi>("Building");
            building->BuildingName = "Brine";
            // Two separate materials, so that comparing pointers tells the held-back look from the
            // ready one.
            building->hui = grey;
            building->liang = lit;
            router = w.harness().Add<shexian>("shexian");
            w.hub->shexian = router;
            eng::ui::EnsureEventSystem();
            tips = scenes::BuildResourcesTips(eng::ui::CreateCanvas("Canvas"));
        });
        w.Start();
        // Ample capacity and stars, so that neither holds a strip back unless a test lowers it.
        w.hub->dian2 = 1000;
        w.stars->xingxingshuju = 2;
    }

    // Appends a strip with all its widgets to the building. Its position in jdList is its number,
    // which LVList, the level maps and the gates all use as index, so the order of calls matters.
    jindu* AddStrip() {
        jindu* strip = nullptr;
        w.harness().Build([&] {
            strip = w.harness().Add<jindu>("Strip");
            eng::Transform* at = strip->transform();
            // The refresh writes the level to text 0, the progress in percent to 1, the
            // electricity price to 2 and the coin price to 3.
            for (int i = 0; i < 4; ++i) strip->jinduText.push_back(w.harness().Add<eng::Text>("Text", at));
            for (int i = 0; i < 3; ++i) strip->LVmax.push_back(w.harness().Add<eng::Text>("Max", at));
            strip->lvmaxint = {0, 0, 0};
            strip->jindutiao = w.harness().Add<eng::Slider>("Slider", at);
            eng::GameObject* button = w.harness().CreateObject("LevelUp", at);
            button->AddComponent<eng::Image>();
            button->AddComponent<eng::Button>();
            strip->shengjiUI = button;
            for (int i = 0; i < 4; ++i) {
                strip->xingxing.push_back(w.harness().CreateObject("Star", at));
                // Markers start hidden, so an active one was switched on by the refresh.
                strip->xingxing.back()->SetActive(false);
            }
            strip->ElectricThing = w.harness().CreateObject("Electric", at);
            strip->CoinThing = w.harness().CreateObject("Coin", at);
            strip->FreeThing = w.harness().CreateObject("Free", at);
        });
        building->jdList.push_back(strip);
        return strip;
    }
    std::string Text(jindu* strip, int i) const {
        return strip->jinduText[static_cast<std::size_t>(i)]->text();
    }
    eng::Color Colour(jindu* strip, int i) const {
        return strip->jinduText[static_cast<std::size_t>(i)]->color();
    }
    bool ButtonEnabled(jindu* strip) const {
        return strip->shengjiUI->GetComponent<eng::Button>()->enabled();
    }
    // Stays null until a refresh gives the button a material, which is how tests recognise a strip
    // that was left alone.
    const std::shared_ptr<eng::Material>& Look(jindu* strip) const {
        return strip->shengjiUI->GetComponent<eng::Image>()->material();
    }

    bool Shown() const { return tips->tipsObj && tips->tipsObj->activeSelf(); }
    // The amount the pop-up lists for a missing kind; empty when that kind is not listed.
    std::string Listed(ResourcesType type) const {
        for (const ResourcesIcon& row : tips->needResources) {
            eng::GameObject* go = row.iconObj.get();
            // A row can exist for a kind without being listed now; only an active icon counts.
            if (row.resourcesType != type || !go || !go->activeSelf()) continue;
            eng::Text* amount = go->GetComponentInChildren<eng::Text>(true);
            return amount ? amount->text() : std::string();
        }
        return {};
    }

    // The raw pointers below refer to objects living in this world. Each test gets a fresh
    // fixture, so nothing carries over between tests.
    HubWorld w;
    std::shared_ptr<eng::Material> grey = std::make_shared<eng::Material>();
    std::shared_ptr<eng::Material> lit = std::make_shared<eng::Material>();
    yanshuichi* building = nullptr;
    shexian* router = nullptr;
    ResourcesTips* tips = nullptr;
};

// Price colours: red for a price that cannot be met, white for one that can.
const eng::Color kRed(162.0f / 255.0f, 6.0f / 255.0f, 6.0f / 255.0f, 1.0f);
const eng::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

TEST_F(StripTest, TheRefreshShowsLevelCostsAndProgressOfEveryShownStrip) {
    jindu* strip = AddStrip();
    jindu* hidden = AddStrip();
    building->Init({Row(1, {4, 6}, 30, 50, 1, 2), Row(2, {8, 8}, 60, 90, 3)});
    // Init fills the map of strip 0 only, so strip 1 gets its own here. Its sevens would be easy
    // to spot if the hidden strip were refreshed after all.
    building->LevelData.push_back({{1, Row(1, {1, 1}, 7, 7, 7)}});
    building->LVList = {1, 0};
    // Strip 0 is gated by units 1 and 2, whose levels are 3 and 2. Unit 0 belongs to strip 1.
    building->niuLV = {0, 3, 2};
    building->LevelUpNiuLvDic = {{0, {1, 2}}, {1, {0}}};
    building->SetButtonClick();
    building->jindutiao();

    EXPECT_EQ(strip->UpgradeIndex, 0);
    // Strips at level 0 are numbered too, although the refresh passes them by.
    EXPECT_EQ(hidden->UpgradeIndex, 1);
    EXPECT_EQ(strip->Building.get(), building);
    // The maxima land in the slots of the gating units, 1 and 2; slot 0 keeps its 0.
    EXPECT_EQ(strip->lvmaxint, (std::vector<int>{0, 4, 6}));
    EXPECT_EQ(strip->LVmax[1]->text(), "4");
    EXPECT_EQ(strip->LVmax[2]->text(), "6");
    // The price comes from the row of the current level, 1, not from level 2 with its 60 and 90.
    EXPECT_EQ(strip->jiage, 30);
    EXPECT_EQ(strip->CoinNumber, 50);
    EXPECT_EQ(strip->xing, 1);
    EXPECT_EQ(Text(strip, 0), "1");
    EXPECT_EQ(Text(strip, 2), "30");
    EXPECT_EQ(Text(strip, 3), "50");
    // Units 3 + 2 of maxima 4 + 6, both less the offset 2: 3 of 8.
    EXPECT_FLOAT_EQ(strip->jindutiao->maxValue(), 8.0f);
    EXPECT_FLOAT_EQ(strip->jindutiao->value(), 3.0f);
    EXPECT_EQ(Text(strip, 1), "37.5");
    EXPECT_TRUE(strip->ElectricThing->activeSelf());
    EXPECT_FALSE(strip->FreeThing->activeSelf());
    // A strip at level 0 is neither refreshed nor tested.
    EXPECT_EQ(hidden->jiage, 0);
    EXPECT_EQ(Text(hidden, 0), "");
    EXPECT_EQ(Look(hidden), nullptr);
}

TEST_F(StripTest, TheLevelUpButtonShowsWhatHoldsItBack) {
    // Each case is measured against a row that wants units 4 and 6, 50 coins and 1 star. Only the
    // unit levels decide whether the button is enabled; the lit material also needs the stars and
    // both prices.
    struct Case {
        const char* name;
        std::vector<int> units;
        int starLevel;
        float coins;
        bool enabled;
        bool lit;
        bool starMarker;
        bool coinsRed;
    };
    for (const Case& c : {
             Case{"unit levels below the maxima", {3, 5}, 2, 100.0f, false, false, false, false},
             Case{"too few stars", {4, 6}, 0, 100.0f, true, false, true, false},
             Case{"too few coins", {4, 6}, 2, 49.0f, true, false, false, true},
             Case{"everything in hand", {4, 6}, 2, 50.0f, true, true, false, false},
         }) {
        SCOPED_TRACE(c.name);
        // Emptying the list makes the new strip number 0 again, the only one with rows and a gate.
        building->jdList.clear();
        jindu* strip = AddStrip();
        building->Init({Row(1, {4, 6}, 30, 50, 1)});
        building->LVList = {1};
        building->niuLV = c.units;
        building->LevelUpNiuLvDic = {{0, {0, 1}}};
        w.stars->xingxingshuju = c.starLevel;
        // Takes out whatever coins are left, so that the case's amount is the exact total: 49 is
        // one short of 50, and 50 is just enough.
        w.main().GetRescoures(w.main().Coin(), ResourcesType::Coin, true);
        w.main().AddRescoure(c.coins, ResourcesType::Coin, "test");
        building->jindutiao();
        EXPECT_EQ(ButtonEnabled(strip), c.enabled);
        EXPECT_EQ(Look(strip), c.lit ? lit : grey);
        EXPECT_EQ(strip->xingxing[1]->activeSelf(), c.starMarker);
        EXPECT_EQ(Colour(strip, 3), c.coinsRed ? kRed : kWhite);
        EXPECT_EQ(Colour(strip, 2), kWhite);
    }
    // The electricity price is measured against the capacity, not the wallet.
    w.hub->dian2 = 29;
    building->jindutiao();
    EXPECT_EQ(Colour(building->jdList.back().get(), 2), kRed);
    EXPECT_EQ(Look(building->jdList.back().get()), grey);
}

TEST_F(StripTest, StripsWithoutRowsOrGatesAreLeftAsTheyAreAndLogged) {
    jindu* first = AddStrip();
    jindu* second = AddStrip();
    // Init fills the first level map only; the second strip has none, and a third gate names no strip.
    building->Init({Row(1, {2}, 10, 0, 0)});
    building->LVList = {1, 1};
    building->niuLV = {2, 9};
    // Two different gaps: gate 1 names a strip without rows, gate 2 a strip that does not exist.
    // Each has its own error message, and neither may stop strip 0 from being refreshed.
    building->LevelUpNiuLvDic = {{0, {0}}, {1, {1}}, {2, {1}}};
    building->jindutiao();
    EXPECT_EQ(first->jiage, 10);
    // Unit 0 is at level 2, which reaches the maximum of 2.
    EXPECT_TRUE(ButtonEnabled(first));
    EXPECT_TRUE(first->ElectricThing->activeSelf());
    EXPECT_FALSE(first->FreeThing->activeSelf());
    EXPECT_EQ(second->jiage, 0);
    EXPECT_EQ(Look(second), nullptr);
    EXPECT_TRUE(w.harness().log().Contains(eng::LogLevel::Error, "Brine: strip 1 has no level rows"));
    EXPECT_TRUE(w.harness().log().Contains(eng::LogLevel::Error, "gate strip 2, which it does not have"));
}

TEST_F(StripTest, NumericalValuesOfARowReachTheTanksAndThePools) {
    AddStrip();
    AddStrip();
    BuildingLevelData first = Row(1, {1}, 0, 0, 0);
    first.buildingNumericalValues = {{"MilkCan1", 800}, {"SoakNumber", 6}};
    BuildingLevelData second = Row(1, {1}, 0, 0, 0);
    // "SoakNumber" appears in both rows and is told apart by the strip: strip 0 sets MaxNumber1,
    // strip 1 MaxNumber2. The milk tanks are told apart by the key itself. A key nobody knows must
    // not keep the others from being applied.
    second.buildingNumericalValues = {{"MilkCan2", 900}, {"SoakNumber", 4}, {"Unknown", 5}};
    // InitMore takes one list of rows per strip, where Init serves strip 0 alone.
    building->InitMore({{first}, {second}});
    building->LVList = {1, 1};
    building->niuLV = {1};
    building->LevelUpNiuLvDic = {{0, {0}}, {1, {0}}};
    w.hub->naitong1 = 700;
    building->jindutiao();
    EXPECT_EQ(w.hub->naitong1max, 800);
    EXPECT_EQ(w.hub->naitong2max, 900);
    EXPECT_EQ(building->MaxNumber1, 6);
    EXPECT_EQ(building->MaxNumber2, 4);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("st_store_milk_in_dairy01_1", -1), 700);  // the tanks refreshed
}

TEST_F(StripTest, TheLevelUpShowBlocksTapsUntilThePanelIsBackAndAppliesTheNextRow) {
    AddStrip();
    BuildingLevelData next = Row(2, {1}, 0, 0, 0);
    // The value sits in the row of level 2, so seeing 650 while the strip is at level 1 shows that
    // the next row was applied.
    next.buildingNumericalValues = {{"MilkCan2", 650}};
    building->Init({Row(1, {1}, 0, 0, 0), next});
    building->LVList = {1};
    eng::GameObject* panel = w.harness().CreateObject("Panel");
    panel->transform()->SetLocalPosition({0.0f, 50.0f, 0.0f});
    w.hub->NowBuildingUI = panel;
    eng::Camera* camera = eng::Camera::main();

    building->UpgradeLv(0);
    EXPECT_FALSE(router->CanClick);
    // Values are applied at once; only the show takes time.
    EXPECT_EQ(w.hub->naitong2max, 650);
    // Half a second in, the camera has widened from 20 to 27 and the panel has moved down by 1000,
    // from 50 to -950. After 1.1 seconds both are back, and only then are taps allowed again.
    w.harness().StepSeconds(0.5);
    EXPECT_NEAR(camera->orthographicSize(), 27.0f, 0.01f);
    EXPECT_NEAR(panel->transform()->localPosition().y, -950.0f, 0.01f);
    EXPECT_FALSE(router->CanClick);
    w.harness().StepSeconds(0.6);
    EXPECT_NEAR(camera->orthographicSize(), 20.0f, 0.01f);
    EXPECT_NEAR(panel->transform()->localPosition().y, 50.0f, 0.01f);
    EXPECT_TRUE(router->CanClick);

    // At the top level there is no next row: the show runs, nothing else changes.
    building->LVList = {2};
    building->UpgradeLv(0);
    EXPECT_TRUE(w.harness().log().Contains(eng::LogLevel::Error, "Brine: strip 0 has no row for level 3"));
    EXPECT_EQ(w.hub->naitong2max, 650);
    // Even without a next row the show must run to its end, because the end is what releases the
    // taps.
    w.harness().StepSeconds(1.2);
    EXPECT_TRUE(router->CanClick);
}

TEST_F(StripTest, ThePopUpOffersOnlyCoinsThatAreReallyMissing) {
    // The pop-up is expected only when coins are the one thing missing. The shortfall counts whole
    // coins: with 30 in hand it is 50 - 30 = 20, with 29.9 it is 50 - 29 = 21.
    struct Case {
        const char* name;
        float coins;
        float electricity;
        int starLevel;
        int shortfall;  // 0: no pop-up
    };
    for (const Case& c : {
             Case{"coins short", 30.0f, 100.0f, 2, 20},
             Case{"a part of a coin does not count", 29.9f, 100.0f, 2, 21},
             Case{"coins suffice: nothing to pay with diamonds", 80.0f, 100.0f, 2, 0},
             Case{"electricity short", 30.0f, 10.0f, 2, 0},
             Case{"stars short", 30.0f, 100.0f, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        building->jdList.clear();
        jindu* strip = AddStrip();
        // The fields a refresh would fill are set by hand, so no rows or gates are needed here.
        strip->jiage = 40;
        strip->CoinNumber = 50;
        strip->xing = 1;
        w.main().GetRescoures(w.main().Coin(), ResourcesType::Coin, true);
        w.main().AddRescoure(c.coins, ResourcesType::Coin, "test");
        // This path looks at the electricity in the wallet. The capacity stays at 1000 throughout,
        // yet 10 in the wallet against a price of 40 suppresses the pop-up.
        w.main().SetRes(ResourcesType::Electricity, c.electricity);
        w.stars->xingxingshuju = c.starLevel;
        // Closes what the previous case may have left open, so that Shown() speaks for this case
        // alone.
        tips->OnCloseBtnClick();
        int paid = 0;
        building->LvUpCoin(0, [&] { ++paid; });
        ASSERT_EQ(Shown(), c.shortfall > 0);
        if (c.shortfall == 0) continue;
        ASSERT_TRUE(tips->curUsed.has_value());
        EXPECT_EQ(tips->curUsed->resourceType, ResourcesType::Diamond);
        EXPECT_EQ(tips->tipsText->text(), "Not enough M points. You can use Diamonds.");
        EXPECT_EQ(Listed(ResourcesType::Coin), std::to_string(c.shortfall));
        // Calls the pop-up's button action directly; it must lead to the callback given to
        // LvUpCoin, exactly once.
        tips->curBtnCallback();
        EXPECT_EQ(paid, 1);
    }
}

}  // namespace
