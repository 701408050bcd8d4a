#pragma once
// The Head Factory camera rover: its routine "SwitchScene_Main" flies the camera to the fixed view of a
// building chosen by the view code `aa`. Callers set `aa` and start the routine by name.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "framework/camera/action_center.h"
#include "framework/camera/camera_mgr.h"

namespace eng {
class Camera;
}

class CameraControl;
class feiji;

class CameraRover : public ActionBase {
public:
    static constexpr float kViewHeight = 25.0f;
    static constexpr const char* kMainJump = "SwitchScene_Main";
    static constexpr const char* kSecondJump = "SwitchScene_Main2";

    // One row of a jump table: the view code, the orthographic size (none keeps it), the ground point and
    // the seconds of the move.
    struct ViewRow {
        int code;
        std::optional<float> size;
        float x;
        float z;
        float time;
    };
    static std::span<const ViewRow> MainViews();
    static std::span<const ViewRow> SecondViews();

    std::string currentAnim;
    // One-shot request to set the zoom to a1.
    bool kai = false;
    int aa = 0;
    eng::Ref<eng::Camera> mainCamera;
    float a1 = 15.0f;
    eng::Ref<CameraControl> cc;
    eng::Ref<feiji> fj;

    void Init() override { currentAnim.clear(); }
    void RegisterAction() override;
    void RemoveAction() override;
    void Update() override;

    void SwitchScene(SceneType type);
    void SwitchView(eng::Vector3) {}
    void nainiuchang() {}
    void SetCameraCount(int count) { aa = count; }
    void yidingaaa();

    // Starts the routine of that name ("SwitchScene_Main" or "SwitchScene_Main2"); an unknown name is logged.
    eng::Coroutine StartRoutine(std::string_view name);

    void PosToProcessing();
    void PosToSoaking();
    void PosToPacking();
    void PosToRipening();
    void PosToOrder(CallBack finish);
    void PosToFollowCar(CallBack finish);
    // Zoom to the size in 0.5 s (linear) and the rover's local position to the target in 0.5 s.
    void CameraMove(eng::Vector3 target, float orthographicSize, CallBack finish);
    // Stops the rover's running moves where they are.
    void StopLastMove();

private:
    eng::Routine Jump(std::span<const ViewRow> table, std::string name, bool isMain);
    eng::Tween Zoom(float size, float seconds);
    eng::Tween MoveTo(float x, float z, float seconds);
    void FixedMove(float size, float sizeSeconds, float x, float z, float moveSeconds);

    eng::Tween lastZoom_;
    eng::Tween lastMove_;
};
