/*
 * Builds tweens that move, scale, fill, count, shake or wait by filling a TweenState and adding it
 * to the current engine's runner, which returns the handle. Nothing is written to the target
 * during these calls: the runner's later updates call begin once the delay has passed, then apply
 * with the eased factor. Transform tweens are bound to the game object, while the image and text
 * ones are bound to the component itself, so Kill has to be given that same object.
 */
#include "platform/tween/Tweens.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pp::Tweens {
namespace {

// A tween between a start value read when it begins and a fixed end value. Both values live in
// the tween's state, so its functions hold only what they drive and fit std::function's own
// storage: starting such a tween allocates nothing.
template <class T, class Get, class Set>
TweenHandle Between(const Object* owner, T to, float duration, Get get, Set set) {
    // The values travel as raw bytes through an array of four floats, so T must allow a bytewise
    // copy and fit in it.
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(TweenState::from));
    TweenState s;
    s.duration = duration;
    s.hasOwner = owner != nullptr;
    s.owner = owner ? owner->id() : ObjectId{};
    std::memcpy(s.to.data(), &to, sizeof(T));
    // Reading the start here and not at creation means that a delayed tween sets out from wherever
    // the object is when the delay ends.
    s.begin = [get](TweenState& st) {
        const T from = get();
        std::memcpy(st.from.data(), &from, sizeof(T));
    };
    // The factor is not clamped, so an overshooting ease passes the end value: from 2 to 4 with a
    // factor of 1.1 gives 4.2.
    s.apply = [set](TweenState& st, float e) {
        T from, end;
        // T is trivially copyable (checked above); only its default values are not trivial.
        std::memcpy(static_cast<void*>(&from), st.from.data(), sizeof(T));
        std::memcpy(static_cast<void*>(&end), st.to.data(), sizeof(T));
        set(from + (end - from) * e);
    };
    return TweenRunner::Current().Add(std::move(s));
}

float& AxisOf(Vec3& v, Axis axis) {
    // Returns a reference into v, so the same helper serves to read a component and to assign it.
    return axis == Axis::X ? v.x : (axis == Axis::Y ? v.y : v.z);
}

std::string FormatCount(const std::string& format, int value) {
    try {
        // The format is known only at run time, so a malformed one shows up as an exception here.
        // Catching it keeps the tween going, since the runner stops a tween whose callback throws.
        return fmt::format(fmt::runtime(format), value);
    } catch (const fmt::format_error&) {
        return std::to_string(value);
    }
}

}  // namespace

TweenHandle Move(Transform& t, Vec3 to, float duration) {
    // The functions keep a bare pointer. They rely on the owner passed below: the runner looks it
    // up before each step and ends the tween once it is gone.
    Transform* tr = &t;
    return Between<Vec3>(
        t.gameObject(), to, duration, [tr] { return tr->position(); },
        [tr](Vec3 v) { tr->SetPosition(v); });
}

TweenHandle LocalMove(Transform& t, Vec3 to, float duration) {
    Transform* tr = &t;
    return Between<Vec3>(
        t.gameObject(), to, duration, [tr] { return tr->localPosition(); },
        [tr](Vec3 v) { tr->SetLocalPosition(v); });
}

TweenHandle LocalMoveAxis(Transform& t, Axis axis, float to, float duration) {
    Transform* tr = &t;
    return Between<float>(
        t.gameObject(), to, duration,
        [tr, axis] {
            Vec3 p = tr->localPosition();
            return AxisOf(p, axis);
        },
        [tr, axis](float v) {
            // The position is read again on each step and only one component replaced, so tweens
            // on different axes of the same transform can run together.
            Vec3 p = tr->localPosition();
            AxisOf(p, axis) = v;
            tr->SetLocalPosition(p);
        });
}

TweenHandle Scale(Transform& t, Vec3 to, float duration) {
    Transform* tr = &t;
    return Between<Vec3>(
        t.gameObject(), to, duration, [tr] { return tr->localScale(); },
        [tr](Vec3 v) { tr->SetLocalScale(v); });
}

TweenHandle Scale(Transform& t, float to, float duration) {
    return Scale(t, Vec3{to, to, to}, duration);
}

TweenHandle Fill(Image& image, float to, float duration) {
    Image* im = &image;
    // Limits what an overshooting ease would write: a fill heading for 1 with a computed value of
    // 1.1 stores 1.
    return Between<float>(
        im, to, duration, [im] { return im->fillAmount; },
        [im](float v) { im->fillAmount = Clamp01(v); });
}

TweenHandle Float(float from, float to, float duration, std::function<void(float)> setter,
                  const Object* owner) {
    TweenState s;
    s.duration = duration;
    s.hasOwner = owner != nullptr;
    s.owner = owner ? owner->id() : ObjectId{};
    // There is no begin function, as the start value is fixed by the caller. The setter is called
    // without a test, so it must hold a function.
    s.apply = [from, to, setter = std::move(setter)](TweenState&, float e) {
        setter(from + (to - from) * e);
    };
    return TweenRunner::Current().Add(std::move(s));
}

TweenHandle Counter(Text& text, int from, int to, float duration, std::string format) {
    Text* tx = &text;
    // One below the start, so the first update at the start value counts as a change and writes
    // the text. The wider type keeps the subtraction from overflowing at the lowest int. It is
    // shared because the setter updates it between calls.
    auto shown = std::make_shared<long long>(static_cast<long long>(from) - 1);
    return Float(
        static_cast<float>(from), static_cast<float>(to), duration,
        [tx, shown, format = std::move(format)](float v) {
            // Rounds to the nearest whole number: 1.4 shows 1 and 1.6 shows 2.
            const int value = static_cast<int>(std::lround(v));
            if (value == *shown) return;  // re-render the text only when the number changes
            *shown = value;
            tx->SetText(FormatCount(format, value));
        },
        tx);
}

TweenHandle DelayedCall(float delay, std::function<void()> callback, bool realtime,
                        const Object* owner) {
    // The duration stays 0, so the tween completes on the first update at or after the delay. The
    // callback is its completion callback: a kill with completion runs it early, and a plain kill
    // drops it.
    TweenState s;
    s.delay = delay;
    s.realtime = realtime;
    s.hasOwner = owner != nullptr;
    s.owner = owner ? owner->id() : ObjectId{};
    return TweenRunner::Current().Add(std::move(s), std::move(callback));
}

TweenHandle ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato,
                          float randomness, bool fadeOut) {
    struct Shake {
        Quat origin;
        std::vector<Vec3> offsets;  // euler degrees: rest, each shake's peak, rest again
    };
    auto shake = std::make_shared<Shake>();
    // The number of peaks: a vibrato of 10 over 0.5 s gives 5. At least one is kept, however short
    // the shake.
    const int count = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
    // Its own generator: a shake must not move the shared, level-seeded sequence.
    std::minstd_rand rng(static_cast<unsigned>(t.gameObject()->id().index * 7919u + count));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float wander = Clamp(randomness, 0, 180) / 180.0f;
    shake->offsets.push_back({});
    for (int i = 0; i < count; ++i) {
        // Falls evenly from peak to peak: with 5 peaks the factors are 1, 0.8, 0.6, 0.4 and 0.2.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / count : 1.0f;
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;  // alternate, so it reads as a shake
        // Randomness varies a peak's size but does not turn its side. With strength 10, no fade
        // and randomness 90, wander is 0.5 and a positive peak lies between 2.5 and 7.5; at 180 it
        // lies between 0 and 10.
        auto component = [&](float s) { return s * fade * (side + wander * unit(rng)) * 0.5f; };
        shake->offsets.push_back(
            {component(strength.x), component(strength.y), component(strength.z)});
    }
    shake->offsets.push_back({});

    Transform* tr = &t;
    TweenState s;
    s.duration = duration;
    // Linear gives each stretch between offsets equal time; the default ease would crowd the first
    // shakes together.
    s.ease = Ease::Linear;
    s.hasOwner = true;
    s.owner = t.gameObject()->id();
    s.begin = [shake, tr](TweenState&) { shake->origin = tr->localRotation(); };
    s.apply = [shake, tr](TweenState&, float e) {
        const auto& o = shake->offsets;
        // Maps progress onto the list of offsets. With 5 peaks there are 7 points and 6 stretches,
        // so 0.25 gives 1.5, halfway between the first and second peak.
        const float at = e * static_cast<float>(o.size() - 1);
        // At progress 1 the position is the last point, which has no successor. Capping the index
        // at the last stretch makes f equal 1 and lands on the final rest.
        const size_t i = std::min(o.size() - 2, static_cast<size_t>(at));
        const float f = at - static_cast<float>(i);
        const Vec3 v = o[i] + (o[i + 1] - o[i]) * f;
        // Applied to the captured origin, not to the current rotation, so offsets do not add up
        // and the closing zero offset restores the starting rotation.
        tr->SetLocalRotation(shake->origin * Quat::Euler(v));
    };
    return TweenRunner::Current().Add(std::move(s));
}

void Kill(const Object* owner, bool complete) {
    TweenRunner* runner = TweenRunner::Existing();
    if (owner && runner) runner->KillOwner(owner->id(), complete);
}

size_t ActiveCount() {
    TweenRunner* runner = TweenRunner::Existing();
    // Counts the runner's whole live list, so the value tweens of MyTween are included, as are
    // paused ones.
    return runner ? runner->activeCount() : 0;
}

}  // namespace pp::Tweens
