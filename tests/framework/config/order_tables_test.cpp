#include "framework/config/order_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/config/leaderboard_cofing.h"

namespace {

OrderData Order(int id, int customer, int need = 1, int minStar = 0, int maxStar = 5) {
    OrderData order;
    order.id = id;
    order.customerId = customer;
    order.orderNeed = need;
    order.minStar = minStar;
    order.maxStar = maxStar;
    return order;
}

struct Table {
    SelectedOrderConfig config;
    std::vector<OrderCustomer> customerRows;
    RowIndex<int, OrderCustomer> customers;

    explicit Table(std::vector<OrderData> orders, int customerCount = 10) {
        config.orders = std::move(orders);
        for (int id = 1; id <= customerCount; ++id) customerRows.push_back(OrderCustomer{id, "", "", "", 0});
        for (OrderCustomer& row : customerRows) customers[row.id] = &row;
    }
    std::vector<int> Draw(int count, int star = 0, int boxes = 0, int limit = 20) const {
        return config.GetRandomOrders(count, star, boxes, limit, customers);
    }
};

std::set<int> AsSet(const std::vector<int>& ids) {
    return {ids.begin(), ids.end()};
}

TEST(SelectedOrders, TheBoxCapIsTheLimitTheStoredBoxesOr9999) {
    const Table table({Order(1, 1, 20), Order(2, 2, 21), Order(3, 3, 30), Order(4, 4, 31), Order(5, 5, 9999),
                       Order(6, 6, 10000)});
    struct Case {
        int boxes;
        std::set<int> fitting;
    };
    for (const Case& c : {Case{10, {1}}, Case{30, {1, 2, 3}}, Case{10000, {1, 2, 3, 4, 5}}}) {
        eng::LogCapture log;
        eng::Random::InitState(c.boxes);
        const std::vector<int> drawn = table.Draw(static_cast<int>(c.fitting.size()), 0, c.boxes, 20);
        EXPECT_EQ(AsSet(drawn), c.fitting) << c.boxes << " boxes";
        EXPECT_EQ(drawn.size(), c.fitting.size());
        EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Error), 0);
    }
}

TEST(SelectedOrders, OneOrderPerCustomerAndOneOfTheExclusiveOrders) {
    Table table({Order(1, 1), Order(2, 1), Order(3, 2), Order(4, 3), Order(5, 4), Order(6, 5)});
    table.config.orderOnly = {4, 5, 6};
    for (int seed = 0; seed < 40; ++seed) {
        eng::LogCapture log;
        eng::Random::InitState(seed);
        const std::vector<int> drawn = table.Draw(3);
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(AsSet(drawn).size(), 3u) << seed;
        EXPECT_LE(std::count(drawn.begin(), drawn.end(), 1) + std::count(drawn.begin(), drawn.end(), 2), 1)
            << seed;
        const auto exclusive = std::count_if(drawn.begin(), drawn.end(), [](int id) { return id >= 4; });
        EXPECT_LE(exclusive, 1) << seed;
        // Customers 1 (once), 2 and one exclusive order always fill three places.
        EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Error), 0) << seed;
    }
}

TEST(SelectedOrders, ADrawIsTheSameForTheSameSeed) {
    const Table table({Order(1, 1), Order(2, 2), Order(3, 3), Order(4, 4), Order(5, 5)});
    eng::Random::InitState(7);
    const std::vector<int> first = table.Draw(3);
    eng::Random::InitState(7);
    EXPECT_EQ(table.Draw(3), first);
}

TEST(SelectedOrders, TooFewFittingOrdersFallBackToAnyOrdersAndSaySo) {
    const Table table({Order(1, 1, 1, 0, 0), Order(2, 2, 1, 3, 5), Order(3, 3, 500)});
    eng::LogCapture log;
    eng::Random::InitState(1);
    const std::vector<int> drawn = table.Draw(4, 0, 0, 20);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0], 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "订单配置数据不够!(启用纯随机)"));
    for (int id : drawn) EXPECT_TRUE(id >= 1 && id <= 3);
}

TEST(SelectedOrders, EmptyTablesCountsAboveTheRowsAndMissingCustomersDoNotCrash) {
    eng::LogCapture log;
    const Table empty({});
    EXPECT_TRUE(empty.Draw(3).empty());
    EXPECT_TRUE(empty.config.GetFirstOrders(2).empty());

    const Table orphans({Order(1, 77), Order(2, 78)}, 0);
    EXPECT_EQ(AsSet(orphans.Draw(2)), (std::set<int>{1, 2}));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "customer 77, which has no row"));

    const Table three({Order(1, 1), Order(2, 2), Order(3, 3)});
    EXPECT_EQ(three.Draw(-1), std::vector<int>{});
    const std::vector<int> first = three.config.GetFirstOrders(5);
    EXPECT_EQ(AsSet(first), (std::set<int>{1, 2, 3}));
}

TEST(SelectedOrders, FirstOrdersAreTheFirstRowsInAnyArrangement) {
    const Table table({Order(10, 1), Order(20, 2), Order(30, 3), Order(40, 4)});
    std::set<std::vector<int>> arrangements;
    for (int seed = 0; seed < 30; ++seed) {
        eng::Random::InitState(seed);
        const std::vector<int> first = table.config.GetFirstOrders(3);
        EXPECT_EQ(AsSet(first), (std::set<int>{10, 20, 30}));
        arrangements.insert(first);
    }
    EXPECT_GT(arrangements.size(), 1u);
}

TEST(SelectedOrders, GetOrderHandsOutCopies) {
    Table table({Order(1, 1, 5), Order(1, 2, 6), Order(2, 1, 7)});
    std::optional<OrderData> order = table.config.GetOrder(1);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->customerId, 2);  // the later row of the id
    order->orderNeed += 10;
    EXPECT_EQ(table.config.GetOrder(1)->orderNeed, 6);

    eng::LogCapture log;
    EXPECT_FALSE(table.config.GetOrder(99));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "不存在配置，id 99"));
}

TEST(Leaderboard, ScoreCurves) {
    struct Case {
        std::vector<int> counts;
        std::vector<float> scores;
        int minutes;
        float expected;
    };
    const std::vector<Case> cases = {
        {{60, 60}, {2, 3}, 90, 210.0f},
        {{60}, {2, 3}, 90, 210.0f},  // the single count serves every segment
        {{60, 60}, {2, 3}, 0, 0.0f},
        {{60, 60}, {2, 3}, 500, 300.0f},  // minutes past the curve add
                                          // nothing
        {{60, 60}, {2, 3}, 30, 60.0f},
        {{}, {2, 3}, 30, 0.0f},
        {{60}, {}, 30, 0.0f},
        {{60}, {2}, -5, 0.0f},
        {{10, 20}, {5, 2}, 8, 40.0f},
        {{10, 20}, {5, 2}, 25, 80.0f},
        {{10, 20}, {5, 2}, 40, 90.0f},  // flat after 30
        {{10}, {5, 2, 1}, 25, 75.0f},   // the last count serves the third segment too
    };
    for (const Case& c : cases) {
        PlayerMsg player;
        player.lstCount = c.counts;
        player.lstScore = c.scores;
        EXPECT_FLOAT_EQ(player.GetCurScore(c.minutes), c.expected) << c.minutes << " minutes";
    }
    {
        eng::LogCapture log;
        PlayerMsg uncounted{3, "u", {}, {2.0f}};
        EXPECT_FLOAT_EQ(uncounted.GetCurScore(30), 0.0f);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "PlayerMsg 3"));
    }

    LeaderboardCofing board;
    board.rankAreas = {RankArea{1, 1, 3, 100.0f}, RankArea{1, 4, 9, 50.0f}};
    board.playerMsgs = {PlayerMsg{7, "p", {}, {}}};
    board.Init();
    EXPECT_EQ(board.GetRankAreaMsg(1)->startRank, 4);
    EXPECT_EQ(board.GetPlayerMsg(7)->name, "p");
    EXPECT_EQ(board.GetRankRewardMsg(1), nullptr);
    EXPECT_FALSE(board.isInit);
}

}  // namespace
