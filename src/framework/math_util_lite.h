#pragma once
// Number, time and colour formatting, generated names, and small vector, angle and easing functions shared by
// every screen and station. All in single precision, like the rest of the game.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/platform/enum_table.h"
#include "engine/platform/log.h"
#include "framework/dairy_enum.h"

namespace eng {
class Animator;
class Camera;
class Rng;
class Transform;
}  // namespace eng

// A plane of world axes.
#define DAIRY_PLANE_TYPE(X, E) \
    X(E, Default, 0)           \
    X(E, XZ, 1)                \
    X(E, XY, 2)                \
    X(E, YZ, 3)
DAIRY_ENUM(PlaneType, int32_t, DAIRY_PLANE_TYPE);

// Easing curves, numbered in this order.
#define DAIRY_EASE_TYPE(X, E) \
    X(E, easeInQuad, 0)       \
    X(E, easeOutQuad, 1)      \
    X(E, easeInOutQuad, 2)    \
    X(E, easeInCubic, 3)      \
    X(E, easeOutCubic, 4)     \
    X(E, easeInOutCubic, 5)   \
    X(E, easeInQuart, 6)      \
    X(E, easeOutQuart, 7)     \
    X(E, easeInOutQuart, 8)   \
    X(E, easeInQuint, 9)      \
    X(E, easeOutQuint, 10)    \
    X(E, easeInOutQuint, 11)  \
    X(E, easeInSine, 12)      \
    X(E, easeOutSine, 13)     \
    X(E, easeInOutSine, 14)   \
    X(E, easeInExpo, 15)      \
    X(E, easeOutExpo, 16)     \
    X(E, easeInOutExpo, 17)   \
    X(E, easeInCirc, 18)      \
    X(E, easeOutCirc, 19)     \
    X(E, easeInOutCirc, 20)   \
    X(E, linear, 21)          \
    X(E, spring, 22)          \
    X(E, easeInBounce, 23)    \
    X(E, easeOutBounce, 24)   \
    X(E, easeInOutBounce, 25) \
    X(E, easeInBack, 26)      \
    X(E, easeOutBack, 27)     \
    X(E, easeInOutBack, 28)   \
    X(E, easeInElastic, 29)   \
    X(E, easeOutElastic, 30)  \
    X(E, easeInOutElastic, 31)
DAIRY_ENUM(EaseType, int32_t, DAIRY_EASE_TYPE);

class MathUtilLite {
public:
    static constexpr eng::Vector3 AxisX{1.0f, 0.0f, 0.0f};
    static constexpr eng::Vector3 AxisY{0.0f, 1.0f, 0.0f};
    static constexpr eng::Vector3 AxisZ{0.0f, 0.0f, 1.0f};
    static constexpr eng::Vector2 AxisX2D{1.0f, 0.0f};
    static constexpr eng::Vector2 AxisY2D{0.0f, 1.0f};
    static constexpr float ONE_DIV_PI = 0.31830987f;
    static constexpr float COS_20 = 0.9396926f;
    static constexpr float COS_30 = 0.8660254f;
    static constexpr float COS_35 = 0.81915206f;
    static constexpr float COS_45 = 0.70710677f;
    static constexpr float COS_60 = 0.49999997f;
    static constexpr float COS_75 = 0.25881907f;
    static constexpr float EPSILON = 0.001f;

    // ---- numbers and times ----

    // Amounts on screen: "K", "M", "B", "T" from 1e3, 1e6, 1e9, 1e12 with one tenth digit cut (never rounded)
    // and shown only when it is 1 to 9; below 1000 the whole part alone. 1100 -> "1.1K", 1099 -> "1K".
    static std::string FormatNum(float value);
    // Goes through single precision first: 123456789 -> "123.4M".
    static std::string FormatNum(int value);

    // "MM:SS" with unlimited minutes, or with the flag "02m05s" / "05s" / "0s".
    static std::string FormatTimeMS(int seconds, bool isShowMS);
    // "HH:MM:SS" with unlimited hours, or with the flag "1h02m05s" / "01m" / "0s".
    static std::string FormatTimeHMS(int seconds, bool isShowHMS);

    // ---- texts and colours ----

    static std::string Initial2UpperCase(std::string_view text);
    // "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" or a colour name; all channels 0 when the text does not parse.
    static eng::Color Color16ToColor(std::string_view text);
    // Six upper-case hex digits of red, green and blue.
    static std::string ColorToColor16(eng::Color color);

    // False for an empty text, and (logged) for a text that names no member; else the member and true.
    template <eng::HasEnumTable E>
    static bool TrySwitchStrToEnum(std::string_view text, E& out) {
        if (text.empty()) return false;
        auto parsed = eng::EnumParse<E>(text);
        if (!parsed) {
            eng::Log::Error(std::string("TrySwitchStrToEnum: no member named \"") + std::string(text) + "\"");
            return false;
        }
        out = *parsed;
        return true;
    }

    // A made-up surname such as "Shanton" or "McLee", drawn from the given generator.
    static std::string GenerateSurname(eng::Rng& rng);
    // The same from a fresh generator seeded by the shared one, so a seeded run names alike.
    static std::string GenerateSurname();

    // Milliseconds since 1970-01-01 00:00, rounded to the nearest (ties to even). Now (UTC); a date and time
    // taken without time zone (an impossible date logs an error and gives 0); today's UTC date at a time.
    static int64_t GetTimeStamp();
    static int64_t GetTimeStamp(int year, int month, int day, int hour, int minute, int second,
                                int millisecond);
    static int64_t GetTodayTimeStamp(int hour, int minute, int second, int millisecond);

    // ---- vectors and angles ----

    static float DistanceXZ(eng::Vector3 a, eng::Vector3 b);
    // Puts offset into max: 0 when cur + offset fits, else offset shrinks to max - cur and the part that did
    // not fit comes back.
    static int OverflowInt(int cur, int max, int& offset);
    static bool IsEqualFloat(float a, float b, float e);
    // True when a uniform draw in [0, 1] is above 1 - probability.
    static bool Guess(float probability);

    // Turned by an angle in radians and normalised; zero for a vector of length 1e-5 or less.
    static eng::Vector2 VectorRotate(eng::Vector2 v, float radians);
    // Degrees between two vectors; 0 when either is (near) zero.
    static float GetAngle(eng::Vector3 a, eng::Vector3 b);
    // Signed: positive when a x b points along the plane's normal (right for YZ, forward for XY, else up).
    static float GetAngle(PlaneType plane, eng::Vector3 a, eng::Vector3 b);
    static float Distance(eng::Vector3 a, eng::Vector3 b);
    static float Distance(eng::Vector2 a, eng::Vector2 b);
    static float DistancePow(eng::Vector3 a, eng::Vector3 b);
    static float DistancePow(eng::Vector2 a, eng::Vector2 b);
    static float DistanceXY(eng::Vector3 a, eng::Vector3 b);
    static eng::Vector3 RotatePointAroundPivot(eng::Vector3 point, eng::Vector3 pivot, eng::Vector3 angles);
    // cur + 1 while it stays in [min, max), else min.
    static int LoopNext(int min, int max, int cur);
    // Wraps into [min, max): Wrap(-1, 0, 3) == 2.
    static int Wrap(int value, int min, int max);
    static eng::Vector3 GetDirectionVector(eng::Vector3 from, eng::Vector3 to);
    // GetDirectionVector with y dropped (not normalised again).
    static eng::Vector3 GetDirectionVectorXZ(eng::Vector3 from, eng::Vector3 to);
    // Layer 31 never matches (the bit reads as the sign).
    static bool IsInLayerMask(int layer, int mask);
    static eng::Vector3 RandomInsideCircle(PlaneType plane);
    // Returns the length and scales the vector to length 1 when the length is above 0.
    static float Normalize(eng::Vector3& v);
    static eng::Vector3 TryToMoveToPosWithSpeed(eng::Vector3 target, eng::Vector3 current, float speed,
                                                float deltaTime, bool& arrived);
    // Where segments AB and CD cross; false (and zero) when they are not coplanar, parallel or do not cross.
    static bool TryGetIntersectPoint(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c, eng::Vector3 d,
                                     eng::Vector3& point);
    static bool IsEqualVector3(eng::Vector3 a, eng::Vector3 b, float e);
    // Makes child a child of parent at `index` among its siblings (negative counts as 0); an index at or past
    // the parent's child count puts it last.
    static void SetChildIndexInParent(eng::Transform* parent, eng::Transform* child, int index);
    static eng::Quaternion Vector3ToQuaternion(eng::Vector3 angles);
    // Angles in degrees, each in [0, 360).
    static eng::Vector3 QuaternionToVector3(eng::Quaternion rotation);

    // ---- camera and animator ----
    // A missing camera or animator is logged and gives zero (false for IsInView).

    // The world point's screen position in pixels.
    static eng::Vector2 ProjectToScreen(const eng::Camera* camera, eng::Vector3 world);
    // The world point at `depth` in front of the camera under the screen point.
    static eng::Vector3 ScreenToWorld(const eng::Camera* camera, eng::Vector2 screen, float depth);
    static eng::Vector3 ViewToScreen(const eng::Camera* camera, eng::Vector3 viewport);
    static eng::Vector3 WorldToView(const eng::Camera* camera, eng::Vector3 world);
    // With v the viewport point: down < v.y < 1 - up and left < v.x < 1 - right (margins in viewport units).
    static bool IsInView(const eng::Camera* camera, eng::Vector3 world, float up, float down, float left,
                         float right);
    // Seconds of one pass of the current state of the first layer.
    static float GetCurAnimationDuration(const eng::Animator* animator);
    // That length times (1 - normalised time): the seconds left of the current pass.
    static float GetCurAnimationResidue(const eng::Animator* animator);

    // ---- easing ----

    // The curve of that number; 0 for a number outside the list.
    static float GetEaseValue(EaseType type, float start, float end, float value);
    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    // Clamps value to [0, 1].
    static float linear(float start, float end, float value);
    // Clamps value to [0, 1].
    static float spring(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);
    static float easeInElastic(float start, float end, float value);
    static float easeOutElastic(float start, float end, float value);
    static float easeInOutElastic(float start, float end, float value);

    // An angle in degrees moved along the shorter arc.
    static float clerp(float start, float end, float value);
    static float punch(float amplitude, float value);
};
