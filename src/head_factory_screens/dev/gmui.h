#pragma once
// The Head Factory developer panel: testers' shortcuts into the wallet, the stations, the timers and the
// saves. No build switch gates it: a scene that holds it shows its opening button. The older camera reads
// IsIgnoreViewScale when it zooms.
//
// Commands that write levels, flags or the wallet save the store at once, as a purchase would.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "framework/singletons.h"

namespace eng {
class Button;
}  // namespace eng

class CameraControl;
class diaoji;
class gongchangtong;
class jiaobanji;
class moju;
class niu;
class shexian;

class GMUI : public SingletonMono<GMUI> {
public:
    static constexpr int kOpenSortingOrder = 999;
    static constexpr int kClosedSortingOrder = -42;
    // The managers the Head Factory's managers screen shows.
    static constexpr int kManagers = 13;
    // The scene the older reset loads; the game's loading scene stands for it.
    static constexpr const char* kResetScene = "LoadScene";
    static constexpr const char* kHeadFactoryScene = "PlayScene01";
    static constexpr float kReloadDelay = 0.3f;
    static constexpr float kTestCraneSpeed = 10.0f;

    // ---- scene references ----
    eng::Ref<eng::GameObject> GMUI1;
    eng::Ref<eng::GameObject> UI1;
    eng::Ref<eng::GameObject> UI2;
    eng::Ref<eng::GameObject> UI3;
    eng::Ref<eng::GameObject> UI4;
    eng::Ref<eng::GameObject> btnActive;
    eng::Ref<eng::GameObject> starProgress;
    std::vector<eng::Ref<eng::GameObject>> wuti;
    std::vector<eng::Ref<eng::GameObject>> ww;
    eng::Ref<eng::GameObject> zhishi;
    eng::Ref<::niu> niu;
    eng::Ref<jiaobanji> jiaoban;
    eng::Ref<gongchangtong> gct;
    eng::Ref<moju> muju;
    // The first brine pool's crane.
    eng::Ref<::diaoji> diaoji;
    eng::Ref<CameraControl> cc;
    eng::Ref<::shexian> shexian;
    eng::Ref<::shexian> sx;

    eng::Ref<eng::Button> AddStarMaxBtn;
    eng::Ref<eng::Button> btnAddMoneyBig;
    eng::Ref<eng::Button> bntDirector;
    eng::Ref<eng::Button> btnGMShowRacksData;
    eng::Ref<eng::Button> btnAddWorkshopMaterial;
    eng::Ref<eng::Button> btnOpenAb;
    eng::Ref<eng::Button> btnShowOneMinIncome;
    eng::Ref<eng::Button> btnBGM;
    // The income overlay, its line template and the lines made.
    eng::Ref<eng::GameObject> OneMinIncomeObj;
    eng::Template minIncomePrefab;
    std::vector<eng::Ref<eng::GameObject>> minIncomeObjs;

    // ---- flags ----
    // Set by the panel's button; while set, zooming out has no practical limit.
    bool IsIgnoreViewScale = false;
    // A/B content is applied.
    bool isGMAB = false;
    bool isPlayBgm = true;

    // A toggle's text: its label, then "(V)" when on or "(X)" when off.
    static std::string ToggleText(const std::string& label, bool on);
    // Shared by both panels: a button's caption, the music on or paused.
    static void SetButtonText(eng::Button* button, const std::string& text);
    static void ApplyBgm(bool play);

    void Start() override;

    // ---- the scene's buttons ----
    void GM();
    void GM2();
    void GM3();
    void GM4();
    void GM0();
    void GM7();
    // The early chain set up for a test run; nothing of it is saved.
    void GM5();
    // The older save reset, the task book and managers reset, then the loading scene.
    void GM6();
    // The task book back on page 1 (the open book too) and every manager back to level 0, saved at once.
    void GM8();
    void GMCheeseCompleteAdd(int count);
    void SkipNoviceGuidance();
    void GameSpeed(int speed);
    void GMShopTime(int seconds);
    // Runs the daily reset again, when it has run today.
    void GMNextDay();
    void GMAddWorkshopMaterial();
    void GMIgnoreViewScale();
    void GMAddTicket(int count);
    void GMAnyTimeInActive();
    void GMShowOneMinIncome();
    void GMBgmStatus();
    void shiju() {}

private:
    void SetSortingOrder(int order);
    void ReopenTaskBook();
    void SetHudAlpha(float alpha);
    void SwitchAb();
    void UpdateAbText();
};
