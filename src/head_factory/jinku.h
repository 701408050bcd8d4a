#pragma once
// The Head Factory vault. For now it carries what the tap router calls: the payout of its tips, which
// starts its tip time again; the money it pays comes with the vault.

#include "economy/building_base.h"

class jinku : public BuildingBase {
public:
    // Seconds of tips gathered since the last payout.
    float time = 0.0f;

    // The vault pays out its tips.
    void jiaqian() { time = 0.0f; }
};
