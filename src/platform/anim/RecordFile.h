#pragma once

// Clips and rigs are data files of plain values: the one record reader, assets refused.

#include <filesystem>
#include <string>

#include "platform/scene/Assets.h"

namespace mw::anim_detail {

template <class R>
bool readRecordFile(const std::filesystem::path& file, R& out, std::string& error) {
    return mw::readRecordFile(file, out, error, RecordAssets::Refused);
}

}  // namespace mw::anim_detail
