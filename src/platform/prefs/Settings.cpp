/*
 * Looks up each named setting in one table that gives its type, fallback and range, and reads or
 * writes its value through Prefs under a prefixed key. A read falls back to the machine default if
 * one was registered, else to the table, and is clamped on the way out; a write is clamped on the
 * way in. Key bindings live beside them as strings, with a space-separated list of the actions
 * rebound. Changes to values, defaults or bindings raise one shared counter, which callers can
 * poll through revision().
 */
#include "platform/prefs/Settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/prefs/PrefStore.h"

namespace mw {
namespace {

uint64_t gRevision = 1;
bool gScreenOpen = false;

// The list of rebound actions, so that a reset can find their keys (the store lists no keys).
const std::string kReboundList = "settings.keys";

// The low end of renderScale is the Auto value 45 rather than 50, so that clamping keeps a stored
// Auto instead of raising it to 50.
const std::vector<SettingInfo> kAll = {
    {"effectsVolume", true, 1.0f, 0.0f, 1.0f},
    {"vibration", false, 1, 0, 1},
    {"shadows", false, 1, 0, 1},
    {"antiAliasing", false, 1, 0, 1},
    {"renderScale", false, 100, Settings::kAutoRenderScale, 100},
    {"fullscreen", false, 0, 0, 1},
    {"showFps", false, 0, 0, 1},
    {"deadZone", true, 0.1f, 0.0f, 0.5f},
    {"responseCurve", true, 1.0f, 0.5f, 3.0f},
    {"turnSensitivity", true, 1.0f, 0.25f, 2.0f},
    {"dragSensitivity", true, 1.0f, 0.25f, 2.0f},
    {"joystickSize", true, 1.0f, 0.75f, 1.5f},
    {"leftHanded", false, 0, 0, 1},
};

// Machine defaults by name; a handful at most.
std::vector<std::pair<std::string, float>> gMachineDefaults;

bool validKeyName(const std::string& k) {
    // Key names as the input layer spells them: short, lower-case letters, digits, spaces.
    if (k.empty() || k.size() > 24) return false;
    return std::all_of(k.begin(), k.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '[' ||
               c == ']' || c == ';' || c == '\'' || c == ',' || c == '.' || c == '/' || c == '\\' ||
               c == '=' || c == '`';
    });
}

// Rejects spaces among others, because a space would split the name in two when the list under
// kReboundList is read back.
bool validAction(std::string_view a) {
    return !a.empty() && a.size() <= 32 &&
           std::all_of(a.begin(), a.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

const std::vector<SettingInfo>& Settings::all() {
    return kAll;
}

const SettingInfo* Settings::find(std::string_view name) {
    for (const SettingInfo& s : kAll)
        if (name == s.name) return &s;
    return nullptr;
}

float Settings::get(std::string_view name) {
    const SettingInfo* s = find(name);
    if (!s) return 0;
    const std::string k = key(name);
    const float fallback = defaultValue(name);
    float v = s->isFloat ? Prefs::getFloat(k, fallback)
                         : static_cast<float>(Prefs::getInt(k, static_cast<int32_t>(std::lround(fallback))));
    // Must come before the clamp: a NaN compares false with both bounds, so std::clamp would hand
    // it back unchanged.
    if (!std::isfinite(v)) v = fallback;
    return std::clamp(v, s->lo, s->hi);
}

// Held in memory only, so a value already in the store still wins. The revision rises because
// get() may now answer differently though nothing was written.
void Settings::setMachineDefault(std::string_view name, float value) {
    const SettingInfo* s = find(name);
    if (!s || !std::isfinite(value)) return;
    value = std::clamp(value, s->lo, s->hi);
    for (auto& [n, v] : gMachineDefaults)
        if (n == name) {
            v = value;
            ++gRevision;
            return;
        }
    gMachineDefaults.emplace_back(std::string(name), value);
    ++gRevision;
}

float Settings::defaultValue(std::string_view name) {
    for (const auto& [n, v] : gMachineDefaults)
        if (n == name) return v;
    const SettingInfo* s = find(name);
    return s ? s->fallback : 0;
}

bool Settings::set(std::string_view name, float value) {
    const SettingInfo* s = find(name);
    if (!s || !std::isfinite(value)) return false;
    // A value out of range is stored at the nearest bound and still counts as success: 1.5 for
    // effectsVolume writes 1.0 and returns true.
    value = std::clamp(value, s->lo, s->hi);
    if (s->isFloat)
        Prefs::setFloat(key(name), value);
    else
        Prefs::setInt(key(name), static_cast<int32_t>(std::lround(value)));
    ++gRevision;
    return true;
}

bool Settings::isStored(std::string_view name) {
    return Prefs::hasKey(key(name));
}

// The defaults in force now become stored values, so a machine default registered later does not
// show through until the next reset.
void Settings::resetToDefaults() {
    // Written back rather than deleted: the store deletes keys only all at once.
    for (const SettingInfo& s : kAll) {
        if (s.isFloat)
            Prefs::setFloat(key(s.name), defaultValue(s.name));
        else
            Prefs::setInt(key(s.name), static_cast<int32_t>(std::lround(defaultValue(s.name))));
    }
    // Runs while the list is still intact; clearing kReboundList first would leave the per-action
    // keys behind with no way to find them.
    for (const std::string& a : reboundActions())
        Prefs::setString(kReboundList + "." + a, "");
    Prefs::setString(kReboundList, "");
    ++gRevision;
}

std::string Settings::boundKey(std::string_view action) {
    if (!validAction(action)) return "";
    std::string k = Prefs::getString(kReboundList + "." + std::string(action));
    return validKeyName(k) ? k : "";
}

void Settings::bindKey(std::string_view action, const std::string& k) {
    if (!validAction(action)) return;
    const std::string a(action);
    // An unusable key name is stored as an empty string, which boundKey() reports as no rebinding;
    // the action is still listed.
    Prefs::setString(kReboundList + "." + a, validKeyName(k) ? k : "");
    std::vector<std::string> list = reboundActions();
    if (std::find(list.begin(), list.end(), a) == list.end()) {
        list.push_back(a);
        std::string joined;
        for (auto& x : list)
            joined += (joined.empty() ? "" : " ") + x;
        Prefs::setString(kReboundList, joined);
    }
    ++gRevision;
}

std::vector<std::string> Settings::reboundActions() {
    std::vector<std::string> out;
    std::istringstream in(Prefs::getString(kReboundList));
    std::string a;
    // Names are checked again because the text comes from the store, and words that fail are
    // skipped.
    while (in >> a)
        if (validAction(a) && out.size() < 64) out.push_back(a);
    return out;
}

void Settings::setScreenOpen(bool open) {
    gScreenOpen = open;
}
bool Settings::screenOpen() {
    return gScreenOpen;
}

uint64_t Settings::revision() {
    return gRevision;
}
void Settings::touch() {
    ++gRevision;
}

float Settings::effectsVolume() {
    return get("effectsVolume");
}
bool Settings::vibration() {
    return get("vibration") != 0;
}
bool Settings::shadows() {
    return get("shadows") != 0;
}
bool Settings::antiAliasing() {
    return get("antiAliasing") != 0;
}
int Settings::renderScale() {
    const int v = static_cast<int>(std::lround(get("renderScale")));
    // Stored values of 46 to 49 pass the clamp but lie below the lowest real scale, so they read
    // as Auto: 47 gives 45.
    return v < 50 ? kAutoRenderScale : v;
}
bool Settings::autoRenderScale() {
    return renderScale() == kAutoRenderScale;
}
bool Settings::fullscreen() {
    return get("fullscreen") != 0;
}
bool Settings::showFps() {
    return get("showFps") != 0;
}
float Settings::deadZone() {
    return get("deadZone");
}
float Settings::responseCurve() {
    return get("responseCurve");
}
float Settings::turnSensitivity() {
    return get("turnSensitivity");
}
float Settings::dragSensitivity() {
    return get("dragSensitivity");
}
float Settings::joystickSize() {
    return get("joystickSize");
}
bool Settings::leftHanded() {
    return get("leftHanded") != 0;
}

}  // namespace mw
