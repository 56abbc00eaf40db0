#pragma once

#include <string>
#include <vector>

namespace mw {

// Opens a link with the platform's handler. Only http, https, mailto and market links are
// opened; anything else is refused and logged. On the desktop the link is logged as
// "Open link: <url>" and nothing is opened. Returns whether the link was accepted.
bool openLink(const std::string& url);

namespace linkopener {
// Links accepted this run, oldest first (tests read them).
const std::vector<std::string>& opened();
void reset();
}  // namespace linkopener

}  // namespace mw
