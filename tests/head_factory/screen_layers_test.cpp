// The Head Factory's screens draw above the heads-up display: with a screen open, the topmost interface
// object over each of its texts (row names, titles, prices) belongs to the screen, never to a button of
// the display behind it.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "economy/b_upgrade_ctrl.h"
#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/platform/device.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "head_factory/head_factory_kit.h"
#include "head_factory_screens/baoxiang.h"
#include "screens/director_panel.h"
#include "screens/office_panel.h"
#include "screens/tasks_panel.h"
#include "screens/upgrade_panel.h"

namespace {

using hfkit::HeadFactoryKit;

bool Under(const eng::GameObject* go, const eng::GameObject* root) {
    for (const eng::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

std::string PathOf(const eng::GameObject* go) {
    std::string path;
    for (const eng::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        path = "/" + t->gameObject()->name() + path;
    return path;
}

// The screen's shown texts on the screen whose middle is covered by an object from elsewhere.
std::vector<std::string> CoveredTexts(eng::testing::UIDriver& ui, eng::GameObject* root) {
    std::vector<std::string> covered;
    const float width = static_cast<float>(eng::Device::ScreenWidth());
    const float height = static_cast<float>(eng::Device::ScreenHeight());
    for (eng::Text* text : root->GetComponentsInChildren<eng::Text>()) {
        if (text->text().empty() || !text->gameObject()->activeInHierarchy()) continue;
        const eng::Vector2 at = ui.ScreenCenter(text->gameObject());
        if (at.x < 0.0f || at.y < 0.0f || at.x > width || at.y > height) continue;
        eng::GameObject* top = ui.TopmostAt(at);
        if (top && !Under(top, root))
            covered.push_back(PathOf(text->gameObject()) + " \"" + text->text() + "\" under " + PathOf(top));
    }
    return covered;
}

struct Screen {
    const char* name;
    std::function<eng::GameObject*(HeadFactoryKit&)> open;  // opens it, returns what shows
};

const Screen kScreens[] = {
    {"BuildingScreen",
     [](HeadFactoryKit&) {
         BUpgradeCtrl::Instance()->OnClickBuilding(BAreaType::Dairy, 11);
         return UpgradePanel::Instance()->panelRoot.get();
     }},
    {"OfficePanel",
     [](HeadFactoryKit&) {
         BUpgradeCtrl::Instance()->OnClickOffice(BAreaType::Office, 81);
         OfficePanel* office = UpgradePanel::Instance()->officePanel.get();
         return office ? office->gameObject() : nullptr;
     }},
    {"ManagersScreen",
     [](HeadFactoryKit&) {
         DirectorPanel* panel = DirectorPanel::Instance();
         panel->ShowPanel();
         return panel->panelRoot.get();
     }},
    {"ChestScreen",
     [](HeadFactoryKit&) {
         baoxiang* chests = eng::FindObjectOfType<baoxiang>(true);
         chests->shangdian();
         return chests->shangchang.empty() ? nullptr : chests->shangchang.front().get();
     }},
    {"TasksPanel",
     [](HeadFactoryKit&) {
         TasksPanel* panel = TasksPanel::Instance();
         panel->OpenBtnOnClick();
         return panel->panelRoot.get();
     }},
};

// Test names stay the same from one build to the next.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class ScreenLayers : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenLayers, NoButtonOfTheDisplayCoversTheOpenScreensTexts) {
    HeadFactoryKit kit;
    kit.Build();
    eng::testing::UIDriver ui(kit.harness());
    eng::GameObject* shown = GetParam().open(kit);
    kit.RunSeconds(1.0);  // camera moves and entrances
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->activeInHierarchy());
    // The screen as a whole: the object under the canvas that holds it.
    eng::GameObject* root = shown;
    while (root->transform()->parent() && root->transform()->parent()->parent())
        root = root->transform()->parent()->gameObject();
    const std::vector<std::string> covered = CoveredTexts(ui, root);
    EXPECT_TRUE(covered.empty()) << ::testing::PrintToString(covered);
}

INSTANTIATE_TEST_SUITE_P(HeadFactory, ScreenLayers, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
