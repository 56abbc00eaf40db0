#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace mw {

namespace {

// Scene order of an object as sibling indices from its root down.
std::vector<int> orderKey(const GameObject& go, const World& w) {
    std::vector<int> key;
    const GameObject* g = &go;
    for (; g->parentObject(); g = g->parentObject())
        key.push_back(g->transform().siblingIndex());
    const auto& roots = w.roots();
    auto it = std::find_if(roots.begin(), roots.end(), [g](const auto& r) { return r.get() == g; });
    key.push_back(static_cast<int>(it - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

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
    for (auto& r : canvases_)
        if (r.get() == &c) return;
    canvases_.emplace_back(&c);
}

void UiSystem::remove(Canvas& c) {
    std::erase_if(canvases_, [&c](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

void UiSystem::remove(Selectable& s) {
    if (pressed_.get() == &s) pressed_.reset();
    if (focused_.get() == &s) focused_.reset();
}

void UiSystem::focus(InputField& f) {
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
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        if (a.second->sortOrder != b.second->sortOrder) return a.second->sortOrder < b.second->sortOrder;
        return a.first < b.first;
    });
    std::vector<Canvas*> out;
    for (auto& [key, c] : shown)
        out.push_back(c);
    return out;
}

void UiSystem::collectTree(GameObject& go, int sortOrder, bool blocksAbove, std::vector<Entry>& out) const {
    if (!go.activeInHierarchy()) return;
    for (Canvas* c : go.getComponents<Canvas>())
        if (!c->isActiveAndEnabled()) return;
    bool blocks = blocksAbove;
    for (CanvasGroup* g : go.getComponents<CanvasGroup>())
        if (g->isActiveAndEnabled() && !g->blocksRaycasts) blocks = false;
    for (Graphic* g : go.getComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back({g, sortOrder, blocks && g->raycastTarget});
    for (const auto& child : go.children())
        collectTree(*child, sortOrder, blocks, out);
}

std::vector<UiSystem::Entry> UiSystem::collect() const {
    std::vector<Entry> out;
    for (Canvas* c : canvases())
        collectTree(c->gameObject(), c->sortOrder, true, out);
    return out;
}

Graphic* UiSystem::hitGraphic(Vec2 p) const {
    auto entries = collect();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->blocks && it->graphic->screenRect().contains(p)) return it->graphic;
    return nullptr;
}

Selectable* UiSystem::hitTest(Vec2 p) const {
    Graphic* g = hitGraphic(p);
    return g ? ui::controlOf(*g) : nullptr;
}

void UiSystem::beginFrame() {
    // One pointer: the first finger when there is one, the mouse otherwise.
    bool down = false, up = false, held = false, canceled = false;
    Vec2 window{0.0f};
    const auto& touches = Input::touches();
    if (!touches.empty()) {
        const Touch& t = touches.front();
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
    Selectable* under = nullptr;
    Graphic* top = hitGraphic(pointer_);
    pointerOver_ = top != nullptr;
    if (top) under = ui::controlOf(*top);

    if (down) {
        pressed_.reset();
        if (InputField* f = focused_.get(); f && f != under) f->deactivate();
        if (under && under->isInteractable()) {
            pressed_ = Ref<Selectable>(under);
            under->pointerDown(pointer_);
        }
    }
    Selectable* p = pressed_.get();
    if (p && (!p->isActiveAndEnabled() || !ui::isShown(p->gameObject()))) {
        pressed_.reset();
        p = nullptr;
    }
    pressedOver_ = p && under == p;
    if (p && held && !down && p->isInteractable()) p->pointerDrag(pointer_);
    if (p && (up || canceled)) {
        pressed_.reset();
        pressedOver_ = false;
        p->pointerUp(pointer_);
        if (up && under == p && p->isInteractable()) p->click();
    }

    if (InputField* f = focused_.get(); f && f->isFocused()) {
        if (Input::getKeyDown("backspace")) f->backspace();
        if (Input::getKeyDown("return") || Input::getKeyDown("keypad enter")) f->submit();
    }
    if (InputField* f = focused_.get(); !f || !f->isFocused()) focused_.reset();
}

void UiSystem::textInput(const std::string& typed) {
    if (InputField* f = focused_.get(); f && f->isFocused()) f->appendText(typed);
}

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
    std::vector<Entry> entries = collect();
    // Which control draws through which graphic, for the pressed and disabled tints.
    std::unordered_map<const Graphic*, const Selectable*> owners;
    for (Canvas* c : canvases())
        for (Selectable* s : c->gameObject().getComponentsInChildren<Selectable>())
            if (s->isActiveAndEnabled())
                if (Graphic* g = s->graphic()) owners.emplace(g, s);

    std::vector<UiDrawItem> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) {
        const Graphic* g = e.graphic;
        UiDrawItem item;
        item.graphic = g;
        item.sortOrder = e.sortOrder;
        item.rect = g->screenRect();
        item.color = g->color();
        item.color.a *= ui::groupStateOf(g->gameObject()).alpha;
        if (item.color.a <= 0) continue;
        if (auto* img = dynamic_cast<const Image*>(g)) {
            item.kind = UiDrawKind::Image;
            item.fillAmount = std::clamp(img->fillAmount(), 0.0f, 1.0f);
            item.fillMethod = img->fillMethod;
            if (img->sprite) {
                item.texture = img->sprite->texture;
                item.uv = img->sprite->rect;
                if (img->preserveAspect && item.texture && item.texture->height > 0 && item.uv.w > 0)
                    item.rect = fitAspect(
                        item.rect, (item.texture->width * item.uv.z) / (item.texture->height * item.uv.w));
            }
        } else if (auto* txt = dynamic_cast<const Text*>(g)) {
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
        if (auto it = owners.find(g); it != owners.end()) {
            item.disabled = !it->second->isInteractable();
            item.pressed = !item.disabled && it->second == pressed_.get() && pressedOver_;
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

Selectable* controlOf(const Graphic& g) {
    for (const GameObject* o = &g.gameObject(); o; o = o->parentObject()) {
        for (Selectable* s : o->getComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
        if (isTopCanvas(*o)) break;
    }
    return nullptr;
}

}  // namespace ui
}  // namespace mw
