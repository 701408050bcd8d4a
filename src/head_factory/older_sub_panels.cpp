/*
 * Copies the brine building's levels into the upgrade tabs and their texts. Start refreshes the
 * tabs first and then writes the levels; anxia2 can be called again whenever the levels change.
 */
#include "head_factory/older_sub_panels.h"

#include <array>
#include <string>

#include "engine/ui/text.h"
#include "head_factory/brine/yanshuichi.h"

void yanshuiUI::Start() {
    anxia();
    anxia2();
}

void yanshuiUI::anxia2() {
    const yanshuichi* pools = yanshui.get();
    if (!pools) return;
    // The order pairs each level with the tab and text of the same position, so the third level,
    // yanshuiLV2, goes to shengji[2] and UI3.
    const std::array<int, 6> levels{pools->yanshuiLV1,  pools->yanshuiLV1a, pools->yanshuiLV2,
                                    pools->yanshuiLV2a, pools->yanshuiLV3,  pools->yanshuiLV3a};
    const std::array<eng::Text*, 6> texts{UI1.get(), UI2.get(), UI3.get(), UI4.get(), UI5.get(), UI6.get()};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The tab list may hold fewer than six entries; the text is still written.
        if (i < shengji.size())
            if (eng::GameObject* entry = shengji[i].GUI.get())
                if (auto* tab = entry->GetComponent<shengjiUI>()) tab->dengji = levels[i];
        if (eng::Text* text = texts[i]) text->SetText(std::to_string(levels[i]));
    }
}
