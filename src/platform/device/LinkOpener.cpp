#include "platform/device/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace mw {

namespace {
std::vector<std::string>& openedLinks() {
    static std::vector<std::string> links;
    return links;
}

std::string schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

bool hasControlCharacters(const std::string& url) {
    return std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}
}  // namespace

bool openLink(const std::string& url) {
    const std::string scheme = schemeOf(url);
    const bool allowed = scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "market";
    if (!allowed || hasControlCharacters(url)) {
        logWarning("Refused link: " + (hasControlCharacters(url) ? std::string("(unprintable)") : url));
        return false;
    }
    // The desktop build has no store or mail handler to hand the link to.
    logInfo("Open link: " + url);
    openedLinks().push_back(url);
    return true;
}

namespace linkopener {
const std::vector<std::string>& opened() {
    return openedLinks();
}
void reset() {
    openedLinks().clear();
}
}  // namespace linkopener

}  // namespace mw
