#include "content/DecorKit.h"

#include <algorithm>

namespace pp::decor {

// The planks are bare tops on a darker bed that shows in the joints; the runway covers what lies
// under it.
void Floor(MeshBatch& b, float halfWidth, float stripWidth, float plankLength, Color a, Color c) {
    constexpr float kJoint = 0.02f;
    constexpr float kTop = -0.04f;
    const Color bed = Darker(Mix(a, c, 0.5f), 0.45f);
    Run(b, {-halfWidth, -0.2f, 0}, {-kRunwayHalfWidth + 0.1f, kTop - 0.02f, 0}, bed);
    Run(b, {kRunwayHalfWidth - 0.1f, -0.2f, 0}, {halfWidth, kTop - 0.02f, 0}, bed);
    // Whole planks per segment, so the pattern carries on across the seams.
    const int planks = std::max(1, static_cast<int>(kSegment / plankLength));
    const float length = kSegment / static_cast<float>(planks);
    int i = 0;
    for (float x = -halfWidth; x < halfWidth; x += stripWidth, ++i) {
        const float x1 = x + stripWidth - kJoint;
        if (x >= -kRunwayHalfWidth && x1 <= kRunwayHalfWidth) continue;
        const Color strip = Mix(a, c, (i % 2) * 0.6f + Noise(i, 1) * 0.4f);
        const float stagger = length * Noise(i, 9);
        for (int k = 0; k <= planks; ++k) {
            const float z0 = std::max(0.0f, stagger + (k - 1) * length);
            const float z1 = std::min(kSegment, stagger + k * length) - kJoint;
            if (z1 <= z0) continue;
            const float tone = (Noise(i * 131 + k, 10) - 0.5f) * 0.14f;
            const Color plank = tone < 0 ? Darker(strip, -tone) : Lighter(strip, tone);
            b.FlatTop(x, z0, x1, z1, kTop, plank);
        }
    }
}

}  // namespace pp::decor
