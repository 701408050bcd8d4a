#pragma once
// The Head Factory's cheese box store. For now it carries its capacity.

#include "framework/base_behavior.h"

class xiangzi : public BaseBehavior {
public:
    int m_iStorageMax = 0;
};
