#pragma once

// Controls of the screen UI. The UiSystem sends them the pointer: a press when it goes down
// over them, drags while it stays down, and a click when it comes up over the same control.

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"

namespace mw {

class Selectable : public Component {
    MW_COMPONENT(Selectable)
  public:
    bool interactable = true;
    // The graphic drawn pressed or disabled; the Graphic on this object when unset.
    Ref<Graphic> targetGraphic;

    // Interactable itself and under no canvas group that locks it.
    bool isInteractable() const;
    Graphic* graphic() const;

    virtual void pointerDown(Vec2 /*refPx*/) {}
    virtual void pointerDrag(Vec2 /*refPx*/) {}
    virtual void pointerUp(Vec2 /*refPx*/) {}
    virtual void click() {}

    void onEnable() override;
    void onDisable() override;

  protected:
    template <class T>
    static void describeSelectable(Describe<T>& d) {
        d.field("interactable", &T::interactable).field("targetGraphic", &T::targetGraphic);
    }
};

class Button : public Selectable {
    MW_COMPONENT(Button)
  public:
    SceneEvent onClick;
    // Played once at volume 0.7 on the button's own audio source, else the nearest one above
    // it, else the first one in the scene.
    Asset<AudioClip> clickSound;

    // Plays the click sound, then runs the click event.
    void click() override;

  private:
    bool warnedNoSource_ = false;
};

MW_ENUM(SliderDirection, LeftToRight, BottomToTop)

// A value in [minValue, maxValue] set by dragging across the slider's rect. The optional
// fill and handle rects follow the value through their anchors.
class Slider : public Selectable {
    MW_COMPONENT(Slider)
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SceneEvent onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); listeners hear of a change only.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }
    void addListener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }

    void awake() override;
    void pointerDown(Vec2 refPx) override { pointerDrag(refPx); }
    void pointerDrag(Vec2 refPx) override;

  private:
    float clampValue(float v) const;
    void updateVisuals();
    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

class Scrollbar : public Selectable {
    MW_COMPONENT(Scrollbar)
  public:
    float size = 0.2f;  // the handle's share of the track, 0..1
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> handleRect;
    SceneEvent onValueChanged;

    float value() const { return value_; }
    void setValue(float v);  // clamped to 0..1
    void setValueWithoutNotify(float v);
    void addListener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }

    void awake() override;
    void pointerDown(Vec2 refPx) override;
    void pointerDrag(Vec2 refPx) override;

  private:
    void updateVisuals();
    float valueAt(Vec2 refPx) const;
    float value_ = 0;
    float grab_ = 0;  // where on the handle it was taken, along the track, in reference px
    std::vector<std::function<void(float)>> listeners_;
};

// A view whose content is dragged around inside its own rect: a map or list larger than the
// screen. The first content rect gives the bounds: it is never dragged so far that the view shows
// past its edges; the others (the stops drawn over a map) move with it. A press that starts on a
// control inside the view and then travels becomes a drag of the view.
class ScrollRect : public Selectable {
    MW_COMPONENT(ScrollRect)
  public:
    std::vector<Ref<RectTransform>> content;
    bool horizontal = true;
    bool vertical = true;
    static constexpr float kDragStart = 24.0f;  // reference px a press travels before it drags

    // Moves the content by a reference-pixel offset, held inside the bounds; returns the move made.
    Vec2 scrollBy(Vec2 refPx);

    void pointerDown(Vec2 refPx) override;
    void pointerDrag(Vec2 refPx) override;

  private:
    Vec2 last_{0.0f};
};

// A one-line text entry. A click focuses it and asks for the on-screen keyboard; typed text
// arrives through appendText (the window's text entry, scripts, tests); submit or a press
// elsewhere ends the edit.
class InputField : public Selectable {
    MW_COMPONENT(InputField)
  public:
    int characterLimit = 0;  // characters, 0 for none
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    SceneEvent onValueChanged;
    SceneEvent onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string t);
    bool isFocused() const { return focused_; }
    bool keyboardRequested() const { return focused_; }

    void activate();
    void deactivate();  // ends the edit when focused
    // Adds text at the end, up to the character limit.
    void appendText(const std::string& typed);
    void backspace();
    // Ends the edit as the keyboard's done key does.
    void submit();
    void addEndEditListener(std::function<void(const std::string&)> fn) {
        endEditListeners_.push_back(std::move(fn));
    }

    void start() override;
    void onDisable() override;
    void click() override { activate(); }

  private:
    void changed();
    void refresh();
    std::string text_;
    bool focused_ = false;
    std::vector<std::function<void(const std::string&)>> endEditListeners_;
};

}  // namespace mw
