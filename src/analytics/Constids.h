#pragma once

namespace mw {

// The game's names for links and shares.
struct Constids {
    static constexpr const char* PACKAGE_NAME = "com.marlowind.seagull";
    static constexpr const char* GAME_FULLNAME = "Marlowind";
};

}  // namespace mw
