#pragma once
// The Head Factory's first tutorial: 19 scripted steps (0 to 18) of speech bubbles, scene changes, camera
// moves and forced first upgrades (a cow, a feeding robot, a milk truck) on a fresh start of world 1, then
// the hand-over to the novice guide at its step 0.
//
// The preference int "baocun" becomes 1 only when the novice guide ends. Until then every start of world 1
// wipes the world's save and replays this tutorial from step 0: a restart is a full replay by design.
// The steps advance through the continue control (`jindu`, ignored while a typewriter still writes) and by
// themselves after steps 3 and 10.
//
// The tutorial's payments and the levels it raises reach the device together (SaveNow after each step that
// pays), and so do the wipe and the chest count it restores.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/platform/player_prefs.h"
#include "framework/singletons.h"

namespace eng {
class Animator;
}  // namespace eng

class TasksPanel;
class che;
class gongchangtong;
class jiqiren;
class shuju;

class yindao : public SingletonMono<yindao> {
public:
    static constexpr const char* kFinishedKey = "baocun";
    // The chest panel's count ("xiangzia1"), restored with every restart.
    static constexpr int kChestCountAtStart = 5;
    static constexpr int kLastStep = 18;
    static constexpr float kCameraHeight = 23.05f;

    // ---- state ----
    // The current step.
    int cishu = 0;
    // Seconds in the current step.
    float time = 0.0f;
    // The step's one-time actions are done.
    bool changeForOnce = false;
    // "baocun" as last read; also 1 once the hand-over is done.
    int baocun1 = 0;
    // The camera follows the milk truck.
    bool carMove = false;

    // ---- scene references ----
    // The continue control; its button calls jindu.
    eng::Ref<eng::GameObject> UI;
    // The speech bubbles of the three chapters.
    std::vector<eng::Ref<eng::GameObject>> UI1;
    std::vector<eng::Ref<eng::GameObject>> UI2;
    std::vector<eng::Ref<eng::GameObject>> UI3;
    // Scene objects switched by the tutorial: 0/1 the first new cow and its empty place, 2 the feeding robot,
    // 3/4 the tutorial's and the free game's pieces, 5 the opening stage (its second child marks the camera
    // cut), 7/8 the brine pool's locked and open looks.
    std::vector<eng::Ref<eng::GameObject>> wuti;
    // The tutorial figure; "aa" 1 to 4 are its poses. Its child camera shows the opening stage.
    eng::Ref<eng::Animator> an;
    // The tutorial's milk truck.
    eng::Ref<eng::Transform> che;
    eng::Ref<shuju> sj;
    eng::Ref<gongchangtong> tong;
    // The task panel, whose open button the novice guide points at.
    eng::Ref<TasksPanel> tasksPanel;

    // ---- taken at the restart ----
    eng::Ref<jiqiren> curActiceRobot;
    eng::Ref<::che> curActiceCar;

    // Reads "baocun" into baocun1: whether the tutorial and the novice guide after it are finished.
    bool isFinishNewHand() {
        baocun1 = eng::PlayerPrefs::GetInt(kFinishedKey, 0);
        return baocun1 == 1;
    }
    // The same test for a scene without the tutorial's object.
    static bool IsFinished() { return eng::PlayerPrefs::GetInt(kFinishedKey, 0) == 1; }

    // The continue control: the next step, once the typewriter has finished.
    void jindu();
    // Bound in the scene: 0.1 s more in the current step.
    void jiakuai1() { time += 0.1f; }
    // Step 12's cut from the opening stage to the factory.
    void CameraSwitch();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Acts only in world 1.
    static bool InWorldOne();
    void Restart();
    // The current step's frame; `time` already holds this frame.
    void RunStep();
    void HandOver();
    // Continue after `seconds`: once the step's time reaches them it starts again and the control shows.
    bool ContinueAfter(float seconds);
    // The automatic steps (after 3 and 10): the next step at once, reported like a continue.
    void AdvanceBySelf();
    // Pays through the hub (nothing when the player holds less); the tutorial goes on either way.
    void Pay(int money);
    // One level more for a unit of the building the upgrade controller holds, saved with what was paid.
    void RaiseUnit(int unitDataId);
    void MoveCameraToPressLine();
};
