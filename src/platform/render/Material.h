#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace mw {

// A shared surface look (content/materials/*.json):
//   {"color": "#RRGGBB" or [r, g, b, a], "mainTexture": "textures/x.png", "unlit": false, "water": false}
// Every renderer using the asset sees a change to it at once.
class Material {
  public:
    Color color = Color::white;
    bool unlit = false;
    bool water = false;  // drawn with the water shader: waves, fresnel tint, foam on the shore
    std::string name;

    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void setMainTexture(std::shared_ptr<Texture> t) { mainTexture_ = std::move(t); }

    static std::shared_ptr<Material> load(const std::filesystem::path& file, std::string& error);
    // Reads the fields of a material object (also used inline by models).
    static bool fromJson(const Json& j, Material& out, std::string& error);

  private:
    std::shared_ptr<Texture> mainTexture_;
};

namespace renderjson {
bool readColor(const Json& j, Color& out);
bool readVec3(const Json& j, Vec3& out);
bool readFile(const std::filesystem::path& file, Json& out, std::string& error);
}  // namespace renderjson

}  // namespace mw
