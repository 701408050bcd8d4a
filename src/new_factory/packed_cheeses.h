#pragma once
// The New Factory's store of packed cheese boxes. For now it carries its capacity.

#include "framework/base_behavior.h"

class PackedCheeses : public BaseBehavior {
public:
    int m_iMaxStorage = 0;
};
