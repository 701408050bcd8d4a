#pragma once
// Paths through the child transforms of an object, in child order: a polyline, or a smooth Bézier curve that
// passes through every child. Both are read by distance along the path:
//
//   Vector3 p = conveyorPath->GetPointAtDistance(distanceTravelled, eng::EndOfPathInstruction::Loop);
//   Vector3 d = conveyorPath->GetDirectionAtDistance(distanceTravelled, eng::EndOfPathInstruction::Loop);
//
// A path keeps its world-space points and recomputes them when it is read after its root moved, turned or
// scaled, or after a child moved relative to the root (a change further down than the children is not seen;
// call Recompute). With no child the path is the root's position; with one, that child's.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/platform/enum_table.h"

namespace eng {

// What a distance beyond either end means: wrap round (Loop), fold back (Reverse, so the path is run back and
// forth) or stay at the end (Stop). A closed path joins its last child back to its first.
enum class EndOfPathInstruction { Loop = 0, Reverse = 1, Stop = 2 };

class PathCurve : public Component {
public:
    ~PathCurve() override;

    float length() const;
    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // The unit direction of travel at that distance (the path's own direction, also on a Reverse leg); the
    // root's forward for a path without length.
    Vector3 GetDirectionAtDistance(float distance,
                                   EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Quaternion GetRotationAtDistance(float distance,
                                     EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // The distance along the path (within [0, length]) of the path point nearest to `point`.
    float GetClosestDistanceAlongPath(Vector3 point) const;

    bool closed() const { return closed_; }
    void SetClosed(bool closed);

    // The points a drawing or a test can follow: every corner of a polyline, the samples of a curve.
    const std::vector<Vector3>& points() const;
    // Forces the points to be recomputed at the next read.
    void Recompute() { valid_ = false; }

protected:
    PathCurve() = default;

    struct Sample {
        Vector3 point;
        Vector3 tangent;  // unit direction of travel
        float distance = 0.0f;
    };
    // Turns the anchors (world positions of the children, the first repeated at the end when closed) into
    // samples with points and tangents; distances are filled in afterwards.
    virtual void BuildSamples(const std::vector<Vector3>& anchors, std::vector<Sample>& out) const = 0;
    // Whether the direction between two samples blends (a curve) or holds the leg's own (a polyline).
    virtual bool blendTangents() const = 0;

private:
    void Refresh() const;
    float Fold(float distance, EndOfPathInstruction end) const;
    // The index i with samples_[i].distance <= d < samples_[i + 1].distance, and the fraction between.
    void Locate(float distance, std::size_t& index, float& fraction) const;

    bool closed_ = false;
    mutable bool valid_ = false;
    mutable Matrix4x4 rootMatrix_;
    mutable std::vector<Vector3> childPositions_;  // local positions of the children when last computed
    mutable std::vector<Sample> samples_;
    mutable std::vector<Vector3> points_;
};

class PolylinePath final : public PathCurve {
protected:
    void BuildSamples(const std::vector<Vector3>& anchors, std::vector<Sample>& out) const override;
    bool blendTangents() const override { return false; }
};

// A cubic Bézier through each pair of neighbouring children, with control points set along the line between
// a child's neighbours (a third of each leg's length out), so the curve passes every child smoothly.
class BezierPath final : public PathCurve {
public:
    // Samples per unit of length (at least 8 and at most 256 per leg).
    static constexpr float kSamplesPerUnit = 10.0f;

protected:
    void BuildSamples(const std::vector<Vector3>& anchors, std::vector<Sample>& out) const override;
    bool blendTangents() const override { return true; }
};

}  // namespace eng

ENG_ENUM_TABLE(eng::EndOfPathInstruction, {eng::EndOfPathInstruction::Loop, "Loop"},
               {eng::EndOfPathInstruction::Reverse, "Reverse"}, {eng::EndOfPathInstruction::Stop, "Stop"});
