// The curd line: how much a stirring line draws, when it gets ready, the press timeline with its one payment
// per batch, the porters with a rack group that fills, and the line from the factory tank to the racks with
// its milk and lump balances, its payments and a kill at a seeded moment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "economy/main_mgr.h"
#include "economy/path_cell.h"
#include "economy/shuju.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/testing/harness.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "head_factory/curd/jiaobanji.h"
#include "head_factory/curd/moju.h"
#include "head_factory/curd/npc1.h"
#include "head_factory/curd/press_displays.h"
#include "head_factory/curd/processing_slider_list.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/milk/gongchangtong.h"
#include "head_factory/office/office_item.h"
#include "scenes/curd_builders.h"
#include "scenes/head_factory_scene.h"
#include "scenes/milk_road_builders.h"

namespace {

using hfkit::HeadFactoryKit;
using hfkit::SaveFirst;

// Milk for one lump in these cases. A batch of two portions, 300, comes out of the press as 2
// lumps.
constexpr int kPortion = 150;

std::vector<scenes::HeadFactoryStationBuilder> CurdStations() {
    return {scenes::BuildFactoryTank, scenes::BuildStirringLines, scenes::BuildPress};
}

// The tank, the stirring lines and the press on a fresh store.
class CurdLine {
public:
    explicit CurdLine(std::vector<scenes::HeadFactoryStationBuilder> stations = CurdStations(),
                      bool tablesPortion = false) {
        kit.Build(std::move(stations));
        if (tablesPortion) return;
        // The cases are worked out for a portion of kPortion milk, whatever the tables give: a line's
        // two-portion cap is then the minimum a line waits for. A restart reads the tables again.
        DataMgr::gd()->originBuildData.cheeseMilk = kPortion;
        // The stirring lines keep a portion of their own, so it is set here as well as in the
        // tables. The caps depend on it and are worked out again last.
        lines()->cheeseMilk = kPortion;
        lines()->UpdateProMaxCheeseCount();
    }

    shuju* hub() { return kit.hub(); }
    moju* press() { return hub()->muju.get(); }
    jiaobanji* lines() { return press()->jb.get(); }

    // A delivery: the tank holds `milk` and its trim wait starts over.
    void Deliver(int milk) {
        // The amount is set, not added. A test that wants to add a load passes the present content
        // plus the load.
        hub()->GCtong1 = milk;
        hub()->gct->GCtong();
    }
    void Unlock(int line) {
        DataMgr::SetInt(SaveTags::GetBUnlockTag(BAreaType::Processing, 20 + line), 1);
        press()->Unlock(20 + line);
        kit.main()->SaveNow();
    }
    // A goods counter by its name after "goods.".
    double Good(const std::string& name) const { return kit.Good(name).value_or(0.0); }
    // Every lump drawn and not lost: pending in a batch, at a press output, in hand or on the racks.
    double Lumps() const {
        double sum = Good("lumps.hands");
        for (const std::string line : {"1", "2", "3"})
            sum += Good("lumps.press" + line) + Good("lumps.batch" + line) +
                   Good("lumps.2" + line + "0401__lump_Racks");
        return sum;
    }

    HeadFactoryKit kit;
};

TEST(StirringDraw, TheLargestEvenCountWithinTheCapAndTheWholePortionsAtLeastTwoAndNeverMoreThanHeld) {
    struct Case {
        int portions;
        int cap;
        int drawn;
    };
    // The count is the smaller of portions and cap, rounded down to an even number: 6 portions
    // with cap 5 give 5, then 4. A cap under 2 counts as 2, so 6 portions with cap 1 give 2.
    const Case cases[] = {
        {6, 5, 4},
        {6, 9, 6},
        {7, 7, 6},
        {2, 28, 2},
        // A cap that rounds to 1 (or 0) still draws a batch the press can pay for.
        {6, 1, 2},
        {6, 0, 2},
        // Fewer than two portions held: nothing is drawn.
        {1, 5, 0},
        {0, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.portions << " portions, cap " << c.cap);
        EXPECT_EQ(jiaobanji::DrawPortions(c.portions, c.cap), c.drawn);
    }
}

TEST(StirringLine, GetsReadyAtTheMinimumWhenTheTankHoldsMoreThanTheCapOrOnceTheTrimWaitHasPassed) {
    struct Case {
        const char* what;
        int tank;
        double after;
        bool drawn;
    };
    // Line 1's cap is two portions (300).
    const Case cases[] = {
        {"below the minimum", 150, 3.0, false},
        {"above the cap during the wait", 450, 0.05, true},
        {"at the cap during the wait", 300, 0.05, false},
        {"at the cap once the wait passed", 300, 1.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurdLine curd;
        // The amounts in the table are chosen for a cap of 300. If that changed, the cases would
        // no longer test what their texts say.
        ASSERT_EQ(curd.lines()->max1, 2 * kPortion);
        // Each delivery starts the trim wait anew, so 0.05 s lies inside the wait and 1.5 s after
        // it.
        curd.Deliver(c.tank);
        curd.kit.RunSeconds(c.after);
        // State 2 means that the line has drawn, state 1 that it is still waiting. The 450 case
        // leaves 450 - 300 = 150 in the tank.
        EXPECT_EQ(curd.lines()->jiaobanI1 == 2, c.drawn);
        EXPECT_EQ(curd.hub()->GCtong1, c.drawn ? c.tank - 2 * kPortion : c.tank);
        EXPECT_EQ(curd.hub()->GCjiaoban1, c.drawn ? 2.0f * kPortion : 0.0f);
        EXPECT_EQ(curd.lines()->jiaobanI2, 1) << "line 2 is locked";
    }
}

TEST(StirringLine, LoadsSmallerThanAPortionAddUpInTheTankUntilALineCanDraw) {
    // Trucks that each bring a little less than a portion (a farm's last unit dropped) to a tank of one
    // portion: trimmed back to one portion after every load, the tank would never reach the minimum.
    CurdLine curd;
    gongchangtong* tank = curd.hub()->gct.get();
    // The tank leaves anything below this limit alone when it trims. The limit has to match the
    // lines' minimum, or the tank would throw away milk that a line is still waiting for.
    ASSERT_EQ(tank->keepRemainderBelow, curd.lines()->minUseMilk);
    // 150 + 149 = 299, one short of the 300 a line needs. After the wait nothing may be drawn and
    // nothing trimmed.
    curd.Deliver(kPortion + kPortion - 1);
    curd.kit.RunSeconds(1.5);
    EXPECT_EQ(curd.hub()->GCtong1, 2 * kPortion - 1) << "kept below what a line draws from";
    EXPECT_EQ(tank->trimmedMilk, 0);
    EXPECT_EQ(curd.lines()->jiaobanI1, 1);

    // The next load brings it over the line's cap: line 1 draws two portions at once, and what is left is
    // below the minimum again and kept.
    curd.Deliver(curd.hub()->GCtong1 + kPortion - 1);
    curd.kit.RunSeconds(1.5);
    EXPECT_EQ(curd.lines()->jiaobanI1, 2);
    // 299 + 149 = 448, and less the 300 drawn that leaves 148, two short of a portion.
    EXPECT_EQ(curd.hub()->GCtong1, kPortion - 2);
    EXPECT_EQ(tank->trimmedMilk, 0);
}

TEST(PressLine, PutsOutTheBatchAtTwoThirdsOfThePressAndWaitsForThePortersFromNineTenths) {
    CurdLine curd;
    curd.Deliver(300);
    moju* press = curd.press();
    // StepUntil stops at the first frame on which the condition holds, so the checks after it see
    // the press just as it changes state. The step limit makes a stuck line fail.
    ASSERT_TRUE(curd.kit.harness().StepUntil([&] { return press->zhuangtai == 3; }, 60 * 60));
    EXPECT_EQ(curd.hub()->GCjiaoban1, 0.0f) << "the vat is drained first";
    eng::Animator* model = press->yamoji1[1].get();
    ASSERT_TRUE(curd.kit.harness().StepUntil([&] { return curd.hub()->moju > 0.0f; }, 60 * 60));
    EXPECT_EQ(curd.hub()->moju, 2.0f);
    EXPECT_EQ(press->zhuangtai, 3);
    // The output happens on the first frame at or past the mark, so the animation can only be
    // compared with a lower bound.
    EXPECT_GE(model->GetCurrentAnimatorStateInfo(0).normalizedTime, moju::kOutputAt);
    ASSERT_TRUE(curd.kit.harness().StepUntil([&] { return press->zhuangtai == 4; }, 60 * 60));
    EXPECT_GE(model->GetCurrentAnimatorStateInfo(0).normalizedTime, moju::kPressDone);
    EXPECT_EQ(curd.hub()->moju, 2.0f) << "nobody carries before the slider has run";
    // The porter is still idle although the lumps are out, because the press has only just reached
    // state 4.
    EXPECT_FALSE(press->npc->gongzuio);
}

TEST(PressLine, PaysThePerLumpAmountTimesTheBatchTruncatedOnceEvenWhenThePressOutlastsItsSlider) {
    CurdLine curd;
    moju* press = curd.press();
    // 27 a lump x 2 lumps x 0.2019 = 10.9026: 10 is paid.
    curd.kit.main()->processIncomeRatio = 0.2019f;
    // The slider takes 5 s while the press model runs at a tenth of its speed, so the slider is
    // over long before the press is. A payment for each of the two would show as 4 paid lumps and
    // 20 money.
    press->pressDuration = 5.0f;
    press->yamoji1[1]->SetSpeed(0.1f);
    curd.Deliver(300);
    // Long enough for the single batch of 300 to go through the whole slowed press.
    curd.kit.RunSeconds(70.0);
    EXPECT_NEAR(press->CycleIncome(1, 2), 10.9026f, 1e-4f);
    EXPECT_EQ(press->paidLumps[1], 2) << "one payment for the one batch";
    EXPECT_DOUBLE_EQ(curd.kit.Paid("press", ResourcesType::Money), 10.0);
}

TEST(PressLine, APressTimeBelowFiveSecondsIsRefusedWhenThePressIsBuilt) {
    // The capture has to exist before the scene, because the error is logged while the press is
    // being built.
    eng::LogCapture log;
    // The third builder changes the duration right after BuildPress, before the press has started.
    // The unary plus turns the lambda into a plain function pointer, so it can stand in the list
    // beside the named builders.
    CurdLine curd(
        {scenes::BuildFactoryTank, scenes::BuildStirringLines, +[](scenes::HeadFactoryParts& parts) {
             scenes::BuildPress(parts);
             parts.hub->muju->pressDuration = 4.9f;
         }});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "pressDuration"));
    // The refused 4.9 is replaced by the default, so the press still works.
    EXPECT_EQ(curd.press()->pressDuration, moju::kDefaultPressDuration);

    bool called = false;
    EXPECT_FALSE(curd.press()->sliders->SliderWakeUp(0, 4.9f, [&] { called = true; }));
    // Six seconds are more than the 4.9 asked for, so a slider that had started after all would
    // have called back by now.
    curd.kit.RunSeconds(6.0);
    EXPECT_FALSE(called) << "a slider under 5 s starts nothing";
}

TEST(PressOffice, TheFirstRowsCarryTheLinePricesAndTheOlderPrices) {
    CurdLine curd;
    moju* press = curd.press();
    std::vector<OfficeItem*> rows;
    // The rows are made by hand and handed to the press, because this scene has no office station.
    for (int i = 0; i < 4; ++i) {
        rows.push_back(curd.kit.harness().Add<OfficeItem>("OfficeItem" + std::to_string(i)));
        press->officeItems.emplace_back(rows.back());
    }
    press->Price0.clear();
    press->UpdateOfficeUI();
    EXPECT_EQ(rows[0]->NeedMoney, 45000);
    EXPECT_EQ(rows[1]->NeedMoney, 500000);
    EXPECT_EQ(rows[2]->NeedMoney, 0) << "no older price list";
    // Thirteen entries make index 12, the highest one read, a valid place. The third row takes
    // entry 12 and the fourth entry 5, while the first two rows have their prices even without
    // this list.
    press->Price0.assign(13, 0);
    press->Price0[12] = 700;
    press->Price0[5] = 300;
    press->UpdateOfficeUI();
    EXPECT_EQ(rows[2]->NeedMoney, 700);
    EXPECT_EQ(rows[3]->NeedMoney, 300);
}

TEST(PressLine, ANewLinePlaysTheUnlockSoundNotTheStar) {
    CurdLine curd;
    AudioMgr* audio = AudioMgr::Instance();
    ASSERT_NE(audio, nullptr);
    // Every effect silenced but the one asked about; the one-shots the line's unlock then starts.
    const eng::AudioClip* star = audio->star;
    // Both clips are remembered here because playedBy clears the fields they come from.
    const eng::AudioClip* unlock = audio->unlock;
    // kept is a pointer to a member, so the helper can put back whichever clip is asked about. The
    // other listed clips are null, so a one-shot that is counted has to be the kept one.
    auto playedBy = [audio](const eng::AudioClip* AudioMgr::*kept, const eng::AudioClip* clip,
                            const std::function<void()>& change) {
        for (const eng::AudioClip** other :
             {&audio->tap, &audio->pick, &audio->ticking, &audio->tip, &audio->star, &audio->unlock,
              &audio->bo, &audio->car, &audio->money, &audio->coin, &audio->diamond, &audio->show_icon,
              &audio->show_ui, &audio->close_ui, &audio->select_ui, &audio->Dcost})
            *other = nullptr;
        audio->*kept = clip;
        // One-shots still sounding from before are ended, so the count covers the change alone.
        audio->srcSfx->Stop();
        change();
        return audio->srcSfx->oneShotsPlaying();
    };
    EXPECT_EQ(playedBy(&AudioMgr::star, star, [&] { curd.Unlock(2); }), 0);
    EXPECT_EQ(playedBy(&AudioMgr::unlock, unlock, [&] { curd.Unlock(3); }), 1);
}

TEST(PressDisplays, TheOutputShowsItsWaitingLumpsAndTheHandOverPointsHoldTheOlderRackHolders) {
    CurdLine curd;
    moju* press = curd.press();
    for (int line = 1; line <= 3; ++line) {
        SCOPED_TRACE(line);
        eng::GameObject* output = (line == 3   ? press->zhishi3
                                   : line == 2 ? press->zhishi2
                                               : press->zhishi)
                                      .get();
        ASSERT_NE(output, nullptr);
        const ::zhishi* waiting = output->GetComponent<::zhishi>();
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(waiting->muju, line);
        EXPECT_EQ(waiting->huojiaA.size(), 3u);
        for (const eng::Ref<eng::GameObject>& lump : waiting->huojiaA)
            EXPECT_NE(lump->GetComponent<zhishikuai>(), nullptr);
        // The older holder component sits on the same objects as the porters' hand-over points, so
        // each point has to carry both.
        for (const eng::Ref<PathCell>& point : press->LumpRacks(line)->lstUploadPoints)
            EXPECT_NE(point->gameObject()->GetComponent<mojuHJ>(), nullptr);
    }
    curd.Deliver(300);
    ASSERT_TRUE(curd.kit.harness().StepUntil([&] { return curd.hub()->moju > 0.0f; }, 60 * 60));
    // Line 1 shows its output only at level 5.
    press->zhishi->SetActive(true);
    // The display follows the hub's count on a frame of its own, so one has to pass after it is
    // switched on.
    curd.kit.harness().Step();
    const ::zhishi* waiting = press->zhishi->GetComponent<::zhishi>();
    EXPECT_EQ(curd.hub()->moju, 2.0f);
    // Two waiting lumps show the first two of the three models.
    EXPECT_TRUE(waiting->huojiaA[0]->activeSelf());
    EXPECT_TRUE(waiting->huojiaA[1]->activeSelf());
    EXPECT_FALSE(waiting->huojiaA[2]->activeSelf());
}

TEST(PressDisplays, ALumpTakesItsSecondLookOnlyUnderTheWrapper) {
    eng::testing::Harness h;
    auto* looks = h.Add<zhishikuai>("zhishikuai");
    looks->zhishi1 = h.CreateObject("zhishi1", looks->transform());
    looks->zhishi2 = h.CreateObject("zhishi2", looks->transform());
    looks->zhishi2->SetActive(false);
    eng::GameObject* taping = h.CreateObject("Taping");
    // This tag begins with the wrapper's own tag. A comparison of the beginning alone would give
    // the lump its second look too early.
    taping->SetTag("baozhuang1");
    eng::GameObject* wrapper = h.CreateObject("Wrapper");
    wrapper->SetTag("baozhuang");
    looks->OnTriggerEnter(taping->AddComponent<eng::BoxCollider>());
    EXPECT_TRUE(looks->zhishi1->activeSelf());
    looks->OnTriggerEnter(wrapper->AddComponent<eng::BoxCollider>());
    EXPECT_FALSE(looks->zhishi1->activeSelf());
    EXPECT_TRUE(looks->zhishi2->activeSelf());
}

TEST(PressDisplays, TheOlderRackHolderCountsLumpsAndLosesItsRackWhenEmptied) {
    eng::testing::Harness h;
    auto* holder = h.Add<mojuHJ>("mojuHJ");
    holder->huojia = h.CreateObject("huojia", holder->transform());
    for (int k = 0; k < 4; ++k) holder->zhishi.emplace_back(h.CreateObject("zhishi", holder->transform()));
    EXPECT_TRUE(holder->isHasRack);
    // Each banyun adds one lump, so four calls fill the four models.
    for (int k = 0; k < 4; ++k) holder->banyun();
    EXPECT_EQ(holder->huojiazhishi, 4);
    holder->kaiguan = true;
    holder->banyun2();
    // banyun2 takes two lumps at a time: 4, then 2, then 0. The call after that finds none left
    // and must not go below 0.
    EXPECT_EQ(holder->huojiazhishi, 2);
    EXPECT_TRUE(holder->huojia->activeSelf());
    holder->banyun2();
    holder->banyun2();
    EXPECT_EQ(holder->huojiazhishi, 0) << "never below none";
    EXPECT_FALSE(holder->kaiguan);
    EXPECT_FALSE(holder->huojia->activeSelf());
    EXPECT_FALSE(holder->isHasRack);

    holder->HaveOne = holder->HaveOneNull = true;
    // huojiakong2 brings an empty rack back: the rack is shown, its lumps are hidden and both
    // flags are cleared.
    holder->huojiakong2();
    EXPECT_TRUE(holder->huojia->activeSelf());
    EXPECT_FALSE(holder->HaveOne || holder->HaveOneNull);
    for (const eng::Ref<eng::GameObject>& lump : holder->zhishi) EXPECT_FALSE(lump->activeSelf());
    holder->banyun();
    // banyun22 takes the rack away whole with the one lump on it, so the count drops to 0 at once.
    holder->banyun22();
    EXPECT_FALSE(holder->huojia->activeSelf());
    EXPECT_EQ(holder->huojiazhishi, 0);
    holder->huojiakong();
    EXPECT_TRUE(holder->isHasRack);
}

TEST(PressPorters, ALumpTakenWhileTheGroupHadRoomStaysInHandUntilAPlaceFreesUp) {
    CurdLine curd;
    moju* press = curd.press();
    MilkLumpRacks& racks = press->lumpRacks01;
    // Two racks hold four lumps. Three of the places are filled beforehand, so the coming batch of
    // two finds room for one.
    ASSERT_EQ(racks.m_iCurShowRack, 2);
    racks.AddCheese(3);
    curd.Deliver(300);
    curd.kit.RunSeconds(60.0);
    EXPECT_EQ(racks.CurStorage(), 4);
    // The lump left over may lie at the press or be in a porter's hand, so the test checks the sum
    // of the two.
    EXPECT_EQ(curd.hub()->moju + static_cast<float>(press->LumpsInHands()), 1.0f) << "the fifth lump is kept";

    // The full rack takes two lumps with it, leaving 2, and the empty one gives the room back.
    // With the kept lump that makes 3.
    racks.RemoveFullRack(1);
    racks.AddEmptyRack(1);
    curd.kit.RunSeconds(20.0);
    EXPECT_EQ(racks.CurStorage(), 3);
    EXPECT_EQ(press->LumpsInHands(), 0);
    EXPECT_EQ(curd.hub()->moju, 0.0f);
    // The line goes back to state 1 only after the last lump of its batch is on a rack. Until then
    // the batch is not finished.
    EXPECT_EQ(curd.lines()->jiaobanI1, 1) << "the line is given back";
}

TEST(PressPorters, PickUpAtTheUpperPlaceAboveLevelThreeAndAtTheLowerOneOtherwise) {
    // The levels on both sides of the switch: 3 is the last with the lower place, 4 the first with
    // the upper one.
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        CurdLine curd;
        moju* press = curd.press();
        press->UpdateBuilding(21, level);
        curd.Deliver(300);
        npc1* porter = press->npc.get();
        // The test stops on the first frame with a lump in hand, when the porter is still at the
        // place where it picked the lump up.
        ASSERT_TRUE(curd.kit.harness().StepUntil([&] { return porter->m_iCarry > 0; }, 60 * 90));
        const eng::Transform* pick = (level > 3 ? porter->target : porter->target4).get();
        EXPECT_LT((porter->transform()->position() - pick->position()).sqrMagnitude(), 1.0f);
    }
}

TEST(PressRacks, TheForkliftIsSentToTheLineWithTheMostFullRacksTiesFavouringTheFirstLines) {
    struct Case {
        int full[3];
        int line;
    };
    const Case cases[] = {{{3, 3, 3}, 1}, {{1, 4, 4}, 2}, {{1, 2, 5}, 3}, {{2, 2, 1}, 1}, {{0, 0, 0}, 0}};
    CurdLine curd;
    moju* press = curd.press();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.full[0] << " " << c.full[1] << " " << c.full[2]);
        for (int line = 1; line <= 3; ++line) {
            MilkLumpRacks* store = press->LumpRacks(line);
            // All cases share one scene, so the racks of every line are set again for each case
            // and nothing is left from the one before.
            store->UpdateUnlock(6, "");
            store->SetShowRack(c.full[line - 1]);
        }
        PathCell* point = nullptr;
        MilkLumpRacks* store = nullptr;
        EXPECT_EQ(press->TryGetCheeseRack(point, store), c.line > 0);
        EXPECT_EQ(store, c.line > 0 ? press->LumpRacks(c.line) : nullptr);
    }
    // The lookup returns the press's own group and not a copy, so a load put back through it lands
    // on the real racks.
    EXPECT_EQ(press->GetLumpRacksByTag(press->lumpRacks02.lumpRacksTag), &press->lumpRacks02);
    EXPECT_EQ(press->GetLumpRacksByTag("no line's tag"), nullptr);
}

// The whole line: three lines from one tank to their racks, the balances, the ledger, and kills.
TEST(CurdLineEndToEnd, MilkBecomesLumpsOnTheRacksAndAKillAtASeededMomentLosesOrCreatesNothing) {
    // Kills restart the scene from the tables, so the balances go by the tables' portion.
    CurdLine curd(CurdStations(), true);
    const int portion = DataMgr::gd()->originBuildData.cheeseMilk;
    curd.Unlock(2);
    curd.Unlock(3);
    constexpr int kMilk = 1800;
    curd.Deliver(kMilk);
    // Saves the full tank as the starting point, before the lines have drawn anything.
    curd.kit.main()->SaveNow();
    jiaobanji* lines = curd.lines();
    moju* press = curd.press();

    curd.kit.RunMinutes(3.0);
    EXPECT_GT(lines->drawnLumps, 0);
    EXPECT_EQ(lines->drawnMilk, portion * lines->drawnLumps);
    EXPECT_EQ(curd.Lumps(), static_cast<double>(lines->drawnLumps));
    // Milk is either still in the tank or has become lumps worth one portion each, so the sum
    // stays at 1800. With a portion of 150, for example, 600 in the tank and 8 lumps give 600 +
    // 1200.
    EXPECT_EQ(curd.Good("milk.tank") + portion * curd.Lumps(), kMilk);
    EXPECT_GT(curd.Good("lumps.210401__lump_Racks") + curd.Good("lumps.220401__lump_Racks"), 0.0);
    double expected = 0.0;
    // Each batch of two lumps is paid and cut to whole money on its own. The cut therefore comes
    // before the multiplication by the number of batches: 6 paid lumps are 3 batches.
    for (int line = 1; line <= 3; ++line)
        expected += std::trunc(press->CycleIncome(line, 2)) * static_cast<double>(press->paidLumps[line] / 2);
    EXPECT_GT(expected, 0.0);
    EXPECT_DOUBLE_EQ(curd.kit.Paid("press", ResourcesType::Money), expected);

    // Kills at seeded moments, without the scene's own save first.
    std::mt19937 seeded(21);
    for (int kill = 0; kill < 2; ++kill) {
        SCOPED_TRACE(kill);
        // Tops the tank up by 600 for the next round, but not above 1800, so the lines have milk
        // to work on when the kill comes.
        curd.Deliver(std::min(curd.hub()->GCtong1 + 600, kMilk));
        curd.kit.main()->SaveNow();
        // Taken after the delivery and the save, because the delivery itself changes the sum.
        const double total = curd.Good("milk.tank") + portion * curd.Lumps();
        // Between 5 and 40 s, so the kill can fall into any step of a batch. The seed is fixed, so
        // a moment that fails comes up again on the next run.
        curd.kit.RunSeconds(std::uniform_real_distribution<double>(5.0, 40.0)(seeded));
        EXPECT_EQ(curd.Good("milk.tank") + portion * curd.Lumps(), total);
        // Nothing is saved at this point. The scene comes back from what it wrote along the way,
        // and tank and lumps have to match in that state too.
        curd.kit.Restart(SaveFirst::No);
        EXPECT_EQ(curd.Good("milk.tank") + portion * curd.Lumps(), total) << "after the kill";
        // Work goes on for a minute, because a batch or a hand load restored twice might show only
        // once it is processed further.
        curd.kit.RunMinutes(1.0);
        EXPECT_EQ(curd.Good("milk.tank") + portion * curd.Lumps(), total) << "and going on";
    }
}

}  // namespace
