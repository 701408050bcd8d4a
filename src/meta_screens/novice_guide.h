#pragma once
// The novice guide of the Head Factory: 19 scripted steps (0 to 18) after the first tutorial that unlock the
// brine pools, clean a stain, unlock the packing line, take a first order, follow the trucks and claim a
// task; and the four steps (100 to 103) of the lazy milk truck's lesson, a day after the first start.
//
// NextGuide performs the current step and moves on; the step's buttons, its delays and the game's reports
// through MainMgr::NoviceGuideNext call it. A step that waits (a delay, a camera move) returns at once; its
// follow-up runs when the counter already holds the next step. Deferred actions run one per 1.1 s while no
// pop-up shows. The counter is never restored: until the end writes "NoviceGuide" and "baocun", every start
// replays the first tutorial (which wipes the Head Factory) and this guide from step 0.
//
// Driver names for a player: "Canvas/NoviceGuide/BtnContinue" (ignored while a bubble still types),
// "Canvas/NoviceGuide/BtnNext" (tap here) and "Canvas/NoviceGuide/BtnOpenOrder".

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/routine/routine.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"

namespace eng {
class Button;
class Transform;
}  // namespace eng
class wuzi;

class NoviceGuide : public SingletonMono<NoviceGuide> {
public:
    // The preference int written at the guide's end; 0 or missing: the guide runs.
    static constexpr const char* kFinishedKey = "NoviceGuide";
    static constexpr const char* kEvent = "NewbieGuide";
    static constexpr const char* kMilkCarEvent = "NewbieGuide_MilkCar";
    static constexpr const char* kStepKey = "NowGuideIndex";
    static constexpr const char* kHasClickKey = "HasClick";
    static constexpr int kLastStep = 18;
    static constexpr int kFirstMilkCarStep = 100;
    static constexpr int kLastMilkCarStep = 103;
    // The first tutorial's step numbers run on under the same event name.
    static constexpr int kEventOffset = 18;
    static constexpr float kActionInterval = 1.1f;
    // Steps 1 and 11 top the wallet up by this much when it holds less.
    static constexpr float kTopUp = 200.0f;
    static constexpr float kCameraHeight = 23.05f;
    static constexpr int kSoakingBuilding = 31;
    static constexpr int kPackingBuilding = 101;

    // ---- fields, in the order the scene knows them ----
    // The guide runs: set at wake in world 1 from "NoviceGuide" == 0, cleared at its end.
    bool isNoviceGuide = false;
    // Their children fill the three lists below at wake.
    eng::Ref<eng::Transform> GuidePointParent;
    eng::Ref<eng::Transform> GuideCameraPointParent;
    eng::Ref<eng::Transform> TransTextsParent;
    // Point 0 is where the first tutorial's milk truck starts.
    std::vector<eng::Ref<eng::Transform>> GuidePoint;
    // Views 4 and 6 are the guide's; 3 is the first tutorial's.
    std::vector<eng::Ref<eng::Transform>> GuideCameraPoint;
    // The speech bubbles 0 to 8, each with a typewriter.
    std::vector<eng::Ref<eng::GameObject>> TrendsTexts;
    eng::Ref<eng::GameObject> milkGuideMask;
    int NowGuideIndex = 0;
    eng::Ref<eng::Button> transText_Btn;
    eng::Ref<eng::Button> clickNextGuideBtn;
    eng::Ref<eng::Button> clickOpenOrderBtn;
    // The stain's clean, kept from step 6 to step 8.
    std::function<void()> clickRubish;
    // Display objects the guides switch by index (4, 5, 6, 10 and 11 here; 0, 1, 3 and 9 to 15 also by the
    // first tutorial); entries the scene leaves out are skipped.
    std::vector<eng::Ref<eng::GameObject>> initObjs;
    std::vector<eng::Ref<eng::GameObject>> mainUiInfos;
    // The display's main buttons: hidden while the guide runs and shown one by one.
    std::vector<eng::Ref<eng::GameObject>> mainItemList;
    eng::Ref<eng::GameObject> guideHand;
    bool isFollowRobot = false;
    float followTime = 0.0f;
    // Set in the scene: step 0 closes the upgrade screen first.
    bool unlockSoaking = false;
    bool HasClick = false;
    float OriginTimeFrame = 5.0f;
    float TimeFrame = 5.0f;
    std::deque<std::function<void()>> noviceActions;
    bool unlockPacking = false;
    bool CanForceNextStep = false;
    bool ForceNextStep = false;
    bool m_bIsCanUpdateEvent = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // While the guide runs: performs the step NowGuideIndex (nothing above 18), then moves on.
    void NextGuide();
    // The tap-here button.
    void ClickNextGuide();
    // The continue button: nothing until the bubble has been typed out.
    void OnClickToTransText();
    // The lazy milk truck's lesson: performs the step NowGuideIndex (100 to 103), then moves on.
    void MilkCarGuide();
    // Step 6's stain: closes the upgrade screen and queues the stain's scene.
    void GuideToWuzi(eng::Transform* point, wuzi* stain);
    void CloseHandGuide();
    void PosToSoaking();
    void PosToPacking();
    void PosToOrder(std::function<void()> finish);
    void PosToFollowCar(std::function<void()> finish);
    void PosToRipening();
    void PosToProcessing();
    void EffectStepSave() {}

private:
    void RunStep(int step);
    void RunMilkCarStep(int step);
    // The guide's end: both tutorial flags, saved at once, and the display given back.
    void Finish();
    void Queue(std::function<void()> action);
    eng::Routine ActionRoutine();
    void ShowText(int index, bool shown);
    void ShowContinue(bool shown);
    void ShowNext(bool shown);
    void ShowHand(bool shown);
    // The hand under the upgrade screen's parent (the display), at `local`.
    void HandOnDisplay(eng::Vector3 local);
    void LockCamera();
    void UnlockCamera();
    void GuideLimit(bool on);
    void TopUp();
    void After(float seconds, std::function<void()> action);
    // The camera to a point of the scene, keeping its size.
    void MoveCamera(eng::Vector3 position, float seconds, std::function<void()> then);
    void MoveCamera(eng::Vector3 position, float size, float seconds, std::function<void()> then);
    // The camera to view `index`; nothing when the scene has no such view.
    void MoveToView(std::size_t index, float seconds, std::function<void()> then);
    void OpenUnlockCard(BAreaType area, int building);
    // Through the office panel's card, which pays its price once.
    void UnlockBuilding(BAreaType area, int building);
};
