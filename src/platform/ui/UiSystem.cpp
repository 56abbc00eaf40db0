/*
 * Keeps the registered canvases, graphics and controls and turns them into one flat, back-to-front
 * view of the screen that both input and drawing read. shown() caches that view, rebuilds it when
 * a version counter or a sort order changes, and lays it out again on every call. beginFrame()
 * picks one pointer for the frame, finds the topmost graphic under it, sends presses, drags,
 * releases and clicks to the control that owns it, then passes keys to the focused field. The
 * press and hover state it leaves behind is what drawList() uses to tint and scale controls, so it
 * has to run before the frame is drawn.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualControls.h"

namespace mw {

namespace {

// Scene order of an object as sibling indices from its root down.
std::vector<int> orderKey(const GameObject& go, const World& w) {
    // Gathered from the object upwards and reversed at the end, so that keys compare from the root
    // down. Child 1 of the third root gives {2, 1}, which sorts after its parent's {2} and before
    // its sibling's {2, 2}.
    std::vector<int> key;
    const GameObject* g = &go;
    for (; g->parentObject(); g = g->parentObject())
        key.push_back(g->transform().siblingIndex());
    const auto& roots = w.roots();
    auto it = std::find_if(roots.begin(), roots.end(), [g](const auto& r) { return r.get() == g; });
    // The loop has left g at the root object. A root that is not in the list gets roots.size() as
    // its index and so sorts last.
    key.push_back(static_cast<int>(it - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

// Shrinks one side and centres the result in the box: 200x100 with aspect 1 becomes 100x100, moved
// 50 to the right. A box or an aspect that is not positive comes back unchanged, which also avoids
// dividing by zero.
Rect fitAspect(Rect r, float aspect) {
    if (aspect <= 0 || r.w <= 0 || r.h <= 0) return r;
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

}  // namespace

void UiSystem::add(Canvas& c) {
    // The raised version makes the next shown() rebuild its lists. It rises even when the canvas
    // turns out to be registered already.
    ++registryVersion_;
    for (auto& r : canvases_)
        if (r.get() == &c) return;
    canvases_.emplace_back(&c);
}

void UiSystem::remove(Canvas& c) {
    ++registryVersion_;
    // References that have gone empty are swept out along with the canvas.
    std::erase_if(canvases_, [&c](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

void UiSystem::add(Graphic& g) {
    ++registryVersion_;
    graphics_.add(&g);
}

void UiSystem::remove(Graphic& g) {
    ++registryVersion_;
    graphics_.remove(&g);
}

void UiSystem::add(Selectable& s) {
    ++registryVersion_;
    selectables_.add(&s);
}

void UiSystem::remove(Selectable& s) {
    ++registryVersion_;
    selectables_.remove(&s);
    // A removed control must not receive the rest of a press or any typed text, so both references
    // are dropped if they point at it.
    if (pressed_.get() == &s) pressed_.reset();
    if (focused_.get() == &s) focused_.reset();
}

void UiSystem::focus(InputField& f) {
    // The old field is deactivated while focused_ still points at it; focusing the same field
    // again leaves it active.
    if (InputField* old = focused_.get(); old && old != &f) old->deactivate();
    focused_ = Ref<InputField>(&f);
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<std::pair<std::vector<int>, Canvas*>> shown;
    for (const auto& r : canvases_) {
        Canvas* c = r.get();
        if (!c || !c->isActiveAndEnabled() || !ui::isTopCanvas(c->gameObject())) continue;
        shown.emplace_back(orderKey(c->gameObject(), world_), c);
    }
    // The sort order decides first and the scene order breaks ties, so of two canvases with equal
    // sort order the one later in the scene is drawn on top.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        if (a.second->sortOrder != b.second->sortOrder) return a.second->sortOrder < b.second->sortOrder;
        return a.first < b.first;
    });
    std::vector<Canvas*> out;
    for (auto& [key, c] : shown)
        out.push_back(c);
    return out;
}

// Walks depth first and adds each object before its children. Nodes therefore hold parents ahead
// of children, which the single passes in shown() depend on, and entries come out in drawing
// order.
void UiSystem::collectTree(GameObject& go, int parent, int sortOrder, Shown& out) const {
    if (!go.activeInHierarchy()) return;
    // One pass over the components: canvases that hide the subtree, groups, graphics, the rect.
    Node node{parent, &go, nullptr, {}, {}, {}, -1e9, 1, true};
    // Remembers where this object's entries begin, so that a component found later in the loop can
    // take back graphics already listed.
    size_t firstEntry = out.entries.size();
    // The place this node will take once it is pushed below. Nothing else may be pushed to nodes
    // before that, or the entries would point at the wrong node.
    int index = static_cast<int>(out.nodes.size());
    for (const auto& comp : go.components()) {
        Component* c = comp.get();
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            if (g->isActiveAndEnabled()) out.entries.push_back({g, sortOrder, index});
        } else if (auto* r = dynamic_cast<RectTransform*>(c)) {
            if (!node.rect) node.rect = r;
        } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            if (!canvas->isActiveAndEnabled()) {
                // Returning before the node is pushed and the children are visited leaves out the
                // whole subtree, not just this object.
                out.entries.resize(firstEntry);
                return;
            }
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            if (group->isActiveAndEnabled()) node.groups.push_back(group);
        } else if (auto* b = dynamic_cast<VirtualButton*>(c)) {
            // A hidden zone's button is off the screen, not only deaf to touches.
            if (b->zone >= 0 && !VirtualControls::isZoneShown(b->zone)) {
                out.entries.resize(firstEntry);
                return;
            }
        }
    }
    if (parent < 0) {
        node.rect = nullptr;  // a top canvas is the whole reference screen
        // Groups above a top canvas have no node of their own, so they are gathered here. shown()
        // takes their alpha but not their blocksRaycasts.
        for (const GameObject* up = go.parentObject(); up; up = up->parentObject())
            for (const auto& comp : up->components())
                if (auto* g = dynamic_cast<CanvasGroup*>(comp.get()); g && g->isActiveAndEnabled())
                    node.groupsAbove.push_back(g);
    }
    out.nodes.push_back(std::move(node));
    for (const auto& child : go.children())
        collectTree(*child, index, sortOrder, out);
}

// Returns a reference to the cached member, so a later call may rebuild or lay out again what the
// caller is holding.
const UiSystem::Shown& UiSystem::shown() const {
    uint64_t version = world_.structureVersion() + registryVersion_ + VirtualControls::zonesVersion();
    // Sort orders are plain fields; a change in any of them restacks the canvases.
    int64_t sortKey = 0;
    // Multiplying by 31 makes the position count as well as the value: sort orders 0 and 1 give 1,
    // while 1 and 0 give 31, so a swap is noticed too.
    for (const auto& r : canvases_)
        if (r) sortKey = sortKey * 31 + r->sortOrder;
    if (!shownValid_ || version != shownVersion_ || sortKey != shownSortKey_) {
        shown_.nodes.clear();
        shown_.entries.clear();
        for (Canvas* c : canvases())
            collectTree(c->gameObject(), -1, c->sortOrder, shown_);
        // Note what came on screen with this change, for the panels' way in.
        const double now = world_.unscaledTime();
        std::unordered_map<const GameObject*, double> seen;
        seen.reserve(shown_.nodes.size());
        for (Node& n : shown_.nodes) {
            const GameObject* go = n.go;
            auto it = appeared_.find(go);
            // An object known from the last build keeps its time. A new one starts now, except in
            // the first build after a scene load, where -1e9 marks it as long present and it gets
            // no entrance.
            double at = it != appeared_.end() ? it->second : freshScene_ ? -1e9 : now;
            // A child never counts as older than its parent, so an old object moved under a new
            // panel comes in together with the panel.
            if (n.parent >= 0) at = std::max(at, shown_.nodes[static_cast<size_t>(n.parent)].appearedAt);
            n.appearedAt = at;
            seen.emplace(go, at);
        }
        // Replacing the whole map forgets objects that left the screen, so they make their
        // entrance again when they return.
        appeared_ = std::move(seen);
        freshScene_ = false;
        shownValid_ = true;
        shownVersion_ = version;
        shownSortKey_ = sortKey;
    }
    // Parents come before their children: one pass lays out every rect. Top canvases cover the
    // window, so the layout follows every resize.
    const UiFrame screen = screenFrame();
    for (Node& n : shown_.nodes) {
        const Node* p = n.parent >= 0 ? &shown_.nodes[static_cast<size_t>(n.parent)] : nullptr;
        // An object without a rect passes its parent's frame on to its children unchanged.
        n.frame = p ? (n.rect ? n.rect->layout(p->frame) : p->frame) : screen;
        n.alpha = p ? p->alpha : 1.0f;
        n.blocks = p ? p->blocks : true;
        for (const CanvasGroup* g : n.groupsAbove)
            n.alpha *= g->alpha;
        for (const CanvasGroup* g : n.groups) {
            // Alphas multiply down the tree: a group at 0.5 inside another at 0.5 shows at 0.25.
            // Once blocks is false, it stays false for everything below.
            n.alpha *= g->alpha;
            if (!g->blocksRaycasts) n.blocks = false;
        }
    }
    return shown_;
}

// Entries are in drawing order, so searching from the back finds the topmost graphic first. Alpha
// plays no part: a fully faded graphic still takes the pointer unless its group or its
// raycastTarget says otherwise.
Graphic* UiSystem::hitIn(const Shown& s, Vec2 p) const {
    for (auto it = s.entries.rbegin(); it != s.entries.rend(); ++it) {
        const Node& n = s.nodes[static_cast<size_t>(it->node)];
        if (n.blocks && it->graphic->raycastTarget && n.frame.rect.contains(p)) return it->graphic;
    }
    return nullptr;
}

Graphic* UiSystem::hitGraphic(Vec2 p) const {
    if (graphics_.empty()) return nullptr;
    return hitIn(shown(), p);
}

Selectable* UiSystem::hitTest(Vec2 p) const {
    Graphic* g = hitGraphic(p);
    return g ? ui::controlOf(*g) : nullptr;
}

// True over any graphic that takes the pointer, even one that belongs to no control. The answer is
// kept until beginFrame() clears it.
bool UiSystem::isPointerOverControl() const {
    if (!pointerOverKnown_) {
        pointerOver_ = hitGraphic(pointer_) != nullptr;
        pointerOverKnown_ = true;
    }
    return pointerOver_;
}

float UiSystem::sceneFade() const {
    float t = static_cast<float>(world_.unscaledTime() - fadeStart_) / kSceneFade;
    if (t >= 1.0f) return 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    // Eases from 1 to 0 with a flat start and end: a quarter of the way in, the cover is still at
    // about 0.84, and halfway at 0.5.
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

void UiSystem::beginFrame() {
    if (world_.namedSceneLoads() != seenLoads_) {
        seenLoads_ = world_.namedSceneLoads();
        fadeStart_ = world_.unscaledTime();
        freshScene_ = true;
        // With the known objects forgotten and freshScene_ set, the rebuild treats the new scene's
        // objects as already in place, so only later arrivals animate.
        appeared_.clear();
        shownValid_ = false;
    }
    // One pointer: the finger that pressed a control, followed until it lifts; else the first
    // finger to come down this frame, so a thumb held on the stick leaves the others free to
    // tap; else the first finger; the mouse when there is none.
    bool down = false, up = false, held = false, canceled = false;
    Vec2 window{0.0f};
    // Stays -1 for the mouse, and is stored as the pressing finger when a press begins.
    int finger = -1;
    const auto& touches = Input::touches();
    if (!touches.empty()) {
        const Touch* pick = nullptr;
        for (const Touch& c : touches)
            if (pressed_ && c.fingerId == pressFinger_) pick = &c;
        for (const Touch& c : touches)
            if (!pick && c.phase == TouchPhase::Began) pick = &c;
        // The phase is read from the chosen finger alone, so while a pressing finger is followed,
        // another finger coming down starts no press.
        const Touch& t = pick ? *pick : touches.front();
        finger = t.fingerId;
        window = t.position;
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended;
        canceled = t.phase == TouchPhase::Canceled;
        held = !up && !canceled;
    } else {
        window = Input::mousePosition();
        down = Input::getMouseButtonDown(0);
        up = Input::getMouseButtonUp(0);
        held = Input::getMouseButton(0);
    }
    pointer_ = windowToReference(window, Screen::width(), Screen::height());
    // Touch has no hover. The mouse is tested again only when it moves, so hovered_ can outlast
    // its control's usable state; drawList() checks that before using it.
    if (!touches.empty()) {
        hovered_.reset();
    } else if (window != lastMouse_) {
        lastMouse_ = window;
        Selectable* h = hitTest(pointer_);
        hovered_ = h && h->isInteractable() ? Ref<Selectable>(h) : Ref<Selectable>();
    }
    // With no press, hold or release there is nothing to route: whether the pointer is over
    // a control is worked out only if someone asks this frame.
    pointerOverKnown_ = false;
    // A standing press keeps the frame going even without pointer events, so that a control which
    // has left the screen is still noticed below.
    if (!down && !up && !held && !canceled && !pressed_) {
        pressedOver_ = false;
        handleKeys();
        return;
    }
    Selectable* under = nullptr;
    Graphic* top = hitGraphic(pointer_);
    pointerOver_ = top != nullptr;
    pointerOverKnown_ = true;
    if (top) under = ui::controlOf(*top);

    if (down) {
        pressed_.reset();
        // Pressing anywhere but on the focused field ends its editing; handleKeys() then lets go
        // of the reference.
        if (InputField* f = focused_.get(); f && f != under) f->deactivate();
        if (under && under->isInteractable()) {
            pressed_ = Ref<Selectable>(under);
            pressFinger_ = finger;
            downAt_ = pointer_;
            under->pointerDown(pointer_);
        }
    }
    Selectable* p = pressed_.get();
    // A control hidden or disabled in mid-press loses the press without a pointerUp or a click.
    if (p && (!p->isActiveAndEnabled() || !ui::isShown(p->gameObject()))) {
        pressed_.reset();
        p = nullptr;
    }
    // Sliding off the control clears this and sliding back sets it again, so the pressed look
    // follows the pointer while the press itself goes on.
    pressedOver_ = p && under == p;
    if (p && held && !down && p->isInteractable()) {
        // A press that travels inside a scrolling view drags the view instead.
        if (!dynamic_cast<ScrollRect*>(p) && glm::length(pointer_ - downAt_) > ScrollRect::kDragStart)
            for (GameObject* o = p->gameObject().parentObject(); o; o = o->parentObject())
                if (auto* view = o->getComponent<ScrollRect>();
                    view && view->isActiveAndEnabled() && view->isInteractable()) {
                    // The nearest usable view takes over the press and is given the original press
                    // point, not the current one. A release over the button where the press began
                    // then no longer matches pressed_, so scrolling does not click it.
                    pressed_ = Ref<Selectable>(view);
                    pressedOver_ = false;
                    view->pointerDown(downAt_);
                    p = view;
                    break;
                }
        p->pointerDrag(pointer_);
    }
    if (p && (up || canceled)) {
        // The press is cleared before the control is called, so code run by pointerUp or click
        // already sees no press. A cancelled touch gets pointerUp but no click.
        pressed_.reset();
        pressedOver_ = false;
        p->pointerUp(pointer_);
        if (up && under == p && p->isInteractable()) p->click();
    }

    handleKeys();
}

void UiSystem::handleKeys() {
    if (InputField* f = focused_.get(); f && f->isFocused()) {
        if (Input::getKeyDown("backspace")) f->backspace();
        if (Input::getKeyDown("return") || Input::getKeyDown("keypad enter")) f->submit();
    }
    // Looked up afresh because the keys above, or a press elsewhere, may have ended the field's
    // focus.
    if (InputField* f = focused_.get(); !f || !f->isFocused()) focused_.reset();
}

void UiSystem::textInput(const std::string& typed) {
    if (InputField* f = focused_.get(); f && f->isFocused()) f->appendText(typed);
}

// Clicks a control by its path without a pointer. It makes the checks a real click depends on, but
// not whether another graphic covers the control, and it calls click() without pointerDown or
// pointerUp. The first check that fails is logged and returns false.
bool UiSystem::click(const std::string& path) {
    auto fail = [&path](const char* why) {
        logError("UI click on \"" + path + "\" refused: " + why);
        return false;
    };
    GameObject* go = world_.find(path);
    if (!go) return fail("no such object");
    if (!go->activeInHierarchy()) return fail("the object is inactive");
    Selectable* s = go->getComponent<Selectable>();
    if (!s) return fail("the object has no control");
    if (!s->isActiveAndEnabled()) return fail("the control is disabled");
    if (!ui::isShown(*go)) return fail("the control is not on a shown canvas");
    if (!s->isInteractable()) return fail("the control is not interactable");
    if (InputField* f = focused_.get(); f && f != s) f->deactivate();
    s->click();
    return true;
}

std::vector<UiDrawItem> UiSystem::drawList() const {
    const Shown& sh = shown();
    // Which control draws through which graphic, for the pressed and disabled tints.
    std::unordered_map<const Graphic*, const Selectable*> owners;
    // If two controls share one graphic, emplace keeps the first, and that one decides the tint.
    for (Selectable* s : selectables_)
        if (s->isActiveAndEnabled() && ui::isShown(s->gameObject()))
            if (Graphic* g = s->graphic()) owners.emplace(g, s);

    // A control held under the pointer shrinks a little, one under a resting mouse grows.
    // (A scrolling view is not a button: it neither grows nor shrinks.)
    const Selectable* held =
        pressedOver_ && !dynamic_cast<const ScrollRect*>(pressed_.get()) ? pressed_.get() : nullptr;
    const Selectable* over = dynamic_cast<const ScrollRect*>(hovered_.get()) ? nullptr : hovered_.get();
    // No control grows while a press is under way, even if the mouse still rests on it.
    if (over && (!over->isActiveAndEnabled() || !over->isInteractable() || pressed_)) over = nullptr;
    auto centreOf = [](const Selectable* s) {
        const auto* rt = s->gameObject().getComponent<RectTransform>();
        return rt ? rt->screenRect().center() : Vec2{0.0f};
    };
    const Vec2 heldCentre = held ? centreOf(held) : Vec2{0.0f};
    const Vec2 overCentre = over ? centreOf(over) : Vec2{0.0f};

    std::vector<UiDrawItem> out;
    out.reserve(sh.entries.size());
    for (const Entry& e : sh.entries) {
        const Graphic* g = e.graphic;
        const Node& n = sh.nodes[static_cast<size_t>(e.node)];
        UiDrawItem item;
        item.graphic = g;
        item.sortOrder = e.sortOrder;
        item.rect = n.frame.rect;
        item.color = g->color();
        item.color.a *= n.alpha;
        if (item.color.a <= 0) continue;
        // The -1e9 given to objects that came with the scene falls below this limit, so they skip
        // the entrance and keep the item's default.
        if (n.appearedAt > -1e8)
            item.appear = std::clamp(static_cast<float>(world_.unscaledTime() - n.appearedAt) / kPanelAppear,
                                     0.0f, 1.0f);
        if (auto* img = dynamic_cast<const Image*>(g)) {
            item.kind = UiDrawKind::Image;
            if (const Quat q = n.go->transform().rotation(); q != Quat(1, 0, 0, 0))
                item.rotation = n.go->transform().eulerAngles().z;
            item.fillAmount = std::clamp(img->fillAmount(), 0.0f, 1.0f);
            item.fillMethod = img->fillMethod;
            if (img->sprite) {
                item.texture = img->sprite->texture;
                item.uv = img->sprite->rect;
                // The uv size picks out the sprite's part of the texture: half the width and the
                // full height of a 256x128 texture is 128x128, so the aspect is 1. Only the drawn
                // rect shrinks; hit tests still use the whole frame.
                if (img->preserveAspect && item.texture && item.texture->height > 0 && item.uv.w > 0)
                    item.rect = fitAspect(
                        item.rect, (item.texture->width * item.uv.z) / (item.texture->height * item.uv.w));
            }
        } else if (auto* txt = dynamic_cast<const Text*>(g)) {
            // An empty focused field therefore has no text item, and drawUiModel() draws its caret
            // separately.
            if (txt->text.empty()) continue;
            item.kind = UiDrawKind::Text;
            item.text = txt->text;
            item.fontSize = txt->fontSize;
            item.alignment = txt->alignment;
            item.font = txt->font;
        } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
            item.kind = UiDrawKind::RawImage;
            item.texture = raw->currentTexture();
            item.uv = raw->uvRect;
        } else {
            continue;
        }
        // Applies only to the graphic a control draws through; its labels and icons are handled by
        // the controlOf() block below.
        if (auto it = owners.find(g); it != owners.end()) {
            item.control = true;
            item.disabled = !it->second->isInteractable();
            item.pressed = !item.disabled && it->second == pressed_.get() && pressedOver_;
            item.hovered = !item.disabled && it->second == over;
        }
        if (const Selectable* ctl = ui::controlOf(*g)) {
            item.inDisabled = !ctl->isInteractable();
            if (const Graphic* face = ctl->graphic(); face && face != g && face->isActiveAndEnabled()) {
                item.onFace = true;
                // The face's own colour, without tint or group alpha, is what a label's contrast
                // is judged against.
                item.face = face->color();
            }
            if (ctl == held) {
                // Every graphic of the control scales about the control's centre rather than its
                // own, so labels and icons stay in place on the face. With the centre at 100, an
                // edge at 0 moves to 5.
                item.groupScale = 0.95f;
                item.groupPivot = heldCentre;
            } else if (ctl == over) {
                item.groupScale = 1.03f;
                item.groupPivot = overCentre;
            }
        }
        out.push_back(std::move(item));
    }
    return out;
}

namespace ui {

bool isPointerOverControl() {
    return world().service<UiSystem>().isPointerOverControl();
}

Selectable* hitTest(Vec2 refPx) {
    return world().service<UiSystem>().hitTest(refPx);
}

bool click(World& w, const std::string& path) {
    return w.service<UiSystem>().click(path);
}

// Finds the nearest enabled control on the graphic or above it, up to and including the top
// canvas. A disabled component is passed over in favour of one further up, but a control that is
// merely not interactable is returned, so callers have to check that themselves.
Selectable* controlOf(const Graphic& g) {
    // Up to the top canvas, the highest object with a canvas (or the root when there is none).
    const GameObject* top = nullptr;
    for (const GameObject* o = &g.gameObject(); o; o = o->parentObject())
        if (o->getComponent<Canvas>()) top = o;
    for (const GameObject* o = &g.gameObject(); o; o = o->parentObject()) {
        for (const auto& c : o->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
        if (o == top) break;
    }
    return nullptr;
}

}  // namespace ui
}  // namespace mw
