#pragma once

#include "platform/core/Object.h"

namespace mw {

// The root of a screen-UI tree. It is drawn and takes pointer input only while acting;
// top canvases are stacked by sortOrder (higher on top), ties by scene order. A canvas
// inside another one only groups its subtree (switching it off hides that subtree).
class Canvas : public Component {
    MW_COMPONENT(Canvas)
  public:
    int sortOrder = 0;

    void onEnable() override;
    void onDisable() override;
};

// Fades and locks a whole subtree: alpha multiplies down through nested groups, and
// interactable / blocksRaycasts must hold for every group above a control.
class CanvasGroup : public Component {
    MW_COMPONENT(CanvasGroup)
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

namespace ui {
// A canvas with no canvas above it: its rect is the whole reference screen.
bool isTopCanvas(const GameObject& go);
// What the groups above an object (itself included) make of it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState groupStateOf(const GameObject& go);
// True when the object is active and every canvas on it and above it is acting,
// and there is at least one.
bool isShown(const GameObject& go);
}  // namespace ui

}  // namespace mw
