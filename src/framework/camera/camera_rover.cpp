/*
 * Flies the camera to fixed views by pairing two tweens, one on its orthographic size and one on
 * the rover's position, and keeps their handles so that StopLastMove can end both. The table path
 * runs from StartRoutine into the coroutine Jump, which plays the rows whose code equals aa, so aa
 * has to be set before the routine reaches its table. The PosTo methods and CameraMove bypass the
 * table and the page and control events and start their tweens at once. A finish callback is tied
 * to the move tween, not to the zoom.
 */
#include "framework/camera/camera_rover.h"

#include <array>
#include <memory>

#include "economy/main_mgr.h"
#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "framework/camera/camera_control.h"
#include "framework/camera/camera_tweens.h"
#include "head_factory_screens/feiji.h"

namespace {

using Row = CameraRover::ViewRow;

// The code is a lookup key, not an index, so rows may stand in any order. The camera height has no
// column because MoveTo supplies kViewHeight.
constexpr std::array<Row, 23> kMainViews{{
    {1, 48.0f, -57.4f, -78.0f, 0.3f},        // dairy farm 1
    {111, 48.0f, -61.4f, -5.0f, 0.3f},       // dairy farm 2
    {2, 17.0f, -10.0f, -25.0f, 0.3f},        // factory milk tank
    {3, 17.0f, 7.2f, -15.0f, 0.3f},          //
    {4, 17.0f, 21.0f, -35.0f, 0.3f},         // press 1
    {41, 17.0f, 21.0f, -24.0f, 0.3f},        // press 2
    {42, 17.0f, 21.0f, -11.0f, 0.3f},        // press 3
    {5, 20.0f, 75.0f, -17.0f, 0.3f},         // brine tank 1
    {51, 20.0f, 94.27f, -16.27f, 0.3f},      // brine tank 2
    {6, 30.0f, 93.34f, -76.0f, 0.3f},        // ripening hall
    {7, 20.0f, 53.0f, -65.0f, 0.3f},         // packing line
    {8, 17.0f, 7.2f, -15.0f, 0.3f},          //
    {9, std::nullopt, 21.0f, -45.0f, 0.3f},  // office
    {10, 17.0f, 101.0f, -92.0f, 0.3f},       //
    {11, 17.0f, 41.2f, -85.9f, 0.3f},        //
    {12, 17.0f, 1.0f, -83.9f, 0.5f},         // airplane visit
    {13, 17.0f, 28.9f, -72.0f, 0.3f},        // tasting hall
    {14, 18.0f, 12.0f, -53.0f, 0.3f},        // vault
    {15, 18.0f, 98.0f, -40.0f, 0.3f},        // generator
    {16, 29.0f, 25.0f, -110.0f, 0.3f},       // parking
    {17, 21.6f, -18.86f, -20.37f, 0.3f},     // milk truck 1
    {18, 21.6f, -11.86f, -13.37f, 0.3f},     // milk truck 2
    {19, 21.6f, -14.86f, -16.37f, 0.3f},     // all milk trucks
}};

// There are no rows for 13 to 19, 51 or 111 here; with such a code Jump moves nothing and only
// raises its events.
constexpr std::array<Row, 14> kSecondViews{{
    {1, 30.0f, -76.0f, -53.0f, 0.3f},
    {2, 24.0f, -17.0f, -10.0f, 0.3f},
    {3, 24.0f, 7.2f, -15.0f, 0.3f},
    {4, 20.0f, 16.0f, -28.0f, 0.3f},
    {41, 20.0f, 16.0f, -18.0f, 0.3f},
    {42, 20.0f, 16.0f, -7.0f, 0.3f},
    {5, 30.0f, 75.6f, -20.0f, 0.3f},
    {6, 30.0f, 80.0f, -62.0f, 0.3f},
    {7, 21.0f, 45.0f, -57.0f, 0.3f},
    {8, 24.0f, 7.2f, -15.0f, 0.3f},
    {9, std::nullopt, 21.0f, -45.0f, 0.3f},
    {10, 24.0f, 101.0f, -92.0f, 0.3f},
    {11, 20.0f, 41.2f, -85.9f, 0.3f},
    {12, 20.0f, -76.0f, -53.0f, 0.3f},
}};

// Has to equal the code of the row in kMainViews after which Jump calls feijiui1.
constexpr int kAirplaneView = 12;

template <typename... Args>
void Raise(EventSlot<Args...>& slot, Args... args) {
    if (slot.HasListeners()) slot.Invoke(args...);
}

}  // namespace

std::span<const CameraRover::ViewRow> CameraRover::MainViews() {
    return kMainViews;
}
std::span<const CameraRover::ViewRow> CameraRover::SecondViews() {
    return kSecondViews;
}

// The lambdas hold a plain `this`, so RemoveAction has to run before the rover is destroyed. The
// same pointer is the key under which it finds both subscriptions.
void CameraRover::RegisterAction() {
    GameEvent::SwitchScene.Add(this, [this](SceneType type) { SwitchScene(type); });
    GameEvent::SwitchView.Add(this, [this](eng::Vector3 view) { SwitchView(view); });
}

void CameraRover::RemoveAction() {
    GameEvent::SwitchScene.Remove(this);
    GameEvent::SwitchView.Remove(this);
}

void CameraRover::Update() {
    if (!kai) return;
    // While CameraScaleCtrl is off the request stays pending and is tried again next frame.
    // Without a MainMgr nothing holds it back.
    if (MainMgr* main = MainMgr::Instance(); main && !main->CameraScaleCtrl) return;
    if (eng::Camera* camera = mainCamera.get()) camera->SetOrthographicSize(a1);
    kai = false;
}

void CameraRover::SwitchScene(SceneType type) {
    // The routine is stopped before the tweens; in the other order it could still start a new move
    // after the old one was killed.
    if (!currentAnim.empty()) StopCoroutine(currentAnim);
    StopLastMove();
    GameCache::currentScene = type;
    if (type == SceneType::Main && gameObject()->activeInHierarchy()) StartRoutine(kMainJump);
}

void CameraRover::yidingaaa() {
    aa = kAirplaneView;
    StartRoutine(kMainJump);
}

// The name given to StartCoroutine is also the one Jump stores in currentAnim, which is how
// SwitchScene can stop the routine by name.
eng::Coroutine CameraRover::StartRoutine(std::string_view name) {
    if (name == kMainJump) return StartCoroutine(kMainJump, Jump(MainViews(), kMainJump, true));
    if (name == kSecondJump) return StartCoroutine(kSecondJump, Jump(SecondViews(), kSecondJump, false));
    eng::Log::Error("CameraRover: no routine " + std::string(name));
    return {};
}

// The name is taken by value and the table spans a static array, so both stay valid across the
// suspensions. With aa = 51 on the main table, the size goes to 20 and the rover to (94.27, 25,
// -16.27) in 0.3 s.
eng::Routine CameraRover::Jump(std::span<const ViewRow> table, std::string name, bool isMain) {
    currentAnim = name;
    Raise(GameEvent::StopCameraControl);
    co_await eng::WaitEndOfFrame();
    // The code is read again at every row, so a jump started meanwhile also shows its later rows here.
    for (const ViewRow& row : table) {
        if (row.code != aa) continue;
        // The zoom has its own fixed time: on main row 12 it is done after 0.3 s while the move
        // takes 0.5 s.
        if (row.size) lastZoom_ = Zoom(*row.size, 0.3f);
        lastMove_ = MoveTo(row.x, row.z, row.time);
        // Waits for the row's time and not for the tween, so a move killed early does not hold up
        // the routine.
        co_await eng::WaitSeconds(row.time);
        if (isMain && row.code == kAirplaneView)
            if (feiji* plane = fj.get()) plane->feijiui1();
    }
    co_await eng::WaitEndOfFrame();
    // Reached even when no row matched, so the control stopped at the top is started again.
    Raise(GameEvent::OpenPage, PageType::Main);
    Raise(GameEvent::StartCameraControl);
    if (isMain && aa != 0)
        if (CameraControl* gate = cc.get()) gate->isCameraCtrl = false;
}

eng::Tween CameraRover::Zoom(float size, float seconds) {
    return camera_tweens::OrthoSize(mainCamera.get(), size, seconds).SetEase(eng::Ease::Linear);
}

// Tweens the world position, while CameraMove tweens the local one and takes its height from the
// target.
eng::Tween CameraRover::MoveTo(float x, float z, float seconds) {
    return eng::DOMove(transform(), eng::Vector3(x, kViewHeight, z), seconds);
}

void CameraRover::FixedMove(float size, float sizeSeconds, float x, float z, float moveSeconds) {
    lastZoom_ = Zoom(size, sizeSeconds);
    lastMove_ = MoveTo(x, z, moveSeconds);
}

void CameraRover::PosToProcessing() {
    FixedMove(17.0f, 0.3f, 21.0f, -35.0f, 0.3f);
}
void CameraRover::PosToSoaking() {
    FixedMove(17.0f, 0.3f, 75.0f, -17.0f, 0.3f);
}
void CameraRover::PosToPacking() {
    FixedMove(17.0f, 0.3f, 53.0f, -65.0f, 0.3f);
}
void CameraRover::PosToRipening() {
    FixedMove(25.0f, 0.5f, 78.0f, -62.0f, 1.0f);
}

void CameraRover::PosToOrder(CallBack finish) {
    FixedMove(25.0f, 0.3f, 53.0f, -85.27f, 0.3f);
    camera_tweens::OnMoveEnd(lastMove_, std::move(finish));
}

void CameraRover::PosToFollowCar(CallBack finish) {
    FixedMove(25.0f, 0.3f, 102.0f, -103.0f, 1.0f);
    struct Legs {
        CallBack finish;
        bool secondLeg = false;
    };
    // Shared by both callbacks, because either of them may have to run finish.
    auto legs = std::make_shared<Legs>(Legs{std::move(finish)});
    eng::Ref<CameraRover> self = this;
    // The second leg starts when the first arrives; a stop on either leg ends the whole move.
    lastMove_
        .OnComplete([self, legs] {
            // Set first, so that a kill callback following the completion of leg one does not run
            // finish after 1 s instead of after both legs, 1 + 4 = 5 s.
            legs->secondLeg = true;
            if (CameraRover* rover = self.get()) {
                rover->lastMove_ = rover->MoveTo(44.0f, -85.0f, 4.0f);
                camera_tweens::OnMoveEnd(rover->lastMove_, std::move(legs->finish));
            }
        })
        .OnKill([legs] {
            if (legs->secondLeg || !legs->finish) return;
            // Taken out and cleared before the call, so a finish that leads back here cannot run
            // twice.
            CallBack run = std::move(legs->finish);
            legs->finish = nullptr;
            run();
        });
}

void CameraRover::CameraMove(eng::Vector3 target, float orthographicSize, CallBack finish) {
    lastZoom_ = Zoom(orthographicSize, 0.5f);
    lastMove_ = eng::DOLocalMove(transform(), target, 0.5f);
    camera_tweens::OnMoveEnd(lastMove_, std::move(finish));
}

void CameraRover::StopLastMove() {
    // A finish still waiting on this move runs as a result of the kill.
    lastMove_.Kill();
    lastZoom_.Kill();
}
