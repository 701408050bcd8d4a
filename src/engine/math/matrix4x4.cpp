/*
 * Implements 4x4 matrix algebra and the builders for transforms and projections. Element access
 * and the general product go through one table of member pointers indexed by row + 4 * column, so
 * loops can address the sixteen named fields without pointer arithmetic across them. The inverse
 * and the determinant share one cofactor routine that works in double and narrows to float at the
 * end. Builders fill only the entries that differ from a zero or identity start, and rotations
 * come from Quaternion, either expanded in TRS or found by LookRotation.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

namespace eng {
namespace {

using Field = float Matrix4x4::*;
// Index row + 4 * column, matching the declaration order.
constexpr Field kFields[16] = {&Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
                               &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
                               &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
                               &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

bool InRange(int i) {
    return i >= 0 && i < 4;
}

}  // namespace

float Matrix4x4::Get(int row, int column) const {
    // Each index is tested by itself, because a bad pair can still give a valid table slot: row 4,
    // column 0 would give 4, which is m01.
    if (!InRange(row) || !InRange(column)) return 0.0f;
    // For row 1, column 3 the slot is 1 + 4 * 3 = 13, which holds m13.
    return this->*kFields[row + 4 * column];
}

void Matrix4x4::Set(int row, int column, float value) {
    if (!InRange(row) || !InRange(column)) return;
    this->*kFields[row + 4 * column] = value;
}

// An index outside 0..3 gives four zeros, since each Get falls back to 0; SetColumn and SetRow
// likewise change nothing.
Vector4 Matrix4x4::GetColumn(int i) const {
    return {Get(0, i), Get(1, i), Get(2, i), Get(3, i)};
}
Vector4 Matrix4x4::GetRow(int i) const {
    return {Get(i, 0), Get(i, 1), Get(i, 2), Get(i, 3)};
}

void Matrix4x4::SetColumn(int i, Vector4 c) {
    Set(0, i, c.x);
    Set(1, i, c.y);
    Set(2, i, c.z);
    Set(3, i, c.w);
}

void Matrix4x4::SetRow(int i, Vector4 r) {
    Set(i, 0, r.x);
    Set(i, 1, r.y);
    Set(i, 2, r.z);
    Set(i, 3, r.w);
}

// Each result entry is a row of a times a column of b, so applied to a vector the product applies
// b first and then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Flat copies in table order: x[row + 4 * k] is row `row`, column k of a, and y[4 * col + k]
    // is row k, column `col` of b.
    float x[16], y[16];
    for (int i = 0; i < 16; ++i) {
        x[i] = a.*kFields[i];
        y[i] = b.*kFields[i];
    }
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            r.*kFields[row + 4 * col] = x[row] * y[4 * col] + x[row + 4] * y[4 * col + 1] +
                                        x[row + 8] * y[4 * col + 2] + x[row + 12] * y[4 * col + 3];
        }
    }
    return r;
}

// Compares column by column with Vector4's own !=, so that operator decides how close is equal,
// here and in isIdentity().
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c) {
        if (a.GetColumn(c) != b.GetColumn(c)) return false;
    }
    return true;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    // Row i is read from the unchanged source and written to column i of a separate result, so no
    // element is overwritten before it is read.
    for (int i = 0; i < 4; ++i) r.SetColumn(i, GetRow(i));
    return r;
}

namespace {

// Cofactor expansion in double; returns false when the matrix is singular.
bool Invert(const Matrix4x4& src, Matrix4x4& dst, double* detOut) {
    // inv collects the adjugate, which is the inverse before division by the determinant, in the
    // same column-major layout as m.
    double m[16], inv[16];
    for (int i = 0; i < 16; ++i) m[i] = src.Get(i % 4, i / 4);  // column-major
    // Each entry is a signed 3x3 minor of the source with row and column swapped, so inv[4] (row
    // 0, column 1) leaves out row 1 and column 0 of m. The signs alternate like a chessboard.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Row 0 of the adjugate times column 0 of the source gives the determinant, so four products
    // reuse cofactors already computed.
    double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Stored before the singular test, because determinant() needs the value even when this
    // returns false.
    if (detOut) *detOut = det;
    // Only an exact zero or a non-finite determinant is refused; a tiny non-zero one goes on. On
    // refusal dst stays as the caller passed it.
    if (det == 0.0 || !std::isfinite(det)) return false;
    double invDet = 1.0 / det;
    for (int i = 0; i < 16; ++i) dst.Set(i % 4, i / 4, static_cast<float>(inv[i] * invDet));
    return true;
}

}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 r;
    if (!Invert(*this, r, nullptr)) return zero;
    return r;
}

// Runs the whole inversion and drops the matrix, so it costs about as much as inverse(); a caller
// that needs both pays twice.
float Matrix4x4::determinant() const {
    Matrix4x4 scratch;
    double det = 0.0;
    Invert(*this, scratch, &det);
    return static_cast<float>(det);
}

// The lengths of the first three columns are the scales. A negative determinant of the 3x3 part
// means a mirrored basis, and the sign is put on x whichever axis was flipped: Scale(2, -3, 4)
// reads back as (-2, 3, 4). Two negative scales cancel and read back as positive.
Vector3 Matrix4x4::lossyScale() const {
    Vector3 sx{m00, m10, m20}, sy{m01, m11, m21}, sz{m02, m12, m22};
    float det3 = Vector3::Dot(Vector3::Cross(sx, sy), sz);
    float sign = det3 < 0.0f ? -1.0f : 1.0f;
    return {sx.magnitude() * sign, sy.magnitude(), sz.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    // Only the z and y columns are used; LookRotation normalizes them and rebuilds x by cross
    // product, which removes scale and also any mirroring on x.
    Vector3 f{m02, m12, m22}, u{m01, m11, m21};
    return Quaternion::LookRotation(f, u);
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r = identity;
    r.m03 = v.x;
    r.m13 = v.y;
    r.m23 = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    return TRS(Vector3::zero, q, Vector3::one);
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 r = identity;
    r.m00 = v.x;
    r.m11 = v.y;
    r.m22 = v.z;
    return r;
}

// Needs 36 multiplications in place of the full product's 64. The bottom rows of a and b are never
// read, so a projection matrix must go through operator* instead.
Matrix4x4 Matrix4x4::MultiplyAffine(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    // The sums in the full product's order, so the translation comes out to the bit.
    r.m00 = a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20;
    r.m10 = a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20;
    r.m20 = a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20;
    r.m01 = a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21;
    r.m11 = a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21;
    r.m21 = a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21;
    r.m02 = a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22;
    r.m12 = a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22;
    r.m22 = a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22;
    // The lone a.m03 stands for a.m03 * b.m33, with b.m33 taken as 1.
    r.m03 = a.m00 * b.m03 + a.m01 * b.m13 + a.m02 * b.m23 + a.m03;
    r.m13 = a.m10 * b.m03 + a.m11 * b.m13 + a.m12 * b.m23 + a.m13;
    r.m23 = a.m20 * b.m03 + a.m21 * b.m13 + a.m22 * b.m23 + a.m23;
    // The other three bottom entries already hold 0 from the default constructor.
    r.m33 = 1.0f;
    return r;
}

// Gives translation * rotation * scale without multiplying matrices: each rotation column is
// scaled by its own factor, so scale acts first, along the object's own axes. q is not normalized
// here and must have unit length, or its length distorts the result.
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    // For a quarter turn about z, q = (0, 0, 0.7071, 0.7071) gives zz = 1 and wz = 1, so the first
    // column is (0, s.x, 0): x turns into y.
    r.m00 = (1.0f - (yy + zz)) * s.x;
    r.m10 = (xy + wz) * s.x;
    r.m20 = (xz - wy) * s.x;
    r.m01 = (xy - wz) * s.y;
    r.m11 = (1.0f - (xx + zz)) * s.y;
    r.m21 = (yz + wx) * s.y;
    r.m02 = (xz + wy) * s.z;
    r.m12 = (yz - wx) * s.z;
    r.m22 = (1.0f - (xx + yy)) * s.z;
    r.m03 = p.x;
    r.m13 = p.y;
    r.m23 = p.z;
    r.m33 = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (right == left || top == bottom || zFar == zNear) return identity;
    Matrix4x4 r = identity;
    // Scale and offset together map left to -1 and right to 1: with 0 and 800, m00 is 0.0025 and
    // m03 is -1, so x = 400 lands on 0.
    r.m00 = 2.0f / (right - left);
    r.m11 = 2.0f / (top - bottom);
    // Negative because the view looks down -z: z = -zNear maps to -1 and z = -zFar to 1.
    r.m22 = -2.0f / (zFar - zNear);
    r.m03 = -(right + left) / (right - left);
    r.m13 = -(top + bottom) / (top - bottom);
    r.m23 = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// The field of view is vertical; aspect, width over height, only narrows x. At 90 degrees and
// aspect 2, m11 is about 1 and m00 about 0.5.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    float tanHalf = std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    if (aspect == 0.0f || zFar == zNear || tanHalf == 0.0f || !std::isfinite(tanHalf)) return identity;
    float cot = 1.0f / tanHalf;
    Matrix4x4 r;
    r.m00 = cot / aspect;
    r.m11 = cot;
    // With zNear 1 and zFar 3 these two entries are -2 and -3. A point at z = -1 gets -1 / 1 = -1
    // after the divide, and one at z = -3 gets 3 / 3 = 1.
    r.m22 = (zFar + zNear) / (zNear - zFar);
    r.m23 = 2.0f * zFar * zNear / (zNear - zFar);
    // Makes w equal to -z, so the later divide by w shrinks distant points; m33 has to stay 0 for
    // this.
    r.m32 = -1.0f;
    return r;
}

// The result takes object space to world space, so it is not a view matrix. When from equals to,
// LookRotation gives identity and only the translation remains.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

}  // namespace eng
