/*
 * Draws ids of selectable orders and looks order rows up by id. A draw first takes fitting rows at
 * random, at most one per customer, and tops up from the whole table when they run out. Draws
 * return ids only; GetOrder turns an id into a copy of its row. GetOrder and HasOrder share one
 * index, built by whichever runs first.
 */
#include "framework/config/order_tables.h"

#include "framework/config/config_json_read.h"

#include <algorithm>
#include <unordered_set>

#include "economy/main_mgr.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"

// Without a scene, star and boxes stay 0. Without root data the limit is 0 and no customer row is
// known, so drawn orders are logged as lacking their customer but can still be picked.
std::vector<int> SelectedOrderConfig::GetRandomOrders(int count) const {
    int star = 0;
    int boxes = 0;
    if (MainMgr* main = MainMgr::Instance()) {
        star = main->Star();
        boxes = main->GetCheeseBoxCount();
    }
    const GameData* root = DataMgr::gd();
    if (!root) return GetRandomOrders(count, star, boxes, 0, {});
    return GetRandomOrders(count, star, boxes, root->originBuildData.selectedOrderLimit,
                           root->dicOrderCustomers);
}

std::vector<int> SelectedOrderConfig::GetRandomOrders(int count, int star, int boxes, int selectedOrderLimit,
                                                      const RowIndex<int, OrderCustomer>& customers) const {
    std::vector<int> picked;
    if (count <= 0) return picked;
    if (orders.empty()) {
        eng::Log::Error("SelectedOrderConfig: the order table has no orders to draw");
        return picked;
    }
    // The limit acts as a floor for small stocks: with a limit of 20, 5 boxes give a cap of 20, 50
    // boxes give 50, and 20000 boxes give 9999.
    const int boxCap = boxes < selectedOrderLimit ? selectedOrderLimit : std::min(boxes, kMaxBoxCap);

    std::vector<const OrderData*> candidates;
    for (const OrderData& order : orders)
        if (order.minStar <= star && star <= order.maxStar && order.orderNeed <= boxCap)
            candidates.push_back(&order);

    std::unordered_set<int> usedCustomers;
    // Each pass removes at least the drawn candidate, so the loop ends even when repeated
    // customers keep it from picking anything.
    while (static_cast<int>(picked.size()) < count && !candidates.empty()) {
        const int at = eng::Random::Range(0, static_cast<int>(candidates.size()));
        const OrderData* order = candidates[static_cast<size_t>(at)];
        candidates.erase(candidates.begin() + at);
        // Drawing an orderOnly row drops the remaining orderOnly rows, so this stage cannot pick
        // two of them.
        if (std::find(orderOnly.begin(), orderOnly.end(), order->id) != orderOnly.end()) {
            std::erase_if(candidates, [&](const OrderData* other) {
                return std::find(orderOnly.begin(), orderOnly.end(), other->id) != orderOnly.end();
            });
        }
        if (!customers.Find(order->customerId)) {
            // Still one order per customer id; the order itself is fine to offer.
            eng::Log::Format(eng::LogLevel::Error,
                             "SelectedOrderConfig: order {} names customer {}, which has no row", order->id,
                             order->customerId);
        }
        // A customer tied to a handbook entry waits for that entry only while a handbook screen exists; the
        // game has none yet, so every customer counts.
        if (!usedCustomers.insert(order->customerId).second) continue;
        picked.push_back(order->id);
    }

    if (static_cast<int>(picked.size()) < count) {
        eng::Log::Error("订单配置数据不够!(启用纯随机)");
        // The fill keeps to one of the orderOnly ids too, unless no other row is left to fill with.
        const auto only = [this](int id) {
            return std::find(orderOnly.begin(), orderOnly.end(), id) != orderOnly.end();
        };
        // The fill disregards star, box and customer limits, and a drawn id normally stays in the
        // list, so ids can repeat, including those picked above.
        std::vector<int> fill;
        const bool hasOnly = std::any_of(picked.begin(), picked.end(), only);
        for (const OrderData& order : orders)
            if (!hasOnly || !only(order.id)) fill.push_back(order.id);
        // Happens when an orderOnly id is already picked and the table holds nothing but orderOnly
        // rows. The table is not empty at this point, so the list now has something to draw.
        if (fill.empty())
            for (const OrderData& order : orders) fill.push_back(order.id);
        while (static_cast<int>(picked.size()) < count) {
            const int at = eng::Random::Range(0, static_cast<int>(fill.size()));
            const int id = fill[static_cast<size_t>(at)];
            picked.push_back(id);
            // The first orderOnly id drawn here removes them all from the list, unless nothing
            // else is in it: emptying it would leave the next draw without a valid index.
            if (only(id) && !std::all_of(fill.begin(), fill.end(), only)) std::erase_if(fill, only);
        }
    }
    return picked;
}

// A negative count gives an empty list; one above the table size is logged and cut to it.
std::vector<int> SelectedOrderConfig::GetFirstOrders(int count) const {
    std::vector<int> result;
    if (count > static_cast<int>(orders.size())) {
        eng::Log::Format(eng::LogLevel::Error, "SelectedOrderConfig: {} first orders asked, the table has {}",
                         count, orders.size());
        count = static_cast<int>(orders.size());
    }
    for (int i = 0; i < count; ++i) {
        const int id = orders[static_cast<size_t>(i)].id;
        // Each id after the first goes to the front or the back. Rows 1, 2, 3 can give 2, 1, 3 but
        // never 1, 3, 2, so not every arrangement is possible.
        if (!result.empty() && eng::Random::Range(0, 2) == 0)
            result.insert(result.begin(), id);
        else
            result.push_back(id);
    }
    return result;
}

// Builds the index only while it is empty, hence not const. It points into orders, so clear
// dicOrder after changing that vector, or lookups follow old addresses.
bool SelectedOrderConfig::HasOrder(int id) {
    if (dicOrder.empty())
        for (OrderData& order : orders) dicOrder[order.id] = &order;
    return dicOrder.Find(id) != nullptr;
}

std::optional<OrderData> SelectedOrderConfig::GetOrder(int id) {
    if (dicOrder.empty())
        for (OrderData& order : orders) dicOrder[order.id] = &order;
    if (const OrderData* order = dicOrder.Find(id)) return order->Clone();
    eng::Log::Format(eng::LogLevel::Error, "不存在配置，id {}", id);
    return std::nullopt;
}

// ---- JSON bindings ----

ENG_JSON_DEFINE(OrderData, id, customerId, orderNeed, bestOrder, minStar, maxStar, rewardMul, rewards)
ENG_JSON_DEFINE(OrderCustomer, id, name, icon, lines, relationId)
ENG_JSON_DEFINE(FixedOrderConfig, cd, refleshCd, order)
ENG_JSON_DEFINE(SelectedOrderConfig, firstDayCd, cd, clearCdUsed, orderOnly, orders)
