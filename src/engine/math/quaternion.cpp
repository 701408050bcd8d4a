/*
 * Converts rotations between quaternions, Euler angles, axis and angle, and direction pairs, and
 * interpolates between them. Most of the trigonometry runs in double and is narrowed to float on
 * return. LookRotation builds an orthonormal basis and turns it into a quaternion, falling back to
 * FromToRotation when up gives no usable side axis. RotateTowards measures the angle and hands a
 * fraction of it to SlerpUnclamped. Degenerate directions and axes give identity rather than NaN.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Wraps degrees into [0, 360) after the float conversion, so -1e-8 does not become 360.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next step lifts it to 270.
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    return f >= 360.0f ? 0.0f : f;
}

// Rotation matrix (rows r0 r1 r2, columns the rotated basis vectors) to a unit quaternion.
Quaternion FromMatrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                      double m21, double m22) {
    double trace = m00 + m11 + m22;
    double x, y, z, w;
    // Each branch solves first for a component that is surely not small, then divides by s, four
    // times that component. Identity has trace 3, so s = 4 and w = 1; half a turn about x has
    // trace -1 and takes the second branch with s = 4 and x = 1.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    // Removes the rounding error left by a basis that is not exactly orthonormal.
    double n = std::sqrt(x * x + y * y + z * z + w * w);
    return {static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n),
            static_cast<float>(w / n)};
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Half angles, because a quaternion holds the sine and cosine of half the turn: Euler(0, 90,
    // 0) gives about (0, 0.7071, 0, 0.7071).
    double hx = x * kDeg2Rad * 0.5, hy = y * kDeg2Rad * 0.5, hz = z * kDeg2Rad * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // qY * qX * qZ expanded.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double n = qx * qx + qy * qy + qz * qz + qw * qw;
    // Written as a negation so that a NaN length also ends here, with zero angles.
    if (!(n > 0.0)) return Vector3();
    // Dividing by the squared length lets a quaternion that is not of unit length give correct
    // angles without a square root.
    double s = 2.0 / n;
    double m00 = 1.0 - s * (qy * qy + qz * qz);
    double m02 = s * (qx * qz + qw * qy);
    double m10 = s * (qx * qy + qw * qz);
    double m11 = 1.0 - s * (qx * qx + qz * qz);
    double m12 = s * (qy * qz - qw * qx);
    double m20 = s * (qx * qz - qw * qy);
    double m22 = 1.0 - s * (qx * qx + qy * qy);
    // R = Ry * Rx * Rz gives m12 = -sin(x), m02/m22 = tan(y), m10/m11 = tan(z).
    double sinX = std::clamp(-m12, -1.0, 1.0);
    double ex = std::asin(sinX);
    double ey, ez;
    // Within about 0.08 degrees of straight up or down, cos(x) nearly vanishes, and with it all
    // four arguments of the two atan2 calls, so y and z could not be told apart.
    if (std::abs(sinX) < 0.999999) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With z fixed at 0 the matrix is Ry * Rx, where m00 = cos(y) and m20 = -sin(y), so y
        // takes up the whole remaining turn.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    double ax = axis.x, ay = axis.y, az = axis.z;
    double len = std::sqrt(ax * ax + ay * ay + az * az);
    if (!(len > 1e-12)) return identity;
    double half = angleDegrees * kDeg2Rad * 0.5;
    // Dividing by the length here normalizes the axis in the same multiplication, so callers may
    // pass an axis of another length.
    double s = std::sin(half) / len;
    return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
            static_cast<float>(std::cos(half))};
}

// The angle lies in 0..360: a negative w gives more than 180, for example w = -0.5 gives 240
// degrees about the stored axis.
void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    double cw = std::clamp(static_cast<double>(q.w), -1.0, 1.0);
    angleDegrees = static_cast<float>(2.0 * std::acos(cw) * kRad2Deg);
    double s = std::sqrt(1.0 - cw * cw);
    // s is the sine of the half angle. Near 0 or 360 degrees the axis is undefined and dividing by
    // s would magnify noise, so a fixed axis is returned.
    if (s < 1e-6) {
        axis = Vector3::right;
        return;
    }
    axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(up, f);
    // Up is parallel to forward, or zero, so no side axis can be formed.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    r = r.normalized();
    // f and r are perpendicular unit vectors, so this needs no normalizing; it replaces the given
    // up with one at right angles to forward.
    Vector3 u = Vector3::Cross(f, r);
    // Columns are the rotated right, up and forward axes.
    return FromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    double d = Vector3::Dot(a, b);
    if (d >= 1.0 - 1e-7) return identity;
    if (d <= -1.0 + 1e-7) {
        // Opposite: half a turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        // If `from` lies along the x axis the first cross product vanishes, so y is tried; the two
        // cannot both be parallel to it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        axis = axis.normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle), and with 1 + cos(angle) as w the normalized result
    // is the half-angle quaternion. From +x to +y gives (0, 0, 1, 1), which normalizes to a
    // quarter turn about z.
    return Normalize({c.x, c.y, c.z, static_cast<float>(1.0 + d)});
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double dot = Dot(a, b);
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    // q and -q are the same rotation, so flipping b when the dot product is negative picks the
    // shorter arc.
    if (dot < 0.0) {
        dot = -dot;
        bx = -bx;
        by = -by;
        bz = -bz;
        bw = -bw;
    }
    double wa, wb;
    // At a small angle sin(theta) nears 0 and the division loses accuracy; plain linear weights
    // are practically the same there.
    if (dot > 0.9995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(std::min(dot, 1.0));
        double st = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / st;
        wb = std::sin(t * theta) / st;
    }
    Quaternion r{static_cast<float>(wa * a.x + wb * bx), static_cast<float>(wa * a.y + wb * by),
                 static_cast<float>(wa * a.z + wb * bz), static_cast<float>(wa * a.w + wb * bw)};
    return Normalize(r);
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Flipping the sign of b's weight does the same as negating b in SlerpUnclamped.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float u = 1.0f - t;
    float v = t * sign;
    return Normalize({u * a.x + v * b.x, u * a.y + v * b.y, u * a.z + v * b.z, u * a.w + v * b.w});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and ends exactly on the target.
    if (angle == 0.0f) return to;
    // The fraction is the allowed share of the whole angle: 30 of 90 degrees gives t = 1/3. The
    // cap at 1 stops overshoot, while a negative delta stays negative and extrapolates away.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace eng
