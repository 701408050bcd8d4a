#pragma once
// Moves its object along a path (path_curve.h) at a speed, in the navigation phase of the frame.
//
//   auto* mover = rack->AddComponent<eng::PathMover>();
//   mover->AddEndListener([rack] { ...the rack rests... });
//   mover->SetPath(belt);                   // from the start, moving
//   mover->SetSpeed(3.0f);                  // units per second; 0 holds it where it is, below 0 runs back
//
// At an end of the path (the far end, or the start when running back) the end mode decides: Stop ends the
// move there, Loop goes on from the other end, PingPong turns round. Each arrival at an end calls the end
// listeners once, after the object has been placed.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/platform/enum_table.h"

namespace eng {

class NavigationSystem;
class PathCurve;

enum class PathEndMode { Stop = 0, Loop = 1, PingPong = 2 };

class PathMover final : public Behaviour {
public:
    ~PathMover() override;

    // At most this many end calls in one frame (a tiny path at a great speed passes its ends very often).
    static constexpr int kMaxEndCallsPerFrame = 16;

    PathCurve* path() const { return path_.get(); }
    // Starts a move along the path from `distance` (clamped to the path), placing the object at once. A null
    // path stops the mover.
    void SetPath(PathCurve* path, float distance = 0.0f);

    float speed() const { return speed_; }
    // A non-finite speed is refused (logged).
    void SetSpeed(float speed);
    PathEndMode endMode() const { return endMode_; }
    void SetEndMode(PathEndMode mode) { endMode_ = mode; }
    // Turns the object to face the way it travels (true by default).
    bool orientToPath() const { return orientToPath_; }
    void SetOrientToPath(bool orient) { orientToPath_ = orient; }

    // Always within [0, length of the path].
    float distanceTravelled() const { return distance_; }
    // Moves the object to that distance (clamped to the path).
    void SetDistanceTravelled(float distance);
    // +1 along the path, -1 once a ping-pong has turned round (the speed's sign comes on top).
    int heading() const { return heading_; }

    bool isMoving() const { return moving_; }
    // Pause where it is / go on from there (also after a Stop end, for instance with the speed turned round).
    void Pause() { moving_ = false; }
    void Resume() { moving_ = path_ != nullptr; }

    void AddEndListener(std::function<void()> listener);
    void ClearEndListeners() { endListeners_.clear(); }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class NavigationSystem;

    void Step(float deltaTime);
    void Place();
    void CallEnd(int times);

    NavigationSystem* system_ = nullptr;
    std::size_t slot_ = 0;
    Ref<PathCurve> path_;
    float speed_ = 1.0f;
    PathEndMode endMode_ = PathEndMode::Stop;
    bool orientToPath_ = true;
    float distance_ = 0.0f;
    int heading_ = 1;
    bool moving_ = false;
    std::vector<std::function<void()>> endListeners_;
};

}  // namespace eng

ENG_ENUM_TABLE(eng::PathEndMode, {eng::PathEndMode::Stop, "Stop"}, {eng::PathEndMode::Loop, "Loop"},
               {eng::PathEndMode::PingPong, "PingPong"});
