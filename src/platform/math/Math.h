/*
 * Holds plain value types whose operations return new values, apart from the compound assignments
 * on Vec3. Rotations start as degrees, become unit quaternions through AxisAngle or Euler, and
 * either turn vectors directly or go into a matrix through TRS. Products of quaternions and of
 * matrices apply the right-hand factor first. The quaternion formulas for rotating, inverting and
 * blending assume unit length and do not check it.
 */
#pragma once
// Small value types for the game world: vectors, quaternions, 4x4 matrices and colours.
// Units are metres, angles are degrees at the API and radians inside.

#include <cmath>
#include <numbers>

namespace pp {

constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// t is not limited to 0..1, so values outside it extrapolate: Lerp(10, 20, 1.5) is 25.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Compares components exactly, with no tolerance, so results that differ by rounding are
    // unequal.
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }

    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend bool operator==(Vec3, Vec3) = default;

    float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    // The order of the operands sets the sign: Right().Cross(Up()) is Forward(), and swapping them
    // gives its negative.
    Vec3 Cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float Length() const { return std::sqrt(Dot(*this)); }
    Vec3 Normalized() const {
        float l = Length();
        // Near-zero vectors come back as zero instead of being divided by a tiny length, so the
        // result is not always of unit length.
        return l > 1e-12f ? *this / l : Vec3{};
    }
    Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    // The axis need not have unit length, as it is normalised here. A quaternion holds half the
    // angle: 90 degrees about Up gives (0, 0.707, 0, 0.707), which turns Forward into Right.
    static Quat AxisAngle(Vec3 axis, float degrees) {
        Vec3 a = axis.Normalized();
        float h = degrees * kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation about z, then x, then y (degrees), the usual order for yaw/pitch/roll in a y-up
    // world.
    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts first, hence z is written last. Reordering the factors changes
        // the orientation.
        return AxisAngle({0, 1, 0}, yDeg) * AxisAngle({1, 0, 0}, xDeg) * AxisAngle({0, 0, 1}, zDeg);
    }
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }

    // Hamilton product: (a * b) * v equals a * (b * v). It is not commutative.
    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Gives the same result as q * v * inverse(q) for a unit q, but with two cross products
    // instead of two full quaternion products.
    friend Vec3 operator*(Quat q, Vec3 v) {
        Vec3 u{q.x, q.y, q.z};
        Vec3 t = u.Cross(v) * 2.0f;
        return v + t * q.w + u.Cross(t);
    }
    friend bool operator==(Quat, Quat) = default;

    Quat Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        // Falls back to no rotation, since a zero quaternion would not describe one.
        return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Identity();
    }
    static Quat Slerp(Quat a, Quat b, float t) {
        float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        // q and -q are the same rotation. A negative dot product means b lies on the far side, so
        // it is negated to make the blend take the shorter way round.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Nearly equal rotations make sin(th) close to zero, and the division below would lose
        // precision or fail. A straight blend is close enough at this angle but shortens the
        // result, so it is normalised. This branch also keeps a dot product rounded above 1 away
        // from acos.
        if (d > 0.9995f) {
            return Quat{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)}
                .Normalized();
        }
        float th = std::acos(d), s = std::sin(th);
        // The weights keep the turning speed even. From identity to a half turn about y, d is 0
        // and th is 90 degrees, so t = 0.5 gives both weights 0.707: a quarter turn.
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
};

// Column-major 4x4 matrix (m[column][row]), as OpenGL expects.
struct Mat4 {
    // Each inner brace is a column, not a row. The default is the identity, which TRS relies on
    // for the entries it does not write.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Identity() { return {}; }
    // Scales first, then rotates, then translates. Each of the first three columns is a rotated
    // axis times its scale factor, and column 3 is the translation. r must be a unit quaternion,
    // or the rotation part is distorted.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s) {
        Mat4 o;
        float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
        float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
        float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
        o.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
        o.m[0][1] = (2 * (xy + wz)) * s.x;
        o.m[0][2] = (2 * (xz - wy)) * s.x;
        o.m[1][0] = (2 * (xy - wz)) * s.y;
        o.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
        o.m[1][2] = (2 * (yz + wx)) * s.y;
        o.m[2][0] = (2 * (xz + wy)) * s.z;
        o.m[2][1] = (2 * (yz - wx)) * s.z;
        o.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
        o.m[3][0] = t.x;
        o.m[3][1] = t.y;
        o.m[3][2] = t.z;
        return o;
    }
    // (a * b) applied to a point transforms by b first and then by a, so a parent's matrix goes on
    // the left of its child's.
    friend Mat4 operator*(const Mat4& a, const Mat4& b) {
        Mat4 o;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float v = 0;
                for (int k = 0; k < 4; ++k)
                    v += a.m[k][r] * b.m[c][k];
                o.m[c][r] = v;
            }
        return o;
    }
    // Takes the point's fourth coordinate as 1 and ignores the matrix's bottom row. That suits
    // matrices like those from TRS; a perspective projection would also need a divide by w.
    Vec3 TransformPoint(Vec3 p) const {
        return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
                m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
    }
    // Leaves out the translation, for directions and offsets, but scale still applies. With
    // translation (5, 0, 0) and scale 2, (1, 0, 0) becomes (2, 0, 0) here and (7, 0, 0) as a
    // point.
    Vec3 TransformVector(Vec3 v) const {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
                m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    // Reads red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, ignoring higher bits:
    // 0xff8000 gives 1, about 0.502 and 0. Alpha is stored as passed.
    static Color FromRgb(unsigned rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
};

}  // namespace pp
