/*
 * Scans for targets in a timed coroutine and, separately, draws the cone as a mesh. Each scan
 * rebuilds visibleTargets, which the queries and callbacks then read, so an answer is as old as
 * the last scan and stays in place after detection stops. The drawing casts its own rays against
 * the same obstacle mask every frame and takes only its colour from the scan. Enabling the
 * component prepares the mesh, if wanted, and starts the loop; disabling it ends the loop.
 */
#include "new_factory/visitors/field_of_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace {

constexpr const char* kScanRoutine = "FindTargetsWithDelay";

}  // namespace

void FieldOfView::OnEnable() {
    if (isShowArea) SetUpArea();
    StartDetection();
}

void FieldOfView::OnDisable() {
    StopDetection();
}

void FieldOfView::StartDetection() {
    // Stopping first keeps a single scan loop running when this is called twice. The interval is
    // passed by value, so a changed checkInterval takes effect only at the next start.
    StopDetection();
    if (isActiveAndEnabled()) StartCoroutine(kScanRoutine, FindTargetsWithDelay(checkInterval));
}

void FieldOfView::StopDetection() {
    StopCoroutine(kScanRoutine);
}

eng::Routine FieldOfView::FindTargetsWithDelay(float delay) {
    while (true) {
        // The wait comes first, so the first scan happens one delay after the start, not at once.
        co_await eng::WaitSeconds(delay);
        FindVisibleTargets();
    }
}

void FieldOfView::AddWhitelist(eng::GameObject* target) {
    if (target) whitelist.emplace_back(target->transform());
}

bool FieldOfView::IsWhitelisted(const eng::Transform* target) const {
    // Compares exact transforms: whitelisting a unit does not cover a collider that sits on a
    // child with its own transform.
    return std::any_of(whitelist.begin(), whitelist.end(),
                       [target](const eng::Ref<eng::Transform>& entry) { return entry.get() == target; });
}

bool FieldOfView::IsInView(const eng::Transform* target) const {
    // The null test matters because an empty entry in the list would otherwise equal a null
    // argument.
    return target && std::any_of(visibleTargets.begin(), visibleTargets.end(),
                                 [target](const eng::Ref<eng::Transform>& t) { return t.get() == target; });
}

eng::Transform* FieldOfView::GetMinDistanceResult(eng::Vector3 startPosition) const {
    eng::Transform* nearest = nullptr;
    float best = 0.0f;
    for (const eng::Ref<eng::Transform>& entry : visibleTargets) {
        eng::Transform* target = entry.get();
        if (!target) continue;
        eng::Vector3 to = target->position() - startPosition;
        to.y = 0.0f;
        // Squared lengths order the same as lengths, so no root is needed. From the origin, (3,
        // 10, 0) scores 9 and beats (0, 0, 4) with 16, because height is dropped.
        const float d = to.sqrMagnitude();
        if (!nearest || d < best) {
            nearest = target;
            best = d;
        }
    }
    return nearest;
}

eng::Vector3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) angleInDegrees += transform()->eulerAngles().y;
    const float a = angleInDegrees * eng::Mathf::Deg2Rad;
    // Angles run from +z towards +x: 0 gives (0, 0, 1) and 90 gives (1, 0, 0).
    return {std::sin(a), 0.0f, std::cos(a)};
}

void FieldOfView::FindVisibleTargets() {
    visibleTargets.clear();
    const eng::Vector3 origin = transform()->position();
    const eng::Vector3 forward = transform()->forward();
    for (eng::Collider* collider : eng::Physics::OverlapSphere(origin, viewRadius, targetMask)) {
        eng::Transform* target = collider ? collider->transform() : nullptr;
        if (!target || IsWhitelisted(target)) continue;
        const eng::Vector3 to = target->position() - origin;
        const float distance = to.magnitude();
        const eng::Vector3 direction = distance > 1e-5f ? to / distance : eng::Vector3::zero;
        // A target standing on the sensor's own position has no direction; it counts as angle 0,
        // straight ahead.
        const float angle = direction.sqrMagnitude() > 0.0f && forward.sqrMagnitude() > 0.0f
                                ? eng::Vector3::Angle(forward, direction)
                                : 0.0f;
        // Half the opening lies on each side: at 90 degrees a target at 44 passes and one at
        // exactly 45 does not. Written as a negation, the test also rejects an angle that is not a
        // number.
        if (!(angle < viewAngle / 2.0f)) continue;
        eng::RaycastHit hit;
        // The ray ends at the target's distance, so an obstacle behind the target does not hide
        // it.
        if (eng::Physics::Raycast(origin, direction, hit, distance, obstacleMask)) continue;
        visibleTargets.emplace_back(target);
        if (findTargetCallBack) findTargetCallBack(target);
    }
    // Runs after the list is complete, unlike the per-target callback, which sees it half built.
    // The receiver gets the live list, which the next scan clears, so it must copy what it wants
    // to keep.
    if (findTargets) findTargets(visibleTargets);
    if (isShowArea)
        if (eng::MeshRenderer* renderer = viewMeshRenderer.get())
            renderer->SetSharedMaterial(IsFind() ? viewFindMaterial : viewNormalMaterial);
}

void FieldOfView::SetUpArea() {
    if (eng::GameObject* holder = showObj.get()) {
        holder->SetActive(true);
        return;
    }
    eng::GameObject* holder = eng::GameObject::Create("--CheckArea--", transform());
    // Lifted slightly so the fan does not lie in the same plane as a floor at the sensor's height.
    holder->transform()->SetLocalPosition({0.0f, 0.01f, 0.0f});
    holder->transform()->SetLocalRotation(eng::Quaternion::identity);
    viewMesh = std::make_shared<eng::Mesh>("view mesh");
    auto* filter = holder->AddComponent<eng::MeshFilter>();
    filter->SetMesh(viewMesh);
    auto* renderer = holder->AddComponent<eng::MeshRenderer>();
    viewNormalMaterial = eng::Material::Create("view normal", eng::Material::kDefaultShader);
    viewNormalMaterial->SetColor(eng::Color(1.0f, 1.0f, 1.0f, 1.0f));
    viewFindMaterial = eng::Material::Create("view find", eng::Material::kDefaultShader);
    viewFindMaterial->SetColor(eng::Color(1.0f, 0.0f, 0.0f, 1.0f));
    renderer->SetSharedMaterial(viewNormalMaterial);
    viewMeshFilter = filter;
    viewMeshRenderer = renderer;
    showObj = holder;
}

void FieldOfView::LateUpdate() {
    if (isShowArea) DrawFieldOfView();
}

FieldOfView::ViewCastInfo FieldOfView::ViewCast(float globalAngle) const {
    const eng::Vector3 direction = DirFromAngle(globalAngle, true);
    const eng::Vector3 origin = transform()->position();
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(origin, direction, hit, viewRadius, obstacleMask))
        return {true, hit.point, hit.distance, globalAngle};
    // A miss still yields a point, on the rim of the view radius, so the outline has no gaps.
    return {false, origin + direction * viewRadius, viewRadius, globalAngle};
}

// Halves the angle between two neighbouring rays to close in on an obstacle's edge. With rays at
// 10 and 11 degrees, an edge at 10.3 and 4 rounds, it tries 10.5, 10.25, 10.375 and 10.3125,
// leaving pointA at 10.25 and pointB at 10.3125. A side that never moves keeps its zero point,
// which the caller skips.
FieldOfView::EdgeInfo FieldOfView::FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) const {
    float minAngle = minViewCast.angle;
    float maxAngle = maxViewCast.angle;
    EdgeInfo edge{eng::Vector3::zero, eng::Vector3::zero};
    for (int i = 0; i < edgeResolveIterations; ++i) {
        const float angle = (minAngle + maxAngle) / 2.0f;
        const ViewCastInfo middle = ViewCast(angle);
        const bool sameDistance = std::abs(minViewCast.dst - middle.dst) <= edgeDstThreshold;
        if (middle.hit == minViewCast.hit && sameDistance) {
            minAngle = angle;
            edge.pointA = middle.point;
        } else {
            maxAngle = angle;
            edge.pointB = middle.point;
        }
    }
    return edge;
}

void FieldOfView::DrawFieldOfView() {
    eng::Mesh* mesh = viewMesh.get();
    if (!mesh) return;
    // A cone of no rays (or an angle that is not a number) draws nothing rather than dividing by zero.
    const int rays = eng::TruncToInt(std::nearbyint(viewAngle * meshResolution));
    if (rays <= 0) {
        mesh->Clear();
        return;
    }
    // Divides by the rounded ray count, so the fan spans the full angle even when rounding changed
    // it: 45 degrees at 0.5 rays per degree gives 22 rays, each 45 / 22 degrees apart.
    const float step = viewAngle / static_cast<float>(rays);
    const float yaw = transform()->eulerAngles().y;
    std::vector<eng::Vector3> points;
    ViewCastInfo previous;
    // Inclusive, so both borders of the cone get a ray: 90 steps make 91 casts.
    for (int i = 0; i <= rays; ++i) {
        const ViewCastInfo cast = ViewCast(yaw - viewAngle / 2.0f + step * static_cast<float>(i));
        if (i > 0) {
            const bool thresholdExceeded = std::abs(previous.dst - cast.dst) > edgeDstThreshold;
            // An edge lies between two rays when just one hits, or when both hit at clearly
            // different distances, as on two separate walls.
            if (previous.hit != cast.hit || (previous.hit && cast.hit && thresholdExceeded)) {
                const EdgeInfo edge = FindEdge(previous, cast);
                if (!eng::Vector3::Exact(edge.pointA, eng::Vector3::zero)) points.push_back(edge.pointA);
                if (!eng::Vector3::Exact(edge.pointB, eng::Vector3::zero)) points.push_back(edge.pointB);
            }
        }
        points.push_back(cast.point);
        previous = cast;
    }
    std::vector<eng::Vector3> vertices;
    vertices.reserve(points.size() + 1);
    vertices.push_back(eng::Vector3::zero);
    // Hit points are in world space, while the mesh hangs under the sensor and needs local ones.
    for (const eng::Vector3& point : points) vertices.push_back(transform()->InverseTransformPoint(point));
    std::vector<int> triangles;
    // Each triangle joins the centre, vertex 0, to two neighbouring outline points; 91 points give
    // 92 vertices and 90 triangles.
    for (int k = 0; k + 2 < static_cast<int>(vertices.size()); ++k) {
        triangles.push_back(0);
        triangles.push_back(k + 1);
        triangles.push_back(k + 2);
    }
    // The vertex count varies with the edges found, so the old triangles must go before new
    // vertices are set, or their indices could point past the end.
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
}
