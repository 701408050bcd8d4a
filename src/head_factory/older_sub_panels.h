#pragma once
// The older upgrade sub-panels of the dairy farm, the press building and the brine building. For now they
// carry their tabs and the refresh the tabs ask for; their rows and levels come with their buildings.

#include <vector>

#include "engine/core/ref.h"

#include "framework/base_behavior.h"
#include "head_factory/shengji_ui.h"

// Entries with a tab each, and the entry held as selected.
class OlderSubPanel : public BaseBehavior {
public:
    std::vector<UI> shengji;
    int xuanzheFJ = 0;

    // Every tab but the selected one looks again at its level.
    void anxia() { shengjiUI::CheckAllBut(shengji, xuanzheFJ); }
};

class nainiuUI : public OlderSubPanel {};
// The press building's: the tabs look again at their levels as soon as the panel starts.
class mujuUI : public OlderSubPanel {
public:
    void Start() override { anxia(); }
};
namespace eng {
class Text;
}
class yanshuichi;

// The brine building's: six tabs whose levels are the building's six shown levels, written into UI1 to UI6.
class yanshuiUI : public OlderSubPanel {
public:
    int fangjian = 0;
    eng::Ref<yanshuichi> yanshui;
    eng::Ref<eng::Text> UI1, UI2, UI3, UI4, UI5, UI6;

    void Start() override;
    void anxia2();
};
