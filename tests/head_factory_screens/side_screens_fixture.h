#pragma once
// "PlayScene01" as the game builds it (real tables), for a player past the first tutorial, with a farm that
// earns a set income, and the Head Factory's side screens found in it. The first frame has run.

#include <string>

#include "economy/b_area_base.h"
#include "economy/chest_ctrl.h"
#include "economy/main_mgr.h"
#include "economy/shuju.h"
#include "engine/core/find.h"
#include "engine/platform/player_prefs.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "head_factory/milk/niu.h"
#include "head_factory_screens/baoxiang.h"
#include "head_factory_screens/denglu7.h"
#include "head_factory_screens/lixian.h"
#include "head_factory_screens/shuangbei.h"
#include "screens/world_screen_fixture.h"

namespace side_test {

// A first dairy farm that earns a fixed income a minute.
class EarningFarm : public niu {
public:
    float income = 100.0f;
    float GetIcomeOneMin() override { return income; }
};

// Chests the chest screen would show.
struct ChestsShown : IEventListener {
    int count = 0;
    bool HandleEvent(uint32_t key, const EventParams& params) override {
        (void)key;
        (void)params;
        ++count;
        return true;
    }
};

class SideScreens : public screens_test::WorldScreenTest {
protected:
    // Preferences of an earlier session, written before the scene loads.
    virtual void BeforeLoad() {}

    void SetUp() override {
        eng::PlayerPrefs::SetInt("baocun", 1);
        eng::PlayerPrefs::SetInt("NoviceGuide", 1);
        BeforeLoad();
        Load("PlayScene01");
        offline = eng::FindObjectOfType<lixian>(true);
        login = eng::FindObjectOfType<denglu7>(true);
        chests = eng::FindObjectOfType<baoxiang>(true);
        doubleIncome = main->doubleAds.get();
        ASSERT_TRUE(offline && login && chests && doubleIncome);
        h.Build([&] { farm = h.Add<EarningFarm>("EarningFarm"); });
        shuju::instance->niu = farm;
        // The farm is the only station that earns: the drying building and the ripening hall, which earn from
        // the first start, leave the income sum.
        if (BAreaBase* ripening = main->GetArea(BAreaType::Ripening)) ripening->lstBuildings.clear();
        LogicNodeMgr::Instance()->AttachListener(GameEventKey::ShowChestPanel, &shown);
    }
    void TearDown() override {
        if (LogicNodeMgr::IsInitialized())
            LogicNodeMgr::Instance()->DetachListener(GameEventKey::ShowChestPanel, &shown);
    }

    // The next frame's check measures an absence of `seconds` since the stamp.
    void CheckAfter(double seconds) {
        const auto frameMs = static_cast<std::int64_t>(h.frameTime() * 1000.0);
        const std::int64_t stamp =
            lixian::GetTimeStamp() + frameMs - static_cast<std::int64_t>(seconds * 1000.0);
        eng::PlayerPrefs::SetString("offline_timestamp", std::to_string(stamp));
        offline->time = 1.0f;
        h.Step();
    }
    bool PopUpShown() const { return offline->UI && offline->UI->activeSelf(); }

    lixian* offline = nullptr;
    denglu7* login = nullptr;
    baoxiang* chests = nullptr;
    shuangbei* doubleIncome = nullptr;
    EarningFarm* farm = nullptr;
    ChestsShown shown;
};

}  // namespace side_test
