#pragma once
// An unlock card of the office panel. For now it carries what the upgrade screen fills on the copy it shows
// for a locked building: the building it unlocks, the configuration row it was made from, its texts and
// head icon, and whether the building is unlocked. Prices, prerequisites and the unlock come with the office
// panel.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/base_behavior.h"
#include "framework/game_enums.h"
#include "framework/math_util_lite.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"

class UIUnlockItem : public BaseBehavior {
public:
    eng::Ref<eng::Image> headIcon;
    eng::Ref<eng::Text> buildingType_Text;
    eng::Ref<eng::Text> buildingDes_Text;
    eng::Ref<eng::Text> buildingLockDes_Text;
    eng::Ref<eng::Text> txtUnlockCost;
    eng::Ref<eng::GameObject> canUnlockedObj;
    eng::Ref<eng::GameObject> lockedObj;
    eng::Ref<eng::GameObject> unlockedObj;
    eng::Ref<eng::Button> btnUnlock;

    BAreaType baType = BAreaType::Default;
    int buildId = 0;
    int textDataInitId = 0;
    float needMoney = 0.0f;
    int preUnlockType = 0;
    int preUnlockBuildId = 0;
    int preUnlockLevel = 0;
    bool hasUnlock = false;
    // The upgrade screen's copy, opened by a tap on the locked building.
    bool isClickFromBuild = false;

    void SetOfficeItemInfo(const eng::Sprite* icon, const std::string& typeName, const std::string& des,
                           const std::string& lockDes, int preType, int preBuild, int preLevel, int cost,
                           BAreaType area, int building) {
        if (eng::Image* image = headIcon.get()) image->SetSprite(icon);
        if (eng::Text* text = buildingType_Text.get()) text->SetText(typeName);
        if (eng::Text* text = buildingDes_Text.get()) text->SetText(des);
        if (eng::Text* text = buildingLockDes_Text.get()) text->SetText(lockDes);
        if (eng::Text* text = txtUnlockCost.get()) text->SetText(MathUtilLite::FormatNum(cost));
        preUnlockType = preType;
        preUnlockBuildId = preBuild;
        preUnlockLevel = preLevel;
        needMoney = static_cast<float>(cost);
        baType = area;
        buildId = building;
    }
    void BtnInit() { hasUnlock = DataMgr::GetInt(SaveTags::GetBUnlockTag(baType, buildId), 0) > 0; }
};
