#pragma once
// The shop's sections and the manager kinds its callers name.

#include <cstdint>

#include "framework/dairy_enum.h"

// The shop has tiles for Chest, Diamona, Coin and Time; a request for Tickets only opens it.
#define DAIRY_SHOP_GET_TYPE(X, E) \
    X(E, Chest, 0)                \
    X(E, Diamona, 1)              \
    X(E, Tickets, 2)              \
    X(E, Coin, 3)                 \
    X(E, Time, 4)
DAIRY_ENUM(ShopGetType, int32_t, DAIRY_SHOP_GET_TYPE);

#define DAIRY_SHOP_MANAGER_TYPE(X, E) X(E, None, 0)
DAIRY_ENUM(ShopManagerType, int32_t, DAIRY_SHOP_MANAGER_TYPE);
