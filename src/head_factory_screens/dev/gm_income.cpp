/*
 * Turns buildings into labelled per-minute incomes and shows them as text lines on an overlay. The
 * Add functions append to a vector the caller supplies, in call order, and Toggle copies a line
 * template for each entry. The caller also owns the vector of made lines and must pass the same
 * one on each press, because Toggle destroys just the lines it finds there.
 */
#include "head_factory_screens/dev/gm_income.h"

#include "economy/b_area_base.h"
#include "economy/building_base.h"
#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "framework/composite_format.h"
#include "new_factory/new_factory_areas.h"

namespace gm_income {

namespace {

template <typename Area>
void AddArea(const MainMgr& main, BAreaType type, const char* label, bool numbered,
             std::vector<GMIncomeItem>& items) {
    auto* area = main.GetBArea<Area>(type);
    if (!area) return;
    int number = 0;
    // The number counts list slots, not live buildings: it rises before the empty check, so a list
    // whose second slot is empty gives the numbers 1 and 3.
    for (const eng::Ref<BuildingBase>& ref : area->lstBuildings) {
        ++number;
        BuildingBase* building = ref.get();
        if (!building) continue;
        std::string text = label;
        if (numbered) text += std::to_string(number) + " ：";
        items.push_back({std::move(text), building->GetIcomeOneMin()});
    }
}

}  // namespace

void AddItem(const char* label, BuildingBase* building, std::vector<GMIncomeItem>& items) {
    if (building) items.push_back({label, building->GetIcomeOneMin()});
}

void AddNewFactoryItems(const MainMgr& main, bool numbered, std::vector<GMIncomeItem>& items) {
    AddArea<MilkProcessingArea>(main, BAreaType::Processing, numbered ? "加工区 " : "加工区 ：", numbered,
                                items);
    AddArea<FinishingDieArea>(main, BAreaType::FinishingDie, numbered ? "Pressing Area " : "Pressing Area ：",
                              numbered, items);
    AddArea<CheesePackingArea>(main, BAreaType::Packing, numbered ? "包装区 " : "包装区 ：", numbered, items);
}

void Toggle(eng::GameObject* overlay, const eng::Template& line,
            std::vector<eng::Ref<eng::GameObject>>& lines, const std::vector<GMIncomeItem>& items) {
    if (!overlay) return;
    // The overlay's own active flag decides the direction; on a hiding press `items` is not read.
    if (overlay->activeSelf()) {
        overlay->SetActive(false);
        for (const eng::Ref<eng::GameObject>& made : lines)
            if (eng::GameObject* go = made.get()) eng::Destroy(go);
        lines.clear();
        return;
    }
    overlay->SetActive(true);
    for (const GMIncomeItem& item : items) {
        eng::GameObject* go = eng::Instantiate(line, overlay->transform());
        if (!go) continue;
        if (auto* text = go->GetComponentInChildren<eng::Text>(true))
            text->SetText(item.label + CompositeFormat("{0}", item.income));
        // Recorded even when the copy has no text component, so that the next press destroys it as
        // well.
        lines.emplace_back(go);
    }
}

}  // namespace gm_income
