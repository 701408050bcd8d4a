#pragma once
// The upgrade-by-reward prompt on an upgrade row of a Head Factory building panel: when the row's upgrade
// cannot be paid (its button shows the hub's grey material), the prompt offers one free level of the row
// through the reward gate. At most one prompt shows per 20 s (the hub's allowance guanggaokaiguan). The
// component sits on an object that stays active; guanggLVUI is the prompt it shows and hides.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Button;
}
class BuildingBase;
class shuju;

class guanggaoLV : public BaseBehavior {
public:
    static constexpr int UPDARA_COUNT = 2;

    eng::Ref<eng::GameObject> guanggLVUI;
    eng::Ref<eng::Button> M_Button;
    // The row's upgrade button; its image's material tells whether the upgrade can be paid.
    eng::Ref<eng::GameObject> UI;
    eng::Ref<BuildingBase> buildingBase;
    // The row, 1 to 6.
    int UpgradIndex = 0;
    eng::Ref<eng::GameObject> FreeBtn;
    eng::Ref<eng::GameObject> VideoBtn;
    eng::Ref<eng::GameObject> TicketBtn;
    eng::Ref<::shuju> sj;
    int m_iCurCount = 0;

    void Awake() override;
    void OnEnable() override { guangao(); }
    void Update() override;

    // Only while the prompt shows: the reward hides it and gives the row's building its free level, saved at
    // once.
    void AdClick();
    // Re-checks over the next two frames.
    void guangao() { m_iCurCount = UPDARA_COUNT; }
    void guanbi();
    void UpdataAdStatus();

    bool PromptShown() const;

private:
    ::shuju* Hub() const;
    // The row's image uses the hub's material `grey` (true) or `lit` (false).
    bool RowUses(bool grey) const;
};
