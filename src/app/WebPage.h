#pragma once

// The program's side of the web page (page.js and pre.js in web/): saves carried to the
// browser's storage, and the hooks the page and its tests call.

namespace mw {
class World;
}

namespace mw::web {

// Where the saved game lives in the browser: IndexedDB, mounted and loaded by the page
// before main() runs.
inline constexpr const char* kDataDir = "/data";

// The page's hooks reach this world from now on.
void attach(World& world);
// After each frame: a changed save folder is carried to the browser's storage.
void afterFrame();
// Links open in a new tab, pictures go to the page's share sheet.
void installPageServices();

}  // namespace mw::web
