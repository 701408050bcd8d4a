// The packing line and the order office in the real scene: pieces from the input shelf become paid boxes in
// the box store, and the order trucks' carriers take the boxes to the orders, never more than an order
// still needs, with every payment as its formula gives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "economy/b_area_base.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/core/find.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_store.h"
#include "engine/render/particle_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/composite_format.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory/office/office_building_base.h"
#include "head_factory/orders/dingdan.h"
#include "head_factory/orders/huoche.h"
#include "head_factory/orders/order_carriers.h"
#include "head_factory/packing/cheese_contain.h"
#include "head_factory/packing/liushuixian.h"
#include "head_factory/packing/liushuixian_ui.h"
#include "head_factory/packing/packing_props.h"
#include "head_factory/packing/packing_workers.h"
#include "head_factory/packing/xiangzi.h"
#include "meta_screens/order_panel.h"
#include "scenes/milk_farm_builders.h"
#include "scenes/milk_road_builders.h"
#include "scenes/packing_box_store_builders.h"
#include "scenes/packing_builders.h"

namespace {

using hfkit::HeadFactoryKit;

// A name the kit does not know fails the test but lets it go on with 0, so a mistyped figure is
// reported by name and not just as a wrong number. The figures are gathered anew at each call.
double Figure(const HeadFactoryKit& kit, const std::string& name) {
    const hfkit::Counters figures = kit.Figures();
    auto it = figures.find(name);
    if (it == figures.end()) {
        ADD_FAILURE() << "no figure " << name;
        return 0.0;
    }
    return hfkit::AsNumber(it->second).value_or(0.0);
}

// The packing line unlocked; or, with `trucks` above 0, that many order trucks and the line still locked, so
// that only the carriers change the box store.
hfkit::KitOptions Packing(int trucks = 0) {
    hfkit::KitOptions options;
    // The two settings exclude each other here. A test that wants the line and the trucks together
    // takes Packing() and adds the two office keys itself, as the whole-scene test does.
    if (trucks == 0) options.storeInts[hfkit::UnlockKey(BAreaType::Packing, 101)] = 1;
    if (trucks > 0) {
        options.storeInts[hfkit::BuildingLevelKey(8, 81)] = 3;
        options.storeInts[hfkit::UnitLevelKey(832, 813201)] = trucks;
    }
    return options;
}

// The office and its fleet, the box store and the packing line; with the order office unless `packingOnly`
// (whose fixed-order trucks would take boxes out of the store).
std::vector<scenes::HeadFactoryStationBuilder> Stations(bool packingOnly = false) {
    std::vector<scenes::HeadFactoryStationBuilder> stations{
        scenes::BuildDairyFarms, scenes::BuildFactoryTank, scenes::BuildMilkTrucks,
        scenes::BuildOffice,     scenes::BuildBoxStore,    scenes::BuildPackingLine};
    // The fixed order accepts itself at the start, so with this station its carriers begin to
    // empty the store at once. Tests that compare the store with what the line made leave it out.
    if (!packingOnly) stations.push_back(scenes::BuildOrderOffice);
    return stations;
}

// Keeps the input shelf topped up as the packing forklifts would, `seconds` long.
void FeedShelf(HeadFactoryKit& kit, double seconds) {
    liushuixianHJ* shelf = kit.hub()->lsx->hj.get();
    // Each round offers two pieces and then runs one second, so the shelf gets at most two pieces
    // a second. The room is asked for first; a full shelf just skips its turn while the time goes
    // on.
    for (double t = 0.0; t < seconds; t += 1.0) {
        if (shelf->CheeseCanPutIn(2)) shelf->CheeseAdd(2);
        kit.RunSeconds(1.0);
    }
}

TEST(PackingLine, PiecesBecomeStoredBoxesPaidOncePerBoxAndTheStoreStopsTheLineWhenFull) {
    HeadFactoryKit kit(Packing());
    kit.Build(Stations(true));
    liushuixianUI* line = kit.hub()->lsx.get();
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->IsUnlock());
    xiangzi* store = line->boxStorage.get();
    EXPECT_EQ(store->CurMaxStorage(), 48);
    EXPECT_GT(line->speed, 0.0f);

    FeedShelf(kit, 180.0);
    // This counts boxes when the last worker receives them, which is also when they are paid. With
    // 5 received and 1 still in hand, the store must hold 4; that works because the store starts
    // empty and nothing takes boxes out.
    const double received = Figure(kit, "flow.boxes.received");
    EXPECT_GE(received, 3.0) << "the line packs boxes";
    EXPECT_EQ(store->A, received - Figure(kit, "goods.boxes.stacker"));
    EXPECT_EQ(Figure(kit, "goods.boxes.store"), store->A);
    // Every box is paid its income: unit value x multiplier, no manager, no double income, ratio 1.
    EXPECT_NEAR(kit.Paid("packing", ResourcesType::Money), received * line->GetIncome(), 1e-3 * received);

    // A full store: the boxes that do not fit stay with the last worker, nothing more is paid for long.
    store->StorageBox(store->GetCountBox() - 1);
    FeedShelf(kit, 120.0);
    EXPECT_TRUE(store->IsMaxStorage());
    const double full = Figure(kit, "flow.boxes.received");
    FeedShelf(kit, 120.0);
    EXPECT_LE(Figure(kit, "flow.boxes.received") - full, 3.0) << "at most the boxes already on their way";
    // Boxes that find no room are not lost: what was stacked and what is still in hand must
    // together give what was received, even after minutes with a full store.
    EXPECT_EQ(Figure(kit, "flow.boxes.stacked") + Figure(kit, "goods.boxes.stacker"),
              Figure(kit, "flow.boxes.received"));
}

TEST(PackingLine, ThePropsReactToTheGoodsTheBoxesAreWrappedAndTheWandererWalks) {
    HeadFactoryKit kit(Packing());
    kit.Build(Stations(true));
    eng::Transform* parts = kit.hub()->lsx->normal->transform();
    auto* pieceArch = parts->Find("baozhuangzhi")->gameObject()->GetComponent<eng::ParticleSystem>();
    auto* wrapper = parts->Find("baozhuang")->gameObject()->GetComponent<eng::ParticleSystem>();
    eng::Transform* belt2 = parts->Find("liushuixian2");
    eng::Transform* wanderer = parts->Find("NPCBase");
    const eng::Vector3 start = wanderer->position();
    const float wrapperX = parts->Find("baozhuang")->position().x;
    liushuixianHJ* shelf = kit.hub()->lsx->hj.get();
    int wrapped = 0;
    for (int s = 0; s < 240; ++s) {
        // The feeding is written out here, not left to FeedShelf, because the belt has to be
        // looked at after every second to catch boxes on their way.
        if (shelf->CheeseCanPutIn(2)) shelf->CheeseAdd(2);
        kit.RunSeconds(1.0);
        // A box past the wrapper shows its wrapped look only; one before it is still open.
        for (std::size_t i = 0; i < belt2->childCount(); ++i) {
            auto* box = belt2->GetChild(i)->gameObject()->GetComponent<zhishixiang>();
            // Boxes travel towards smaller x, so one past the wrapper lies below wrapperX. The
            // half unit leaves out a box that is just being wrapped: with the wrapper at 10, a box
            // at 9.6 is skipped and one at 9.4 is checked.
            if (!box || box->transform()->position().x > wrapperX - 0.5f) continue;
            EXPECT_TRUE(box->zhishi2->activeSelf());
            EXPECT_FALSE(box->zhishi1->activeSelf());
            EXPECT_FALSE(box->zhishi3->activeSelf());
            ++wrapped;
        }
    }
    const double received = Figure(kit, "flow.boxes.received");
    ASSERT_GE(received, 3.0);
    EXPECT_GT(wrapped, 0) << "a wrapped box was seen on its way";
    // Four received boxes need at least 12 plays. There may be more, because pieces for the next
    // box have already passed the arch, so the counts are lower limits.
    EXPECT_GE(pieceArch->playCount(), 3 * static_cast<int>(received)) << "three pieces go into every box";
    EXPECT_GE(wrapper->playCount(), static_cast<int>(received));
    EXPECT_GT((wanderer->position() - start).magnitude(), 1.0f);
    EXPECT_EQ(parts->Find("zhuangche")->gameObject()->GetComponent<zhuangche>()->qian->text(), "");
}

TEST(PackingLine, ALockedLineStandsStillAndItsIncomePerMinuteIsZero) {
    HeadFactoryKit kit;
    kit.Build(Stations());
    liushuixianUI* line = kit.hub()->lsx.get();
    EXPECT_FALSE(line->IsUnlock());
    EXPECT_FALSE(line->normal->activeSelf());
    EXPECT_EQ(line->GetIcomeOneMin(), 0.0f);
    kit.RunSeconds(60.0);
    EXPECT_EQ(kit.hub()->storageBox->A, 0);
    EXPECT_EQ(kit.Paid("packing", ResourcesType::Money), 0.0);

    // The unlock is written straight into the saved data, and the income reads it at its next
    // call, without a rebuild. With 29 a box and a speed value of 100 a box takes 16 seconds,
    // which makes 108.75 a minute.
    DataMgr::SetInt(hfkit::UnlockKey(BAreaType::Packing, 101), 1);
    // Income per box / (speed value x 0.16 s) per second, in a minute.
    EXPECT_FLOAT_EQ(line->GetIcomeOneMin(), 29.0f / (100.0f * 0.16f) * 60.0f);
    // A speed value of 0 makes no box, and no division by zero.
    BuildingArea* table = DataMgr::gd()->GetAreaData(static_cast<int>(BAreaType::Packing));
    for (UpgradeTable& rows : table->unitUpgradeTables) {
        if (rows.tableId != liushuixianUI::kSpeedUnit) continue;
        // The table belongs to the shared game data, so its rows are copied and put back for
        // whatever reads them next. The check between is an EXPECT, which lets the restoring line
        // run even when it fails.
        const std::vector<UnitLevelMsg> kept = rows.upgradeDatas;
        for (UnitLevelMsg& row : rows.upgradeDatas) row.value = 0.0f;
        EXPECT_EQ(line->GetIcomeOneMin(), 0.0f);
        rows.upgradeDatas = kept;
    }
}

TEST(PackingLine, ABoxStoreWithRoomForTwoTakesTwoOfFiveAndTheWorkerBringsTheRestLater) {
    HeadFactoryKit kit(Packing());
    kit.Build(Stations(true));
    xiangzi* store = kit.hub()->storageBox.get();
    const double before = Figure(kit, "flow.boxes.received");
    // GetCountBox gives the room that is left, so this fills the store up to two free places,
    // however many boxes it already holds.
    store->StorageBox(store->GetCountBox() - 2);
    npc5* stacker = kit.hub()->lsx->normal->transform()->Find("npc5")->gameObject()->GetComponent<npc5>();
    ASSERT_NE(stacker, nullptr);
    // Five boxes in hand as if received (and paid) one after another.
    stacker->BoxNumber = 5;
    // The flag sends the worker to the store with what he holds. The five boxes were put into his
    // hands directly, so the count of received boxes does not include them.
    stacker->banyun = true;
    kit.RunSeconds(20.0);
    EXPECT_TRUE(store->IsMaxStorage());
    EXPECT_EQ(stacker->BoxNumber, 3);
    store->RemoveBox(10);
    kit.RunSeconds(20.0);
    const double later = Figure(kit, "flow.boxes.received") - before;
    // With a maximum of 48, taking out 10 leaves 38 and the 3 held boxes make 41. Boxes the line
    // delivers meanwhile are added, and those still in the worker's hands are taken off.
    EXPECT_EQ(store->A, store->CurMaxStorage() - 10 + 3 + later - stacker->BoxNumber);
}

// The money and the boxes in store or in the last worker's hands, at one frame or as the file holds them.
struct BoxesAndMoney {
    float money = 0.0f;
    int boxes = 0;
    // The comparison is exact, for the money too. A saved moment must match a frame in both values
    // at once, so a tolerance would let a box without its payment pass.
    bool operator==(const BoxesAndMoney&) const = default;
};

BoxesAndMoney InTheFile() {
    // A second store is opened on the same file, so this reads what is on the device and not the
    // values the running game holds in memory. It is what a kill at this moment would leave.
    const eng::PreferenceStore file(eng::PlayerPrefs::Store().File());
    DataMgr::Dictionary<int> ints;
    EXPECT_FALSE(DataMgr::ReadEntry(file.GetString("data_int1", R"({"keys":[],"values":[]})"), ints));
    const auto count = [&ints](const std::string& key) { return ints.count(key) ? ints.at(key) : 0; };
    // A missing box count reads as 0, since none may have been saved yet. Missing money reads as
    // -1, which matches no real frame and so makes the comparison fail.
    return {file.GetFloat("st_money_1", -1.0f),
            count("st_storage_cheese_box_1") + count("st_packing_boxes_held_1")};
}

// Killed a moment after the last worker is paid for a box, before the next periodic save: the file holds
// one moment of the last seconds, the box with its money.
TEST(PackingLine, AKillAfterABoxIsPaidFindsTheBoxAndItsMoneyOfOneMomentInTheFile) {
    HeadFactoryKit kit(Packing());
    kit.Build(Stations(true));
    // The fixed seed gives the same waits in each run, so a failure can be repeated, while the
    // three kills still fall at different points of the line's work.
    std::mt19937 seeded(7);
    for (int kill = 0; kill < 3; ++kill) {
        SCOPED_TRACE(kill);
        liushuixianUI* line = kit.hub()->lsx.get();
        xiangzi* store = line->boxStorage.get();
        npc5* stacker = line->normal->transform()->Find("npc5")->gameObject()->GetComponent<npc5>();
        FeedShelf(kit, std::uniform_real_distribution<double>(20.0, 40.0)(seeded));
        const long long paid = stacker->received;
        // Single frames are stepped so that the loop stops at the very frame in which a box is
        // paid. The limit of 1200 frames ends the wait if the line has stopped, and the ASSERT
        // below then reports it.
        for (int i = 0; i < 1200 && stacker->received == paid; ++i) {
            if (line->hj->CheeseCanPutIn(2)) line->hj->CheeseAdd(2);
            kit.harness().Step();
        }
        ASSERT_GT(stacker->received, paid) << "a box was paid";

        std::vector<BoxesAndMoney> lastSeconds;
        // Each frame of the next three seconds is noted, since the test does not know in which one
        // the game saved. A file that held a box without its money, or the money without its box,
        // would match none of them.
        for (double t = 0.0; t < 3.0; t += kit.harness().frameTime()) {
            kit.harness().Step();
            lastSeconds.push_back({kit.main()->Money(), store->A + stacker->BoxNumber});
        }
        const BoxesAndMoney file = InTheFile();
        EXPECT_NE(std::find(lastSeconds.begin(), lastSeconds.end(), file), lastSeconds.end())
            << "the file holds " << file.boxes << " boxes and " << file.money << " money; the last moment "
            << lastSeconds.back().boxes << " and " << lastSeconds.back().money;

        kit.Restart(hfkit::SaveFirst::No);
        // The restart builds the scene again, so the line and the stacker are looked up anew. What
        // the new stacker has received since the start is taken off below, because the file cannot
        // know about it.
        line = kit.hub()->lsx.get();
        stacker = line->normal->transform()->Find("npc5")->gameObject()->GetComponent<npc5>();
        // The boxes paid for and not yet stacked are carried on after the start.
        EXPECT_EQ(line->boxStorage->A + stacker->BoxNumber - stacker->received, file.boxes);
    }
}

TEST(PackingLine, AJobThatWaitsForRoomKeepsItsOneReservedPieceSoEveryPieceTakenIsCarried) {
    HeadFactoryKit kit(Packing());
    kit.Build(Stations(true));
    liushuixianUI* line = kit.hub()->lsx.get();
    eng::Transform* parts = line->normal->transform();
    npc2* loader = parts->Find("npc2")->gameObject()->GetComponent<npc2>();
    liushuixian* conveyor = parts->Find("liushuixian1")->gameObject()->GetComponent<liushuixian>();
    liushuixianHJ* shelf = line->hj.get();
    xiangzi* store = line->boxStorage.get();
    // Fill the store just after a job reserved its piece, before the pick-up.
    for (int i = 0; i < 600 && !(loader->gongzuio && loader->banyun); ++i) kit.harness().Step();
    ASSERT_TRUE(loader->gongzuio && loader->banyun);
    // FeedShelf is not used in this test: pieces added to the shelf would hide those taken from
    // it. The difference from this count is therefore exactly what the loader took.
    const int onShelf = shelf->CheeseStagingNumber();
    const long long put = conveyor->spawned;
    // This fills every free place after the job has been given but before the loader has its
    // piece. The job must now wait, and without reserving another piece at each frame of the wait.
    store->StorageBox(store->GetCountBox());
    kit.RunSeconds(40.0);
    EXPECT_EQ(shelf->CheeseStagingNumber(), onShelf) << "nothing is taken while the store is full";
    store->RemoveBox(store->A);
    kit.RunSeconds(20.0);
    const int inHand = loader->zhishi->activeSelf() ? 1 : 0;
    EXPECT_GT(conveyor->spawned, put);
    // If the shelf went from 10 to 7, then 2 pieces on the belt and 1 in hand account for all of
    // them. A job that reserved again while waiting would take more from the shelf than reaches
    // the belt.
    EXPECT_EQ(onShelf - shelf->CheeseStagingNumber(), conveyor->spawned - put + inHand);
}

// ---- the order office ----

struct Office {
    // With a truck count above 0 the line stays locked, so no new box arrives and the tests decide
    // with StorageBox how many there are. The pointers stay valid until the kit restarts.
    explicit Office(int trucks) : kit(Packing(trucks)) {
        kit.Build(Stations());
        hub = kit.hub();
        office = hub->dingdan.get();
        store = hub->storageBox.get();
        panel = OrderPanel::Instance();
    }
    int Carried() const { return static_cast<int>(Figure(kit, "goods.boxes.carriers")); }

    HeadFactoryKit kit;
    shuju* hub = nullptr;
    dingdan* office = nullptr;
    xiangzi* store = nullptr;
    OrderPanel* panel = nullptr;
};

TEST(OrderOffice, UnitEightThirtyTwoSetsTheTrucksAndDoorsAndTheCarriersWalkAtTheOfficeSpeed) {
    Office at(2);
    // Level 2 of the unit gives the first two trucks. The man entries run the other way: the third
    // is shown while its truck is absent, and the first two are hidden.
    EXPECT_TRUE(at.office->hc->gameObject()->activeSelf());
    EXPECT_TRUE(at.office->truck2->gameObject()->activeSelf());
    EXPECT_FALSE(at.office->truck3->gameObject()->activeSelf());
    EXPECT_FALSE(at.office->men[0]->activeSelf());
    EXPECT_FALSE(at.office->men[1]->activeSelf());
    EXPECT_TRUE(at.office->men[2]->activeSelf());
    // The worker is found as the first child of the truck, so a change in the order of the truck's
    // children breaks this lookup and the same one in later tests.
    auto* worker = at.office->hc->transform()->GetChild(0)->gameObject()->GetComponent<npc6>();
    ASSERT_NE(worker, nullptr);
    // Unit 831's value x 0.01 x the configured carrier speed.
    OfficeBuildingBase* building = at.kit.main()
                                       ->GetBArea<BAreaBase>(BAreaType::Office)
                                       ->lstBuildings.front()
                                       ->gameObject()
                                       ->GetComponent<OfficeBuildingBase>();
    // The unit's value works as a percentage: 100 gives the configured speed itself and 150 gives
    // one and a half times as much.
    EXPECT_FLOAT_EQ(worker->speed, building->GetUnitLvValue(BUnitType::OrderTruckSpeed) * 0.01f *
                                       DataMgr::gd()->sceneVehicleConfig.truckWorkerMoveSpeed);
    EXPECT_TRUE(at.panel->orderFixed->m_bIsUnlock);
    EXPECT_EQ(at.office->truck2->huoMAX, 20);
}

TEST(OrderOffice, TheFixedTrucksShareOneCountAndTakeExactlyTheNeedThenTheOrderIsClaimedAndPaid) {
    Office at(3);
    OrderFixedCard* card = at.panel->orderFixed.get();
    const int need = card->GetMaxOrderCheese();
    ASSERT_EQ(need, 40) << "level 3 counts the fixed order twice";
    // There are 47 boxes for a need of 40. Without the spare seven, the store would simply run
    // empty, and carriers that take too many would go unnoticed.
    at.store->StorageBox(need + 7);
    const int before = at.store->A;
    // The reward is read while the order is in hand, because the claim that follows its completion
    // clears the frozen value.
    const float reward = card->GetRewardValues(ResourcesType::Money, 0.0f);
    const double coins = at.kit.main()->Coin();

    int most = 0;
    for (int s = 0; s < 900 && card->m_bIsAccept; ++s) {
        at.kit.RunSeconds(1.0);
        most = std::max(most, at.Carried());
        // This is checked every second, not just at the end, so a box counted twice or dropped for
        // a while on its way is caught even if the final numbers agree.
        EXPECT_EQ(before - at.store->A, at.office->soldBoxes + at.Carried())
            << "every box taken is on its way";
    }
    EXPECT_FALSE(card->m_bIsAccept) << "the fixed order completed";
    EXPECT_EQ(at.office->soldBoxes, need);
    EXPECT_EQ(at.store->A, before - need) << "no box more than the need left the store";
    EXPECT_EQ(at.Carried(), 0);
    EXPECT_LE(most, 4) << "two carriers, at most two boxes each";
    EXPECT_EQ(Figure(at.kit, "flow.boxes.sold"), need);
    EXPECT_TRUE(at.office->truck2->kgiauan2);
    EXPECT_TRUE(card->m_bIsCdStatus) << "the next fixed order waits for its cooldown";
    // The claim pays the frozen money reward and the coins; both trucks pay the delivery reward of 13.
    EXPECT_NEAR(at.kit.Paid("Order_Reward", ResourcesType::Money), reward, 1e-3);
    EXPECT_NEAR(at.kit.main()->Coin() - coins, 6.0, 1e-6);
    // The two trucks fill one order together, yet each pays its own delivery reward when it drives
    // off, which gives 26. The order's reward above is paid once.
    EXPECT_NEAR(at.kit.Paid("orders", ResourcesType::Money), 2 * 13.0, 1e-6);
}

TEST(OrderOffice, TheSelectedOrderIsLoadedOnlyOnceAcceptedAndItsTruckStandsAtTheBayFourSecondsLater) {
    Office at(1);
    // Only the selected order's truck.
    at.office->truck2->gameObject()->SetActive(false);
    at.office->truck3->gameObject()->SetActive(false);
    OrderSelectedCard* card = at.panel->orderSelected.get();
    const int need = card->GetMaxOrderCheese();
    ASSERT_GT(need, 0);
    // Five boxes more than the need are stored, so the later check that 5 remain shows that
    // loading stopped at the need and not because the store was empty.
    at.store->StorageBox(need + 5);
    at.kit.RunSeconds(30.0);
    EXPECT_EQ(at.office->soldBoxes, 0) << "no order accepted, no box leaves";
    EXPECT_EQ(at.store->A, need + 5);

    huoche* truck = at.office->hc.get();
    // A truck that is away has this flag set. Setting it by hand makes the acceptance below bring
    // the truck in, so the four seconds of the drive can be measured.
    truck->kgiauan2 = true;  // as after a delivery: away
    card->AcceptBtnOnClick();
    EXPECT_EQ(truck->huoMAX, need);
    EXPECT_EQ(at.office->zhuangtai, 2);
    // The two waits enclose the arrival: the flag is still set after 3.5 seconds and cleared after
    // 4.5. Carriers can load once it is cleared.
    at.kit.RunSeconds(3.5);
    EXPECT_TRUE(truck->kgiauan2) << "still driving in";
    at.kit.RunSeconds(1.0);
    EXPECT_FALSE(truck->kgiauan2) << "at the bay after 4 s";

    for (int s = 0; s < 600 && !card->m_bIsCanClaim; ++s) at.kit.RunSeconds(1.0);
    EXPECT_TRUE(card->m_bIsCanClaim);
    EXPECT_EQ(card->GetCurOrderCheese(), need);
    EXPECT_EQ(at.office->soldBoxes, need);
    EXPECT_EQ(at.store->A, 5);
    EXPECT_EQ(at.office->cishu, 1.0f);
    EXPECT_TRUE(truck->kgiauan2) << "the full truck drove off";
    // The delivery reward is paid when the full truck leaves, without a claim. The test does not
    // claim the order, so its own reward is no part of this amount.
    EXPECT_NEAR(at.kit.Paid("orders", ResourcesType::Money), 13.0, 1e-6);
}

TEST(OrderOffice, TheOlderDisplayShowsTheWaitThenTheLoadingViewsWithTheOrdersNeedValueAndLoad) {
    Office at(1);
    at.office->truck2->gameObject()->SetActive(false);
    at.office->truck3->gameObject()->SetActive(false);
    dingdan* office = at.office;
    // The sizes and the entries are checked with ASSERT before the two helpers below index into
    // the lists, so a missing entry ends the test here and is not read.
    ASSERT_EQ(office->shijianui.size(), 11u);
    for (const eng::Ref<eng::Text>& text : office->shijianui) ASSERT_TRUE(text);
    ASSERT_EQ(office->UI.size(), 6u);
    for (const eng::Ref<eng::GameObject>& view : office->UI) ASSERT_TRUE(view);
    ASSERT_TRUE(office->huowu);
    ASSERT_TRUE(office->huowu2);
    const auto text = [office](int i) { return office->shijianui[static_cast<std::size_t>(i)]->text(); };
    const auto shown = [office](int i) { return office->UI[static_cast<std::size_t>(i)]->activeSelf(); };

    at.kit.RunSeconds(2.0);
    // The display counts down from five minutes. Comparing just "04:5" leaves room for the few
    // frames of the start, so 04:58 and 04:57 both pass.
    EXPECT_TRUE(text(0).starts_with("04:5")) << text(0);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2) || shown(3));
    EXPECT_FALSE(shown(0) || shown(4) || shown(5)) << "the buttons' panels start closed";

    OrderSelectedCard* card = at.panel->orderSelected.get();
    const int need = card->GetMaxOrderCheese();
    ASSERT_GT(need, 0);
    at.store->StorageBox(need);
    card->AcceptBtnOnClick();
    at.kit.RunSeconds(0.1);
    // The expected text uses the same format as the display, without decimals and with separators
    // between the thousands, so 1234 becomes "1,234".
    const std::string value = CompositeFormat("{0:N0}", office->qian);
    for (int i : {2, 8, 10}) EXPECT_EQ(text(i), value) << i;
    for (int i : {1, 4, 7, 9}) EXPECT_EQ(text(i), std::to_string(need)) << i;
    EXPECT_EQ(text(3), "05:00");
    EXPECT_EQ(text(5), "05:00");
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2) && shown(3));
    ASSERT_TRUE(at.kit.harness().StepUntil([&] { return office->hc->huo > 0; }, 60 * 120));
    // The display may have been refreshed before the carrier put down his boxes in that frame. One
    // more step lets the text and the sliders catch up with the load.
    at.kit.harness().Step();
    const int load = office->hc->huo;
    EXPECT_EQ(text(6), std::to_string(load) + "/" + std::to_string(need));
    EXPECT_FLOAT_EQ(office->huowu->value(), static_cast<float>(load) / static_cast<float>(need));
    EXPECT_FLOAT_EQ(office->huowu2->value(), office->huowu->value());
}

// The body of a truck ("Drive"): how far it is from its bay, and whether it is on the scene.
float FromBay(const OrderTruck* truck) {
    // The drive moves this child and not the truck itself, so its local position is the distance
    // from the bay and is exactly 0 while the truck is parked.
    return truck->transform()->Find("Drive")->localPosition().magnitude();
}
bool OnScene(const OrderTruck* truck) {
    return truck->transform()->Find("Drive")->gameObject()->activeSelf();
}
int LoadShown(const OrderTruck* truck) {
    eng::Transform* load = truck->transform()->Find("Drive/Load");
    int shown = 0;
    // Each active child adds 1, because a bool counts as 0 or 1 in the sum.
    for (std::size_t i = 0; i < load->childCount(); ++i)
        shown += load->GetChild(i)->gameObject()->activeSelf();
    return shown;
}

TEST(OrderOffice, AFullTruckVisiblyDrivesFromItsBayToTheRoadAndBackWithItsLoadOnTheBed) {
    Office at(1);
    at.office->truck2->gameObject()->SetActive(false);
    at.office->truck3->gameObject()->SetActive(false);
    OrderSelectedCard* card = at.panel->orderSelected.get();
    const int need = card->GetMaxOrderCheese();
    at.store->StorageBox(need);
    card->AcceptBtnOnClick();
    huoche* truck = at.office->hc.get();
    bool partly = false;
    for (int s = 0; s < 6000 && !truck->kgiauan2; ++s) {
        at.kit.RunSeconds(0.1);
        // The truck may fill up and leave within the step just run. Its distance is then no longer
        // 0, so the loop ends before the checks meant for a parked truck.
        if (truck->kgiauan2) break;
        EXPECT_EQ(FromBay(truck), 0.0f) << "it stands at the bay while loading";
        if (truck->huo > 0 && truck->huo < need) {
            partly = true;
            // The six shown boxes follow the load, rounded up. With a need of 20, one box gives (6
            // + 19) / 20 = 1 and seven give (42 + 19) / 20 = 3, so even a single box is visible.
            EXPECT_EQ(LoadShown(truck), (6 * truck->huo + need - 1) / need);
        }
    }
    ASSERT_TRUE(truck->kgiauan2) << "the full truck left";
    // The check on the shown load runs just for a partly filled truck. This makes sure that it ran
    // at least once.
    EXPECT_TRUE(partly);
    at.kit.RunSeconds(1.5);
    EXPECT_GT(FromBay(truck), 2.0f) << "on the road";
    EXPECT_LT(FromBay(truck), 12.0f);
    EXPECT_EQ(LoadShown(truck), 6) << "with the boxes on its bed";
    at.kit.RunSeconds(2.0);
    EXPECT_FALSE(OnScene(truck)) << "gone";

    truck->DriveIn();
    at.kit.RunSeconds(1.0);
    EXPECT_TRUE(OnScene(truck));
    EXPECT_GT(FromBay(truck), 2.0f) << "coming in on the road";
    // The truck is visible again but still counts as away. If the flag were cleared at the start
    // of the drive, carriers would load a truck that has not arrived.
    EXPECT_TRUE(truck->kgiauan2);
    at.kit.RunSeconds(3.2);
    EXPECT_FALSE(truck->kgiauan2);
    EXPECT_LT(FromBay(truck), 0.01f) << "at its bay when it can be loaded";
    EXPECT_EQ(at.store->A, 0);
    EXPECT_EQ(at.office->soldBoxes, need);
}

TEST(OrderOffice, ACarrierTakesTheLeastOfTheStoreTwoAndTheRemainingNeed) {
    struct Case {
        int boxes;
        int remaining;
        int taken;
    };
    // The amounts are the least of the three numbers: min(5, 2, 1) = 1, min(1, 2, 5) = 1, min(5,
    // 2, 5) = 2 and min(3, 2, 0) = 0. Each limit decides at least one row.
    for (const Case& c : {Case{5, 1, 1}, Case{1, 5, 1}, Case{5, 5, 2}, Case{3, 0, 0}}) {
        Office at(1);
        at.office->truck2->gameObject()->SetActive(false);
        at.office->truck3->gameObject()->SetActive(false);
        OrderSelectedCard* card = at.panel->orderSelected.get();
        const int need = card->GetMaxOrderCheese();
        ASSERT_GE(need, 5);
        card->AcceptBtnOnClick();
        // The order's count and the truck's load are set to the same number, as they would be
        // after real deliveries. The ASSERT on the need keeps both from going below 0.
        card->UpdateInOrderCheese(need - c.remaining);
        at.office->hc->huo = need - c.remaining;
        at.store->StorageBox(c.boxes);
        auto* worker = at.office->hc->transform()->GetChild(0)->gameObject()->GetComponent<npc6>();
        for (int s = 0; s < 120 && !worker->banyun; ++s) at.kit.RunSeconds(0.5);
        // The flag is expected even when nothing is needed. The carrier finishes his visit to the
        // store with empty hands, and so the last row ends its wait as well.
        EXPECT_TRUE(worker->banyun) << c.boxes << " boxes, " << c.remaining << " needed";
        EXPECT_EQ(worker->curCrarry, c.taken) << c.boxes << " boxes, " << c.remaining << " needed";
        EXPECT_EQ(at.store->A, c.boxes - c.taken);
    }
}

TEST(OrderOffice, BoxesInACarriersHandsSurviveARestartAndTheSoldCountGoesOn) {
    Office at(1);
    at.office->truck2->gameObject()->SetActive(false);
    at.office->truck3->gameObject()->SetActive(false);
    OrderSelectedCard* card = at.panel->orderSelected.get();
    card->AcceptBtnOnClick();
    at.store->StorageBox(10);
    auto* worker = at.office->hc->transform()->GetChild(0)->gameObject()->GetComponent<npc6>();
    // The wait asks for both, the flag and two boxes, so the restart falls while the carrier is
    // between the store and the truck. Short steps keep the loop from passing over that walk.
    for (int s = 0; s < 240 && !(worker->banyun && worker->curCrarry == 2); ++s) at.kit.RunSeconds(0.25);
    ASSERT_EQ(worker->curCrarry, 2);
    const int sold = static_cast<int>(at.office->soldBoxes);
    const hfkit::Counters before = at.kit.Restart();
    EXPECT_EQ(at.kit.Goods().at("goods.boxes.store"), before.at("goods.boxes.store"));
    // The carrier comes back with its two boxes (and may have loaded them already).
    const double after =
        *at.kit.Good("boxes.carriers") + static_cast<double>(at.kit.hub()->dingdan->soldBoxes);
    EXPECT_EQ(after, sold + 2.0);
    // The truck's limit comes from the accepted order. Without it the carriers would find no need
    // to fill after the restart, and the order would stand still.
    EXPECT_TRUE(at.kit.hub()->dingdan->hc->huoMAX > 0) << "the accepted order went back to its truck";
}

// ---- the whole scene ----

TEST(PackingAndOrders, InTheRealSceneEveryBoxMadeIsStoredHeldCarriedOrSoldAndEveryPaymentIsItsFormula) {
    hfkit::KitOptions options = Packing();
    options.storeInts[hfkit::BuildingLevelKey(8, 81)] = 3;
    options.storeInts[hfkit::UnitLevelKey(832, 813201)] = 3;
    // Longer frames mean fewer steps for the ten minutes of play in the full scene: 12000 steps
    // for the 600 seconds.
    options.frameTime = 1.0 / 20.0;
    HeadFactoryKit kit(options);
    kit.Build();
    shuju* hub = kit.hub();
    OrderPanel* panel = OrderPanel::Instance();
    ASSERT_NE(panel, nullptr);
    panel->orderSelected->AcceptBtnOnClick();
    // The reward is read once and later multiplied by the number of fixed orders, which holds as
    // long as nothing in this run changes the value of a box or the multiplier.
    const float reward = panel->orderFixed->GetRewardValues(ResourcesType::Money, 0.0f);
    const float perBox = hub->lsx->BoxIncome();

    FeedShelf(kit, 600.0);
    const double received = Figure(kit, "flow.boxes.received");
    const double sold = Figure(kit, "flow.boxes.sold");
    EXPECT_GT(sold, 0.0) << "boxes reached the orders";
    // Boxes still in the last worker's hands have been received but not stored, so they are taken
    // off on the left. Each remaining box must be in the store, with a carrier or sold.
    EXPECT_EQ(received - Figure(kit, "goods.boxes.stacker"),
              Figure(kit, "goods.boxes.store") + Figure(kit, "goods.boxes.carriers") + sold);
    EXPECT_NEAR(kit.Paid("packing", ResourcesType::Money), received * perBox, 1e-3 * received * perBox);
    // A truck pays 13 when it drives off full: the selected truck once per selected order, both fixed trucks
    // once per fixed order; each fixed order is claimed at once for its frozen money reward.
    const int orders = panel->orderSaveNumb;
    const int selected = static_cast<int>(hub->dingdan->cishu);
    const int fixed = orders - selected;
    EXPECT_GE(fixed, 1);
    // With one selected and two fixed orders finished, the trucks drive off 1 + 2 * 2 = 5 times
    // and pay 65.
    EXPECT_NEAR(kit.Paid("orders", ResourcesType::Money), 13.0 * (selected + 2 * fixed), 1e-6);
    // The selected order is accepted but not claimed in this test, so its reward is missing from
    // this sum and just the fixed orders count.
    EXPECT_NEAR(kit.Paid("Order_Reward", ResourcesType::Money), fixed * reward, 1e-3 * fixed * reward);
    // Nothing in the scene is a wheel: the older dock (which would pay 100 under "packing") and the cutter
    // never see one.
    for (eng::Transform* each : eng::FindObjectsOfType<eng::Transform>(true))
        EXPECT_FALSE(each->gameObject()->CompareTag(qiege::kWheelTag)) << each->gameObject()->name();
}

}  // namespace
