/*
 * Drives a chest opening from the event to the end callback. HandleEvent stores the view model and
 * callbacks, ShowChestPanel fills the summary tiles in advance and starts RevealRoutine, and the
 * buttons steer that coroutine through two flags, isNextStip and isSkipOpen, which it polls.
 * OnCloseClick stops the routine, hides the screen and hands control back through
 * showFinishCallback. The preview half fills its rows from the same stored view model and can pass
 * it on to ShowChestPanel.
 */
#include "screens/chest_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "economy/main_mgr.h"
#include "engine/core/find.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/math_util_lite.h"
#include "framework/ui_services/panel_status.h"
#include "screens/chest_item_show_ui.h"
#include "screens/chest_open_btn.h"
#include "screens/chest_open_ctrl.h"

namespace {

void SetShown(eng::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

template <typename T>
void SetShown(const eng::Ref<T>& component, bool shown) {
    if (T* live = component.get()) live->gameObject()->SetActive(shown);
}

// Overload resolution prefers this one to the template for a Ref<GameObject>, so the object itself
// is switched and is not asked for an owner.
void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    SetShown(object.get(), shown);
}

// The entry of the chest type (type 1 first); entry 0 when the type has none.
const eng::Sprite* SpriteOf(const std::vector<const eng::Sprite*>& sprites, ChestType type) {
    // Types count from 1 and the list from 0: type 2 reads slot 1. A type of 0 gives slot -1,
    // which fails the range test and ends at the fallback below, as does an empty slot.
    const int slot = static_cast<int>(type) - 1;
    if (slot >= 0 && slot < static_cast<int>(sprites.size()) && sprites[static_cast<std::size_t>(slot)])
        return sprites[static_cast<std::size_t>(slot)];
    eng::Log::Error(ChestPanel::kMissingSprite);
    return sprites.empty() ? nullptr : sprites.front();
}

// The current touch (or the mouse) in screen pixels.
eng::Vector2 PointerPosition() {
    if (eng::Input::touchCount() > 0) return eng::Input::GetTouch(0).position;
    const eng::Vector3 mouse = eng::Input::mousePosition();
    return {mouse.x, mouse.y};
}

}  // namespace

void ChestPanel::Start() {
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance()) {
        logic->AttachListener(GameEventKey::ShowChestPanel, this);
        logic->AttachListener(GameEventKey::ShowChestTipPanel, this);
    }
    if (eng::Button* button = openChestBtn.get()) button->onClick.AddListener([this] { OnNextClick(); });
    if (eng::Button* button = closeShowBtn.get()) button->onClick.AddListener([this] { OnCloseClick(); });
    if (eng::Button* button = btnSkip.get()) button->onClick.AddListener([this] { OnSkipClick(); });
    if (eng::Button* button = openBtn.get()) button->onClick.AddListener([this] { OnPreviewOpenClick(); });
    if (eng::Button* button = clostBtn.get()) button->onClick.AddListener([this] { OnPreviewCloseClick(); });
    // The stage is not part of this panel, so it is looked up by name. Without one openCtrl stays
    // empty, and the places that use it skip the 3D model.
    if (eng::GameObject* stage = eng::GameObject::Find(ChestOpenCtrl::kObjectName))
        openCtrl = stage->GetComponent<ChestOpenCtrl>();
    // Comes after the lookup because Hide also turns off the stage's camera rig through openCtrl.
    Hide();
}

void ChestPanel::OnDestroy() {
    // At shutdown the logic manager may be gone before this panel; then there is nothing to detach
    // from.
    if (!LogicNodeMgr::IsInitialized()) return;
    LogicNodeMgr* logic = LogicNodeMgr::Instance();
    logic->DetachListener(GameEventKey::ShowChestPanel, this);
    logic->DetachListener(GameEventKey::ShowChestTipPanel, this);
}

bool ChestPanel::HandleEvent(uint32_t key, const EventParams& paramList) {
    // Parameters are read by position. One that Get does not find becomes a null view here, or an
    // empty callback below, and the later code checks for both.
    auto view = [&](std::size_t index) {
        const auto* value = paramList.Get<std::shared_ptr<ChestViewModle>>(index);
        return value ? *value : nullptr;
    };
    auto callback = [&](std::size_t index) {
        const auto* value = paramList.Get<ChestCallback>(index);
        return value ? *value : ChestCallback();
    };
    if (key == GameEventKey::ShowChestPanel) {
        // Order for an opening: view model, end callback. The preview event puts the grant
        // callback in between, which moves the end callback to index 2.
        curChestViewModle = view(0);
        showFinishCallback = callback(1);
        ShowChestPanel();
    } else if (key == GameEventKey::ShowChestTipPanel) {
        curChestViewModle = view(0);
        saveChestMsgCallback = callback(1);
        showFinishCallback = callback(2);
    }
    return true;
}

void ChestPanel::ShowChestPanel() {
    // Ends a reveal still running from an earlier opening; two routines would otherwise share
    // showItem, the item count and the two flags.
    StopAllCoroutines();
    const ChestViewModle empty;
    // A null view model is shown as a default one, so the code below needs no null checks.
    const ChestViewModle& view = curChestViewModle ? *curChestViewModle : empty;

    SetShown(closeShowBtn, false);
    SetCount(static_cast<int>(view.itemVeiwModles.size()));
    if (eng::Image* image = chestIcon.get())
        image->SetSprite(SpriteOf(chestCloseIconSprites, view.chestType));
    SetShown(showItem, false);

    // The summary: one tile per kind of item (a manager's cards count as one kind per manager).
    for (const eng::Ref<ChestItemShowUI>& tile : chestItemShowUIs)
        if (ChestItemShowUI* live = tile.get()) {
            live->gameObject()->SetActive(false);
            live->InitValue();
        }
    // Tiles before nextFree are taken in this opening. Money 100, money 50 and a card come out as
    // two tiles: the first item takes tile 0, the second matches its type and id and raises it to
    // 150, and the card takes tile 1.
    std::size_t nextFree = 0;
    const std::size_t tiles = chestItemShowUIs.size();
    for (std::size_t i = 0; i < view.itemVeiwModles.size() && i < tiles; ++i) {
        const ChestItemVeiwModle& item = view.itemVeiwModles[i];
        ChestItemShowUI* same = nullptr;
        for (std::size_t t = 0; t < nextFree; ++t) {
            ChestItemShowUI* tile = chestItemShowUIs[t].get();
            if (tile && tile->isEnable && tile->chestItemData &&
                tile->chestItemData->itemType == item.itemType &&
                tile->chestItemData->itemId == item.itemId) {
                same = tile;
                break;
            }
        }
        if (same) {
            // Adds to the count the tile already shows, so a third or fourth item of the same kind
            // keeps accumulating.
            same->UpdateShowValue(same->curCountValue + item.count);
        } else if (ChestItemShowUI* tile = chestItemShowUIs[nextFree++].get()) {
            tile->UpdateMessage(item);
        }
    }

    // Picks the current animator before the routine sends it the first Open.
    if (ChestOpenCtrl* stage = openCtrl.get()) stage->ShowChest(view.chestType);
    StartCoroutine(RevealRoutine());

    if (eng::Button* skip = btnSkip.get()) {
        eng::Transform* face = skip->transform();
        // A tween left over from the last opening would otherwise finish early and make the button
        // clickable too soon.
        eng::DOKill(face);
        skip->gameObject()->SetActive(true);
        face->SetLocalScale({0.0f, 0.0f, 0.0f});
        skip->SetInteractable(false);
        eng::Ref<eng::Button> handle(skip);
        // The button grows after a delay of 1 s for 0.3 s and accepts clicks from about 1.3 s on.
        // The callback holds a Ref, so a button destroyed meanwhile is skipped.
        eng::DOScale(face, 1.0f, 0.3f).SetDelay(1.0f).OnComplete([handle] {
            if (eng::Button* ready = handle.get()) ready->SetInteractable(true);
        });
    }

    transform()->SetAsLastSibling();
    SetShown(panelUI, true);
    // The camera lock and the pop-up flag set here are both undone in Hide, so a way of closing
    // the screen has to go through it.
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(false);
    PanelStatus::SetIsPopUpShow(true);
}

// Reveals the items in order, then the summary. For the first item the chest opens at 0 s, the
// tile appears at 0.4 s and the next button works from 0.9 s; later items use 0.25 s, so their
// button works from 0.75 s. With no items it goes straight to the summary.
eng::Routine ChestPanel::RevealRoutine() {
    isSkipOpen = false;
    float wait = kFirstWait;
    const std::shared_ptr<ChestViewModle> view = curChestViewModle;
    // Copied, because an event can replace curChestViewModle while the routine is suspended, and
    // the loop must not lose the list it walks.
    const std::vector<ChestItemVeiwModle> items =
        view ? view->itemVeiwModles : std::vector<ChestItemVeiwModle>{};
    for (const ChestItemVeiwModle& item : items) {
        if (isSkipOpen) break;
        // Cleared before the button is enabled again; a tap left from the previous item would
        // otherwise end this item's wait at once.
        isNextStip = false;
        SetNextInteractable(false);
        if (ChestOpenCtrl* stage = openCtrl.get()) stage->Open();
        if (eng::Text* count = itemCountText.get()) {
            eng::Transform* pulse = count->transform();
            eng::DOKill(pulse);
            pulse->SetLocalScale({0.8f, 0.8f, 0.8f});
            eng::Ref<ChestPanel> self(this);
            // The count drops when the pulse ends, 0.2 s after the chest opens and before the tile
            // appears. The max keeps it from going below 0.
            eng::DOScale(pulse, 1.0f, 0.2f).SetEase(eng::Ease::InOutBack).OnComplete([self] {
                if (ChestPanel* panel = self.get()) panel->SetCount(std::max(0, panel->chestItemCount - 1));
            });
        }
        co_await eng::WaitSeconds(wait);
        wait = kLaterWait;
        if (ChestItemShowUI* tile = showItem.get()) {
            tile->UpdateMessage(item);
            tile->ShowItemAnimation(0.3f, 0.4f);
        }
        co_await eng::WaitSeconds(0.5f);
        SetNextInteractable(true);
        // Both flags end the wait. After a skip the check at the top of the loop then leaves
        // before another item is shown.
        co_await eng::WaitUntil([this] { return isNextStip || isSkipOpen; });
    }

    SetNextInteractable(false);
    SetShown(btnSkip, false);
    // The start point of the flight in world space; it stays at the origin when chestUI is not
    // set.
    eng::Vector3 from;
    if (eng::Transform* place = chestUI.get()) from = place->position() - place->up();
    for (const eng::Ref<ChestItemShowUI>& tile : chestItemShowUIs)
        if (ChestItemShowUI* live = tile.get()) live->ShowItem(from);
    // Stops a pulse still running, whose end would change the count again, before the count is set
    // to 0.
    if (eng::Text* count = itemCountText.get()) eng::DOKill(count->transform());
    SetCount(0);
    co_await eng::WaitSeconds(1.0f);
    // The close button appears 1 s after the tiles start to move, so the summary can be seen
    // before it is closed.
    SetShown(closeShowBtn, true);
}

// Lets RevealRoutine go on: the flag ends its WaitUntil. The button is disabled at once and comes
// back when the next item is up, so one item takes one tap.
void ChestPanel::OnNextClick() {
    isNextStip = true;
    SetNextInteractable(false);
    if (ChestItemShowUI* tile = showItem.get()) tile->HideItem(0.1f);
    if (eng::ParticleSystem* effect = pa.get()) {
        const eng::Vector2 point = PointerPosition();
        eng::Transform* spot = effect->transform();
        // The interface's world is the screen's pixels on a screen canvas, else what the camera sees there.
        const eng::Canvas* canvas = effect->gameObject()->GetComponentInParent<eng::Canvas>();
        const eng::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
        if (root && root->isScreenSpace()) {
            spot->SetPosition({point.x, point.y, 0.0f});
        } else if (eng::Camera* camera = eng::Camera::main()) {
            spot->SetPosition(camera->ScreenToWorldPoint({point.x, point.y, 0.0f}));
        }
        // Only the depth is replaced. The anchored x and y are read back after SetPosition, so
        // they already stand for the tapped point.
        if (eng::RectTransform* rect = eng::AsRect(spot)) {
            const eng::Vector2 at = rect->anchoredPosition();
            rect->SetAnchoredPosition3D({at.x, at.y, -51.0f});
        }
        effect->Play();
    }
}

// Counts as a tap on next, which hides the current tile, and also raises isSkipOpen, which makes
// RevealRoutine leave its loop and go to the summary.
void ChestPanel::OnSkipClick() {
    SetShown(btnSkip, false);
    OnNextClick();
    if (ChestOpenCtrl* stage = openCtrl.get()) stage->Open();
    isSkipOpen = true;
}

void ChestPanel::OnCloseClick() {
    StopAllCoroutines();
    // Hidden before the callback runs: if that shows the next chest, a later Hide would close the
    // new one.
    Hide();
    // Runs once: the next chest may already be showing when it returns.
    ChestCallback finish = std::move(showFinishCallback);
    // Emptied before the call as well, so a callback stored by the next opening is not wiped
    // afterwards. A move alone does not promise an empty source.
    showFinishCallback = nullptr;
    if (finish) finish();
}

// Releases what ShowChestPanel took: the pop-up flag, the stage's camera rig and the main camera's
// lock. Start calls it too, to begin in the closed state.
void ChestPanel::Hide() {
    SetShown(panelUI, false);
    PanelStatus::SetIsPopUpShow(false);
    if (ChestOpenCtrl* stage = openCtrl.get()) stage->HideCamera();
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(true);
}

void ChestPanel::SetCount(int count) {
    chestItemCount = count;
    if (eng::Text* text = itemCountText.get()) text->SetText(std::to_string(count));
}

void ChestPanel::SetNextInteractable(bool interactable) {
    if (eng::Button* button = openChestBtn.get()) button->SetInteractable(interactable);
}

// ---- the preview ----

void ChestPanel::ShowChestTipPanel() {
    const ChestViewModle empty;
    const ChestViewModle& view = curChestViewModle ? *curChestViewModle : empty;
    if (eng::Image* image = chestIc.get()) image->SetSprite(SpriteOf(chestOpenIconSprites, view.chestType));
    // Hidden first, since UpdateMsg can only turn a row on; rows of the previous chest would stay
    // visible.
    for (const eng::Ref<ChestItemUI>& row : chestItemUIs) SetShown(row, false);
    auto holds = [&](ChestItemType type) {
        return std::any_of(view.itemVeiwModles.begin(), view.itemVeiwModles.end(),
                           [type](const ChestItemVeiwModle& item) { return item.itemType == type; });
    };
    auto row = [&](std::size_t index, const std::string& text) {
        if (index < chestItemUIs.size())
            if (ChestItemUI* live = chestItemUIs[index].get()) live->UpdateMsg(text);
    };
    // Money and coins are looked up among the items, while the card rows go by the view's own
    // counts and stay hidden at 0.
    if (holds(ChestItemType::Money)) row(0, "");
    if (view.rareCardCount > 0) row(1, std::to_string(view.rareCardCount));
    if (view.epicCardCount > 0) row(2, std::to_string(view.epicCardCount));
    if (holds(ChestItemType::Coin)) row(3, "");
    used = view.openCost;
    // A price needs both a currency and an amount: 50 of Diamond is Used, while 0 of Diamond, or
    // 50 of None, is Free.
    chestStatus = used.resourceType != ResourcesType::None && used.useValue != 0 ? ChestStatus::Used
                                                                                 : ChestStatus::Free;
    if (ChestOpenBtn* button = btnShowUI.get()) button->UpdateMsg(chestStatus, used);
    SetShown(popupUI, true);
}

void ChestPanel::OnPreviewOpenClick() {
    if (chestStatus != ChestStatus::Free) return;
    SetShown(popupUI, false);
    ShowChestPanel();
    ChestCallback grant = std::move(saveChestMsgCallback);
    // Taken out before it runs, so a second press finds no callback and grants nothing more.
    saveChestMsgCallback = nullptr;
    if (grant) grant();
}

void ChestPanel::OnPreviewCloseClick() {
    SetShown(popupUI, false);
}
