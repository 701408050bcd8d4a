#pragma once
// Model viewers, an earlier scene loader, pause and file tests, and test scripts with plain data records.
// Nothing in the game makes them; each works where a scene holds it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/platform/date_time.h"
#include "engine/platform/device.h"
#include "engine/platform/json_binding.h"
#include "engine/platform/log.h"
#include "framework/base_behavior.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class CameraControl;

// Orbits a target with the secondary button held; the wheel changes the distance.
class Cam360View : public BaseBehavior {
public:
    eng::Ref<eng::Transform> target;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    float mSpeed = 10.0f;
    float yMinLimit = -50.0f;
    float yMaxLimit = 50.0f;
    float distance = 10.0f;
    float minDistance = 2.0f;
    float maxDistance = 30.0f;
    bool needDamping = true;
    float damping = 5.0f;
    float x = 0.0f;
    float y = 0.0f;

    void Start() override;
    void LateUpdate() override;
    static float ClampAngle(float angle, float min, float max);
};

// Turns a model about its own up axis, by itself or by dragging.
class PreviewObject : public BaseBehavior {
public:
    bool AutoRotate = false;
    float sensity = 1.0f;
    eng::Vector3 mPrevPos;
    eng::Vector3 mPosDelta;

    void Update() override;
};

// Walks by the "Horizontal" and "Vertical" axes relative to a camera and turns toward the way it goes.
class ThirdPlayerMove : public BaseBehavior {
public:
    float h = 0.0f;
    float v = 0.0f;
    float speed = 6.0f;
    float turnSpeed = 15.0f;
    eng::Ref<eng::Transform> camTransform;
    eng::Vector3 camForward;

    void Update() override;
    void Move();
    void Rotating(float hh, float vv);
};

// An earlier loader: a bar to 0.9 over 2 s, then the scene of build index 2, activated while the bar fills.
class Next_Scence : public BaseBehavior {
public:
    static constexpr int kSceneBuildIndex = 2;
    static inline eng::Ref<Next_Scence> instance;

    eng::Ref<eng::GameObject> image;
    eng::Ref<eng::Image> progress;
    eng::Ref<eng::Text> text;

    // The scenes in build order; an index outside it has no name.
    static std::string SceneOfBuildIndex(int index);

    void Awake() override;
    void Init();
    void QuitGame();

private:
    void RefreshText();
    eng::Routine LoadNextLeaver();

    eng::AsyncOperation asyncOperation_;
};

// On every pause: the time is noted and the empty file "GameData.data" is made in the data folder.
class GameInfomation : public BaseBehavior {
public:
    static constexpr const char* kFileName = "GameData.data";

    eng::DateTime OutLineTime;

    void OnApplicationPause(bool paused) override;
    void Save();
    void Read();
    static std::filesystem::path FilePath() { return eng::Device::DataFolder() / kFileName; }
};

class GameDate {
public:
    eng::DateTime time;

    void SetOutLineTime(eng::DateTime value) { time = value; }
    eng::DateTime GetOutLineTime() const { return time; }
};

// A diary of pauses and resumes kept in `str`.
class NewBehaviourScript : public BaseBehavior {
public:
    std::string str;
    bool isFocus = false;
    float focusTime = 0.0f;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void ChangeStr(const std::string& line);
};

// Switches the tap gate off while more than one finger touches; keys J, K and L by hand.
class JsonTest : public BaseBehavior {
public:
    eng::Ref<CameraControl> cc;
    bool kaiguan = false;

    void Update() override;
};

struct Animal {
    std::string level;
    std::string speed;
    std::string upgradeCost;
};
ENG_JSON_DECLARE(Animal);

struct Skill {
    bool CanFly = false;
};
ENG_JSON_DECLARE(Skill);

struct Pos {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
};
ENG_JSON_DECLARE(Pos);

struct ChargeTablesItem {
    int level = 0;
    int speed = 0;
    int upgradeCost = 0;
};
ENG_JSON_DECLARE(ChargeTablesItem);

struct Root {
    std::vector<ChargeTablesItem> chargeTables;
};
ENG_JSON_DECLARE(Root);

class LoadJson {
public:
    static constexpr const char* kFileName = "HandConfig.json";

    // "HandConfig.json" of the data folder read into a T; none when it is empty, missing ("Don't Find") or
    // unreadable.
    template <typename T>
    static std::optional<T> LoadJsonFromFile() {
        std::optional<std::string> text = ReadFile();
        if (!text || text->empty()) return std::nullopt;
        return eng::JsonIo<T>::Read(*text, kFileName);
    }

private:
    static std::optional<std::string> ReadFile();
};

// Keys J, K and L log the records of "HandConfig.json".
class TestJson : public BaseBehavior {
public:
    void Update() override;
};

// Sends a copy of its flying text to itself at start.
class GlobalTest : public BaseBehavior {
public:
    eng::Template texiao;

    void Start() override;
    void shengcheng() {}
};

class DataCenter {};
class TestDataItem {};
class GJ : public BaseBehavior {};
class TestCompression : public BaseBehavior {};
