/*
 * Holds input-driven controls for a camera, a shown model and a walking figure, a scene loader
 * with a progress bar, and small scripts that try out pausing, touches and JSON loading. The
 * controls read input each frame, update stored angles or directions and write the transform. The
 * loader is a chain instead: Init fills most of the bar, the end of that tween starts
 * LoadNextLeaver, and the coroutine waits for the load, lets the scene activate and hides the
 * loader.
 */
#include "framework/scene_scripts/preview_scripts.h"

#include "engine/platform/json.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/platform/clock.h"
#include "engine/platform/culture.h"
#include "engine/render/camera.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/camera/camera_control.h"
#include "framework/game_constants.h"
#include "head_factory_screens/ui_weiyi.h"

// ---- Cam360View ----

float Cam360View::ClampAngle(float angle, float min, float max) {
    // Takes off at most one full turn before clamping: -370 becomes -10, while -800 becomes -440
    // and then falls to min.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return eng::Mathf::Clamp(angle, min, max);
}

void Cam360View::Start() {
    const eng::Vector3 angles = transform()->eulerAngles();
    // The names are crossed on purpose of the mouse axes: x holds the turn about the vertical
    // axis, driven by horizontal movement, and y the tilt. Starting from the present angles avoids
    // a jump to zero.
    x = angles.y;
    y = angles.x;
}

void Cam360View::LateUpdate() {
    const eng::Transform* around = target.get();
    if (!around) return;
    if (eng::Input::GetMouseButton(1)) {
        x += eng::Input::GetAxis("Mouse X") * xSpeed * 0.02f;
        y -= eng::Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
        y = ClampAngle(y, yMinLimit, yMaxLimit);
    }
    // Zooming works without the right button held. A positive wheel value shortens the distance
    // when mSpeed is positive.
    distance = eng::Mathf::Clamp(distance - eng::Input::GetAxis("Mouse ScrollWheel") * mSpeed, minDistance,
                                 maxDistance);
    const eng::Quaternion goal = eng::Quaternion::Euler(y, x, 0.0f);
    // The offset points backwards along the rotated view, so the camera looks at the target: with
    // no rotation and distance 5 it stands 5 units behind it on the z axis.
    const eng::Vector3 goalPosition = around->position() + goal * eng::Vector3(0.0f, 0.0f, -distance);
    if (needDamping) {
        // The clamp keeps a long frame from overshooting the goal. With damping 5 and a frame of
        // 0.02 s, a tenth of the remaining way is covered.
        const float t = eng::Mathf::Clamp01(eng::Time::deltaTime() * damping);
        transform()->SetRotation(eng::Quaternion::Lerp(transform()->rotation(), goal, t));
        transform()->SetPosition(eng::Vector3::Lerp(transform()->position(), goalPosition, t));
    } else {
        transform()->SetRotation(goal);
        transform()->SetPosition(goalPosition);
    }
}

// ---- PreviewObject ----

namespace {

void TurnAboutOwnUp(eng::Transform* t, float degrees) {
    // Multiplying on the right turns about the object's own up axis; on the left it would be the
    // world's.
    t->SetRotation(t->rotation() * eng::Quaternion::AngleAxis(degrees, eng::Vector3::up));
}

}  // namespace

void PreviewObject::Update() {
    const eng::Vector3 pointer = eng::Input::mousePosition();
    if (AutoRotate) {
        TurnAboutOwnUp(transform(), -sensity);
    } else if (eng::Input::GetMouseButton(0)) {
        mPosDelta = pointer - mPrevPos;
        const eng::Camera* camera = eng::Camera::main();
        const eng::Vector3 right = camera ? camera->transform()->right() : eng::Vector3::right;
        // Only the part of the drag along the camera's right counts. A drag of 50 along it with
        // sensity 1 turns the object by -5 degrees.
        TurnAboutOwnUp(transform(), -0.1f * sensity * eng::Vector3::Dot(mPosDelta, right));
    }
    // Recorded in frames without a drag too, so a new drag starts from the last frame's pointer
    // and does not jump from where the previous drag ended.
    mPrevPos = pointer;
}

// ---- ThirdPlayerMove ----

void ThirdPlayerMove::Update() {
    h = eng::Input::GetAxis("Horizontal");
    v = eng::Input::GetAxis("Vertical");
    Move();
}

void ThirdPlayerMove::Move() {
    const eng::Transform* cam = camTransform.get();
    const eng::Vector3 right = cam ? cam->right() : eng::Vector3::right;
    const eng::Vector3 way = right * h + camForward * v;
    transform()->SetPosition(transform()->position() + way * speed * eng::Time::deltaTime());
    // The level forward is found after the step, so the first frame of input only goes sideways.
    if (h != 0.0f || v != 0.0f) Rotating(h, v);
}

void ThirdPlayerMove::Rotating(float hh, float vv) {
    const eng::Transform* cam = camTransform.get();
    const eng::Vector3 right = cam ? cam->right() : eng::Vector3::right;
    // The cross product with up has no vertical part, so a tilted camera still gives a level
    // forward. Move uses this value in the next frame.
    camForward = eng::Vector3::Cross(right, eng::Vector3::up);
    const eng::Vector3 way = right * hh + camForward * vv;
    // A zero direction has no rotation to look along, so the present one is kept.
    if (way.sqrMagnitude() <= 0.0f) return;
    const eng::Quaternion goal = eng::Quaternion::LookRotation(way, eng::Vector3::up);
    transform()->SetRotation(
        eng::Quaternion::Slerp(transform()->rotation(), goal, turnSpeed * eng::Time::deltaTime()));
}

// ---- Next_Scence ----

std::string Next_Scence::SceneOfBuildIndex(int index) {
    static const std::string kBuildOrder[] = {Scenes::LOAD_SCENE, Scenes::PLAY_SCENE_01,
                                              Scenes::PLAY_SCENE_101};
    // An index outside the list gives an empty name instead of reading past the array.
    if (index < 0 || index >= static_cast<int>(std::size(kBuildOrder))) return {};
    return kBuildOrder[index];
}

void Next_Scence::Awake() {
    instance = this;
    // The loader has to outlive the scene change, because its coroutine still waits for the load
    // to finish and then hides it.
    eng::KeepAcrossLoads(gameObject());
}

void Next_Scence::QuitGame() {
    eng::Application::Quit();
}

void Next_Scence::RefreshText() {
    eng::Text* label = text.get();
    const eng::Image* bar = progress.get();
    if (label && bar) label->SetText(eng::FormatFloat(bar->fillAmount() * 100.0f) + "%");
}

void Next_Scence::Init() {
    if (eng::GameObject* picture = image.get()) picture->SetActive(true);
    eng::Image* bar = progress.get();
    // Without a bar there is no tween whose end could start the load, so it starts at once.
    if (!bar) {
        StartCoroutine(LoadNextLeaver());
        return;
    }
    bar->SetFillAmount(0.0f);
    // The tween lives with the bar, which need not go when the loader does.
    eng::Ref<Next_Scence> self = this;
    // The first 90 percent is a timed animation of two seconds, not load progress; loading begins
    // when it completes.
    eng::DOFillAmount(bar, 0.9f, 2.0f)
        .OnUpdate([self] {
            if (Next_Scence* loader = self.get()) loader->RefreshText();
        })
        .OnComplete([self] {
            if (Next_Scence* loader = self.get()) loader->StartCoroutine(loader->LoadNextLeaver());
        });
}

eng::Routine Next_Scence::LoadNextLeaver() {
    asyncOperation_ = eng::SceneManager::LoadSceneAsync(SceneOfBuildIndex(kSceneBuildIndex));
    // Activation is held back so the new scene cannot appear before the bar starts its last
    // stretch. The wait below therefore ends at 0.9 and not at isDone, which comes after
    // activation.
    asyncOperation_.SetAllowSceneActivation(false);
    co_await eng::WaitWhile([this] { return asyncOperation_.progress() < 0.9f; });
    eng::Ref<Next_Scence> self = this;
    // Run as the tween's update callback, so activation is allowed from its first step and not at
    // the end of the half second. Later steps set the same flag again and refresh the text. With
    // no bar it is called once directly, or the wait for isDone would not end.
    auto activate = [self] {
        if (Next_Scence* loader = self.get()) {
            loader->asyncOperation_.SetAllowSceneActivation(true);
            loader->RefreshText();
        }
    };
    if (eng::Image* bar = progress.get())
        eng::DOFillAmount(bar, 1.0f, 0.5f).OnUpdate(activate);
    else
        activate();
    co_await eng::WaitUntil([this] { return asyncOperation_.isDone(); });
    gameObject()->SetActive(false);
}

// ---- GameInfomation ----

void GameInfomation::OnApplicationPause(bool paused) {
    // Returning from a pause changes nothing, so OutLineTime keeps the moment the application was
    // last paused.
    if (!paused) return;
    OutLineTime = eng::Clock::NowLocal();
    eng::Log::Info("退出时间=" + OutLineTime.ToString());
    Save();
}

void GameInfomation::Save() {
    const std::filesystem::path path = FilePath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        // The reason is taken from errno, which later library calls may overwrite, so it is read
        // right after the failed open.
        eng::Log::Error("失败创建" + std::error_code(errno, std::generic_category()).message());
        return;
    }
    std::fclose(file);
}

void GameInfomation::Read() {
    std::FILE* file = std::fopen(FilePath().c_str(), "rb");
    if (!file) {
        eng::Log::Error(std::error_code(errno, std::generic_category()).message());
        return;
    }
    std::fclose(file);
}

// ---- NewBehaviourScript ----

void NewBehaviourScript::Start() {
    ChangeStr("开始测试");
}

void NewBehaviourScript::ChangeStr(const std::string& line) {
    str += line + "\n";
}

void NewBehaviourScript::OnApplicationPause(bool paused) {
    const float now = eng::Time::realtimeSinceStartup();
    ChangeStr("时间" + eng::FormatFloat(now) + "   " + (paused ? "True" : "False"));
    // At this point isFocus still holds the paused value of the previous call, so the line is
    // added only on a resume that follows a pause. Paused at 100 s and resumed at 145 s reports
    // 45; resumed at 120 s reports nothing.
    if (!paused && isFocus && now - focusTime > 30.0f)
        ChangeStr("离线收益" + eng::FormatFloat(now - focusTime));
    // Both are updated after the check, which needs the values of the previous call.
    focusTime = now;
    isFocus = paused;
}

// ---- JsonTest ----

void JsonTest::Update() {
    CameraControl* gate = cc.get();
    if (!gate) return;
    if (eng::Input::touchCount() > 1) {
        gate->SetEnabled(false);
        // Remembers that the touch switched the control off, so the branch below switches it on
        // once when fewer than two fingers remain, and does not override the J key in later
        // frames.
        kaiguan = true;
        gate->aa();
    } else if (kaiguan) {
        kaiguan = false;
        gate->SetEnabled(true);
        gate->aa();
    }
    // The keys come after the touch handling and win for this frame, but with two fingers down the
    // next Update disables the control again.
    if (eng::Input::GetKeyDown(eng::KeyCode::J)) gate->SetEnabled(false);
    if (eng::Input::GetKeyDown(eng::KeyCode::K)) gate->SetEnabled(true);
    if (eng::Input::GetKeyDown(eng::KeyCode::L)) gate->aa();
}

// ---- LoadJson, TestJson ----

std::optional<std::string> LoadJson::ReadFile() {
    const std::filesystem::path path = eng::Device::DataFolder() / kFileName;
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives nullopt, while an empty one gives an empty string, so
    // callers can tell the two apart.
    if (!in) {
        eng::Log::Error("Don't Find");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void TestJson::Update() {
    // Key presses count in the frame they begin, so holding a key does not load repeatedly. A load
    // without a result logs nothing here.
    if (eng::Input::GetKeyDown(eng::KeyCode::J))
        if (auto animal = LoadJson::LoadJsonFromFile<Animal>()) eng::Log::Info("level : " + animal->level);
    if (eng::Input::GetKeyDown(eng::KeyCode::K))
        if (auto skill = LoadJson::LoadJsonFromFile<Skill>())
            eng::Log::Info(std::string("Skill : ") + (skill->CanFly ? "True" : "False"));
    if (eng::Input::GetKeyDown(eng::KeyCode::L))
        if (auto pos = LoadJson::LoadJsonFromFile<Pos>())
            eng::Log::Info("X : " + eng::FormatFloat(pos->X) + " Y: " + eng::FormatFloat(pos->Y) +
                           " Z :" + eng::FormatFloat(pos->Z));
}

// ---- GlobalTest ----

void GlobalTest::Start() {
    eng::GameObject* copy = eng::Instantiate(texiao, transform());
    if (!copy) return;
    // The copy gets this object as its mubiao; a copy without the component is still created and
    // stays a child here.
    if (UIweiyi* flying = copy->GetComponent<UIweiyi>()) flying->mubiao = gameObject();
}

// ---- JSON bindings ----

ENG_JSON_DEFINE(Animal, level, speed, upgradeCost)
ENG_JSON_DEFINE(Skill, CanFly)
ENG_JSON_DEFINE(Pos, X, Y, Z)
ENG_JSON_DEFINE(ChargeTablesItem, level, speed, upgradeCost)
ENG_JSON_DEFINE(Root, chargeTables)
