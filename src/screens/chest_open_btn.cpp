/*
 * Fills the two parts of the chest preview: a row takes its text and appears, and the open button
 * switches between its free, price and advertisement objects.
 */
#include "screens/chest_open_btn.h"

#include "engine/ui/text.h"
#include "framework/math_util_lite.h"
#include "screens/icons.h"

void ChestItemUI::UpdateMsg(const std::string& text) {
    if (eng::Text* label = countText.get()) label->SetText(text);
    gameObject()->SetActive(true);
}

void ChestOpenBtn::UpdateMsg(ChestStatus status, const ResourcesUsed& cost) {
    // Priced and ads exclude each other and free means neither, so one of the three objects is
    // switched on. Used with a cost of 0 counts as free.
    const bool priced = status == ChestStatus::Used && cost.useValue != 0;
    const bool ads = status == ChestStatus::Ads;
    if (eng::GameObject* go = freeObj.get()) go->SetActive(!priced && !ads);
    if (eng::GameObject* go = costObj.get()) go->SetActive(priced);
    if (eng::GameObject* go = adsObj.get()) go->SetActive(ads);
    if (!priced) return;
    if (Icons* icons = costIcons.get()) {
        const ResourcesType type = cost.resourceType;
        const bool known = type == ResourcesType::Money || type == ResourcesType::Diamond ||
                           type == ResourcesType::Coin || type == ResourcesType::Ticket;
        icons->ShowIcon(known ? type : ResourcesType::None);
    }
    if (eng::Text* text = costText.get()) text->SetText(MathUtilLite::FormatNum(cost.useValue));
}
