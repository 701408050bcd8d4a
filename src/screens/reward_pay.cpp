/*
 * Credits four currencies to the wallet and plays the matching effect, leaving any other kind for
 * the caller to pay some other way.
 */
#include "screens/reward_pay.h"

#include "economy/main_mgr.h"

namespace screens {

bool PayCurrency(ResourcesType type, float amount) {
    MainMgr* main = MainMgr::Instance();
    // Without the manager nothing is credited, and the caller gets the same false as for an
    // unsupported kind.
    if (!main) return false;
    switch (type) {
        case ResourcesType::Money:
            main->AddRescoure(amount, type, "");
            main->PlayMoneyFx();
            return true;
        case ResourcesType::Coin:
            main->AddRescoure(amount, type, "");
            main->PlayCoinFx();
            return true;
        case ResourcesType::Diamond:
            main->AddRescoure(amount, type, "");
            main->PlayDiamondFx();
            return true;
        case ResourcesType::Ticket:
            main->AddRescoure(amount, type, "");
            main->PlayTicketFx();
            return true;
        default:
            return false;
    }
}

}  // namespace screens
