#pragma once

// Reads a small data file (a clip, a rig) into a described record, with the same
// messages scene files give. Such files hold plain values only.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw::anim_detail {

class PlainReadContext final : public ReadContext {
  public:
    void resolveLater(const std::string&, std::function<std::string(GameObject&)>) override {
        fail("object references are not allowed here");
    }
    std::shared_ptr<void> loadAsset(std::type_index, const std::string&, std::string& why) override {
        why = "asset references are not allowed here";
        return nullptr;
    }
};

template <class R>
bool readRecordFile(const std::filesystem::path& file, R& out, std::string& error) {
    Json j;
    if (!assets::readJsonFile(file, j, error)) return false;
    PlainReadContext ctx;
    if (!FieldCodec<R>::read(out, j, ctx)) {
        error = (ctx.errorPath.empty() ? std::string("/") : ctx.errorPath) + ": " + ctx.error;
        return false;
    }
    return true;
}

}  // namespace mw::anim_detail
