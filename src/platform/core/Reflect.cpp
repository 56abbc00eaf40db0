/*
 * Turns JSON values into checked C++ values and looks up type descriptions by name. The readers
 * share one protocol: they test the JSON type first, and on a mismatch return false through the
 * context's fail, which keeps the first error and its path. Component descriptions sit in one
 * process-wide table of pointers, filled by registerComponentType and searched by the other
 * reflect functions.
 */
#include "platform/core/Reflect.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/core/Object.h"

namespace mw {

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::String:
            return "a string";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Object:
            return "an object";
    }
    return "?";
}

// Path segments "fields" and "0" give "/fields/0"; an empty path gives "/".
std::string ReadContext::jsonPath() const {
    std::string out;
    for (auto& p : path)
        out += "/" + p;
    return out.empty() ? "/" : out;
}

std::string WriteContext::pathOf(const GameObject* go) const {
    return go ? go->path() : std::string();
}

bool readBool(bool& out, const Json& j, ReadContext& c) {
    if (!j.is_boolean()) return c.fail(std::string("expected a bool, found ") + j.type_name());
    out = j.get<bool>();
    return true;
}

bool readNumber(double& out, const Json& j, ReadContext& c) {
    if (!j.is_number()) return c.fail(std::string("expected a number, found ") + j.type_name());
    // Written before the finite check, so out may hold a non-finite value when this returns false.
    out = j.get<double>();
    if (!std::isfinite(out)) return c.fail("expected a finite number");
    return true;
}

bool readString(std::string& out, const Json& j, ReadContext& c) {
    if (!j.is_string()) return c.fail(std::string("expected a string, found ") + j.type_name());
    out = j.get<std::string>();
    return true;
}

// Needs exactly n elements and room for n floats at out. Elements are stored as they pass, so a
// failure at index 2 leaves the first two already overwritten.
bool readFloats(float* out, int n, const Json& j, ReadContext& c, const char* what) {
    if (!j.is_array() || j.size() != static_cast<size_t>(n))
        return c.fail(std::string("expected ") + what + " of " + std::to_string(n) + " numbers");
    for (int i = 0; i < n; ++i) {
        if (!j[static_cast<size_t>(i)].is_number())
            return c.fail(std::string("expected ") + what + " of numbers");
        double d = j[static_cast<size_t>(i)].get<double>();
        // Past the float range a position would become infinite.
        if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
            return c.fail(std::string("a number of ") + what + " is out of range");
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool readColor(Color& out, const Json& j, ReadContext& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if ((s.size() != 6 && s.size() != 8) ||
            !std::all_of(s.begin(), s.end(), [](unsigned char ch) { return std::isxdigit(ch); }))
            return c.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Two hex digits become 0..1. "#FF8000" has lost its hash by now, so the pairs start at 0,
        // 2 and 4: 255/255 = 1, 128/255 = about 0.502, and 0. Six digits mean alpha 1.
        auto byte = [&](size_t i) {
            return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
        };
        out = Color{byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Gathered here first so a bad element leaves out untouched; the preset 1 in the last slot
        // is the alpha of a three-number colour. Values are not clamped to 0..1.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return c.fail("expected a colour of numbers");
            double d = j[i].get<double>();
            if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
                return c.fail("a number of a colour is out of range");
            v[i] = static_cast<float>(d);
        }
        out = Color{v[0], v[1], v[2], v[3]};
        return true;
    }
    return c.fail("expected a colour [r, g, b(, a)] or \"#RRGGBB\"");
}

// Linear search where the first match wins. The pointer goes into the fields vector, so adding a
// field can invalidate it.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

namespace reflect {
namespace {
// A function-local static is built on first use, so registering from another file's static
// initialiser works whatever the initialisation order.
std::unordered_map<std::string, const TypeInfo*>& registry() {
    static std::unordered_map<std::string, const TypeInfo*> r;
    return r;
}
}  // namespace
// Keeps the address, not a copy, so info must outlive the table's use. A second registration under
// the same name replaces the first.
void registerComponentType(const TypeInfo& info) {
    registry()[info.name] = &info;
}
const TypeInfo* findComponentType(std::string_view name) {
    auto it = registry().find(std::string(name));
    return it == registry().end() ? nullptr : it->second;
}
std::vector<const TypeInfo*> componentTypes() {
    std::vector<const TypeInfo*> out;
    for (auto& [k, v] : registry())
        out.push_back(v);
    return out;
}
}  // namespace reflect

// Splits the enumerator list that the enum macros turn into text: "Idle, Run" gives "Idle" and
// "Run". The codecs use a name's index as the enumerator's value, so blank pieces are kept as
// empty strings to hold their position.
std::vector<std::string> splitEnumNames(const char* text) {
    std::vector<std::string> out;
    std::string cur;
    for (const char* p = text;; ++p) {
        // The terminator also closes a piece, so the last name needs no comma after it and empty
        // text yields one empty name.
        if (*p == ',' || *p == '\0') {
            auto b = cur.find_first_not_of(" \t\n");
            auto e = cur.find_last_not_of(" \t\n");
            out.push_back(b == std::string::npos ? std::string() : cur.substr(b, e - b + 1));
            cur.clear();
            if (*p == '\0') break;
        } else {
            cur += *p;
        }
    }
    return out;
}

}  // namespace mw
