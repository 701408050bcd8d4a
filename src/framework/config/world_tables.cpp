#include "framework/config/world_tables.h"

void ShopData::Init() {
    offlineDirectorDic.clear();
    for (OfflineDirectorDate& row : offlineDirectorDates) offlineDirectorDic[row.id] = &row;
    multipleDirectorDic.clear();
    for (MultipleDirectorDate& row : multipleDirectorDates) multipleDirectorDic[row.id] = &row;
    creatDiamondDirectorDic.clear();
    for (CreatDiamondDirectorDate& row : creatDiamondDirectorDates) creatDiamondDirectorDic[row.id] = &row;
}
