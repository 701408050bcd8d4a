/*
 * Turns the child transforms of a path object into a list of samples, each with a point, a tangent
 * and its distance from the start, and answers queries by distance along that list. Public queries
 * call Refresh first, which rebuilds the samples only if the root or a child has moved. The
 * derived classes supply the shape through BuildSamples, and Refresh then fills in the distances.
 * Fold and Locate do not refresh, so they must run after it. Refresh always leaves at least one
 * sample, which the queries rely on when they read the front one.
 */
#include "engine/nav/path_curve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/transform.h"

namespace eng {
namespace {

// Compares bits, so 0 and -0 count as different; that merely costs a rebuild.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(&a, &b, sizeof(Matrix4x4)) == 0;
}

// Exact on purpose of change detection: even the smallest move of a child makes the samples stale.
bool SameVector(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Gives the zero vector for points closer than about 1e-6, so callers must handle a missing
// direction.
Vector3 Direction(Vector3 from, Vector3 to) {
    Vector3 d = to - from;
    float length = d.magnitude();
    return length > 1e-6f ? d / length : Vector3();
}

// Cubic curve from a to d, pulled towards b and c. At t = 0.5 the weights are 1/8, 3/8, 3/8 and
// 1/8.
Vector3 Bezier(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}

// The derivative of Bezier, not normalised: at t = 0 it is 3 (b - a).
Vector3 BezierTangent(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    float u = 1.0f - t;
    return (b - a) * (3.0f * u * u) + (c - b) * (6.0f * u * t) + (d - c) * (3.0f * t * t);
}

}  // namespace

PathCurve::~PathCurve() = default;

void PathCurve::SetClosed(bool closed) {
    if (closed == closed_) return;
    closed_ = closed;
    valid_ = false;
}

void PathCurve::Refresh() const {
    const Transform* root = transform();
    const std::size_t count = root->childCount();
    // The root's matrix and the children's local positions together fix every anchor's world
    // position, so comparing them is enough. Rotating or scaling a child changes nothing.
    bool stale =
        !valid_ || !SameMatrix(root->localToWorldMatrix(), rootMatrix_) || count != childPositions_.size();
    for (std::size_t i = 0; !stale && i < count; ++i)
        stale = !SameVector(root->GetChild(i)->localPosition(), childPositions_[i]);
    if (!stale) return;

    rootMatrix_ = root->localToWorldMatrix();
    childPositions_.resize(count);
    std::vector<Vector3> anchors;
    anchors.reserve(count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const Transform* child = root->GetChild(i);
        childPositions_[i] = child->localPosition();
        anchors.push_back(child->position());
    }
    // A path without children becomes a single point at the root, which keeps the samples from
    // being empty.
    if (anchors.empty()) anchors.push_back(root->position());
    // Two children at one place would make a leg without a direction.
    anchors.erase(std::unique(anchors.begin(), anchors.end(), SameVector), anchors.end());
    // Closing needs three distinct anchors; with two the path stays open. The first anchor is
    // repeated at the end so that the closing leg is sampled like the others.
    if (closed_ && anchors.size() > 2 && !SameVector(anchors.back(), anchors.front()))
        anchors.push_back(anchors.front());

    samples_.clear();
    if (anchors.size() == 1) {
        // A single point has no leg to take a direction from, so it faces the way the root does.
        samples_.push_back({anchors.front(), root->forward(), 0.0f});
    } else {
        BuildSamples(anchors, samples_);
    }
    // Running sum of straight legs: legs of 3 and 4 give distances 0, 3 and 7. Locate's binary
    // search needs this rising order.
    float distance = 0.0f;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        if (i > 0) distance += Vector3::Distance(samples_[i - 1].point, samples_[i].point);
        samples_[i].distance = distance;
    }
    points_.clear();
    for (const Sample& s : samples_) points_.push_back(s.point);
    valid_ = true;
}

const std::vector<Vector3>& PathCurve::points() const {
    Refresh();
    return points_;
}

float PathCurve::length() const {
    Refresh();
    return samples_.empty() ? 0.0f : samples_.back().distance;
}

float PathCurve::Fold(float distance, EndOfPathInstruction end) const {
    const float total = samples_.empty() ? 0.0f : samples_.back().distance;
    // Written as a negated comparison so that a NaN total is caught too, before fmod could divide
    // by zero.
    if (!std::isfinite(distance) || !(total > 0.0f)) return 0.0f;
    switch (end) {
        case EndOfPathInstruction::Loop: {
            // fmod keeps the sign of its input. With a total of 10, 12 becomes 2, and -3 stays -3
            // until the total is added to give 7.
            float d = std::fmod(distance, total);
            return d < 0.0f ? d + total : d;
        }
        case EndOfPathInstruction::Reverse: {
            // One period is the way there and back. With a total of 10, 13 maps to 20 - 13 = 7 on
            // the return, and -3 becomes 17 and then 3.
            float d = std::fmod(distance, 2.0f * total);
            if (d < 0.0f) d += 2.0f * total;
            return d > total ? 2.0f * total - d : d;
        }
        case EndOfPathInstruction::Stop:
            break;
    }
    return std::clamp(distance, 0.0f, total);
}

void PathCurve::Locate(float distance, std::size_t& index, float& fraction) const {
    index = 0;
    fraction = 0.0f;
    if (samples_.size() < 2) return;
    // The first sample further along than the distance; the leg before it holds the point.
    auto after = std::upper_bound(samples_.begin(), samples_.end(), distance,
                                  [](float d, const Sample& s) { return d < s.distance; });
    std::size_t next = static_cast<std::size_t>(after - samples_.begin());
    // At the full length the search runs off the end; the clamp picks the last leg, with fraction
    // 1. For distances 0, 3, 7 a query of 5 gives index 1 and fraction 0.5, and a query of exactly
    // 3 gives the leg that starts there.
    next = std::clamp<std::size_t>(next, 1, samples_.size() - 1);
    index = next - 1;
    float span = samples_[next].distance - samples_[index].distance;
    fraction = span > 0.0f ? std::clamp((distance - samples_[index].distance) / span, 0.0f, 1.0f) : 0.0f;
}

Vector3 PathCurve::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    Refresh();
    std::size_t i;
    float f;
    Locate(Fold(distance, end), i, f);
    // With a single sample there is no i + 1 to read.
    if (samples_.size() < 2) return samples_.front().point;
    return Vector3::Lerp(samples_[i].point, samples_[i + 1].point, f);
}

Vector3 PathCurve::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    Refresh();
    if (samples_.size() < 2) return samples_.front().tangent;
    std::size_t i;
    float f;
    Locate(Fold(distance, end), i, f);
    // Without blending the direction holds for a whole leg and switches at its end.
    if (!blendTangents()) return samples_[i].tangent;
    Vector3 blended = Vector3::Lerp(samples_[i].tangent, samples_[i + 1].tangent, f);
    float length = blended.magnitude();
    // Interpolating shortens the vector, so it is normalised again. Opposite tangents can cancel
    // out, and then the leg's own tangent is used.
    return length > 1e-6f ? blended / length : samples_[i].tangent;
}

Quaternion PathCurve::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    Vector3 direction = GetDirectionAtDistance(distance, end);
    // A zero direction defines no rotation, so the root's is used instead.
    return direction.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(direction) : transform()->rotation();
}

float PathCurve::GetClosestDistanceAlongPath(Vector3 point) const {
    Refresh();
    if (samples_.size() < 2) return 0.0f;
    float best = Mathf::Infinity, bestDistance = 0.0f;
    for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
        Vector3 a = samples_[i].point, b = samples_[i + 1].point;
        Vector3 ab = b - a;
        float length2 = ab.sqrMagnitude();
        // Projects the point onto the leg and clamps to its ends. For a leg from (0, 0, 0) to (4,
        // 0, 0) and the point (3, 0, 2), t is 12 / 16 = 0.75; if the leg spans distances 10 to 14,
        // the result is 13.
        float t = length2 > 0.0f ? std::clamp(Vector3::Dot(point - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        float d2 = (a + ab * t - point).sqrMagnitude();
        // The strict comparison keeps the earliest leg on a tie, so the seam of a closed path
        // gives 0, not the full length.
        if (d2 < best) {
            best = d2;
            bestDistance = samples_[i].distance + (samples_[i + 1].distance - samples_[i].distance) * t;
        }
    }
    return bestDistance;
}

// ---- polyline ---------------------------------------------------------------------------------------------

void PolylinePath::BuildSamples(const std::vector<Vector3>& anchors, std::vector<Sample>& out) const {
    // Needs at least two anchors, since the last corner reads the one before it; Refresh handles a
    // single anchor itself.
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        // Each corner faces along the leg that leaves it; the last along the leg that reaches it.
        Vector3 tangent = i + 1 < anchors.size() ? Direction(anchors[i], anchors[i + 1])
                                                 : Direction(anchors[i - 1], anchors[i]);
        out.push_back({anchors[i], tangent, 0.0f});
    }
}

// ---- Bézier -----------------------------------------------------------------------------------------------

void BezierPath::BuildSamples(const std::vector<Vector3>& anchors, std::vector<Sample>& out) const {
    const std::size_t n = anchors.size();
    // Closed: the last anchor repeats the first, and the curve runs smoothly through that point too.
    const bool loop = closed() && n > 3 && SameVector(anchors.front(), anchors.back());
    // The direction through each anchor: along the line between its neighbours.
    std::vector<Vector3> through(n);
    // For anchors (0, 0, 0), (4, 0, 0), (4, 0, 4) the middle direction is that of (4, 0, 4),
    // halfway between both legs. An open end uses its only leg. In a loop the first anchor's
    // predecessor is n - 2, because n - 1 is the same point again.
    for (std::size_t i = 0; i < n; ++i) {
        Vector3 before, after;
        if (i > 0)
            before = anchors[i - 1];
        else
            before = loop ? anchors[n - 2] : anchors[0];
        if (i + 1 < n)
            after = anchors[i + 1];
        else
            after = loop ? anchors[1] : anchors[n - 1];
        through[i] = Direction(before, after);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vector3 a = anchors[i], d = anchors[i + 1];
        const float leg = Vector3::Distance(a, d);
        // Control points a third of the leg away give a straight leg an even speed. Neighbouring
        // legs share the direction at their anchor, so the curve has no kink there.
        const Vector3 b = a + through[i] * (leg / 3.0f);
        const Vector3 c = d - through[i + 1] * (leg / 3.0f);
        const int steps = std::clamp(static_cast<int>(std::ceil(leg * kSamplesPerUnit)), 8, 256);
        // Later legs skip s = 0, which would repeat the last sample of the leg before.
        for (int s = i == 0 ? 0 : 1; s <= steps; ++s) {
            float t = static_cast<float>(s) / static_cast<float>(steps);
            Vector3 tangent = BezierTangent(a, b, c, d, t);
            float length = tangent.magnitude();
            // The derivative vanishes at an anchor whose neighbours coincide, as in A, B, A; the
            // straight leg then gives the direction.
            tangent = length > 1e-6f ? tangent / length : Direction(a, d);
            out.push_back({Bezier(a, b, c, d, t), tangent, 0.0f});
        }
    }
}

}  // namespace eng
