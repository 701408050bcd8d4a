#pragma once
// Order rows: the fixed order that refills on its own cooldown and the selectable orders drawn at random.

#include <optional>
#include <string>
#include <vector>

#include "framework/config/config_json.h"
#include "framework/config/res_data.h"
#include "framework/config/row_index.h"

struct OrderData {
    int id = 0;
    int customerId = 0;
    // Cheese boxes needed.
    int orderNeed = 0;
    // 1 marks a best order.
    int bestOrder = 0;
    int minStar = 0;
    int maxStar = 0;
    float rewardMul = 1.0f;
    std::vector<ResGetData> rewards;

    OrderData Clone() const { return *this; }
};
ENG_JSON_DECLARE(OrderData);

struct OrderCustomer {
    int id = 0;
    std::string name;
    std::string icon;
    std::string lines;
    // A handbook entry that must be unlocked before the customer's orders are offered; 0 or less for none.
    int relationId = 0;
};
ENG_JSON_DECLARE(OrderCustomer);

struct FixedOrderConfig {
    int cd = 0;
    int refleshCd = 0;
    OrderData order;
};
ENG_JSON_DECLARE(FixedOrderConfig);

struct SelectedOrderConfig {
    // Box caps never go above this, however many boxes are stored.
    static constexpr int kMaxBoxCap = 9999;

    int firstDayCd = 0;
    int cd = 0;
    // The price of clearing the cooldown.
    ResUseData clearCdUsed;
    // Order ids of which at most one may be drawn at a time.
    std::vector<int> orderOnly;
    std::vector<OrderData> orders;
    // Built on first use.
    RowIndex<int, OrderData> dicOrder;

    // `count` order ids for the current star and stored boxes of the scene, at most one per customer; when
    // the fitting orders run out, any orders (logged). Empty when the table has no orders.
    std::vector<int> GetRandomOrders(int count) const;
    // The same draw with the scene's values and the customer rows given.
    std::vector<int> GetRandomOrders(int count, int star, int boxes, int selectedOrderLimit,
                                     const RowIndex<int, OrderCustomer>& customers) const;
    // The ids of the first `count` orders (at most all of them), in a random arrangement.
    std::vector<int> GetFirstOrders(int count) const;
    // A copy of the row, to adjust without touching the table; nullopt (logged) for an id no row has.
    std::optional<OrderData> GetOrder(int id);
    // Whether a row has that id (nothing logged).
    bool HasOrder(int id);
};
ENG_JSON_DECLARE(SelectedOrderConfig);
