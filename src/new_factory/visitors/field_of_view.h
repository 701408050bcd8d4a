#pragma once
// A vision sensor on a unit: every checkInterval seconds it reports the targets inside a cone in front of
// it that no obstacle hides, whitelisted ones left out. With isShowArea it also draws its cone as a flat
// fan that turns red while it sees something.
//
//   view->findTargets = [this](const std::vector<eng::Ref<eng::Transform>>& seen) { GiveWay(seen); };
//   view->AddWhitelist(gameObject());

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/base_behavior.h"

namespace eng {
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace eng

class FieldOfView : public BaseBehavior {
public:
    struct ViewCastInfo {
        bool hit = false;
        eng::Vector3 point;
        float dst = 0.0f;
        float angle = 0.0f;
    };
    struct EdgeInfo {
        eng::Vector3 pointA;
        eng::Vector3 pointB;
    };

    float viewRadius = 5.0f;
    // The cone's full opening, in degrees.
    float viewAngle = 90.0f;
    std::uint32_t targetMask = 0;
    std::uint32_t obstacleMask = 0;
    float checkInterval = 0.2f;
    bool isShowArea = false;
    // Rays per degree of the drawn cone.
    float meshResolution = 1.0f;
    int edgeResolveIterations = 4;
    float edgeDstThreshold = 0.5f;
    std::vector<eng::Ref<eng::Transform>> visibleTargets;
    eng::Ref<eng::GameObject> showObj;
    std::shared_ptr<eng::Material> viewNormalMaterial;
    std::shared_ptr<eng::Material> viewFindMaterial;
    eng::Ref<eng::MeshFilter> viewMeshFilter;
    eng::Ref<eng::MeshRenderer> viewMeshRenderer;
    std::shared_ptr<eng::Mesh> viewMesh;
    // Once per visible target during a scan.
    std::function<void(eng::Transform*)> findTargetCallBack;
    // At the end of every scan, also with an empty list.
    std::function<void(const std::vector<eng::Ref<eng::Transform>>&)> findTargets;
    std::vector<eng::Ref<eng::Transform>> whitelist;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void StartDetection();
    void StopDetection();
    void AddWhitelist(eng::GameObject* target);
    void ClearWhitelist() { whitelist.clear(); }
    void UpdateView(float radius, float angle) {
        viewRadius = radius;
        viewAngle = angle;
    }
    int GetTargetLayerMast() const { return static_cast<int>(targetMask); }
    bool IsFind() const { return !visibleTargets.empty(); }
    const std::vector<eng::Ref<eng::Transform>>& GetFindResult() const { return visibleTargets; }
    bool IsInView(const eng::Transform* target) const;
    // The visible target nearest to the point on the ground plane (x-z); the first of equals; null when
    // nothing is visible.
    eng::Transform* GetMinDistanceResult(eng::Vector3 startPosition) const;
    // (sin a, 0, cos a); a local angle has the sensor's own turn about y added first.
    eng::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

    // One scan now.
    void FindVisibleTargets();
    // Rebuilds the drawn cone now.
    void DrawFieldOfView();
    ViewCastInfo ViewCast(float globalAngle) const;
    EdgeInfo FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) const;

private:
    eng::Routine FindTargetsWithDelay(float delay);
    void SetUpArea();
    bool IsWhitelisted(const eng::Transform* target) const;
};
