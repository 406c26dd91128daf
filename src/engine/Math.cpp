/*
 * Builds, combines and reads back rotations as quaternions. A product applies its right operand
 * first, which makes Euler turn about z, then x, then y. ToEuler solves for that same order, so
 * the two must change together.
 */
#include "engine/Math.h"

namespace gild {
namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) {
        d += 360.0f;
    }
    // fmod of a tiny negative number can round up to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

} // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const float len = axis.Length();
    if (len == 0) {
        // A zero axis names no direction; returning no rotation also avoids dividing by zero
        // below.
        return {};
    }
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vec3 Quat::ToEuler() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const float sinX = 2 * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // Near x = 90 or -90 degrees y and z turn about the same axis, so y takes the whole turn and z
    // is 0. The threshold also keeps asin within its range when rounding pushes sinX past 1.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) / kDegToRad;
        ez = 0;
    } else {
        ex = std::asin(sinX) / kDegToRad;
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) / kDegToRad;
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) / kDegToRad;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::Rotate(Vec3 v) const {
    const Vec3 q{x, y, z};
    // Shorthand for q * v * inverse(q), valid only for a unit quaternion.
    const Vec3 t = q.Cross(v) * 2.0f;
    return v + t * w + q.Cross(t);
}

Quat Quat::Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len == 0) {
        return {};
    }
    return {x / len, y / len, z / len, w / len};
}

} // namespace gild
