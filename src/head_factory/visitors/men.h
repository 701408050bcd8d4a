#pragma once
// The doors on the visitors' and cars' way. men opens while anything stands in its trigger and closes 1 s
// after; men1, the parking gate, opens for a car (tag "che") for 0.2 s and, while kaiguan is set, counts the
// cars on the parking for the parking's display. Animator int "men": 1 closed, 2 open.

#include <cstdint>
#include <optional>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"

namespace eng {
class Animator;
class Collider;
class Transform;
}  // namespace eng

class tingche;

class men : public BaseBehavior {
public:
    eng::Ref<eng::Animator> an;
    float time = 0.0f;
    bool yanchi = false;

    void Start() override;
    void Update() override;
    void OnTriggerStay(eng::Collider* other) override;
};

class men1 : public BaseBehavior {
public:
    static constexpr float kCloseDelay = 0.2f;

    eng::Ref<eng::Animator> an;
    float time = 0.0f;
    bool yanchi = false;
    eng::Ref<::tingche> tc;
    bool kaiguan = false;
    std::uint32_t checkLayer = 0;
    eng::Ref<eng::Transform> center;
    eng::Vector3 size{1.0f, 1.0f, 1.0f};

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    // The cars on the parking: colliders on checkLayer inside the box at center.
    void CheckCars();

private:
    // The last count and what it was asked of: while neither the box nor anything on checkLayer changed,
    // the count stands.
    struct Counted {
        std::uint64_t revision = 0;
        eng::Vector3 at;
        eng::Vector3 size;
        std::uint32_t layers = 0;
        int cars = 0;
    };
    std::optional<Counted> counted_;
};
