#pragma once

// The screen UI's service: pointer routing, hit testing, clicks by path, and the draw list
// the renderer paints from. Works the same with or without a window.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace mw {

MW_ENUM(UiDrawKind, Image, Text, RawImage)

// One thing to paint, in reference pixels (origin lower left); see toWindow for the window.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    const Graphic* graphic = nullptr;
    Rect rect;                         // preserveAspect already applied
    Color color;                       // alpha multiplied by the canvas groups above
    std::shared_ptr<Texture> texture;  // Image: the sprite's texture; RawImage: its texture
    Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};   // Image: sprite rect (origin top left); RawImage: uvRect
    float fillAmount = 1;              // Image only, 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    std::string text;  // Text only
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;
    bool pressed = false;     // the target graphic of a control held down under the pointer
    bool disabled = false;    // the target graphic of a control that is not interactable
    bool control = false;     // the target graphic of a control (drawn as a raised button)
    bool hovered = false;     // the target graphic of the interactable control under a resting mouse
    bool inDisabled = false;  // anything drawn inside a control that is not interactable
    // A text or icon on a control's face, and that face's colour (labels are drawn to stand out from it).
    bool onFace = false;
    Color face;
    // A held or hovered control grows or shrinks as a whole, its labels with it, about its centre.
    float groupScale = 1;
    Vec2 groupPivot{0.0f};
    // 0..1: how far a panel shown a moment ago has come in (it fades in and rises into place).
    float appear = 1;
    int sortOrder = 0;  // of its top canvas
    // Images: degrees turned counter-clockwise about the rect's centre (the object's turn about
    // the viewing axis).
    float rotation = 0;
};

class UiSystem : public Subsystem {
  public:
    explicit UiSystem(World& world) : world_(world) {}

    void beginFrame() override;

    // Top canvases, bottom first; and every graphic shown, in drawing order.
    std::vector<Canvas*> canvases() const;
    std::vector<UiDrawItem> drawList() const;

    // The top-most raycast-target graphic at a point, and the control it belongs to (that
    // control may be non-interactable: it still blocks what lies beneath).
    Graphic* hitGraphic(Vec2 refPx) const;
    Selectable* hitTest(Vec2 refPx) const;
    bool isPointerOverControl() const;
    Vec2 pointerPosition() const { return pointer_; }  // reference px
    Selectable* pressed() const { return pressed_.get(); }
    // The interactable control under the mouse while no finger is down; found only when the
    // mouse moves.
    Selectable* hovered() const { return hovered_.get(); }
    InputField* focusedField() const { return focused_.get(); }

    // The cover over the screen just after a named scene came in, 1 (opaque) down to 0 over
    // kSceneFade seconds of real time. It only overlays the new scene: the switch itself is
    // never held back for it.
    static constexpr float kSceneFade = 0.25f;
    static constexpr float kPanelAppear = 0.2f;
    float sceneFade() const;

    // Clicks a control by its object path; false and an error line when it cannot be clicked.
    bool click(const std::string& path);
    // Text typed while a field is focused (the window's text entry).
    void textInput(const std::string& typed);

    // ---- used by the components: acting canvases, graphics and controls ----
    void add(Canvas& c);
    void remove(Canvas& c);
    void add(Graphic& g);
    void remove(Graphic& g);
    void add(Selectable& s);
    void remove(Selectable& s);
    void focus(InputField& f);

  private:
    // The shown part of the UI tree, kept between frames: every active object under an acting
    // top canvas (parents first) and every acting graphic, in drawing order. It is walked again only when the
    // tree or what acts in it changed; rects, alphas and raycast flags are taken fresh from it whenever they
    // are needed.
    struct Node {
        int parent;  // -1: the top canvas (the reference screen)
        const GameObject* go;
        const RectTransform* rect;
        std::vector<const CanvasGroup*> groups;       // acting, on this object
        std::vector<const CanvasGroup*> groupsAbove;  // top canvas only: acting, above it (alpha only)
        UiFrame frame;
        double appearedAt = -1e9;  // real time it was first shown, while that is recent
        float alpha = 1;
        bool blocks = true;
    };
    struct Entry {
        Graphic* graphic;
        int sortOrder;
        int node;
    };
    struct Shown {
        std::vector<Node> nodes;
        std::vector<Entry> entries;
    };
    // The shown tree with its rects and alphas worked out now.
    const Shown& shown() const;
    void collectTree(GameObject& go, int parent, int sortOrder, Shown& out) const;
    Graphic* hitIn(const Shown& s, Vec2 refPx) const;
    void handleKeys();

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    Registry<Graphic> graphics_;
    Registry<Selectable> selectables_;
    mutable Shown shown_;
    mutable bool shownValid_ = false;
    mutable uint64_t shownVersion_ = 0;
    mutable int64_t shownSortKey_ = 0;
    uint64_t registryVersion_ = 0;
    // isPointerOverControl is worked out on first question in a frame when the pointer is idle.
    mutable bool pointerOverKnown_ = false;
    Ref<Selectable> pressed_;
    int pressFinger_ = -1;  // the finger holding pressed_ (-1: the mouse)
    bool pressedOver_ = false;
    Ref<InputField> focused_;
    Ref<Selectable> hovered_;
    Vec2 downAt_{0.0f};  // where the pointer went down, reference px
    // When each shown object came on screen; what was there when a scene came in counts as
    // always shown (the scene's fade covers it).
    mutable std::unordered_map<const GameObject*, double> appeared_;
    mutable bool freshScene_ = true;
    uint64_t seenLoads_ = 0;
    double fadeStart_ = -1e9;
    Vec2 lastMouse_{0.0f};
    mutable bool pointerOver_ = false;
    Vec2 pointer_{0.0f};
};

namespace ui {
bool isPointerOverControl();
Selectable* hitTest(Vec2 refPx);
bool click(World& world, const std::string& path);
// The control that owns a graphic: the nearest Selectable on it or above it, inside its canvas.
Selectable* controlOf(const Graphic& g);
}  // namespace ui

}  // namespace mw
