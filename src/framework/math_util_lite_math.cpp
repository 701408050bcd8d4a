// Vector, angle and easing functions of MathUtilLite.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/mathf.h"
#include "engine/platform/random.h"
#include "framework/math_util_lite.h"

using eng::Vector2;
using eng::Vector3;

namespace {

// Single-precision results of the double-precision library functions, as the game's math wrappers give.
float Sin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
float Cos(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
float Sqrt(float x) {
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}
float Pow(float x, float p) {
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(p)));
}
float Clamp01(float v) {
    return eng::Mathf::Clamp01(v);
}

constexpr float kPi = 3.14159274f;

// Narrows a 64-bit result to int by pinning it to the nearest int limit, so callers can do their
// arithmetic in int64_t without a wrapped result.
int Saturate(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

// Ignores y, so two points one above the other are at distance 0.
float MathUtilLite::DistanceXZ(Vector3 a, Vector3 b) {
    float dx = a.x - b.x;
    float dz = a.z - b.z;
    return Sqrt(dx * dx + dz * dz);
}

// Returns how much of offset does not fit under max and cuts offset down to the part that does.
// With cur 8, max 10 and offset 5 the sum is 13, so offset becomes 2 and 3 is returned. When
// everything fits, offset stays as it was. If cur is already above max, offset comes back
// negative: cur 12, max 10, offset 1 gives offset -2 and returns 3.
int MathUtilLite::OverflowInt(int cur, int max, int& offset) {
    int64_t sum = int64_t{cur} + offset;
    if (sum <= max) return 0;
    offset = Saturate(int64_t{max} - cur);
    return Saturate(sum - max);
}

// The comparison is strict, so an e of 0 makes even identical values unequal; NaN is unequal to
// everything.
bool MathUtilLite::IsEqualFloat(float a, float b, float e) {
    return std::fabs(a - b) < e;
}

// A higher probability lowers the bar the random draw must pass: 0.25 needs a draw above 0.75.
bool MathUtilLite::Guess(float probability) {
    return eng::Random::value() > 1.0f - probability;
}

// Turns v from the x axis towards the y axis and returns a unit vector; the original length is
// lost. Both (1, 0) and (3, 0) turned by a quarter circle give about (0, 1). A vector too short to
// normalise gives zero.
Vector2 MathUtilLite::VectorRotate(Vector2 v, float radians) {
    float c = Cos(radians);
    float s = Sin(radians);
    Vector2 turned(v.x * c - v.y * s, v.x * s + v.y * c);
    float length = turned.magnitude();
    if (length <= 1e-5f) return Vector2();
    return turned / length;
}

// Unsigned angle in degrees, 0 to 180, taken from the dot product. A zero-length input has no
// direction and gives 0.
float MathUtilLite::GetAngle(Vector3 a, Vector3 b) {
    // One root of the product of the squared lengths equals the product of both lengths.
    float lengths = Sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient for parallel vectors slightly past 1 or -1, where acos would
    // return NaN.
    float cosine = eng::Mathf::Clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(cosine))) * eng::Mathf::Rad2Deg;
}

// Adds a sign to the unsigned angle: the cross product of a and b is compared with the normal of
// the plane. Swapping a and b flips the sign, except where the dot product is 0, which counts as
// positive. The size is still the full 3D angle, as the vectors are not projected onto the plane
// first.
float MathUtilLite::GetAngle(PlaneType plane, Vector3 a, Vector3 b) {
    float angle = GetAngle(a, b);
    Vector3 normal = plane == PlaneType::YZ   ? Vector3::right
                     : plane == PlaneType::XY ? Vector3::forward
                                              : Vector3::up;
    return Vector3::Dot(Vector3::Cross(a, b), normal) >= 0.0f ? angle : -angle;
}

float MathUtilLite::Distance(Vector3 a, Vector3 b) {
    return Sqrt(DistancePow(a, b));
}

float MathUtilLite::Distance(Vector2 a, Vector2 b) {
    return Sqrt(DistancePow(a, b));
}

// Squared distance, which saves the root when only comparing; compare it with a squared radius.
// Points 5 apart give 25.
float MathUtilLite::DistancePow(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude();
}

float MathUtilLite::DistancePow(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude();
}

float MathUtilLite::DistanceXY(Vector3 a, Vector3 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return Sqrt(dx * dx + dy * dy);
}

// The rotation turns about the origin, so the point is first made relative to the pivot and moved
// back afterwards.
Vector3 MathUtilLite::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles) {
    return pivot + eng::Quaternion::Euler(angles) * (point - pivot);
}

// Steps through min to max - 1 and then starts again at min: with min 0 and max 3, cur 2 gives 0.
// A cur below min, or an empty range, also gives min. The 64-bit sum keeps cur + 1 from
// overflowing at the int limit.
int MathUtilLite::LoopNext(int min, int max, int cur) {
    int64_t next = int64_t{cur} + 1;
    return (next < max && cur >= min) ? static_cast<int>(next) : min;
}

// For max above min, brings value into the range from min up to but not including max. With range
// 0 to 5, 12 gives 2 and -1 gives 4.
int MathUtilLite::Wrap(int value, int min, int max) {
    int64_t offset = int64_t{value} - min;
    int64_t range = int64_t{max} - min;
    // Integer division truncates towards zero, so the remainder keeps the sign of offset. The test
    // for 0 avoids dividing by an empty range, in which case value comes back unchanged.
    if (range != 0) offset -= range * (offset / range);
    // A negative remainder needs one more range added; offset + range + min is the same as offset
    // + max.
    return Saturate(offset < 0 ? offset + max : offset + min);
}

Vector3 MathUtilLite::GetDirectionVector(Vector3 from, Vector3 to) {
    Vector3 delta = to - from;
    float length = delta.magnitude();
    // Points that nearly coincide have no usable direction, so callers get a zero vector and not a
    // division by almost nothing.
    if (length <= 1e-5f) return Vector3();
    return delta / length;
}

// The vector is normalised before y is dropped, so the result is shorter than 1 when the heights
// differ: from the origin to (3, 4, 0) it is about (0.6, 0, 0).
Vector3 MathUtilLite::GetDirectionVectorXZ(Vector3 from, Vector3 to) {
    Vector3 direction = GetDirectionVector(from, to);
    direction.y = 0.0f;
    return direction;
}

bool MathUtilLite::IsInLayerMask(int layer, int mask) {
    // Only the low five bits of layer count, because shifting a 32-bit value by 32 or more is
    // undefined.
    uint32_t bit = uint32_t{1} << (static_cast<uint32_t>(layer) & 31u);
    return static_cast<int32_t>(bit & static_cast<uint32_t>(mask)) > 0;
}

// Lays a random 2D point into the chosen plane and leaves the remaining axis at 0.
Vector3 MathUtilLite::RandomInsideCircle(PlaneType plane) {
    Vector2 p = eng::Random::insideUnitCircle();
    if (plane == PlaneType::XZ) return {p.x, 0.0f, p.y};
    if (plane == PlaneType::YZ) return {0.0f, p.x, p.y};
    return {p.x, p.y, 0.0f};
}

// Normalises v in place and returns the length it had before: (3, 0, 4) becomes about (0.6, 0,
// 0.8) and 5 is returned. A zero vector is left alone and gives 0.
float MathUtilLite::Normalize(Vector3& v) {
    float length = v.magnitude();
    if (length > 0.0f) v = v / length;
    return length;
}

Vector3 MathUtilLite::TryToMoveToPosWithSpeed(Vector3 target, Vector3 current, float speed, float deltaTime,
                                              bool& arrived) {
    float step = speed * deltaTime;
    Vector3 delta = target - current;
    float distance = delta.magnitude();
    // Only a distance greater than the step is walked in part; otherwise the target itself is
    // returned, so the move cannot overshoot. With speed 2 and deltaTime 0.5 the step is 1: from 3
    // away it moves 1, from 1 away it arrives. For a step of 0 or more, this test also keeps the
    // division below away from a zero distance.
    if (distance > step) {
        arrived = false;
        return current + delta / distance * step;
    }
    arrived = true;
    return target;
}

// Finds where segment ab crosses segment cd. Cheap rejections run first, and the point is computed
// only once a crossing is certain. On false, point is the zero vector, so callers must check the
// result before using it.
bool MathUtilLite::TryGetIntersectPoint(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3& point) {
    point = Vector3();
    Vector3 ab = b - a;
    Vector3 ac = c - a;
    Vector3 cd = d - c;
    // The triple product is the volume spanned by the three vectors; it is near 0 only when all
    // four points lie in one plane.
    if (std::fabs(Vector3::Dot(ab, Vector3::Cross(ac, cd))) > 1e-6f) return false;
    Vector3 abXcd = Vector3::Cross(ab, cd);
    float denominator = abXcd.sqrMagnitude();
    // Parallel segments, including overlapping ones on one line, and segments of zero length end
    // here. This also protects the division by denominator.
    if (denominator <= 1e-6f) return false;

    auto overlaps = [](float p1, float p2, float q1, float q2) {
        return std::fmax(p1, p2) >= std::fmin(q1, q2) && std::fmax(q1, q2) >= std::fmin(p1, p2);
    };
    // The bounding boxes must touch on all three axes, or the segments cannot meet.
    if (!overlaps(a.x, b.x, c.x, d.x) || !overlaps(a.y, b.y, c.y, d.y) || !overlaps(a.z, b.z, c.z, d.z))
        return false;

    // Each segment must leave the other's end points strictly on opposite sides.
    if (Vector3::Dot(Vector3::Cross(ab, c - a), Vector3::Cross(ab, d - a)) >= 0.0f) return false;
    if (Vector3::Dot(Vector3::Cross(cd, a - c), Vector3::Cross(cd, b - c)) >= 0.0f) return false;

    // Setting a + ab * t equal to a point on cd and crossing both sides with cd leaves t * abXcd =
    // ac x cd, which is solved for t. For a (0,0,0), b (2,2,0), c (0,2,0), d (2,0,0) this is 32 /
    // 64 = 0.5, so the point is (1, 1, 0).
    float t = Vector3::Dot(Vector3::Cross(ac, cd), abXcd) / denominator;
    point = a + ab * t;
    return true;
}

// Each axis is tested alone, so e is half the side of a box around b, not a radius.
bool MathUtilLite::IsEqualVector3(Vector3 a, Vector3 b, float e) {
    return std::fabs(a.x - b.x) < e && std::fabs(a.y - b.y) < e && std::fabs(a.z - b.z) < e;
}

eng::Quaternion MathUtilLite::Vector3ToQuaternion(Vector3 angles) {
    return eng::Quaternion::Euler(angles);
}

Vector3 MathUtilLite::QuaternionToVector3(eng::Quaternion rotation) {
    Vector3 e = rotation.eulerAngles();
    auto into360 = [](float a) {
        // fmod keeps the sign of its input, so -450 becomes -90 and the next line turns it into
        // 270.
        float r = std::fmod(a, 360.0f);
        if (r < 0.0f) r += 360.0f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0 to
        // keep the result below 360.
        return r >= 360.0f ? 0.0f : r;
    };
    return {into360(e.x), into360(e.y), into360(e.z)};
}

// ---- easing: s = start, c = end - start, v = value ----

float MathUtilLite::easeInQuad(float start, float end, float value) {
    // From here end holds the change and not the target, as in the other easing functions that
    // begin this way. A value of 0 gives start and 1 gives the target; value is not clamped, so it
    // extrapolates outside that range. From 10 to 20 at 0.5 the result is 12.5.
    end -= start;
    return end * value * value + start;
}

float MathUtilLite::easeOutQuad(float start, float end, float value) {
    end -= start;
    return -end * value * (value - 2.0f) + start;
}

float MathUtilLite::easeInOutQuad(float start, float end, float value) {
    // Doubling value lets each half run its own curve over half the change: ease-in below 1,
    // ease-out above. Both meet at the midpoint. From 10 to 20 at 0.75, value becomes 1.5, then
    // 0.5, and the result is 18.75.
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return end * 0.5f * value * value + start;
    value -= 1.0f;
    return -end * 0.5f * (value * (value - 2.0f) - 1.0f) + start;
}

float MathUtilLite::easeInCubic(float start, float end, float value) {
    end -= start;
    return end * value * value * value + start;
}

float MathUtilLite::easeOutCubic(float start, float end, float value) {
    // Value now runs from -1 to 0. Its cube is negative there, so adding 1 makes the factor climb
    // from 0 to 1.
    value -= 1.0f;
    end -= start;
    return end * (value * value * value + 1.0f) + start;
}

float MathUtilLite::easeInOutCubic(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return end * 0.5f * value * value * value + start;
    value -= 2.0f;
    return end * 0.5f * (value * value * value + 2.0f) + start;
}

float MathUtilLite::easeInQuart(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value + start;
}

float MathUtilLite::easeOutQuart(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    // An even power of the shifted value is positive, so unlike the cubic and quintic forms this
    // one subtracts 1 and negates the change.
    return -end * (value * value * value * value - 1.0f) + start;
}

float MathUtilLite::easeInOutQuart(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return end * 0.5f * value * value * value * value + start;
    value -= 2.0f;
    return -end * 0.5f * (value * value * value * value - 2.0f) + start;
}

float MathUtilLite::easeInQuint(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value * value + start;
}

float MathUtilLite::easeOutQuint(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    return end * (value * value * value * value * value + 1.0f) + start;
}

float MathUtilLite::easeInOutQuint(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return end * 0.5f * value * value * value * value * value + start;
    value -= 2.0f;
    return end * 0.5f * (value * value * value * value * value + 2.0f) + start;
}

float MathUtilLite::easeInSine(float start, float end, float value) {
    end -= start;
    return -end * Cos(value * (kPi * 0.5f)) + end + start;
}

float MathUtilLite::easeOutSine(float start, float end, float value) {
    end -= start;
    return end * Sin(value * (kPi * 0.5f)) + start;
}

float MathUtilLite::easeInOutSine(float start, float end, float value) {
    end -= start;
    return -end * 0.5f * (Cos(kPi * value) - 1.0f) + start;
}

float MathUtilLite::easeInExpo(float start, float end, float value) {
    end -= start;
    // At value 0 the power is 1/1024, so the curve starts that fraction of the change away from
    // start; it meets the target at 1.
    return end * Pow(2.0f, 10.0f * (value - 1.0f)) + start;
}

float MathUtilLite::easeOutExpo(float start, float end, float value) {
    end -= start;
    // The reverse of easeInExpo: exact at 0, but at value 1 it stops 1/1024 of the change short of
    // the target.
    return end * (-Pow(2.0f, -10.0f * value) + 1.0f) + start;
}

float MathUtilLite::easeInOutExpo(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return end * 0.5f * Pow(2.0f, 10.0f * (value - 1.0f)) + start;
    value -= 1.0f;
    return end * 0.5f * (-Pow(2.0f, -10.0f * value) + 2.0f) + start;
}

float MathUtilLite::easeInCirc(float start, float end, float value) {
    end -= start;
    // Follows a quarter circle. A value beyond 1 or below -1 makes the root's argument negative
    // and the result NaN.
    return -end * (Sqrt(1.0f - value * value) - 1.0f) + start;
}

float MathUtilLite::easeOutCirc(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    return end * Sqrt(1.0f - value * value) + start;
}

float MathUtilLite::easeInOutCirc(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return -end * 0.5f * (Sqrt(1.0f - value * value) - 1.0f) + start;
    value -= 2.0f;
    return end * 0.5f * (Sqrt(1.0f - value * value) + 1.0f) + start;
}

float MathUtilLite::linear(float start, float end, float value) {
    // Clamped, unlike most of the curves here, so the result does not run past start or end.
    return (end - start) * Clamp01(value) + start;
}

float MathUtilLite::spring(float start, float end, float value) {
    // The clamp is needed as well as tidy: a value above 1 would give Pow a negative base with a
    // fractional exponent, which is NaN.
    value = Clamp01(value);
    // The sine adds a swing that fades as 1 - value shrinks, so the result can pass end before
    // settling: at 0.6 the factor is about 1.08. At 1 the swing is gone and the factor is exactly
    // 1.
    value = (Sin(value * kPi * (0.2f + 2.5f * value * value * value)) * Pow(1.0f - value, 2.2f) + value) *
            (1.0f + 1.2f * (1.0f - value));
    return start + (end - start) * value;
}

float MathUtilLite::easeInBounce(float start, float end, float value) {
    end -= start;
    // Plays easeOutBounce backwards in time and subtracts it from the full change. Passing 0 as
    // its start keeps end meaning the change.
    return end - easeOutBounce(0.0f, end, 1.0f - value) + start;
}

float MathUtilLite::easeOutBounce(float start, float end, float value) {
    end -= start;
    // Four parabolas joined end to end. The first reaches the target at the threshold, as 7.5625 *
    // 0.36363637 squared is about 1. Each later one is centred by its subtraction and dips to its
    // added constant, 0.75, 0.9375 or 0.984375, so the rebounds shrink to 1/4, 1/16 and 1/64 of
    // the change.
    if (value < 0.36363637f) return end * (7.5625f * value * value) + start;
    if (value < 0.72727275f) {
        value -= 0.54545456f;
        return end * (7.5625f * value * value + 0.75f) + start;
    }
    // This threshold is compared in double precision.
    if (static_cast<double>(value) < 0.9090909090909091) {
        value -= 0.8181818f;
        return end * (7.5625f * value * value + 0.9375f) + start;
    }
    value -= 0.95454544f;
    return end * (7.5625f * value * value + 0.984375f) + start;
}

float MathUtilLite::easeInOutBounce(float start, float end, float value) {
    end -= start;
    // Each half stretches value to 0..1 and scales the bounce to half the change; the second half
    // is raised by the other half of it.
    if (value < 0.5f) return easeInBounce(0.0f, end, value * 2.0f) * 0.5f + start;
    return easeOutBounce(0.0f, end, value * 2.0f - 1.0f) * 0.5f + end * 0.5f + start;
}

float MathUtilLite::easeInBack(float start, float end, float value) {
    end -= start;
    // The bracket is negative until value reaches about 0.63, so the curve first backs away from
    // start: from 0 to 100 at 0.5 it gives about -8.8. At 1 the bracket is 1 and the target is
    // met.
    return end * value * value * (2.70158f * value - 1.70158f) + start;
}

float MathUtilLite::easeOutBack(float start, float end, float value) {
    end -= start;
    value -= 1.0f;
    // Mirrors easeInBack: it runs past the target and then returns to it.
    return end * (value * value * (2.70158f * value + 1.70158f) + 1.0f) + start;
}

float MathUtilLite::easeInOutBack(float start, float end, float value) {
    end -= start;
    value /= 0.5f;
    if (value < 1.0f) return end * 0.5f * (value * value * (3.5949094f * value - 2.5949094f)) + start;
    value -= 2.0f;
    return end * 0.5f * (value * value * (3.5949094f * value + 2.5949094f) + 2.0f) + start;
}

namespace {
// Makes one full sine swing last 0.3 of value. The shift below is a quarter of that, so the sine
// is -1 where the shifted value is 0, which lets the elastic curves join start, midpoint or target
// there.
constexpr float kElasticPeriodFactor = 2.0f * kPi / 0.3f;
constexpr float kElasticShift = 0.075f;
}  // namespace

float MathUtilLite::easeInElastic(float start, float end, float value) {
    end -= start;
    // The ends are returned directly because the decaying power never reaches 0 and would leave a
    // small remainder.
    if (value == 0.0f) return start;
    if (value == 1.0f) return start + end;
    value -= 1.0f;
    return -(end * Pow(2.0f, 10.0f * value) * Sin((value - kElasticShift) * kElasticPeriodFactor)) + start;
}

float MathUtilLite::easeOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0.0f) return start;
    if (value == 1.0f) return start + end;
    return end * Pow(2.0f, -10.0f * value) * Sin((value - kElasticShift) * kElasticPeriodFactor) + end +
           start;
}

float MathUtilLite::easeInOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0.0f) return start;
    value /= 0.5f;
    // Value was doubled just above, so the end of the curve is 2 here, not 1.
    if (value == 2.0f) return start + end;
    if (value < 1.0f) {
        value -= 1.0f;
        return -0.5f *
                   (end * Pow(2.0f, 10.0f * value) * Sin((value - kElasticShift) * kElasticPeriodFactor)) +
               start;
    }
    value -= 1.0f;
    return end * Pow(2.0f, -10.0f * value) * Sin((value - kElasticShift) * kElasticPeriodFactor) * 0.5f +
           end + start;
}

// Interpolates angles in degrees the short way round, for inputs within one turn. From 350 to 10
// the difference is -340, so it moves up by 20 and is at 360 halfway. The result is not wrapped:
// it ends at 370, the same direction as 10.
float MathUtilLite::clerp(float start, float end, float value) {
    if (end - start < -180.0f) return start + (360.0f - start + end) * value;
    if (end - start > 180.0f) return start - (360.0f - end + start) * value;
    return start + (end - start) * value;
}

// A swing around 0 that dies away, to be added to a resting value. It has no start or end, so
// GetEaseValue does not offer it. Both ends return exactly 0.
float MathUtilLite::punch(float amplitude, float value) {
    if (value == 0.0f || value == 1.0f) return 0.0f;
    return Pow(2.0f, -10.0f * value) * amplitude * Sin(value * (2.0f * kPi) / 0.3f);
}

float MathUtilLite::GetEaseValue(EaseType type, float start, float end, float value) {
    switch (type) {
        case EaseType::easeInQuad:
            return easeInQuad(start, end, value);
        case EaseType::easeOutQuad:
            return easeOutQuad(start, end, value);
        case EaseType::easeInOutQuad:
            return easeInOutQuad(start, end, value);
        case EaseType::easeInCubic:
            return easeInCubic(start, end, value);
        case EaseType::easeOutCubic:
            return easeOutCubic(start, end, value);
        case EaseType::easeInOutCubic:
            return easeInOutCubic(start, end, value);
        case EaseType::easeInQuart:
            return easeInQuart(start, end, value);
        case EaseType::easeOutQuart:
            return easeOutQuart(start, end, value);
        case EaseType::easeInOutQuart:
            return easeInOutQuart(start, end, value);
        case EaseType::easeInQuint:
            return easeInQuint(start, end, value);
        case EaseType::easeOutQuint:
            return easeOutQuint(start, end, value);
        case EaseType::easeInOutQuint:
            return easeInOutQuint(start, end, value);
        case EaseType::easeInSine:
            return easeInSine(start, end, value);
        case EaseType::easeOutSine:
            return easeOutSine(start, end, value);
        case EaseType::easeInOutSine:
            return easeInOutSine(start, end, value);
        case EaseType::easeInExpo:
            return easeInExpo(start, end, value);
        case EaseType::easeOutExpo:
            return easeOutExpo(start, end, value);
        case EaseType::easeInOutExpo:
            return easeInOutExpo(start, end, value);
        case EaseType::easeInCirc:
            return easeInCirc(start, end, value);
        case EaseType::easeOutCirc:
            return easeOutCirc(start, end, value);
        case EaseType::easeInOutCirc:
            return easeInOutCirc(start, end, value);
        case EaseType::linear:
            return linear(start, end, value);
        case EaseType::spring:
            return spring(start, end, value);
        case EaseType::easeInBounce:
            return easeInBounce(start, end, value);
        case EaseType::easeOutBounce:
            return easeOutBounce(start, end, value);
        case EaseType::easeInOutBounce:
            return easeInOutBounce(start, end, value);
        case EaseType::easeInBack:
            return easeInBack(start, end, value);
        case EaseType::easeOutBack:
            return easeOutBack(start, end, value);
        case EaseType::easeInOutBack:
            return easeInOutBack(start, end, value);
        case EaseType::easeInElastic:
            return easeInElastic(start, end, value);
        case EaseType::easeOutElastic:
            return easeOutElastic(start, end, value);
        case EaseType::easeInOutElastic:
            return easeInOutElastic(start, end, value);
    }
    // Reached only for a type without a case above; the result is 0, not start. A new EaseType
    // needs its own case.
    return 0.0f;
}
