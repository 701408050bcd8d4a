/*
 * Wires the strip's button to its building's level-up and picks which cost badges show. The
 * listener captures a Ref and resolves it at each tap, so a tap after the strip is destroyed does
 * nothing.
 */
#include "head_factory/jindu.h"

#include "economy/building_base.h"
#include "engine/ui/selectable.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& badge, bool shown) {
    if (eng::GameObject* go = badge.get()) go->SetActive(shown);
}

}  // namespace

void jindu::Start() {
    if (eng::Button* button = UpgradeBtn.get()) {
        eng::Ref<jindu> self(this);
        button->onClick.AddListener([self] {
            if (jindu* strip = self.get()) strip->click();
        });
    }
}

void jindu::click() {
    if (BuildingBase* building = Building.get()) building->UpgradeLv(UpgradeIndex);
}

void jindu::UpdatePlane() {
    Show(ElectricThing, jiage > 0);
    Show(CoinThing, CoinNumber > 0);
    Show(FreeThing, jiage <= 0 && CoinNumber <= 0);
}
