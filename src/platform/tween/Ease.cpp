/*
 * Maps a progress t to an eased progress. EaseValue pins both ends, then picks a formula; the
 * elastic and bounce in-curves are their out-curves mirrored, and the in-out forms of back,
 * elastic and bounce come from InOutOf. Back and elastic curves leave the 0 to 1 range on the way.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace pp {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    // n equals d squared, so neighbouring arcs meet at 1: at t = 2/2.75 the second arc reaches
    // 0.25 + 0.75.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The formula alone gives about 1.0005 at t = 1, so the end is set exactly.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// The in-out form of any out-curve: the in half mirrored, then the out half.
template <class F>
float InOutOf(F out, float t) {
    // The halves meet at 0.5 when out(0) is 0. With OutBounce, t = 0.25 gives (1 - 0.765625) * 0.5
    // = 0.1171875 and t = 0.75 gives 0.8828125.
    return t < 0.5f ? (1 - out(1 - 2 * t)) * 0.5f : (1 + out(2 * t - 1)) * 0.5f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1 - t;
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        }
        case Ease::InBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1;
            // At t = 0.5, u is -0.5 and the result is about 1.088, past the target before it
            // settles at 1.
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::InOutBack:
            return InOutOf([](float x) { return EaseValue(Ease::OutBack, x); }, t);
        case Ease::InElastic:
            return 1 - OutElastic(1 - t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutOf(OutElastic, t);
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutOf(OutBounce, t);
    }
    // An ease value with no case above falls back to linear.
    return t;
}

}  // namespace pp
