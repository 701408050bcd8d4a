#pragma once
// The New Factory's store of packed cheese boxes. For now it carries its capacity and the boxes it holds.

#include "framework/base_behavior.h"

class PackedCheeses : public BaseBehavior {
public:
    int m_iMaxStorage = 0;
    int m_iCurStorage = 0;

    void AddCheeseBox(int count) {
        if (count > 0) m_iCurStorage += count;
    }
};
