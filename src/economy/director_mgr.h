#pragma once
// The managers of the current world. For now it carries what the upgrade controller and the diamond
// generator read: a manager's row, name and level.

#include <string>

#include "framework/singletons.h"

struct DirectorData;

class DirectorMgr : public SingletonAutoMono<DirectorMgr> {
public:
    // Null when no row has the id.
    DirectorData* GetDirectorData(int id) const;
    // Empty when no row has the id.
    std::string GetDirectorName(int id) const;
    // 0 means not hired. Kept in the preference store for a row with saveTag above 0, in the world's save
    // store otherwise.
    int GetDiretorLevel(int id) const;
};
