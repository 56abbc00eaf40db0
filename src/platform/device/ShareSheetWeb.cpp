#include <emscripten.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/ShareSheet.h"

// The browser's share sheet: a picture is offered as a download, and through the system
// share sheet where the browser has one (Web Share); text goes to the clipboard. Every share
// is still recorded in the outbox, as on the desktop.

namespace mw::share {
namespace {

ClipboardWriter gClipboard;

// clang-format off
EM_JS(void, offerPicture, (const unsigned char* data, int size, const char* name, const char* text), {
    var bytes = new Uint8Array(wasmMemory.buffer, data, size).slice();
    var file = UTF8ToString(name);
    var blob = new Blob([bytes], { type: "image/png" });
    var words = UTF8ToString(text);
    var a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = file;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
    try {
        var f = new File([blob], file, { type: "image/png" });
        if (navigator.canShare && navigator.canShare({ files: [f] }))
            navigator.share({ files: [f], text: words }).catch(function () {});
    } catch (e) {}
});
EM_JS(int, copyText, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function () {});
    return 1;
});
// clang-format on

std::string stamp(const char* format, bool utc) {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    if (utc)
        gmtime_r(&t, &tm);
    else
        localtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

void record(nlohmann::json line) {
    line["time"] = stamp("%Y-%m-%dT%H:%M:%SZ", true);
    links::appendOutbox(line.dump());
}

}  // namespace

std::filesystem::path picturesFolder() {
    return {};  // the browser's downloads, which the page cannot name
}

Result sharePicture(const std::filesystem::path& stream, const std::string& text,
                    const std::string& subject) {
    const std::string uri = "file://" + stream.string();
    record({{"share", "picture"},
            {"action", "ACTION_SEND"},
            {"type", "image/png"},
            {"stream", uri},
            {"text", text},
            {"subject", subject}});
    Result r;
    std::ifstream in(stream, std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (stream.empty() || png.empty()) {
        r.message = "No picture to share yet: take a screenshot first";
        logWarning("share: no picture at \"" + uri + "\"");
        return r;
    }
    const std::string name = "Marlowind_" + stamp("%Y-%m-%d_%H-%M-%S", false) + ".png";
    offerPicture(reinterpret_cast<const unsigned char*>(png.data()), static_cast<int>(png.size()),
                 name.c_str(), text.c_str());
    r.ok = true;
    r.message = "Downloaded " + name;
    logInfo("share: " + r.message);
    return r;
}

std::filesystem::path newPicturePath(const std::string& prefix) {
    // One file per kind, replaced each time: the downloads are the gallery, not the app's storage.
    return Application::persistentDataPath() / (prefix + ".png");
}

Result mediaScanFile(const std::filesystem::path& file) {
    record({{"gallery", "MediaScanFile"}, {"path", file.string()}});
    Result r;
    std::ifstream in(file, std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (png.empty()) {
        r.message = "The picture was not saved";
        logWarning("gallery: no picture at \"" + file.string() + "\"");
        return r;
    }
    const std::string name = file.stem().string() + "_" + stamp("%Y-%m-%d_%H-%M-%S", false) + ".png";
    offerPicture(reinterpret_cast<const unsigned char*>(png.data()), static_cast<int>(png.size()),
                 name.c_str(), "");
    r.ok = true;
    r.savedTo = file;
    r.message = "Downloaded " + name;
    logInfo("gallery: " + r.message);
    return r;
}

Result shareText(const std::string& subject, const std::string& text) {
    record({{"share", "text"},
            {"action", "ACTION_SEND"},
            {"type", "text/plain"},
            {"subject", subject},
            {"text", text}});
    Result r;
    if ((gClipboard && gClipboard(text)) || copyText(text.c_str())) {
        r.ok = true;
        r.message = "Copied to the clipboard";
    } else {
        r.message = "Could not reach the clipboard";
        logWarning("share: could not put the text on the clipboard");
    }
    return r;
}

bool openFolder(const std::filesystem::path& folder) {
    logWarning("share: the browser shows no folders: " + folder.string());
    return false;
}

void setClipboardWriter(ClipboardWriter w) {
    gClipboard = std::move(w);
}

void resetClipboardWriter() {
    gClipboard = nullptr;
}

}  // namespace mw::share
