#pragma once

// How the desktop's house adverts behave, from <data>/ads.json (every member optional):
//
//   {"first":  {"fill": 1.0, "latency": 0.5, "failShow": false, "paidMicros": 1500},
//    "second": {"fill": 0.0},
//    "countdown": 5}
//
// fill is the share of loads that succeed (0 makes every load fail), latency the seconds a
// load takes, failShow makes showing fail, paidMicros the value each shown advert reports.

#include <cstdint>
#include <filesystem>
#include <string>

namespace mw::ads {

struct NetworkSettings {
    double fill = 1.0;
    double latency = 0.5;
    bool failShow = false;
    int64_t paidMicros = 1500;
};

struct AdsSettings {
    NetworkSettings first;
    NetworkSettings second;
    double countdown = 5.0;  // seconds of a rewarded or interstitial house advert

    // A missing file gives the defaults; a broken one the defaults and a line in `error`.
    static AdsSettings parse(const std::string& text, std::string& error);
    static AdsSettings read(const std::filesystem::path& file, std::string& error);
};

}  // namespace mw::ads
