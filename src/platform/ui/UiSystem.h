#pragma once

// The screen UI's service: pointer routing, hit testing, clicks by path, and the draw list
// the renderer paints from. Works the same with or without a window.

#include <memory>
#include <string>
#include <vector>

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
    bool pressed = false;   // the target graphic of a control held down under the pointer
    bool disabled = false;  // the target graphic of a control that is not interactable
    int sortOrder = 0;      // of its top canvas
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
    bool isPointerOverControl() const { return pointerOver_; }
    Vec2 pointerPosition() const { return pointer_; }  // reference px
    Selectable* pressed() const { return pressed_.get(); }
    InputField* focusedField() const { return focused_.get(); }

    // Clicks a control by its object path; false and an error line when it cannot be clicked.
    bool click(const std::string& path);
    // Text typed while a field is focused (the window's text entry).
    void textInput(const std::string& typed);

    // ---- used by the components ----
    void add(Canvas& c);
    void remove(Canvas& c);
    void remove(Selectable& s);
    void focus(InputField& f);

  private:
    struct Entry {
        Graphic* graphic;
        int sortOrder;
        bool blocks;
    };
    std::vector<Entry> collect() const;
    void collectTree(GameObject& go, int sortOrder, bool blocksAbove, std::vector<Entry>& out) const;

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    Ref<Selectable> pressed_;
    bool pressedOver_ = false;
    Ref<InputField> focused_;
    bool pointerOver_ = false;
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
