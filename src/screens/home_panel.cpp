#include "screens/home_panel.h"

#include <string>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/math_util_lite.h"

namespace {

void Write(const eng::Ref<eng::Text>& field, const std::string& text) {
    if (eng::Text* label = field.get()) label->SetText(text);
}

eng::Vector3 PositionOf(const eng::Ref<eng::GameObject>& icon, const eng::Ref<eng::Text>& field) {
    if (const eng::GameObject* picture = icon.get()) return picture->transform()->position();
    const eng::Text* label = field.get();
    return label ? label->transform()->position() : eng::Vector3::zero;
}

}  // namespace

void HomePanel::Start() {
    // The star changes without a wallet change.
    if (MainMgr* main = MainMgr::Instance())
        main->AttachResChangeCallback(ResourcesType::Star, this, [this] { UpdateStar(); });
    UpdatResValue();
}

void HomePanel::UpdatResValue() {
    MainMgr* main = MainMgr::Instance();
    if (!main) return;
    Write(moneyText, MathUtilLite::FormatNum(main->Money()));
    Write(diamondText, MathUtilLite::FormatNum(main->Diamond()));
    Write(coinText, MathUtilLite::FormatNum(main->Coin()));
    Write(ticketText, MathUtilLite::FormatNum(main->Ticket()));
    Write(electricityText, MathUtilLite::FormatNum(main->Electricity()));
    UpdateStar();
}

void HomePanel::UpdateStar() {
    if (MainMgr* main = MainMgr::Instance()) Write(starText, std::to_string(main->m_iStar));
}

eng::Vector3 HomePanel::GetResUIPosition(ResourcesType type) const {
    switch (type) {
        case ResourcesType::Coin:
            return PositionOf(coinIcon, coinText);
        case ResourcesType::Diamond:
            return PositionOf(diamondIcon, diamondText);
        case ResourcesType::Ticket:
            return PositionOf(ticketIcon, ticketText);
        case ResourcesType::Electricity:
            return PositionOf(electricityIcon, electricityText);
        case ResourcesType::Star:
            return PositionOf(starIcon, starText);
        default:
            return PositionOf(moneyIcon, moneyText);
    }
}

void HomePanel::UpgradeShowOrHideUI(bool show) {
    for (const DisplayGroup& entry : displayGroups) {
        eng::GameObject* group = entry.group.get();
        if (!group) continue;
        if (entry.fades) {
            if (auto* fade = group->GetComponent<eng::CanvasGroup>()) fade->SetAlpha(show ? 1.0f : 0.0f);
        } else {
            group->SetActive(show);
        }
    }
}
