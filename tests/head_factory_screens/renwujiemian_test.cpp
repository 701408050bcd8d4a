// The task book on a small world 1: the hub, its two farms and the stations the tested pages watch, whose
// level slots the tests set as the stations would.

#include <gtest/gtest.h>

#include "economy/hub_fixture.h"
#include "engine/platform/player_prefs.h"
#include "head_factory/office/jinku.h"
#include "head_factory/orders/dingdan.h"
#include "head_factory/packing/liushuixian_ui.h"
#include "head_factory/visitors/tingche.h"
#include "head_factory_screens/renwujiemian.h"

namespace {

using hub_test::HubWorld;
using M = renwujiemian::Measure;

class TaskBookTest : public ::testing::Test {
protected:
    // Preferences of an earlier session, then the scene.
    void Open(int page = 0, int claimed1 = 0, int claimed2 = 0, int claimed3 = 0) {
        w.emplace(hub_test::HubOptions::Returning(0.0f, [=] {
            if (page) eng::PlayerPrefs::SetInt("renwu0", page);
            eng::PlayerPrefs::SetInt("renwu1", claimed1);
            eng::PlayerPrefs::SetInt("renwu2", claimed2);
            eng::PlayerPrefs::SetInt("renwu3", claimed3);
        }));
        eng::testing::Harness& h = w->harness();
        h.Build([&] {
            book = h.Add<renwujiemian>("renwujiemian");
            shuju* hub = w->hub;
            book->sj = hub;
            hub->tc = h.Add<tingche>("tingche");
            hub->lsx = h.Add<liushuixianUI>("liushuixian");
            hub->dingdan = h.Add<dingdan>("dingdan");
            hub->jinku = h.Add<jinku>("jinku");
        });
        w->Start();
    }
    float Money() { return w->main().GetCurResources(ResourcesType::Money); }
    float Diamonds() { return w->main().GetCurResources(ResourcesType::Diamond); }

    std::optional<HubWorld> w;
    renwujiemian* book = nullptr;
};

TEST_F(TaskBookTest, AFirstStartOpensPageOneAndAClaimPaysOnceAndOnlyForAFinishedTask) {
    Open();
    EXPECT_EQ(book->renwuye, 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("renwu0", 0), 1);

    // 1c "Earn $1000": not met yet.
    const float before = Money();
    book->wancheng3();
    EXPECT_EQ(book->renwuye3, 0);
    EXPECT_FLOAT_EQ(Money(), before);

    w->hub->qianjia = 1000.0f;
    book->wancheng3();
    book->wancheng3();
    w->harness().Step();
    EXPECT_FLOAT_EQ(Money(), before + 150.0f) << "one payout for two taps";
    EXPECT_EQ(eng::PlayerPrefs::GetInt("renwu3", 0), 1);
    // The earned counter stays at its goal until the page turns.
    w->hub->qianjia = 5.0f;
    w->harness().Step();
    EXPECT_FLOAT_EQ(w->hub->qianjia, 1000.0f);
    // Unfinished tasks, and the page turn of an incomplete page, pay nothing.
    book->wancheng1();
    book->zuanshi();
    book->zuanshi2();
    EXPECT_EQ(book->renwuye, 1);
    EXPECT_FLOAT_EQ(Money(), before + 150.0f);
}

TEST_F(TaskBookTest, ACompletePageGivesItsTwoTensOnceEachEvenAfterAReloadAndThenTurns) {
    Open(1, 1, 1, 1);
    const float diamonds = Diamonds();
    book->zuanshi2();
    book->zuanshi2();
    EXPECT_FLOAT_EQ(Diamonds(), diamonds + 10.0f);
    // A new start of the scene finds the second ten taken.
    book->zhixing();
    book->zuanshi2();
    EXPECT_FLOAT_EQ(Diamonds(), diamonds + 10.0f);

    w->hub->qianjia = 400.0f;
    book->zuanshi();
    book->zuanshi();
    EXPECT_FLOAT_EQ(Diamonds(), diamonds + 20.0f);
    EXPECT_EQ(book->renwuye, 2);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("renwu0", 0), 2);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(eng::PlayerPrefs::GetInt(renwujiemian::RowKey(row), 9), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(renwujiemian::kDoubleKey, 9), 0);
    EXPECT_FLOAT_EQ(w->hub->qianjia, 0.0f);
}

TEST_F(TaskBookTest, TasksTwentyFourCAndTwentyNineBLeaveTheNextOrderTaskAtOneOfTwo) {
    for (int page : {24, 29}) {
        SCOPED_TRACE(page);
        // Rows other than the parking charge already taken.
        Open(page, 1, page == 24 ? 1 : 0, page == 24 ? 0 : 1);
        const int row = page == 24 ? 3 : 2;
        w->hub->tc->SetNiuLV(2, page == 24 ? 60 : 80);
        w->harness().Step();
        if (row == 3)
            book->wancheng3();
        else
            book->wancheng2();
        w->harness().Step();
        EXPECT_FLOAT_EQ(w->hub->dingdan->cishu, 1.0f);
        book->zuanshi();
        // The next page's order task ("Complete order 2 times") starts from 1 of 2.
        const int orderRow = page == 24 ? 3 : 1;
        EXPECT_EQ(renwujiemian::TaskOf(page + 1, orderRow).measure, M::Orders);
        EXPECT_FALSE(book->IsMet(renwujiemian::TaskOf(page + 1, orderRow)));
        w->hub->dingdan->CountCompletedOrder();
        EXPECT_TRUE(book->IsMet(renwujiemian::TaskOf(page + 1, orderRow)));
    }
}

TEST_F(TaskBookTest, PageThirtyTurnedFinishesTheBookAndNothingPaysAfterwards) {
    Open(30, 1, 1, 1);
    book->UI1 = w->harness().CreateObject("UI1");
    book->UI2 = w->harness().CreateObject("UI2");
    book->manji = w->harness().CreateObject("manji");
    book->manji->SetActive(false);
    book->zuanshi();
    w->harness().Step();
    EXPECT_EQ(book->renwuye, 31);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("renwu0", 0), 31);
    EXPECT_TRUE(book->manji->activeSelf());
    EXPECT_FALSE(book->UI1->activeSelf());
    const float money = Money();
    const float diamonds = Diamonds();
    w->hub->qianjia = 1e6f;
    book->wancheng3();
    book->zuanshi();
    book->zuanshi2();
    EXPECT_FLOAT_EQ(Money(), money);
    EXPECT_FLOAT_EQ(Diamonds(), diamonds);
    EXPECT_EQ(book->renwuye, 31);
}

TEST_F(TaskBookTest, VaultTipsAreMetByTheFlagAndMissingStationsReadZero) {
    Open(2);
    const renwujiemian::Task& tips = renwujiemian::TaskOf(2, 3);
    EXPECT_EQ(tips.measure, M::VaultTips);
    EXPECT_FALSE(book->IsMet(tips));
    w->hub->jinku->renwukaiguan = true;
    EXPECT_TRUE(book->IsMet(tips));
    // No brine pools, ripening building or office in this world.
    for (M measure : {M::BrineEquipment, M::RipeningCount, M::Forklifts, M::MilkTruckSpeed, M::TankCapacity})
        EXPECT_EQ(book->Read(measure), 0.0f);
}

}  // namespace
