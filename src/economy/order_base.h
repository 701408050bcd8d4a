#pragma once
// The order record that the carriers of both worlds fill box by box: the Head Factory's order trucks and
// the New Factory's order carts hold one and report every load to it. The order screen's cards derive from
// it; it sits down here so that the carriers' floor can hold one.

#include <algorithm>
#include <cstdint>

#include "framework/base_behavior.h"

class OrderBase : public BaseBehavior {
public:
    virtual int GetCurOrderCheese() { return 0; }
    virtual int GetMaxOrderCheese() { return 0; }
    virtual void UpdateInOrderCheese(int num) { (void)num; }
    // Never below 0, never past the need.
    void AddInOrderCheese(int num) {
        const std::int64_t sum = std::int64_t{GetCurOrderCheese()} + num;
        UpdateInOrderCheese(
            static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::max(0, GetMaxOrderCheese()))));
    }
    int GetIncomplete() { return GetMaxOrderCheese() - GetCurOrderCheese(); }
    // The carrier has taken the order.
    virtual void AcceptStatus() {}
};
