#pragma once
// A manager cell: portrait with its rare or epic frame, level, card progress and buff, the hire and upgrade
// badges and the masks of a manager not hired yet. A tap opens the manager's detail pop-up. The managers
// screen's group cards hold them, and so does the upgrade screen's managers tab.
//
// Object names the interface driver can rely on (the scene builder keeps them), under the cell:
//   btnCard (the whole cell)   unlockMask/btnUnlock   btnUnlockBg

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

struct DirectorData;

class UIManagerItem : public BaseBehavior {
public:
    // ---- scene-wired ----
    eng::Ref<eng::GameObject> cardMask;
    eng::Ref<eng::GameObject> rareCardBgTag;
    eng::Ref<eng::GameObject> epicCardBgTag;
    eng::Ref<eng::GameObject> maxLv;
    eng::Ref<eng::GameObject> progress;
    eng::Ref<eng::Image> imgProgress;
    eng::Ref<eng::Image> headIcon;
    eng::Ref<eng::Image> maskHeadIcon;
    eng::Ref<eng::Image> buffIcon;
    eng::Ref<eng::Text> txtCenterBuff;
    eng::Ref<eng::Text> txtLv;
    eng::Ref<eng::Text> txtProgress;
    eng::Ref<eng::Text> txtNeedTips;
    eng::Ref<eng::GameObject> unlockMask;
    eng::Ref<eng::Button> btnCard;
    eng::Ref<eng::Button> btnUnlock;
    eng::Ref<eng::Button> btnUnlockBg;
    // Badges: can level up; can be hired (two marks).
    eng::Ref<eng::GameObject> upgradeTips;
    eng::Ref<eng::GameObject> unlokcTips;
    eng::Ref<eng::GameObject> unlockTips_Red;

    // ---- state ----
    // The manager shown.
    int m_iIDTag = 0;
    const DirectorData* m_cCardData = nullptr;

    void Start() override;

    // The whole cell from the manager service.
    void UpdateCardStatus(int idTag);
    // The portrait, frame and mask at that level.
    void UpdateMsg(int curLv, int idTag);
    void UpdateMaxLv(bool max);
    void ManagerBtnOnClick();
    // The milk trucks' auto switch (a scene button): flips it while it is unlocked.
    void AutoBtnOnClick();
};
