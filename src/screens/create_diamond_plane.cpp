/*
 * Shows the diamonds the generator has ready and pays them on a button press. ShowPlane stores the
 * amount in dnumber and the number of periods in hnumber, and Collect pays those stored values, so
 * the player gets what the text said even if more time has passed. Whether the pop-up is active
 * decides if Collect may pay.
 */
#include "screens/create_diamond_plane.h"

#include <cmath>

#include "economy/main_mgr.h"
#include "engine/math/mathf.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/config/game_data.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/string_utility.h"

namespace {

// Whole hours of one production period; 0 without the generator's row.
int HoursPerPeriod() {
    const GameData* root = DataMgr::gd();
    const CreatDiamondDirectorDate* row = root ? root->shopData.creatDiamondDirectorDic.Find(1) : nullptr;
    // Written as a negated comparison so that NaN is turned away together with 0 and negative
    // periods.
    if (!row || !(row->GenerateEveryFewSeconds > 0.0f)) return 0;
    // Rounds down: 7200 s gives 2 hours, 5400 s gives 1, and a period under an hour gives 0.
    return eng::TruncToInt(std::floor(row->GenerateEveryFewSeconds / 3600.0f));
}

}  // namespace

void CreateDiamondPlane::Awake() {
    for (const eng::Ref<eng::Button>& get : GetButtons)
        if (eng::Button* button = get.get()) button->onClick.AddListener([this] { Collect(); });
}

void CreateDiamondPlane::Start() {
    if (!LogicNodeMgr::IsInitialized()) return;
    LogicNodeMgr::Instance()->AttachListener(GameEventKey::ShowCreateDiamond, this);
    // Remembered so that OnDestroy detaches only what was attached here.
    m_bListening = true;
}

void CreateDiamondPlane::OnDestroy() {
    if (m_bListening && LogicNodeMgr::IsInitialized())
        LogicNodeMgr::Instance()->DetachListener(GameEventKey::ShowCreateDiamond, this);
}

bool CreateDiamondPlane::HandleEvent(uint32_t key, const EventParams& paramList) {
    (void)paramList;
    if (key == GameEventKey::ShowCreateDiamond) ShowPlane();
    return true;
}

void CreateDiamondPlane::ShowPlane() {
    if (eng::GameObject* plane = Plane.get()) plane->SetActive(true);
    transform()->SetAsLastSibling();
    MainMgr* main = MainMgr::Instance();
    // The controller makes nothing of a period of 0 or less (no division by it): 0 diamonds, 0 hours.
    dnumber = main ? main->GetNowCreateDiamondNumber(hnumber) : 0;
    if (!main) hnumber = 0;
    // Widened before the multiplication, so the product cannot overflow an int. With 3 periods of
    // 2 hours the text says 6.
    const std::string hours = std::to_string(static_cast<std::int64_t>(hnumber) * HoursPerPeriod());
    if (eng::Text* text = GetText.get())
        text->SetText(
            StringUtility::Replace(StringUtility::Replace(GetStr, "#", std::to_string(dnumber)), "$", hours));
    if (eng::Text* text = NumberText.get()) text->SetText(std::to_string(dnumber));
}

void CreateDiamondPlane::Collect() {
    eng::GameObject* plane = Plane.get();
    if (!plane || !plane->activeSelf()) return;
    // Closed before paying: a second press, or another of the buttons, then fails the activeSelf
    // test above and pays nothing.
    plane->SetActive(false);
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    main->GetCreateDiamond(dnumber, hnumber);
    // The diamonds and the generator's remaining seconds reach the device together.
    main->SaveNow();
    dnumber = 0;
    hnumber = 0;
}
