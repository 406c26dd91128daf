/*
 * Looks for an axis on which the two boxes' projections leave a gap: one gap proves them apart,
 * and boxes with no gap on any tested axis overlap.
 */
#include "engine/physics3d/Obb.h"

#include <cmath>

namespace gild {

bool Overlap(const Obb& a, const Obb& b) {
    const Vec3 d = b.center - a.center;
    const float reach = a.Reach() + b.Reach();
    if (d.Dot(d) > reach * reach) {
        return false;
    }
    // Gottschalk's 15 axes, with R = a's axes against b's axes.
    float r[3][3];
    float absR[3][3];
    constexpr float kParallel = 1e-6f; // keeps cross products of parallel edges meaningful
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = a.axes[i].Dot(b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    }
    const float ah[3] = {a.half.x, a.half.y, a.half.z};
    const float bh[3] = {b.half.x, b.half.y, b.half.z};
    const float t[3] = {d.Dot(a.axes[0]), d.Dot(a.axes[1]), d.Dot(a.axes[2])};
    for (int i = 0; i < 3; ++i) {
        const float rb = bh[0] * absR[i][0] + bh[1] * absR[i][1] + bh[2] * absR[i][2];
        // Axes of a. Aligned unit cubes 1.2 apart along x pass the sphere test (reach 1.73) but
        // are parted here, as 1.2 > 0.5 + 0.5; at exactly 1 they count as touching.
        if (std::fabs(t[i]) > ah[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ah[0] * absR[0][j] + ah[1] * absR[1][j] + ah[2] * absR[2][j];
        // The offset is known along a's axes, so `r` turns it onto b's axis j.
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + bh[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The axis is a's edge i crossed with b's edge j, for boxes that meet edge to edge. It
            // is at right angles to both, so half extents i and j add nothing.
            const float ra = ah[i1] * absR[i2][j] + ah[i2] * absR[i1][j];
            const float rb = bh[j1] * absR[i][j2] + bh[j2] * absR[i][j1];
            const float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tij) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

} // namespace gild
