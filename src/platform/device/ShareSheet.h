#pragma once

// The desktop's share sheet. A picture share copies the picture into the user's pictures
// folder ($XDG_PICTURES_DIR/Marlowind, else ~/Pictures/Marlowind) under a timestamped name;
// a text share puts the text on the clipboard. Every share is also appended as one JSON line
// to <data>/outbox.jsonl, with what a phone's share intent would have carried.

#include <filesystem>
#include <functional>
#include <string>

namespace mw::share {

struct Result {
    bool ok = false;
    std::string message;            // what to tell the player
    std::filesystem::path savedTo;  // picture shares: the copy, when made
    std::filesystem::path folder;   // picture shares: the folder the copy went to
};

// `stream` is the picture's path (empty before any capture: the intent then carries a bare
// "file://" and nothing is copied).
Result sharePicture(const std::filesystem::path& stream, const std::string& text, const std::string& subject);
Result shareText(const std::string& subject, const std::string& text);

// $XDG_PICTURES_DIR, else the XDG user-dirs file's pictures entry, else ~/Pictures; then /Marlowind.
std::filesystem::path picturesFolder();

// A free name for a new picture in the pictures folder: <prefix>_<local time>.png (empty when
// there is no pictures folder). The browser has none: there it is a name in the app's folder.
std::filesystem::path newPicturePath(const std::string& prefix);

// The gallery's media scan of a picture just written: the desktop's file managers watch the
// folder, so it is touched for them, and a line goes to the outbox as the phone's call would;
// the browser offers the picture as a download. `message` says where the picture is.
Result mediaScanFile(const std::filesystem::path& file);

// Shows a folder in the desktop's file manager (xdg-open, one argument, through the link
// opener's spawner, so tests and headless runs open nothing). False when it is no folder.
bool openFolder(const std::filesystem::path& folder);

// The clipboard: set by the window while it is up. Without one, text shares fail plainly.
using ClipboardWriter = std::function<bool(const std::string& text)>;
void setClipboardWriter(ClipboardWriter w);
void resetClipboardWriter();

}  // namespace mw::share
