/*
 * Switches a tab between its three looks and passes a press on to the sub-panel that owns the tab.
 */
#include "head_factory/shengji_ui.h"

#include <cstddef>

#include "engine/core/core.h"
#include "head_factory/older_sub_panels.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& look, bool shown) {
    if (eng::GameObject* object = look.get()) object->SetActive(shown);
}

template <typename Panel>
void Select(Panel* panel, shengjiUI& tab) {
    if (panel) {
        // Runs before xuanzheFJ changes, so the panel still holds the earlier selection while it
        // refreshes its tabs.
        panel->anxia();
        panel->xuanzheFJ = tab.fangjian1;
    }
}

}  // namespace

void shengjiUI::jiancha() {
    Show(A1, false);
    Show(A2, dengji <= 0);
    Show(A3, dengji > 0);
}

void shengjiUI::ShowSelected() {
    Show(A1, true);
    Show(A2, false);
    Show(A3, false);
}

void shengjiUI::anxia() {
    Select(nainiu.get(), *this);
    ShowSelected();
}

void shengjiUI::mujuanxia() {
    Select(muju.get(), *this);
    ShowSelected();
}

void shengjiUI::yanshuianxia() {
    Select(yanshui.get(), *this);
    ShowSelected();
}

// Entries without an object or a tab are passed over. A selected of -1 matches no index, so every
// tab is refreshed.
void shengjiUI::CheckAllBut(const std::vector<UI>& entries, int selected) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (static_cast<int>(i) == selected) continue;
        if (eng::GameObject* entry = entries[i].GUI.get())
            if (auto* tab = entry->GetComponent<shengjiUI>()) tab->jiancha();
    }
}
