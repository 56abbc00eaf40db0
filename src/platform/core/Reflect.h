#pragma once

// Reflection: every component type and plain record describes its fields and public
// operations once, next to its class. The scene loader, instantiate, scheduled calls,
// scene-configured events and the scene dump all go through these descriptions.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace mw {

using Json = nlohmann::json;

class Component;
class GameObject;
struct TypeInfo;

// ---- operation arguments -------------------------------------------------------------

enum class ArgKind { None, Int, Float, String, Bool, Object };
using OpArg = std::variant<std::monostate, int, float, std::string, bool, Ref<GameObject>>;
const char* argKindName(ArgKind k);

// ---- contexts handed to field codecs ---------------------------------------------------

// Reading a value from a scene file. Errors carry the JSON path of the value.
class ReadContext {
  public:
    virtual ~ReadContext() = default;

    // Resolves an object path later, once every object of the file exists. The callback gets
    // the object (never null) and returns an error text, or "" when it accepted it.
    virtual void resolveLater(const std::string& path, std::function<std::string(GameObject&)> assign) = 0;
    // The same, for a callback that writes into the value at dest: reading that value again (an
    // instance overriding its prefab's field) drops the callback, which would write freed memory.
    virtual void resolveLaterInto(const void* dest, const std::string& objectPath,
                                  std::function<std::string(GameObject&)> assign) {
        (void)dest;
        resolveLater(objectPath, std::move(assign));
    }
    // The values in [begin, end) are about to be read afresh: references pending into them are moot.
    virtual void forgetPending(const void* begin, const void* end) {
        (void)begin;
        (void)end;
    }
    // Loads an asset (path under content/) through its type's loader; null and an error on failure.
    virtual std::shared_ptr<void> loadAsset(std::type_index type, const std::string& path,
                                            std::string& error) = 0;

    bool fail(std::string reason) {
        if (error.empty()) {
            error = std::move(reason);
            errorPath = jsonPath();
        }
        return false;
    }
    std::string jsonPath() const;

    std::vector<std::string> path;
    std::string error;
    std::string errorPath;  // where the first error was found
};

class PathGuard {
  public:
    PathGuard(ReadContext& ctx, std::string segment) : ctx_(ctx) { ctx_.path.push_back(std::move(segment)); }
    ~PathGuard() { ctx_.path.pop_back(); }

  private:
    ReadContext& ctx_;
};

// Writing live values out (the scene dump).
struct WriteContext {
    std::string pathOf(const GameObject* go) const;
};

// Copying values from a template to its copy (instantiate): references into the
// template's own tree are redirected to the copy's objects.
struct CopyContext {
    std::map<const Object*, Object*> remap;
    template <class T>
    T* map(T* p) const {
        if (!p) return nullptr;
        auto it = remap.find(p);
        return it == remap.end() ? p : static_cast<T*>(it->second);
    }
};

// ---- field codecs ----------------------------------------------------------------------

template <class M, class = void>
struct FieldCodec;  // specialised per field type below

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
    { mwEnumNames(e) } -> std::convertible_to<const std::vector<std::string>&>;
};

template <class R>
concept DescribedRecord = std::is_class_v<R> && !std::is_base_of_v<Component, R> && requires {
    &R::describe;
};

bool readBool(bool& out, const Json& j, ReadContext& ctx);
bool readNumber(double& out, const Json& j, ReadContext& ctx);
bool readString(std::string& out, const Json& j, ReadContext& ctx);
bool readFloats(float* out, int n, const Json& j, ReadContext& ctx, const char* what);
bool readColor(Color& out, const Json& j, ReadContext& ctx);

template <>
struct FieldCodec<bool> {
    static bool read(bool& v, const Json& j, ReadContext& c) { return readBool(v, j, c); }
    static Json write(const bool& v, WriteContext&) { return v; }
    static void copy(bool& d, const bool& s, CopyContext&) { d = s; }
};

template <class N>
requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) struct FieldCodec<N> {
    static bool read(N& v, const Json& j, ReadContext& c) {
        double d = 0;
        if (!readNumber(d, j, c)) return false;
        if constexpr (std::is_integral_v<N>) {
            // Range before the cast: converting a double outside the type is undefined.
            if (d != std::trunc(d)) return c.fail("expected an integer");
            if (d < static_cast<double>(std::numeric_limits<N>::min()) ||
                d >= static_cast<double>(std::numeric_limits<N>::max()) + 1.0)
                return c.fail("integer out of range");
        } else if (std::abs(d) > static_cast<double>(std::numeric_limits<N>::max())) {
            return c.fail("number out of range");
        }
        v = static_cast<N>(d);
        return true;
    }
    static Json write(const N& v, WriteContext&) { return v; }
    static void copy(N& d, const N& s, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static bool read(std::string& v, const Json& j, ReadContext& c) { return readString(v, j, c); }
    static Json write(const std::string& v, WriteContext&) { return v; }
    static void copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool read(V& v, const Json& j, ReadContext& c) { return readFloats(&v[0], N, j, c, "a vector"); }
    static Json write(const V& v, WriteContext&) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i)
            a.push_back(v[i]);
        return a;
    }
    static void copy(V& d, const V& s, CopyContext&) { d = s; }
};

// Quaternions are written as Euler degrees.
template <>
struct FieldCodec<Quat> {
    static bool read(Quat& q, const Json& j, ReadContext& c) {
        Vec3 e{};
        if (!readFloats(&e[0], 3, j, c, "Euler angles")) return false;
        q = eulerToQuat(e);
        return true;
    }
    static Json write(const Quat& q, WriteContext&) {
        Vec3 e = quatToEuler(q);
        return Json::array({e.x, e.y, e.z});
    }
    static void copy(Quat& d, const Quat& s, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Color> {
    static bool read(Color& v, const Json& j, ReadContext& c) { return readColor(v, j, c); }
    static Json write(const Color& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
    static void copy(Color& d, const Color& s, CopyContext&) { d = s; }
};

template <DescribedEnum E>
struct FieldCodec<E> {
    static bool read(E& v, const Json& j, ReadContext& c) {
        const auto& names = mwEnumNames(E{});
        if (j.is_string()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == j.get<std::string>()) {
                    v = static_cast<E>(i);
                    return true;
                }
            return c.fail("unknown enumeration member \"" + j.get<std::string>() + "\"");
        }
        if (j.is_number_integer()) {
            auto i = j.get<int64_t>();
            if (i < 0 || i >= static_cast<int64_t>(names.size()))
                return c.fail("enumeration index out of range");
            v = static_cast<E>(i);
            return true;
        }
        return c.fail("expected an enumeration member name");
    }
    static Json write(const E& v, WriteContext&) {
        const auto& names = mwEnumNames(E{});
        auto i = static_cast<size_t>(v);
        return i < names.size() ? Json(names[i]) : Json(static_cast<int64_t>(i));
    }
    static void copy(E& d, const E& s, CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(std::vector<T>& v, const Json& j, ReadContext& c) {
        if (!j.is_array()) return c.fail("expected an array");
        // Sized first: element addresses must stay put for references resolved later.
        c.forgetPending(v.data(), v.data() + v.size());
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PathGuard g(c, std::to_string(i));
            if (!FieldCodec<T>::read(v[i], j[i], c)) return false;
        }
        return true;
    }
    static Json write(const std::vector<T>& v, WriteContext& w) {
        Json a = Json::array();
        for (const auto& e : v)
            a.push_back(FieldCodec<T>::write(e, w));
        return a;
    }
    static void copy(std::vector<T>& d, const std::vector<T>& s, CopyContext& c) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            FieldCodec<T>::copy(d[i], s[i], c);
    }
};

// ---- type descriptions -----------------------------------------------------------------

struct FieldInfo {
    std::string name;
    std::function<bool(void* obj, const Json&, ReadContext&)> read;
    std::function<Json(const void* obj, WriteContext&)> write;
    std::function<void(void* dst, const void* src, CopyContext&)> copy;
    // Run-time state: written to dumps, refused by loading, not copied by instantiate.
    bool state = false;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void* obj, const OpArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // Components only: a fresh instance, and the step from Component* to the described type.
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Component*)> self;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
};

template <class T>
class Describe {
  public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    requires std::is_base_of_v<C, T> Describe& field(const char* name, M C::*member) {
        info_.fields.push_back(FieldInfo{
            name,
            [member](void* o, const Json& j, ReadContext& c) {
                return FieldCodec<M>::read(static_cast<T*>(o)->*member, j, c);
            },
            [member](const void* o, WriteContext& w) {
                return FieldCodec<M>::write(static_cast<const T*>(o)->*member, w);
            },
            [member](void* d, const void* s, CopyContext& c) {
                FieldCodec<M>::copy(static_cast<T*>(d)->*member, static_cast<const T*>(s)->*member, c);
            }});
        return *this;
    }

    // Run-time state that dumps, scripts and bug reports read; scene files cannot set it.
    template <class M, class C>
    requires std::is_base_of_v<C, T> Describe& state(const char* name, M C::*member) {
        FieldInfo f{
            name, [](void*, const Json&, ReadContext& c) { return c.fail("run-time state, not a setting"); },
            [member](const void* o, WriteContext& w) {
                return FieldCodec<M>::write(static_cast<const T*>(o)->*member, w);
            },
            [](void*, const void*, CopyContext&) {}};
        f.state = true;
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    requires std::is_base_of_v<C, T> Describe& op(const char* name, void (C::*fn)()) {
        return add(name, ArgKind::None, [fn](void* o, const OpArg&) { (static_cast<T*>(o)->*fn)(); });
    }
    template <class C>
    requires std::is_base_of_v<C, T> Describe& op(const char* name, void (C::*fn)(int)) {
        return add(name, ArgKind::Int,
                   [fn](void* o, const OpArg& a) { (static_cast<T*>(o)->*fn)(std::get<int>(a)); });
    }
    template <class C>
    requires std::is_base_of_v<C, T> Describe& op(const char* name, void (C::*fn)(float)) {
        return add(name, ArgKind::Float,
                   [fn](void* o, const OpArg& a) { (static_cast<T*>(o)->*fn)(std::get<float>(a)); });
    }
    template <class C>
    requires std::is_base_of_v<C, T> Describe& op(const char* name, void (C::*fn)(bool)) {
        return add(name, ArgKind::Bool,
                   [fn](void* o, const OpArg& a) { (static_cast<T*>(o)->*fn)(std::get<bool>(a)); });
    }
    template <class C>
    requires std::is_base_of_v<C, T> Describe& op(const char* name, void (C::*fn)(std::string)) {
        return add(name, ArgKind::String,
                   [fn](void* o, const OpArg& a) { (static_cast<T*>(o)->*fn)(std::get<std::string>(a)); });
    }
    template <class C>
    requires std::is_base_of_v<C, T> Describe& op(const char* name, void (C::*fn)(const std::string&)) {
        return add(name, ArgKind::String,
                   [fn](void* o, const OpArg& a) { (static_cast<T*>(o)->*fn)(std::get<std::string>(a)); });
    }
    template <class C>
    requires std::is_base_of_v<C, T> Describe& op(const char* name, void (C::*fn)(Ref<GameObject>)) {
        return add(name, ArgKind::Object, [fn](void* o, const OpArg& a) {
            (static_cast<T*>(o)->*fn)(std::get<Ref<GameObject>>(a));
        });
    }

  private:
    Describe& add(const char* name, ArgKind k, std::function<void(void*, const OpArg&)> f) {
        info_.ops.push_back(OpInfo{name, k, std::move(f)});
        return *this;
    }
    TypeInfo& info_;
};

// One description per type, built on first use from T::describe.
template <class T>
const TypeInfo& typeOf();

namespace reflect {
void registerComponentType(const TypeInfo& info);
const TypeInfo* findComponentType(std::string_view name);
std::vector<const TypeInfo*> componentTypes();
}  // namespace reflect

// Records (plain value types with a describe function) are JSON objects.
template <DescribedRecord R>
struct FieldCodec<R> {
    static bool read(R& v, const Json& j, ReadContext& c) {
        if (!j.is_object()) return c.fail("expected an object");
        const TypeInfo& t = typeOf<R>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathGuard g(c, it.key());
            const FieldInfo* f = t.field(it.key());
            if (!f) return c.fail("unknown field \"" + it.key() + "\" of " + t.name);
            if (!f->read(&v, it.value(), c)) return false;
        }
        return true;
    }
    static Json write(const R& v, WriteContext& w) {
        Json o = Json::object();
        for (const auto& f : typeOf<R>().fields)
            o[f.name] = f.write(&v, w);
        return o;
    }
    static void copy(R& d, const R& s, CopyContext& c) {
        d = R{};
        for (const auto& f : typeOf<R>().fields)
            f.copy(&d, &s, c);
    }
};

// Helpers for enumerations: MW_ENUM at namespace scope, MW_NESTED_ENUM inside a class.
std::vector<std::string> splitEnumNames(const char* text);

#define MW_ENUM(E, ...)                                                               \
    enum class E : int { __VA_ARGS__ };                                               \
    inline const std::vector<std::string>& mwEnumNames(E) {                           \
        static const std::vector<std::string> n = ::mw::splitEnumNames(#__VA_ARGS__); \
        return n;                                                                     \
    }

#define MW_NESTED_ENUM(E, ...)                                                        \
    enum class E : int { __VA_ARGS__ };                                               \
    friend const std::vector<std::string>& mwEnumNames(E) {                           \
        static const std::vector<std::string> n = ::mw::splitEnumNames(#__VA_ARGS__); \
        return n;                                                                     \
    }

template <DescribedEnum E>
std::string enumName(E e) {
    const auto& n = mwEnumNames(e);
    auto i = static_cast<size_t>(e);
    return i < n.size() ? n[i] : std::to_string(i);
}

}  // namespace mw
