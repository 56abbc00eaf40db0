/*
 * Takes pictures from a camera and writes PNG files for the gallery. TakeShot draws off screen and
 * keeps the result in memory, in the caller's list. SaveScreen works on pixels already captured:
 * it picks a path, encodes them and hands the bytes to Save, which writes the file and asks for
 * the media scan. The settings, the shot counter and the last render target are static, shared by
 * all callers until resetClassState puts them back.
 */
#include "photos/GallerySaver.h"

#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace mw {

namespace {
// The variable is there for its initializer, which registers the reset before it can be needed;
// its value is never read.
[[maybe_unused]] const bool kReset = classstate::onReset(&GallerySaver::resetClassState);

std::string lowerName(GallerySaver::Format f) {
    switch (f) {
        case GallerySaver::Format::RAW:
            return "raw";
        case GallerySaver::Format::JPG:
            return "jpg";
        case GallerySaver::Format::PNG:
            return "png";
        case GallerySaver::Format::PPM:
            return "ppm";
    }
    return "png";
}
}  // namespace

bool GallerySaver::TakeShot(Camera* m_Camera, RawImage* imageholder, std::vector<CapturedImage>& pics) {
    if (!m_Camera) return false;
    rect = Vec4(0, 0, static_cast<float>(captureWidth), static_cast<float>(captureHeight));
    // The render is half size while `rect` keeps the full one, so with the defaults the picture is
    // 960 x 540 but its name says 1920x1080.
    const int w = captureWidth / 2, h = captureHeight / 2;
    renderTexture = std::make_shared<Texture>();
    renderTexture->width = w;
    renderTexture->height = h;
    // The camera's own target is put back before the result is looked at, so a failed render does
    // not leave the camera drawing into this texture.
    auto keep = m_Camera->targetTexture;
    m_Camera->targetTexture = renderTexture;
    const bool drawn = m_Camera->render();
    m_Camera->targetTexture = keep;
    if (!drawn) {
        logWarning("GallerySaver: the camera could not be rendered");
        return false;
    }
    // The picture is RGB: the render's alpha says nothing about the scene.
    auto picture = std::make_shared<Texture>(*renderTexture);
    // Pixels are four bytes, R, G, B, A, so the alpha bytes sit at 3, 7, 11 and so on. The work is
    // done on a copy; `renderTexture` keeps the alpha it was drawn with.
    for (size_t i = 3; i < picture->rgba.size(); i += 4)
        picture->rgba[i] = 255;
    picture->revision += 1;
    if (imageholder) {
        imageholder->gameObject().setActive(true);
        imageholder->setTexture(picture);
    }
    // The name a phone's gallery would have had; the picture itself is kept in memory only.
    if (folder.empty()) folder = "/storage/sdcard0/Quintarre";
    // With the defaults the first name ends in "screen_1920x1080_0.png" and the second in
    // "screen_1920x1080_1.png". Failed shots return earlier and use up no number.
    std::string name = folder + "/screen_" + std::to_string(static_cast<int>(rect.z)) + "x" +
                       std::to_string(static_cast<int>(rect.w)) + "_" + std::to_string(counter) + "." +
                       lowerName(format);
    counter += 1;
    pics.push_back({std::move(name), std::move(picture)});
    return true;
}

share::Result GallerySaver::Save(const std::string& bytes, std::string fileName) {
    // The length test guards the subtraction, which would wrap around for names under four
    // characters. The match is exact, so "a.jpg" becomes "a.jpg.png" and "a.PNG" becomes
    // "a.PNG.png".
    if (fileName.size() < 4 || fileName.compare(fileName.size() - 4, 4, ".png") != 0) fileName += ".png";
    logDebug("Saving to: " + fileName);
    std::string err;
    // Empty bytes, as from a failed encode, count as a failure before any write; `err` is then
    // empty and the message goes out without a reason.
    if (bytes.empty() || !Application::writeFileSafe(fileName, bytes, &err)) {
        logWarning("GallerySaver: could not save " + fileName + ": " + err);
        share::Result r;
        r.message = "Could not save the picture" + (err.empty() ? std::string() : ": " + err);
        return r;
    }
    return share::mediaScanFile(fileName);
}

share::Result GallerySaver::SaveScreen(const Texture& screen, const std::string& prefix) {
    const auto file = share::newPicturePath(prefix);
    if (file.empty()) {
        share::Result r;
        r.message = "Could not find a pictures folder";
        logWarning("GallerySaver: no pictures folder (HOME is not set)");
        return r;
    }
    return Save(image::encodePng(screen.width, screen.height, 4, screen.rgba.data()), file.string());
}

// These values repeat the initializers in the header; change both together, or a reset will give
// other settings than a fresh start.
void GallerySaver::resetClassState() {
    captureWidth = 1920;
    captureHeight = 1080;
    renderTexture.reset();
    rect = Vec4(0, 0, 0, 0);
    format = Format::PNG;
    folder.clear();
    counter = 0;
}

}  // namespace mw
