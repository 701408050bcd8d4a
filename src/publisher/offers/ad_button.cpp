/*
 * Forwards taps on the button to the owner's event and keeps one of three looks in step with the
 * player's resources by checking them every frame.
 */
#include "publisher/offers/ad_button.h"

#include "economy/main_mgr.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

void AdButton::Awake() {
    auto* button = gameObject()->GetComponent<eng::Button>();
    if (!button) return;
    // The listener checks this reference at each tap instead of relying on a raw pointer.
    eng::Ref<AdButton> self(this);
    button->onClick.AddListener([self] {
        if (AdButton* owner = self.get(); owner && owner->onClick.HasListeners()) owner->onClick.Invoke();
    });
}

void AdButton::Update() {
    MainMgr* main = MainMgr::Instance();
    const bool free = !main || main->IsNoAd();
    // Testing !free first also guarantees that main is not null here.
    const bool ticket = !free && main->IsEnoughResouce(1.0f, ResourcesType::Ticket);
    // Exactly one condition is true, and SetActive is called only on a change.
    for (auto [look, shown] : {std::pair{freeStatus.get(), free}, std::pair{ticketStatus.get(), ticket},
                               std::pair{adStatus.get(), !free && !ticket}})
        if (look && look->activeSelf() != shown) look->SetActive(shown);
}

void AdButton::SetAllStatusTips(const std::string& text) {
    for (eng::GameObject* look : {adStatus.get(), ticketStatus.get(), freeStatus.get()})
        if (eng::Text* label = look ? look->GetComponentInChildren<eng::Text>(true) : nullptr)
            label->SetText(text);
}
