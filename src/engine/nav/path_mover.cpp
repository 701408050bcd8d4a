#include "engine/nav/path_mover.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/navigation.h"
#include "engine/nav/path_curve.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// Paths shorter than this have no room to move along.
constexpr float kMinLength = 1e-6f;

}  // namespace

PathMover::~PathMover() {
    if (system_) system_->RemoveMover(this);
}

void PathMover::OnEnable() {
    if (Engine* engine = Engine::Current()) NavigationSystem::Of(*engine).AddMover(this);
}

void PathMover::OnDisable() {
    if (system_) system_->RemoveMover(this);
}

void PathMover::SetPath(PathCurve* path, float distance) {
    path_ = path;
    heading_ = 1;
    moving_ = path != nullptr;
    distance_ = 0.0f;
    if (path) SetDistanceTravelled(distance);
}

void PathMover::SetSpeed(float speed) {
    if (!std::isfinite(speed)) {
        Log::Format(LogLevel::Error, "PathMover on '{}': speed is not finite; ignored", name());
        return;
    }
    speed_ = speed;
}

void PathMover::SetDistanceTravelled(float distance) {
    PathCurve* path = path_.get();
    if (!path) return;
    distance_ = std::isfinite(distance) ? std::clamp(distance, 0.0f, path->length()) : 0.0f;
    Place();
}

void PathMover::AddEndListener(std::function<void()> listener) {
    if (listener) endListeners_.push_back(std::move(listener));
}

void PathMover::Place() {
    PathCurve* path = path_.get();
    if (!path) return;
    Transform* t = transform();
    t->SetPosition(path->GetPointAtDistance(distance_, EndOfPathInstruction::Stop));
    if (!orientToPath_) return;
    Vector3 direction = path->GetDirectionAtDistance(distance_, EndOfPathInstruction::Stop);
    // Running back faces back.
    if ((speed_ < 0.0f) != (heading_ < 0)) direction = -direction;
    if (direction.sqrMagnitude() > 1e-12f) t->SetRotation(Quaternion::LookRotation(direction));
}

void PathMover::CallEnd(int times) {
    times = std::min(times, kMaxEndCallsPerFrame);
    for (int i = 0; i < times; ++i) {
        // A copy: a listener may add or clear listeners.
        std::vector<std::function<void()>> listeners = endListeners_;
        for (auto& listener : listeners) {
            try {
                listener();
            } catch (const std::exception& e) {
                Log::Format(LogLevel::Error, "Exception in an end listener of the path mover on '{}': {}",
                            name(), e.what());
            }
        }
    }
}

void PathMover::Step(float deltaTime) {
    PathCurve* path = path_.get();
    if (!moving_ || !path) {
        if (!path) moving_ = false;
        return;
    }
    const float length = path->length();
    const float travel = speed_ * static_cast<float>(heading_) * deltaTime;
    if (length < kMinLength) {
        // Nowhere to go: a stopping move has arrived at once; looping ones just stay.
        distance_ = 0.0f;
        Place();
        if (endMode_ == PathEndMode::Stop && travel != 0.0f) {
            moving_ = false;
            CallEnd(1);
        }
        return;
    }
    if (travel == 0.0f) {
        Place();
        return;
    }
    float d = distance_ + travel;
    // Arriving exactly at an end counts as reaching it.
    const bool forward = travel > 0.0f;
    const bool pastEnd = forward ? d >= length : d <= 0.0f;
    int ends = 0;
    if (pastEnd) {
        // How far it went beyond the end it ran into, and how many more whole lengths that makes.
        const float over = forward ? d - length : -d;
        const float more = std::floor(over / length);
        const float rest = over - more * length;
        const long reached = 1 + static_cast<long>(std::min(more, 1e6f));
        ends = static_cast<int>(std::min<long>(reached, kMaxEndCallsPerFrame));
        switch (endMode_) {
            case PathEndMode::Stop:
                d = forward ? length : 0.0f;
                moving_ = false;
                ends = 1;
                break;
            case PathEndMode::Loop:
                // Each end reached carries it on from the other end.
                d = forward ? rest : length - rest;
                break;
            case PathEndMode::PingPong:
                // An odd number of turns leaves it running away from the end it ran into.
                if (reached % 2 == 1) {
                    d = forward ? length - rest : rest;
                    heading_ = -heading_;
                } else {
                    d = forward ? rest : length - rest;
                }
                break;
        }
        d = std::clamp(d, 0.0f, length);
    }
    distance_ = d;
    Place();
    if (ends > 0) CallEnd(ends);
}

}  // namespace eng
