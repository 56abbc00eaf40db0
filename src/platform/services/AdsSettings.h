#pragma once

// How the desktop's house adverts behave, from <data>/ads.json (every member optional):
//
//   {"first":  {"fill": 1.0, "latency": 0.5, "failShow": false, "paidMicros": 1500},
//    "second": {"fill": 0.0},
//    "countdown": 5,
//    "frequencyCap": {"interstitialGap": 120, "firstInstall": 120}}
//
// fill is the share of loads that succeed (0 makes every load fail), latency the seconds a
// load takes, failShow makes showing fail, paidMicros the value each shown advert reports.
// The frequency cap lets no interstitial show within interstitialGap seconds of the last
// full-screen advert, nor in the first firstInstall seconds of a first install's first run;
// the interstitial stays loaded for a later ask. 0 turns either off.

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

struct FrequencyCap {
    double interstitialGap = 120.0;
    double firstInstall = 120.0;
};

struct AdsSettings {
    NetworkSettings first;
    NetworkSettings second;
    double countdown = 5.0;  // seconds of a rewarded or interstitial house advert
    FrequencyCap cap;

    // A missing file gives the defaults; a broken one the defaults and a line in `error`.
    static AdsSettings parse(const std::string& text, std::string& error);
    static AdsSettings read(const std::filesystem::path& file, std::string& error);
};

}  // namespace mw::ads
