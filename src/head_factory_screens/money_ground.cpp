/*
 * Takes collected pickups off the ground and puts them back after a wait. The manager numbers them
 * at its start and listens to the two reward offers; a reward hides the noted entry and clears its
 * isActive. From there the pickup works alone: its Update counts the wait down, shows it again and
 * refills the timer.
 */
#include "head_factory_screens/money_ground.h"

#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "head_factory_screens/money_ground_manager.h"
#include "publisher/offers/ads_ctrl.h"

// Leaves isActive alone. Update goes by that flag, so a caller that hides a pickup must clear it
// too.
void Money_Ground::SetActive(bool shown) {
    if (eng::GameObject* look = root.get()) look->SetActive(shown);
    if (auto* collider = GetComponent<eng::Collider>()) collider->SetEnabled(shown);
}

void Money_Ground::Init(int id, float wait) {
    resetTime = wait;
    resetTime_Origin = wait;
    isActive = true;
    Id = id;
}

void Money_Ground::Update() {
    if (isActive) return;
    resetTime -= eng::Time::deltaTime();
    if (resetTime > 0.0f) return;
    SetActive(true);
    isActive = true;
    // Collect doesn't set the timer, so without this refill the next collection would end at the
    // following Update.
    resetTime = resetTime_Origin;
}

void MoneyGround_Manager::Start() {
    // Empty slots are skipped but still counted, so Id stays the list position: with slot 1 empty,
    // the third entry gets 2.
    for (const std::vector<eng::Ref<Money_Ground>>* list : {&moneys, &diamonds})
        for (std::size_t i = 0; i < list->size(); ++i)
            if (Money_Ground* pickup = (*list)[i].get())
                pickup->Init(static_cast<int>(i), resurrectionTime_Origin);
    eng::Ref<MoneyGround_Manager> self(this);
    if (AdsCtrl* offers = AdsCtrl::Instance()) {
        if (Ads_SumofMoney* money = offers->ads_SumofMoney.get())
            money->GetReward.Add(this, [self] {
                if (MoneyGround_Manager* ground = self.get()) ground->GetReward();
            });
        if (Ads_SumofDiamond* diamond = offers->Ads_SumofDiamond.get())
            diamond->GetReward.Add(this, [self] {
                if (MoneyGround_Manager* ground = self.get()) ground->GetDiamond();
            });
    }
}

void MoneyGround_Manager::OnDestroy() {
    AdsCtrl* offers = AdsCtrl::Instance();
    if (!offers) return;
    if (Ads_SumofMoney* money = offers->ads_SumofMoney.get()) money->GetReward.RemoveOwner(this);
    if (Ads_SumofDiamond* diamond = offers->Ads_SumofDiamond.get()) diamond->GetReward.RemoveOwner(this);
}

// Collecting a pickup that is already away doesn't restart its wait: after 12 of 30 seconds, 18
// remain.
void MoneyGround_Manager::Collect(const std::vector<eng::Ref<Money_Ground>>& list, int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) return;
    if (Money_Ground* pickup = list[static_cast<std::size_t>(id)].get()) {
        pickup->SetActive(false);
        pickup->isActive = false;
    }
}

void MoneyGround_Manager::GetReward() {
    Collect(moneys, curId);
}

void MoneyGround_Manager::GetDiamond() {
    Collect(diamonds, curDiamondId);
}
