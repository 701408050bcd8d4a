#pragma once
// 4x4 matrix, column vectors (M * v), fields named m<row><column>. Projections follow the OpenGL clip
// convention.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace eng {

struct Matrix4x4 {
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m00(c0.x),
          m10(c0.y),
          m20(c0.z),
          m30(c0.w),
          m01(c1.x),
          m11(c1.y),
          m21(c1.z),
          m31(c1.w),
          m02(c2.x),
          m12(c2.y),
          m22(c2.z),
          m32(c2.w),
          m03(c3.x),
          m13(c3.y),
          m23(c3.z),
          m33(c3.w) {}

    static const Matrix4x4 identity, zero;

    // Element access; an index outside 0..3 reads 0 and writes nowhere.
    float Get(int row, int column) const;
    void Set(int row, int column, float value);
    Vector4 GetColumn(int i) const;
    Vector4 GetRow(int i) const;
    void SetColumn(int i, Vector4 c);
    void SetRow(int i, Vector4 r);
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    // a * b for two affine matrices (bottom row 0 0 0 1, as TRS makes them), which a transform chain
    // multiplies: the bottom row is not computed. Equal to the full product up to the sign of a zero.
    static Matrix4x4 MultiplyAffine(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v) {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

    // Full projective transform; a point that lands on w = 0 keeps its undivided coordinates.
    Vector3 MultiplyPoint(Vector3 p) const {
        Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                  m20 * p.x + m21 * p.y + m22 * p.z + m23};
        float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
        return w != 0.0f ? r / w : r;
    }
    // Affine transform (ignores the bottom row): the fast path for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    Vector3 MultiplyVector(Vector3 v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    Matrix4x4 transpose() const;
    // A singular matrix has no inverse: the result is the zero matrix.
    Matrix4x4 inverse() const;
    float determinant() const;
    bool isIdentity() const { return *this == identity; }
    // Rotation part of a TRS matrix (scale removed).
    Quaternion rotation() const;
    Vector3 lossyScale() const;

    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Degenerate volumes (zero width, height or depth) give identity instead of infinities.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // Places an object at `from` looking at `to` (its +Z toward the target).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
};

inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

}  // namespace eng
