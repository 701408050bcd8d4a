#pragma once
// What a scene's navigation mesh is baked from: walkable ground (a box or a triangle set with an area id) and
// obstacle boxes, placed by their object's transform. The scene builder adds them; the mesh of their scene is
// baked when the scene has been built (at the first navigation query or frame after a change), and baked
// again whenever a piece is enabled, disabled or changed. Moving a piece's object later does not re-bake:
// call Navigation::Rebuild after that.
//
//   auto* floor = builder.CreateObject("floor")->AddComponent<eng::NavGround>();
//   floor->SetBox({0, -0.5f, 0}, {40, 1, 40});        // top at y = 0, area 0
//   ramp->SetArea(3);                                  // a lane that only some agents may use

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace eng {

class NavMeshBuilder;
class NavigationSystem;
class Scene;

// The common part: registration with the scene's mesh.
class NavSource : public Behaviour {
public:
    ~NavSource() override;

    void OnEnable() final;
    void OnDisable() final;

    // Adds this piece, in world space, to a bake.
    virtual void AddTo(NavMeshBuilder& builder) const = 0;

protected:
    NavSource() = default;
    // A change the next bake must see.
    void Changed();

private:
    friend class NavigationSystem;
    NavigationSystem* system_ = nullptr;
    const Scene* scene_ = nullptr;  // the scene whose mesh this piece belongs to while registered
};

class NavGround final : public NavSource {
public:
    enum class Kind { Box, Triangles };

    // A box in the object's local space (default: a unit box at the origin); its top is ground, its sides
    // block. A box that the transform tilts is baked as its triangles, so a tilted box makes a ramp.
    void SetBox(Vector3 center, Vector3 size);
    // Triangles in local space, three indices per triangle; faces not too steep are ground.
    void SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
    Kind kind() const { return kind_; }
    Vector3 center() const { return center_; }
    Vector3 size() const { return size_; }

    // 0-31; a value outside is refused (logged). Area 1 is not walkable (it bakes as an obstacle).
    int area() const { return area_; }
    void SetArea(int area);

    void AddTo(NavMeshBuilder& builder) const override;

private:
    Kind kind_ = Kind::Box;
    Vector3 center_{0.0f, 0.0f, 0.0f};
    Vector3 size_{1.0f, 1.0f, 1.0f};
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    int area_ = 0;
};

// A solid box that is never walkable, not even on top. Only its turn about y counts.
class NavObstacle final : public NavSource {
public:
    void SetBox(Vector3 center, Vector3 size);
    Vector3 center() const { return center_; }
    Vector3 size() const { return size_; }

    void AddTo(NavMeshBuilder& builder) const override;

private:
    Vector3 center_{0.0f, 0.0f, 0.0f};
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace eng
