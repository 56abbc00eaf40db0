#pragma once

#include "platform/render/Renderer.h"

namespace mw {

// Draws the screen UI of the running world (canvases, images, texts, controls) with the
// painter, scaled from the 1920x1080 reference screen to a w x h window.
void drawUiModel(UiPainter& painter, int w, int h);

namespace ui {
// A label on a button face that would not stand out from it (under 4.5:1) gets a dark or
// light outline, whichever is further from the label; true with its colour when it does.
bool labelOutline(Color text, Color face, Color& outline);
// WCAG's contrast ratio of two colours (1 to 21).
float contrastRatio(Color a, Color b);
}  // namespace ui

}  // namespace mw
