/*
 * Implements the behaviour of the screen-UI controls, which join the UiSystem when enabled and
 * leave it when disabled. Slider and Scrollbar turn a pointer position into a value, clamp it,
 * move the anchors of their fill or handle rects, and only then notify, first the scene event and
 * then the code listeners. ScrollRect works on differences between pointer positions and shifts
 * its content instead. InputField edits UTF-8 text through setText, so its labels are refreshed
 * before the change event runs.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace mw {

// ---- Selectable -------------------------------------------------------------------------

void Selectable::describe(Describe<Selectable>& d) {
    describeSelectable(d);
}

bool Selectable::isInteractable() const {
    return interactable && ui::groupStateOf(gameObject()).interactable;
}

Graphic* Selectable::graphic() const {
    if (targetGraphic) return targetGraphic.get();
    return getComponent<Graphic>();
}

void Selectable::onEnable() {
    world().service<UiSystem>().add(*this);
}

void Selectable::onDisable() {
    world().service<UiSystem>().remove(*this);
}

// ---- Button -----------------------------------------------------------------------------

void Button::describe(Describe<Button>& d) {
    describeSelectable(d);
    d.field("onClick", &Button::onClick).field("clickSound", &Button::clickSound);
}
MW_REGISTER(Button)

namespace {
constexpr float kClickVolume = 0.7f;

// Inactive or disabled sources are passed over at each step, so one on the button itself does not
// end the search. The result is null when no source in the world is usable.
AudioSource* nearestSource(const GameObject& go, World& w) {
    for (const GameObject* g = &go; g; g = g->parentObject())
        for (AudioSource* s : g->getComponents<AudioSource>())
            if (s->isActiveAndEnabled()) return s;
    for (AudioSource* s : w.findObjectsOfType<AudioSource>())
        if (s->isActiveAndEnabled()) return s;
    return nullptr;
}
}  // namespace

void Button::click() {
    if (clickSound) {
        if (AudioSource* s = nearestSource(gameObject(), world())) {
            s->playOneShot(clickSound, kClickVolume);
        } else if (!warnedNoSource_) {
            // Set once per button, so repeated clicks do not fill the log.
            warnedNoSource_ = true;
            logWarning("Button \"" + gameObject().path() +
                       "\" has a click sound but no audio source to play it");
        }
    }
    // Runs whether or not a sound could be played.
    onClick.invoke();
}

// ---- Slider -----------------------------------------------------------------------------

void Slider::describe(Describe<Slider>& d) {
    describeSelectable(d);
    d.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("SetValue", &Slider::setValue);
}
MW_REGISTER(Slider)

float Slider::clampValue(float v) const {
    // The bounds may be given in reverse, and std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = static_cast<float>(roundHalfEven(v));
    return v;
}

// The described "value" field binds straight to value_, so a loaded value is clamped here, without
// notifying anyone.
void Slider::awake() {
    value_ = clampValue(value_);
    updateVisuals();
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

void Slider::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    // Compared after clamping and rounding: with wholeNumbers on and a value of 3, setting 3.4
    // gives 3 again and stays silent.
    if (value_ == before) return;
    onValueChanged.invoke();
    // Iterates over a copy, so a listener may add another one during the call; the new one is
    // first called at the next change. Each call reads value_ afresh, so if a listener sets the
    // value, those after it get the newer one.
    auto snapshot = listeners_;
    for (auto& fn : snapshot)
        fn(value_);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Reversed ones work: from 10 to 0, a value of 7 gives (7 -
    // 10) / (0 - 10) = 0.3.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::pointerDrag(Vec2 p) {
    Rect r = ui::frameOf(gameObject()).rect;
    bool vertical = direction == SliderDirection::BottomToTop;
    float len = vertical ? r.h : r.w;
    if (len <= 0) return;
    // On a track starting at x = 100 and 400 wide, a pointer at 200 gives 0.25; with a range of 0
    // to 10 that is 2.5, which wholeNumbers rounds half to even, to 2.
    float t = vertical ? (p.y - r.y) / len : (p.x - r.x) / len;
    setNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

// Writes only the anchors along the slider's direction; those across it keep their scene values.
void Slider::updateVisuals() {
    float t = normalizedValue();
    int axis = direction == SliderDirection::BottomToTop ? 1 : 0;
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin[axis] = 0;
        f->anchorMax[axis] = t;
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin[axis] = t;
        h->anchorMax[axis] = t;
    }
}

// ---- Scrollbar --------------------------------------------------------------------------

void Scrollbar::describe(Describe<Scrollbar>& d) {
    describeSelectable(d);
    d.field("value", &Scrollbar::value_)
        .field("size", &Scrollbar::size)
        .field("direction", &Scrollbar::direction)
        .field("handleRect", &Scrollbar::handleRect)
        .field("onValueChanged", &Scrollbar::onValueChanged)
        .op("SetValue", &Scrollbar::setValue);
}
MW_REGISTER(Scrollbar)

void Scrollbar::awake() {
    value_ = std::clamp(value_, 0.0f, 1.0f);
    updateVisuals();
}

void Scrollbar::setValueWithoutNotify(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    updateVisuals();
}

void Scrollbar::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    if (value_ == before) return;
    onValueChanged.invoke();
    auto snapshot = listeners_;
    for (auto& fn : snapshot)
        fn(value_);
}

void Scrollbar::updateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    int axis = direction == SliderDirection::BottomToTop ? 1 : 0;
    float s = std::clamp(size, 0.0f, 1.0f);
    // The handle travels over the part of the track it does not cover: size 0.2 and value 0.5 put
    // it from 0.4 to 0.6, and value 1 from 0.8 to 1.
    h->anchorMin[axis] = value_ * (1 - s);
    h->anchorMax[axis] = value_ * (1 - s) + s;
}

// Inverse of the handle placement in updateVisuals. On a 500 px track from 0 with size 0.2, the
// handle is 100 and the travel 400, so a pointer at 250 with no grab offset gives (250 - 50) / 400
// = 0.5. The result may fall outside 0..1; setValue clamps it.
float Scrollbar::valueAt(Vec2 p) const {
    Rect r = ui::frameOf(gameObject()).rect;
    bool vertical = direction == SliderDirection::BottomToTop;
    float start = vertical ? r.y : r.x, len = vertical ? r.h : r.w;
    float handle = std::clamp(size, 0.0f, 1.0f) * len;
    float travel = len - handle;
    // A handle as long as the track cannot move, so the value stays and the division is avoided.
    if (travel <= 0) return value_;
    float at = (vertical ? p.y : p.x) - grab_;
    return (at - start - handle * 0.5f) / travel;
}

void Scrollbar::pointerDown(Vec2 p) {
    // Taken by the handle: keep the grip; anywhere else on the track: jump there.
    Rect r = ui::frameOf(gameObject()).rect;
    bool vertical = direction == SliderDirection::BottomToTop;
    float start = vertical ? r.y : r.x, len = vertical ? r.h : r.w;
    float s = std::clamp(size, 0.0f, 1.0f);
    float lo = start + value_ * (1 - s) * len, hi = lo + s * len;
    float at = vertical ? p.y : p.x;
    // Offset from the handle's centre. With the handle at 200..300, a press at 270 stores 20 and
    // valueAt returns the current value, so nothing jumps. A press off the handle stores 0, which
    // centres the handle on the pointer as far as the track allows. Must be set before valueAt
    // reads it.
    grab_ = (at >= lo && at <= hi) ? at - (lo + hi) * 0.5f : 0.0f;
    setValue(valueAt(p));
}

void Scrollbar::pointerDrag(Vec2 p) {
    setValue(valueAt(p));
}

// ---- InputField -------------------------------------------------------------------------

namespace {
// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte letter counts
// as one.
size_t countChars(const std::string& s) {
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

void ScrollRect::describe(Describe<ScrollRect>& d) {
    describeSelectable(d);
    d.field("content", &ScrollRect::content)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical);
}
MW_REGISTER(ScrollRect)

Vec2 ScrollRect::scrollBy(Vec2 d) {
    RectTransform* bounds = content.empty() ? nullptr : content.front().get();
    const auto* view = gameObject().getComponent<RectTransform>();
    if (!bounds || !view) return Vec2{0.0f};
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Keep the view covered: the content's edges may not come inside the view's.
    Rect v = view->screenRect(), c = bounds->screenRect();
    // Limits a move along one axis. With the view at 0..100 and the content at -50..200, the delta
    // may run from -100 to 50; a move of 80 becomes 50, which brings the content's low edge to 0.
    // The size test also keeps clamp's lower limit below its upper one.
    auto hold = [](float delta, float vLo, float vHi, float cLo, float cHi) {
        if (cHi - cLo <= vHi - vLo) return 0.0f;  // smaller than the view: it stays put
        return std::clamp(delta, vHi - cHi, vLo - cLo);
    };
    d.x = hold(d.x, v.x, v.x + v.w, c.x, c.x + c.w);
    d.y = hold(d.y, v.y, v.y + v.h, c.y, c.y + c.h);
    if (d.x == 0 && d.y == 0) return d;
    for (auto& r : content)
        if (RectTransform* rt = r.get()) {
            const GameObject* parent = rt->gameObject().parentObject();
            // anchoredPosition is in the parent's scaled units, so a 30 px move under a scale of 2
            // adds 15. This keeps items under different parents moving together on screen; the
            // small floor avoids dividing by zero.
            Vec2 k = parent ? ui::frameOf(*parent).scale : Vec2{1.0f};
            rt->anchoredPosition += Vec2{d.x / std::max(k.x, 1e-6f), d.y / std::max(k.y, 1e-6f)};
        }
    return d;
}

void ScrollRect::pointerDown(Vec2 refPx) {
    last_ = refPx;
}

void ScrollRect::pointerDrag(Vec2 refPx) {
    scrollBy(refPx - last_);
    // Updated even when the content was held at an edge, so it follows at once when the pointer
    // turns back.
    last_ = refPx;
}

void InputField::describe(Describe<InputField>& d) {
    describeSelectable(d);
    d.field("text", &InputField::text_)
        .field("characterLimit", &InputField::characterLimit)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit)
        .op("SetText", &InputField::setText);
}
MW_REGISTER(InputField)

void InputField::start() {
    // Loaded text is written straight to text_, without changed(), so the labels are first brought
    // in line here.
    refresh();
}

void InputField::onDisable() {
    // Ends a running edit first, so its end-edit listeners run while the field is still registered
    // with the UiSystem.
    deactivate();
    Selectable::onDisable();
}

void InputField::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    changed();
}

void InputField::activate() {
    if (focused_ || !isActiveAndEnabled()) return;
    // Set before focus(), so a nested activate() returns at once.
    focused_ = true;
    world().service<UiSystem>().focus(*this);
    refresh();
}

void InputField::deactivate() {
    if (!focused_) return;
    submit();
}

void InputField::appendText(const std::string& typed) {
    if (typed.empty()) return;
    std::string next = text_;
    size_t have = countChars(next);
    // Whole characters only: a multi-byte character is never split.
    for (size_t i = 0; i < typed.size();) {
        size_t len = 1;
        // The first byte tells how many bytes the character takes: 0xC3 falls in the two-byte
        // range.
        auto lead = static_cast<unsigned char>(typed[i]);
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        // Checked before each character: with a limit of 5 and four present, the first typed
        // character is added and the rest dropped.
        if (characterLimit > 0 && have >= static_cast<size_t>(characterLimit)) break;
        next.append(typed, i, len);
        ++have;
        i += len;
    }
    // One call for the whole batch, so the change event fires at most once, and not at all if the
    // limit let nothing in.
    setText(std::move(next));
}

void InputField::backspace() {
    if (text_.empty()) return;
    std::string next = text_;
    size_t i = next.size() - 1;
    // Steps back over continuation bytes to the character's first byte, so a multi-byte character
    // is removed whole.
    while (i > 0 && (static_cast<unsigned char>(next[i]) & 0xC0) == 0x80)
        --i;
    next.erase(i);
    setText(std::move(next));
}

void InputField::submit() {
    // Cleared before the listeners run, so one that disables the field or calls deactivate() does
    // not end the edit a second time.
    focused_ = false;
    refresh();
    onEndEdit.invoke();
    auto snapshot = endEditListeners_;
    for (auto& fn : snapshot)
        fn(text_);
}

void InputField::changed() {
    refresh();
    onValueChanged.invoke();
}

void InputField::refresh() {
    if (Text* t = textComponent.get()) t->text = text_;
    // The placeholder depends on the text alone, so it stays visible in a focused field until
    // something is typed.
    if (Text* p = placeholder.get()) p->setEnabled(text_.empty());
}

}  // namespace mw
