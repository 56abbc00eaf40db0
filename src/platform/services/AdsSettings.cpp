/*
 * Turns the settings file into an AdsSettings, starting from the defaults and overwriting only
 * members that are present and of the right type. A bad member keeps its default and doesn't stop
 * the others from being read; when several are bad, the last message written to the error stays.
 */
#include "platform/services/AdsSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace mw::ads {
namespace {

constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;

void readNetwork(const nlohmann::json& j, NetworkSettings& n, std::string& error) {
    if (!j.is_object()) {
        error = "a network's settings must be an object";
        return;
    }
    auto number = [&](const char* key, double lo, double hi, double& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_number()) {
            error = std::string("\"") + key + "\" must be a number";
            return;
        }
        // Out-of-range numbers are pulled to the nearest limit without an error: a fill of 1.5
        // becomes 1.
        out = std::clamp(j[key].get<double>(), lo, hi);
    };
    number("fill", 0.0, 1.0, n.fill);
    number("latency", 0.0, 60.0, n.latency);
    // Passes through a double because number() writes one. The limit of 1e9 is well within what a
    // double holds exactly, and a fraction is cut: 1500.7 gives 1500.
    double micros = static_cast<double>(n.paidMicros);
    number("paidMicros", 0.0, 1e9, micros);
    n.paidMicros = static_cast<int64_t>(micros);
    if (j.contains("failShow")) {
        if (j["failShow"].is_boolean())
            n.failShow = j["failShow"].get<bool>();
        else
            error = "\"failShow\" must be true or false";
    }
}

}  // namespace

AdsSettings AdsSettings::parse(const std::string& text, std::string& error) {
    AdsSettings s;
    // The flags turn exceptions off, so broken text comes back as a discarded value, and allow
    // comments in the file.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return s;
    }
    if (j.contains("first")) readNetwork(j["first"], s.first, error);
    if (j.contains("second")) readNetwork(j["second"], s.second, error);
    if (j.contains("countdown") && j["countdown"].is_number())
        s.countdown = std::clamp(j["countdown"].get<double>(), 0.0, 60.0);
    if (j.contains("frequencyCap")) {
        const nlohmann::json& c = j["frequencyCap"];
        if (!c.is_object()) {
            error = "\"frequencyCap\" must be an object";
        } else {
            auto seconds = [&](const char* key, double& out) {
                if (!c.contains(key)) return;
                if (c[key].is_number())
                    out = std::clamp(c[key].get<double>(), 0.0, 86400.0);
                else
                    error = std::string("\"") + key + "\" must be a number of seconds";
            };
            seconds("interstitialGap", s.cap.interstitialGap);
            seconds("firstInstall", s.cap.firstInstall);
        }
    }
    return s;
}

AdsSettings AdsSettings::read(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // A missing file is a normal case: defaults, and the error is left as it was.
    if (!std::filesystem::exists(file, ec)) return {};
    // The size is asked before reading, so an oversized file is never pulled into memory.
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxSettingsBytes) {
        error = "unreadable or larger than 64 KiB";
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), error);
}

}  // namespace mw::ads
