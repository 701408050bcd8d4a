/*
 * Drives the world map, the tips that announce a new world, and the picture and text of the
 * loading tip. The cards are built from the world config once, on the first opening or the first
 * star event, and every opening then refreshes them against the current star total. Choosing a
 * world on a card or a tip only sends ChangeWorld with its number; nothing here loads the world.
 * Opening the map or a tip turns camera control off and sets the pop-up flag, and the star event's
 * tip waits for that flag to clear.
 */
#include "screens/world_map_panel.h"

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_mgr.h"
#include "framework/config/game_data.h"
#include "framework/config/res_mgr.h"
#include "framework/game_event_key.h"
#include "framework/locale/language_manager.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/ui_services/panel_status.h"
#include "screens/widget_shows.h"

namespace {

void SendChangeWorld(int tag) {
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance()) logic->SendEvent(GameEventKey::ChangeWorld, {tag});
}

void CameraOn(bool on) {
    if (MainMgr* main = MainMgr::Instance()) main->CameraCtrl(on);
}

// Null when the config is not loaded; callers treat that as having no worlds.
const std::vector<WorldConfig>* WorldRows() {
    const GameData* root = DataMgr::gd();
    return root ? &root->worldConfigs : nullptr;
}

}  // namespace

// ---- a card ----

void WorldSelecteItem::OnDestroy() {
    // The listener holds a bare pointer to this card, so it must not outlive it.
    if (eng::Button* button = selecteBtn.get()) button->onClick.RemoveAllListeners();
}

// Fills the card from its config row. isUnlock only picks the first icon: UpdateStatus decides
// from the star total whether the world is locked and sets the icon again, so it has to follow
// before the card is right.
void WorldSelecteItem::InitValue(const WorldConfig& world, bool isUnlock, bool select) {
    // Kept whole because UpdateStatus chooses between its two icons later.
    config = world;
    m_bIsSelect = select;
    m_iID = world.id;
    m_iWorldTag = world.id;
    m_iNeedStar = world.unlockStar;
    if (eng::Image* image = icon.get())
        if (auto sprite =
                ResMgr::Load<eng::Sprite>(ResFolder::UI, isUnlock ? world.icon : world.lockIcon, false))
            image->SetSprite(sprite.get());
    if (eng::Text* text = nameText.get()) text->SetText(LanguageManager::Text(world.NameLanguageType));
    if (eng::Text* text = descText.get()) text->SetText(LanguageManager::Text(world.DescLanguageType));
    if (eng::Text* text = unlockText.get())
        text->SetText(m_iNeedStar == WorldMapPanel::kUnannouncedStar ? "???" : std::to_string(m_iNeedStar));
    screens::Show(hereTip, select);
    if (eng::Button* button = selecteBtn.get()) {
        // Hidden until UpdateStatus finds the world open and not the current one.
        button->gameObject()->SetActive(false);
        // Bound once per card: a second listener after a refill would make one tap count twice.
        if (!m_bBound) button->onClick.AddListener([this] { SelecteBtnOnClick(); });
        m_bBound = true;
    }
}

void WorldSelecteItem::UpdateStatus(int allStar, int curStar) {
    // The current world is never locked, whatever the total. For another world that needs 20
    // stars, 19 lock it and 20 open it.
    const bool locked = !m_bIsSelect && allStar < m_iNeedStar;
    screens::Show(lockObj, locked);
    screens::Show(starObjs, !locked);
    if (!locked) {
        // Child i is lit while i is below curStar: 2 lights children 0 and 1, and a number beyond
        // the children lights them all.
        if (eng::Transform* stars = showStar.get())
            for (std::size_t i = 0; i < stars->childCount(); ++i)
                stars->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < curStar);
        if (!m_bIsSelect) screens::Show(selecteBtn, true);
    }
    if (eng::Image* image = icon.get())
        if (auto sprite =
                ResMgr::LoadCache<eng::Sprite>(ResFolder::UI, locked ? config.lockIcon : config.icon, false))
            image->SetSprite(sprite.get());
}

void WorldSelecteItem::SelecteBtnOnClick() {
    if (m_bIsSelect) return;
    // Set before the event goes out, so that a second tap on the same card sends nothing.
    m_bIsSelect = true;
    SendChangeWorld(m_iWorldTag);
}

// ---- the loading tip ----

void LoadWorldTip::ShowLoad(int worldId) {
    // World numbers start at 1 and the pictures at 0: world 2 shows worldIcons[1]. A number
    // outside the list is logged and the former picture stays.
    const int index = worldId - 1;
    if (index < 0 || index >= static_cast<int>(worldIcons.size())) {
        eng::Log::Format(eng::LogLevel::Warning, "LoadWorldTip: no picture of world {}", worldId);
        return;
    }
    if (eng::Image* image = bgImage.get()) image->SetSprite(worldIcons[static_cast<std::size_t>(index)]);
}

// Runs from one to five dots and starts again at one. The loop has no end of its own, so it lasts
// until the routine is stopped from outside.
eng::Routine LoadWorldTip::LoadTextAnimaton() {
    int dots = 1;
    while (true) {
        if (eng::Text* text = loadText.get())
            text->SetText("Loading" + std::string(static_cast<std::size_t>(dots), '.'));
        co_await eng::WaitSeconds(kDotSeconds);
        dots = dots >= 5 ? 1 : dots + 1;
    }
}

// ---- the map ----

void WorldMapPanel::Start() {
    screens::Show(panelRoot, false);
    if (eng::Button* button = showBtn.get()) button->onClick.AddListener([this] { ShowBtnOnClick(); });
    if (eng::Button* button = closeBtn.get()) button->onClick.AddListener([this] { CloseBtnOnClick(); });
    if (eng::Button* button = tipGoBtn.get())
        button->onClick.AddListener([] {
            CameraOn(true);
            SendChangeWorld(2);
        });
    if (eng::Button* button = tip3GoBtn.get())
        button->onClick.AddListener([] {
            CameraOn(true);
            SendChangeWorld(3);
        });
    if (eng::Button* button = tipClose.get())
        button->onClick.AddListener([this] {
            CameraOn(true);
            screens::Show(tipPanel, false);
            PanelStatus::SetIsPopUpShow(false);
            screens::Show(HandAni, false);
        });
    if (eng::Button* button = tip3Close.get())
        button->onClick.AddListener([this] {
            CameraOn(true);
            screens::Show(tipPanel3, false);
            PanelStatus::SetIsPopUpShow(false);
            screens::Show(HandAni, false);
        });
    // m_bListening records that the listeners were really attached, so that OnDestroy does not
    // detach what never was.
    if (LogicNodeMgr* logic = LogicNodeMgr::Instance()) {
        logic->AttachListener(GameEventKey::SceneStarUpdate, this);
        logic->AttachListener(GameEventKey::SceneLoadTip, this);
        m_bListening = true;
    }
}

// Most of the button listeners hold a bare pointer to this panel and have to go with it. The event
// manager may already be gone when the scene is torn down, hence the question to IsInitialized
// before Instance.
void WorldMapPanel::OnDestroy() {
    for (const eng::Ref<eng::Button>* field :
         {&showBtn, &closeBtn, &tipGoBtn, &tipClose, &tip3GoBtn, &tip3Close})
        if (eng::Button* button = field->get()) button->onClick.RemoveAllListeners();
    if (m_bListening && LogicNodeMgr::IsInitialized()) {
        LogicNodeMgr* logic = LogicNodeMgr::Instance();
        logic->DetachListener(GameEventKey::SceneStarUpdate, this);
        logic->DetachListener(GameEventKey::SceneLoadTip, this);
    }
}

bool WorldMapPanel::HandleEvent(uint32_t key, const EventParams& paramList) {
    if (key == GameEventKey::SceneStarUpdate) {
        // Each star event starts its own routine; it ends at once unless the total is exactly the
        // one the tip is for.
        StartCoroutine(UpdateWorldTipStatus());
    } else if (key == GameEventKey::SceneLoadTip) {
        // An event without a whole number as its first parameter changes no picture.
        if (const int* world = paramList.Get<int>(0))
            if (LoadWorldTip* tip = loadTip.get()) tip->ShowLoad(*world);
    }
    return true;
}

// Does nothing while the novice guide runs. The panel moves to the end of its siblings so that it
// draws over them.
void WorldMapPanel::ShowBtnOnClick() {
    MainMgr* main = MainMgr::Instance();
    if (main && main->IsHasGuide()) return;
    if (main) main->CameraCtrl(false);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Show_UI();
    screens::Show(panelRoot, true);
    transform()->SetAsLastSibling();
    PanelStatus::SetIsPopUpShow(true);
    screens::Show(showBtn, false);
    // Must come before the update, which only walks cards that already exist and prints the
    // maximum counted here.
    if (!m_bIsInitItem) InitValue();
    UpdateItemView();
}

void WorldMapPanel::CloseBtnOnClick() {
    CameraOn(true);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->Close_UI();
    screens::Show(panelRoot, false);
    PanelStatus::SetIsPopUpShow(false);
    screens::Show(showBtn, true);
}

// Makes one card per config row, marks the current world's card and adds up the highest possible
// star total. Without a MainMgr, world 1 counts as current.
void WorldMapPanel::InitValue() {
    const MainMgr* main = MainMgr::Instance();
    const int current = main ? main->worldID : 1;
    // Static, so that the reference below has an empty list to bind to when there is no config.
    static const std::vector<WorldConfig> kNone;
    const std::vector<WorldConfig>& rows = WorldRows() ? *WorldRows() : kNone;
    worldSelecteItems.clear();
    screens::Grow(worldSelecteItems, worldCard, worldCardTemplate, rows.size(), "WorldCard");
    eng::Transform* parent = worldCard ? worldCard->transform()->parent() : nullptr;
    // Grow has appended its copies to the same parent, so the card is moved behind them to stand
    // last in the list.
    if (eng::Transform* soon = comingSoonCard.get(); soon && parent) {
        soon->SetParent(parent, false);
        soon->SetAsLastSibling();
    }
    // Two cards stay fixed; the list scrolls from the third on.
    if (eng::ScrollRect* scroll = selecteItems.get()) scroll->SetVertical(worldSelecteItems.size() > 2);
    m_iMaxStar = 0;
    for (std::size_t i = 0; i < worldSelecteItems.size(); ++i) {
        WorldSelecteItem* card = worldSelecteItems[i].get();
        if (!card) continue;
        // A card without its row (no rows at all) stays hidden.
        card->gameObject()->SetActive(i < rows.size());
        if (i >= rows.size()) continue;
        // Passed as unlocked for every world; UpdateItemView corrects the icon before the opened
        // map is used.
        card->InitValue(rows[i], true, rows[i].id == current);
        m_iMaxStar += kStarsPerWorld;
    }
    m_bIsInitItem = true;
}

void WorldMapPanel::UpdateItemView() {
    MainMgr* main = MainMgr::Instance();
    const bool cards = WorldRows() && !WorldRows()->empty();
    // Without config rows the total counts as 0, even if stars have been earned.
    const int allStar = cards && main ? main->Star() : 0;
    for (const eng::Ref<WorldSelecteItem>& item : worldSelecteItems)
        if (WorldSelecteItem* card = item.get(); card && card->gameObject()->activeSelf())
            card->UpdateStatus(allStar, allStar);
    if (eng::Text* text = allStarText.get())
        text->SetText(std::to_string(allStar) + "/" + std::to_string(m_iMaxStar));
}

// Decides whether a star event announces the second world, then holds the tip back until no other
// pop-up is up.
eng::Routine WorldMapPanel::UpdateWorldTipStatus() {
    if (!m_bIsInitItem) InitValue();
    const std::vector<WorldConfig>* rows = WorldRows();
    // The tip announces the second world.
    if (!rows || rows->size() < 2) co_return;
    MainMgr* main = MainMgr::Instance();
    const int star = main ? main->Star() : 0;
    // Equality, not at least: with a requirement of 20, a total of 20 announces the world, while
    // 19 or 21 ends the routine. Later stars therefore do not bring the tip up again.
    if (star != (*rows)[1].unlockStar) co_return;
    co_await eng::WaitSeconds(kTipSeconds);
    while (true) {
        // Checked again after each wait. Showing the tip sets the flag itself, so another routine
        // still waiting here keeps waiting.
        if (!PanelStatus::IsPopUpShow()) {
            ShowNewWorldPlane(0);
            co_return;
        }
        co_await eng::WaitSeconds(kTipSeconds);
    }
}

// Index 0 is the tip whose button leads to world 2, index 1 the one for world 3; other values are
// ignored.
void WorldMapPanel::ShowNewWorldPlane(int index) {
    if (index != 0 && index != 1) return;
    eng::GameObject* panel = (index == 0 ? tipPanel : tipPanel3).get();
    eng::Transform* frame = (index == 0 ? tipObj : tip3Obj).get();
    eng::Ref<eng::Button> go = index == 0 ? tipGoBtn : tip3GoBtn;
    eng::Ref<eng::Button> close = index == 0 ? tipClose : tip3Close;
    CameraOn(false);
    if (panel) panel->SetActive(true);
    transform()->SetAsLastSibling();
    PanelStatus::SetIsPopUpShow(true);
    screens::Show(HandAni, true);
    // Neither button reacts until the frame has reached its full size.
    for (const eng::Ref<eng::Button>& button : {go, close})
        if (eng::Button* b = button.get()) b->SetInteractable(false);
    // Holds its own copies of the two button references, since it runs after this method has
    // returned.
    auto enable = [go, close] {
        for (const eng::Ref<eng::Button>& button : {go, close})
            if (eng::Button* b = button.get()) b->SetInteractable(true);
    };
    // Without a frame no tween would ever enable the buttons, so it is done here.
    if (!frame) {
        enable();
        return;
    }
    // Stops a scaling still under way from an earlier showing before the frame starts again from
    // zero.
    eng::DOKill(frame);
    frame->SetLocalScale(eng::Vector3::zero);
    eng::DOScale(frame, 1.0f, kTipSeconds).SetEase(eng::Ease::InOutBack).SetLink(this).OnComplete(enable);
}
