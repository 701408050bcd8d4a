// The New Factory's guide on the real scene: two bubbles typed out and closed with continue (ignored while
// one types), then the pointer that the next press hides; the display's buttons wait for it; a world whose
// guide is done shows none of it.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/selectable.h"
#include "framework/config/res_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "framework/ui_services/trends_text.h"
#include "meta_screens/guide_list101.h"
#include "scenes/first_tutorial_builders.h"
#include "scenes/scenes.h"
#include "screens/home_panel.h"

namespace {

// Runs the New Factory's opening guide in the loaded scene and checks what is shown at each point.
// The harness is made first in each test, saved data is put in place if the case needs it, and
// only then does Load bring up the scene and hand back the guide. Save data, cached resources and
// popup status are shared static state, so they are cleared before and after each test and one
// world's progress can't reach the next.
class NewFactoryGuide : public ::testing::Test {
protected:
    NewFactoryGuide() { Reset(); }
    ~NewFactoryGuide() override { Reset(); }
    static void Reset() {
        DataMgr::ResetForTests();
        ResMgr::ClearCache();
        PanelStatus::Reset();
    }

    // The load is checked with EXPECT because gtest's ASSERT macros need a function that returns
    // void. Callers must test the returned pointer themselves.
    GuideList101* Load(eng::testing::Harness& h) {
        scenes::RegisterAll();
        EXPECT_TRUE(eng::SceneManager::LoadScene("PlayScene101"));
        h.StepSeconds(0.5);
        return eng::FindObjectOfType<GuideList101>(true);
    }

    // A reference that was never set counts as hidden, so a false result alone does not prove that
    // the object exists.
    static bool Shows(const eng::Ref<eng::GameObject>& object) {
        const eng::GameObject* go = object.get();
        return go && go->activeInHierarchy();
    }
    static bool HudShows() {
        const HomePanel* hud = HomePanel::Instance();
        return hud && hud->btnGoHome && hud->btnGoHome->gameObject()->activeInHierarchy();
    }
};

TEST_F(NewFactoryGuide, TwoBubblesThenThePointerThatTheNextPressHides) {
    eng::testing::Harness h;
    GuideList101* guide = Load(h);
    ASSERT_NE(guide, nullptr);
    eng::testing::UIDriver ui(h);
    eng::GameObject* next = ui.Find(scenes::kNewFactoryGuideContinuePath);
    ASSERT_NE(next, nullptr);
    DialogueGuide* first = guide->dialogueGuide01.get();
    DialogueGuide* second = guide->dialogueGuide02.get();

    EXPECT_TRUE(first->gameObject()->activeInHierarchy());
    EXPECT_TRUE(PanelStatus::IsPopUpShow());
    EXPECT_FALSE(HudShows());
    EXPECT_FALSE(Shows(guide->clickGuide));
    EXPECT_FALSE(TrendsText::TrendsTextFinish) << "the first line still types";
    // Calls the handler directly, so that its own check for unfinished text is what gets tested.
    guide->OnClickToTransText();
    EXPECT_TRUE(first->gameObject()->activeInHierarchy()) << "continue is ignored while it types";

    for (DialogueGuide* dialogue : {first, second}) {
        h.StepSeconds(3.0);
        ASSERT_TRUE(next->activeInHierarchy());
        ASSERT_TRUE(ui.Tap(next));
        EXPECT_FALSE(dialogue->gameObject()->activeInHierarchy());
    }
    EXPECT_TRUE(second != nullptr && !second->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Shows(guide->clickGuide));
    // The default of 0 makes a mark that was never saved fail here.
    EXPECT_EQ(DataMgr::GetInt(SaveTags::NoviceGuideTag(), 0), 1);
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(HudShows());

    ui.Tap(eng::Vector2(100.0f, 900.0f));
    EXPECT_FALSE(Shows(guide->clickGuide));
    // A second press shows that the pointer stays hidden and is not toggled.
    ui.Tap(eng::Vector2(100.0f, 900.0f));
    EXPECT_FALSE(Shows(guide->clickGuide));
}

TEST_F(NewFactoryGuide, AWorldWhoseGuideIsDoneShowsNothing) {
    eng::testing::Harness h;
    // The world's save store as the device holds it.
    eng::PlayerPrefs::SetString("data_int101", R"({"keys":["st_novice_guide_101"],"values":[1]})");
    // The saved mark has to be in place before the scene loads.
    GuideList101* guide = Load(h);
    ASSERT_NE(guide, nullptr);
    // As long as a bubble gets in the other test, so a guide that starts late would still be
    // caught.
    h.StepSeconds(3.0);
    EXPECT_FALSE(guide->dialogueGuide01->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Shows(guide->clickGuide));
    EXPECT_FALSE(PanelStatus::IsPopUpShow());
    EXPECT_TRUE(HudShows());
}

}  // namespace
