#pragma once
// A world scene as the game builds it (its real tables), headless at the game's screen size, with the
// interface driver. Static state is clean before the scene and after its teardown.

#include <gtest/gtest.h>

#include <string>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/ui_driver.h"
#include "event_fixture.h"
#include "framework/config/game_data.h"
#include "framework/config/res_mgr.h"
#include "framework/save/data_mgr.h"
#include "framework/save/save_tags.h"
#include "framework/ui_services/panel_status.h"
#include "scenes/scenes.h"

namespace screens_test {

class WorldScreenTest : public ::testing::Test {
protected:
    // Loads the world's scene and runs its first frame (every Start).
    // A player past the Head Factory's first tutorial, which would hold the camera.
    void Load(const char* scene) {
        eng::PlayerPrefs::SetInt("baocun", 1);
        eng::PlayerPrefs::SetInt("NoviceGuide", 1);
        scenes::RegisterAll();
        ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
        SkipNewFactoryGuide();
        h.Step();
        main = MainMgr::Instance();
        ASSERT_NE(main, nullptr);
    }
    // After a load, before the first frame: a visitor of the New Factory who has seen its guide, which
    // would cover the display and hold back every pop-up, during a running event period.
    static void SkipNewFactoryGuide() {
        if (MainMgr* world = MainMgr::Instance(); world && world->worldID == 101) {
            DataMgr::SetInt(SaveTags::NoviceGuideTag(), 1);
            RunTheEvent();
        }
    }
    GameData& Tables() {
        GameData* root = DataMgr::gd();
        EXPECT_NE(root, nullptr);
        return *root;
    }
    // The wallet holds `value` of the currency.
    void Hold(ResourcesType type, float value) {
        main->UseRescoure(main->GetRescoures(1e30f, type, false), type);
        main->AddRescoure(value, type);
    }

    struct Clean {
        Clean() { Reset(); }
        ~Clean() { Reset(); }
        static void Reset() {
            DataMgr::ResetForTests();
            ResMgr::ClearCache();
            PanelStatus::Reset();
        }
    } clean_;
    eng::testing::Harness h;
    eng::testing::UIDriver ui{h};
    MainMgr* main = nullptr;
};

}  // namespace screens_test
