#pragma once

#include "platform/render/Renderer.h"

namespace mw {

// Draws the screen UI of the running world (canvases, images, texts, controls) with the
// painter, scaled from the 1920x1080 reference screen to a w x h window.
void drawUiModel(UiPainter& painter, int w, int h);

}  // namespace mw
