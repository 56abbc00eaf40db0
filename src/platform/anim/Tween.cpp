/*
 * Moves, turns, scales or colours an object over time by blending from a start value to an end
 * value. play() sets the start time and takes a first step, and update() takes another on each
 * call while playing_ is set. A step turns the clock into a fraction of the cycle, and apply()
 * eases that fraction and writes the blended value to the Transform or to the first Colorable. The
 * start value is fixed on the first step after the delay, not in play().
 */
#include "platform/anim/Tween.h"

#include <cmath>

#include "platform/core/Log.h"

namespace mw {

void Tween::describe(Describe<Tween>& d) {
    d.field("id", &Tween::id)
        .field("kind", &Tween::kind)
        .field("from", &Tween::from)
        .field("to", &Tween::to)
        .field("fromColor", &Tween::fromColor)
        .field("toColor", &Tween::toColor)
        .field("fromCurrent", &Tween::fromCurrent)
        .field("duration", &Tween::duration)
        .field("delay", &Tween::delay)
        .field("ease", &Tween::ease)
        .field("loop", &Tween::loop)
        .field("playOnStart", &Tween::playOnStart)
        .field("isLocal", &Tween::isLocal)
        .field("ignoreTimeScale", &Tween::ignoreTimeScale)
        .field("onComplete", &Tween::onComplete)
        .op("Play", &Tween::Play)
        .op("Stop", &Tween::Stop)
        .op("PlayById", &Tween::PlayById);
}
MW_REGISTER(Tween)

float evaluateEase(Ease e, float t) {
    // Only the input is held to 0..1; the Back and Elastic results can leave that range. InBack at
    // t = 0.5 gives 2.70158 * 0.125 - 1.70158 * 0.25, about -0.088.
    t = clamp01(t);
    constexpr float kBack = 1.70158f;
    constexpr float kBackInOut = kBack * 1.525f;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                       : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::OutBounce: {
            // Four parabolas, the later three shifted to the middle of their arcs. n equals d
            // squared, so the first arc reaches 1 at t = 1/d; the second bottoms out at 0.75 when
            // t = 1.5/d and is back at 1 when t = 2/d.
            constexpr float n = 7.5625f, d = 2.75f;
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
        case Ease::OutElastic:
            // The formula misses the end slightly: at t = 1 it gives about 1.0005. Returning t
            // keeps both ends exact.
            if (t <= 0 || t >= 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
    return t;
}

namespace {
// Exact at both ends: t = 1 gives b itself.
Vec3 mix(Vec3 a, Vec3 b, float t) {
    return a * (1 - t) + b * t;
}
Color mix(Color a, Color b, float t) {
    return Color{a.r * (1 - t) + b.r * t, a.g * (1 - t) + b.g * t, a.b * (1 - t) + b.b * t,
                 a.a * (1 - t) + b.a * t};
}
// A finished tween still counts as done when float time lands a hair short of the end.
constexpr double kEndSlack = 1e-6;
}  // namespace

// startAt_ comes from this clock too, so ignoreTimeScale has to stay the same while a tween plays,
// or the elapsed time would mix two clocks.
double Tween::now() const {
    return ignoreTimeScale ? world().unscaledTime() : world().time();
}

Colorable* Tween::colorTarget() const {
    for (auto& c : gameObject().components())
        if (auto* col = dynamic_cast<Colorable*>(c.get())) return col;
    return nullptr;
}

void Tween::play() {
    playing_ = true;
    begun_ = false;
    startAt_ = now() + std::max(0.0f, delay);
    // Stepping here means a tween without a delay shows its start value at once, and a non-looping
    // one with zero duration and no delay finishes inside this call, onComplete included.
    step();
}

void Tween::PlayById(std::string tweenId) {
    Tweens::play(gameObject(), tweenId);
}

void Tween::start() {
    if (playOnStart) play();
}

void Tween::update() {
    if (playing_) step();
}

void Tween::step() {
    double t = now();
    if (t < startAt_) return;
    if (!begun_) {
        begun_ = true;
        if (fromCurrent) {
            Transform& tr = transform();
            switch (kind) {
                case TweenKind::Move:
                    startValue_ = isLocal ? tr.localPosition() : tr.position();
                    break;
                case TweenKind::Rotate:
                    startValue_ = isLocal ? tr.localEulerAngles() : tr.eulerAngles();
                    break;
                case TweenKind::Scale:
                    startValue_ = tr.localScale();
                    break;
                case TweenKind::Color:
                    if (Colorable* c = colorTarget()) startColor_ = c->color();
                    break;
            }
        } else {
            startValue_ = from;
            startColor_ = fromColor;
        }
    }
    double elapsed = t - startAt_;
    // A duration of zero or less is caught here, before the division below. With duration 1, an
    // elapsed time of 0.9999995 already counts as the end.
    if (duration <= 0 || (loop == TweenLoop::None && elapsed >= duration - kEndSlack)) {
        // A zero-length loop has no end: it rewrites the end value on each step and stays playing
        // until stop().
        if (loop != TweenLoop::None && duration <= 0) {
            apply(1);
            return;
        }
        apply(1);
        // Cleared before the event, so a handler that calls play() on this tween restarts it and
        // the restart is not undone here.
        playing_ = false;
        onComplete.invoke();
        return;
    }
    // For duration 2 and elapsed 2.5, cycles is 1.25, whole is 1 and frac is 0.25. Loop applies
    // 0.25; PingPong is in an odd cycle, running backwards, and applies 0.75.
    double cycles = elapsed / duration;
    double whole = std::floor(cycles);
    auto frac = static_cast<float>(cycles - whole);
    if (loop == TweenLoop::None) frac = static_cast<float>(cycles);
    if (loop == TweenLoop::PingPong && static_cast<int64_t>(whole) % 2 == 1) frac = 1 - frac;
    apply(frac);
}

void Tween::apply(float t) {
    float k = evaluateEase(ease, t);
    // Rounding can leave an eased end slightly off 1 (InSine takes the cosine of a rounded pi /
    // 2), and mix() gives the exact end value when k is 1.
    if (t >= 1) k = 1;
    Transform& tr = transform();
    switch (kind) {
        case TweenKind::Move:
            if (isLocal)
                tr.setLocalPosition(mix(startValue_, to, k));
            else
                tr.setPosition(mix(startValue_, to, k));
            break;
        case TweenKind::Rotate:
            if (isLocal)
                tr.setLocalEulerAngles(mix(startValue_, to, k));
            else
                tr.setEulerAngles(mix(startValue_, to, k));
            break;
        case TweenKind::Scale:
            tr.setLocalScale(mix(startValue_, to, k));
            break;
        case TweenKind::Color:
            if (Colorable* c = colorTarget()) {
                c->setColor(mix(startColor_, toColor, k));
            } else if (!warned_) {
                warned_ = true;
                logWarning("Tween \"" + id + "\" on \"" + gameObject().path() +
                           "\" tweens a colour, but the object has nothing coloured");
            }
            break;
    }
}

int Tweens::play(GameObject& target, const std::string& id) {
    int n = 0;
    for (Tween* t : target.getComponents<Tween>())
        if (t->id == id) {
            t->play();
            ++n;
        }
    if (n == 0) logWarning("no tween \"" + id + "\" on \"" + target.path() + "\"");
    return n;
}

// Counts matching tweens whether or not they were playing, and a missing id passes without the
// warning that play() gives.
int Tweens::stop(GameObject& target, const std::string& id) {
    int n = 0;
    for (Tween* t : target.getComponents<Tween>())
        if (t->id == id) {
            t->stop();
            ++n;
        }
    return n;
}

}  // namespace mw
