#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mw {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Application {
  public:
    // The frame loop ends after the current frame.
    static void quit();
    static bool quitRequested();
    static void resetQuit();

    // Recorded only: the desktop window does not rotate. Default LandscapeLeft.
    static void setOrientation(ScreenOrientation o);
    static ScreenOrientation orientation();

    // Overrides the app folder (--data-dir); an empty path restores the default.
    static void setDataDir(std::filesystem::path dir);
    // The app's folder for saved files: the override, else $XDG_DATA_HOME/marlowind, else
    // $HOME/.local/share/marlowind. Created when asked for; a failure to create it is logged.
    static std::filesystem::path persistentDataPath();
    // The folder the running program's file is in (from /proc/self/exe); empty when unknown.
    static std::filesystem::path programDir();

    // Replaces `file` with `bytes` so that readers see either the old or the new content, never a
    // mix: parent folders are created, the bytes go to a temporary file in the same folder, are
    // synced, and the temporary is renamed over the target. On failure the old file is left
    // untouched, the temporary is removed and `error` (if given) says why. Does not log.
    static bool writeFileSafe(const std::filesystem::path& file, std::string_view bytes,
                              std::string* error = nullptr);
};

}  // namespace mw
