#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/device/ShareSheet.h"

namespace mw {

class Camera;
class RawImage;
class Texture;

MW_ENUM(GallerySaverFormat, RAW, JPG, PNG, PPM)

// Renders the main camera into the photo panel's picture: half the configured capture size,
// without the on-screen interface.
class GallerySaver {
  public:
    using Format = GallerySaverFormat;

    struct CapturedImage {
        std::string name;
        std::shared_ptr<Texture> texture;
    };

    static inline int32_t captureWidth = 1920;
    static inline int32_t captureHeight = 1080;
    static inline std::shared_ptr<Texture> renderTexture;
    static inline Vec4 rect{0, 0, 0, 0};
    static inline Format format = Format::PNG;
    static inline std::string folder;
    static inline int32_t counter = 0;

    // Renders `m_Camera` once into a new 960 x 540 picture, shows it in `imageholder` and keeps
    // it in `pics`. False (nothing shown) where nothing can draw.
    static bool TakeShot(Camera* m_Camera, RawImage* imageholder, std::vector<CapturedImage>& pics);

    // Writes `bytes` to `fileName` (".png" added when missing), then has the gallery take it in
    // (the media scan). The result says where the picture went, or why it did not.
    static share::Result Save(const std::string& bytes, std::string fileName);

    // A screen just captured, as PNG into the gallery under a new name starting with `prefix`.
    static share::Result SaveScreen(const Texture& screen, const std::string& prefix);

    static void resetClassState();
};

}  // namespace mw
