#pragma once
// The chest screen: one chest opening at a time. The chest service grants a chest and then raises
// ShowChestPanel (205) with its view model and an end callback; the screen shows the closed chest, reveals
// the items one by one on the player's taps (all at once on skip), ends with a summary of the chest's items
// (duplicates merged: all money on one tile, all coins on one, each manager's cards on one) and runs the end
// callback once when the player closes it, which lets the service show the next chest. Nothing here changes
// the wallet or the cards: what it shows was granted before it opened.
//
// ShowChestTipPanel (206) keeps a chest that asks first; its preview opens it only when free.

#include <memory>
#include <vector>

#include "economy/chest_ctrl.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/config/res_data.h"
#include "framework/game_enums.h"
#include "framework/logic/logic_types.h"

namespace eng {
class Button;
class Image;
class ParticleSystem;
class Sprite;
class Text;
class Transform;
}  // namespace eng

class ChestItemShowUI;
class ChestItemUI;
class ChestOpenBtn;
class ChestOpenCtrl;

class ChestPanel : public BaseBehavior, public IEventListener {
public:
    static constexpr const char* kMissingSprite = "宝箱面板资源缺少请检查";
    static constexpr float kFirstWait = 0.4f;
    static constexpr float kLaterWait = 0.25f;

    eng::Ref<eng::GameObject> panelUI;
    // The summary tiles fly out from one unit below it along its up axis.
    eng::Ref<eng::Transform> chestUI;
    eng::Ref<eng::Image> chestIcon;
    // One per chest type, type 1 first.
    std::vector<const eng::Sprite*> chestCloseIconSprites;
    // Items still hidden in the chest.
    eng::Ref<eng::Text> itemCountText;
    int chestItemCount = 0;
    eng::Ref<ChestItemShowUI> showItem;
    // Full-screen "next".
    eng::Ref<eng::Button> openChestBtn;
    eng::Ref<eng::Button> closeShowBtn;
    eng::Ref<eng::Button> btnSkip;
    // In layout order.
    std::vector<eng::Ref<ChestItemShowUI>> chestItemShowUIs;
    eng::Ref<eng::ParticleSystem> pa;
    eng::Ref<ChestOpenCtrl> openCtrl;
    std::shared_ptr<ChestViewModle> curChestViewModle;
    ChestCallback showFinishCallback;
    ChestCallback saveChestMsgCallback;
    bool isNextStip = false;
    bool isSkipOpen = false;
    // ---- the preview ----
    eng::Ref<eng::GameObject> popupUI;
    eng::Ref<eng::Image> chestIc;
    std::vector<const eng::Sprite*> chestOpenIconSprites;
    // Money, rare cards, epic cards, coins.
    std::vector<eng::Ref<ChestItemUI>> chestItemUIs;
    eng::Ref<ChestOpenBtn> btnShowUI;
    eng::Ref<eng::Button> openBtn;
    eng::Ref<eng::Button> clostBtn;
    ChestStatus chestStatus = ChestStatus::Free;
    ResourcesUsed used;

    void Start() override;
    void OnDestroy() override;

    bool HandleEvent(uint32_t key, const EventParams& paramList) override;
    int GetListenerPriority(uint32_t key) override {
        (void)key;
        return 0;
    }

    // Shows the stored opening at once.
    void ShowChestPanel();
    // Fills the preview of the stored chest and shows it.
    void ShowChestTipPanel();
    void OnNextClick();
    void OnSkipClick();
    void OnCloseClick();
    void OnPreviewOpenClick();
    void OnPreviewCloseClick();

private:
    eng::Routine RevealRoutine();
    void Hide();
    void SetCount(int count);
    void SetNextInteractable(bool interactable);
};
