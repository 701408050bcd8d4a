#pragma once
// The order record that the carriers of both worlds fill box by box: the Head Factory's order trucks and
// the New Factory's order carts hold one and report every load to it.

#include "framework/base_behavior.h"

class OrderBase : public BaseBehavior {
public:
    virtual int GetCurOrderCheese() { return 0; }
    virtual int GetMaxOrderCheese() { return 0; }
    virtual void UpdateInOrderCheese(int num) { (void)num; }
    // Never below 0, never past the need.
    void AddInOrderCheese(int num);
    int GetIncomplete() { return GetMaxOrderCheese() - GetCurOrderCheese(); }
    // The carrier has taken the order.
    virtual void AcceptStatus() {}
};
