#include "economy/director_mgr.h"

#include "framework/config/game_data.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"

DirectorData* DirectorMgr::GetDirectorData(int id) const {
    const GameData* root = DataMgr::gd();
    return root ? root->dicDirectorDatas.Find(id) : nullptr;
}

std::string DirectorMgr::GetDirectorName(int id) const {
    const DirectorData* row = GetDirectorData(id);
    return row ? row->name : std::string();
}

int DirectorMgr::GetDiretorLevel(int id) const {
    const DirectorData* row = GetDirectorData(id);
    const bool shared = row && row->saveTag > 0;
    return DataMgr::GetInt(SaveTags::GetDiretorLvTag(id), 0, shared);
}
