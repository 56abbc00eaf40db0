/*
 * Runs scene-configured events and moves them between JSON, memory and copies. Reading checks the
 * shape of each call and queues its paths; once a target is resolved, bindSceneCall checks the
 * operation against the type information and stores a typed argument. Invoking relies on that
 * work: it looks the component up by name again and passes the stored argument on. Calls from the
 * scene run first, then listeners added from code, which are neither written nor copied.
 */
#include "platform/core/Event.h"

#include "platform/core/Log.h"

namespace mw {

void SceneEvent::invoke() const {
    auto calls_ = calls;  // a call may change the event it belongs to
    for (auto& c : calls_) {
        GameObject* g = c.target.get();
        if (!g) continue;
        if (c.component == "GameObject") {
            // std::get throws on any other type; bindSceneCall lets only a boolean through for
            // SetActive.
            if (c.op == "SetActive") g->setActive(std::get<bool>(c.arg));
            continue;
        }
        Component* comp = g->getComponent(c.component);
        if (!comp) {
            logError("event target \"" + g->path() + "\" lost its component " + c.component);
            continue;
        }
        comp->callOp(c.op, c.arg);
    }
    // Copied only after the calls have run, so a listener that one of them adds already runs this
    // time, while one added by a listener waits for the next invoke.
    auto listeners = listeners_;
    for (auto& l : listeners)
        l();
}

// Sets the target before checking, so a call that returns an error still points at it. The
// argument is stored only after its JSON type matches the kind the operation declares.
std::string bindSceneCall(SceneCall& call, GameObject& target, const Json& arg) {
    call.target = Ref<GameObject>(&target);
    ArgKind kind = ArgKind::None;
    if (call.component == "GameObject") {
        if (call.op != "SetActive") return "GameObject has no operation \"" + call.op + "\"";
        kind = ArgKind::Bool;
    } else {
        const TypeInfo* t = reflect::findComponentType(call.component);
        if (!t) return "unknown component type \"" + call.component + "\"";
        if (!target.getComponent(call.component))
            return "object \"" + target.path() + "\" has no component " + call.component;
        const OpInfo* op = t->op(call.op);
        if (!op) return call.component + " has no operation \"" + call.op + "\"";
        kind = op->arg;
    }
    auto mismatch = [&] {
        return call.component + "." + call.op + " takes " + argKindName(kind) + ", the call gives " +
               (arg.is_null() ? std::string("nothing") : std::string(arg.type_name()));
    };
    switch (kind) {
        case ArgKind::None:
            if (!arg.is_null()) return mismatch();
            call.arg = std::monostate{};
            break;
        case ArgKind::Int:
            // No rounding here: 2 is accepted, 2.0 is a mismatch. The Float case takes both.
            if (!arg.is_number_integer()) return mismatch();
            call.arg = arg.get<int>();
            break;
        case ArgKind::Float:
            if (!arg.is_number()) return mismatch();
            call.arg = arg.get<float>();
            break;
        case ArgKind::String:
            if (!arg.is_string()) return mismatch();
            call.arg = arg.get<std::string>();
            break;
        case ArgKind::Bool:
            if (!arg.is_boolean()) return mismatch();
            call.arg = arg.get<bool>();
            break;
        case ArgKind::Object:
            // An object argument is bound after every object exists; see the codec.
            break;
    }
    return "";
}

bool FieldCodec<SceneEvent>::read(SceneEvent& v, const Json& j, ReadContext& c) {
    // Pending resolutions hold pointers to these elements, so they are dropped before clear()
    // destroys them.
    c.forgetPending(v.calls.data(), v.calls.data() + v.calls.size());
    v.calls.clear();
    if (!j.is_array()) return c.fail("expected a list of calls");
    // Sized once, up front: the callbacks below keep references to elements, which growing the
    // vector later would leave dangling.
    v.calls.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        PathGuard g(c, std::to_string(i));
        const Json& e = j[i];
        if (!e.is_object()) return c.fail("a call must be an object");
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "op" && it.key() != "arg")
                return c.fail("unknown key \"" + it.key() + "\" in a call");
        if (!e.contains("target") || !e["target"].is_string())
            return c.fail("a call needs a \"target\" path");
        if (!e.contains("component") || !e["component"].is_string())
            return c.fail("a call needs a \"component\" type");
        if (!e.contains("op") || !e["op"].is_string()) return c.fail("a call needs an \"op\" name");
        SceneCall& call = v.calls[i];
        call.component = e["component"].get<std::string>();
        call.op = e["op"].get<std::string>();
        // A missing "arg" and an explicit null mean the same: no argument.
        Json arg = e.contains("arg") ? e["arg"] : Json(nullptr);
        bool objectArg = false;
        // An unknown type or operation leaves objectArg false; bindSceneCall reports it when the
        // target is resolved.
        if (call.component != "GameObject")
            if (const TypeInfo* t = reflect::findComponentType(call.component))
                if (const OpInfo* op = t->op(call.op)) objectArg = op->arg == ArgKind::Object;
        // arg is captured by value because this local is gone by the time a deferred callback
        // runs.
        c.resolveLaterInto(&call, e["target"].get<std::string>(),
                           [&call, arg](GameObject& target) { return bindSceneCall(call, target, arg); });
        // An object argument is a second path with its own resolution, so it fills call.arg
        // separately from the target.
        if (objectArg) {
            if (!arg.is_string()) return c.fail(call.component + "." + call.op + " takes an object path");
            c.resolveLaterInto(&call, arg.get<std::string>(), [&call](GameObject& o) {
                call.arg = Ref<GameObject>(&o);
                return std::string();
            });
        }
    }
    return true;
}

Json FieldCodec<SceneEvent>::write(const SceneEvent& v, WriteContext& w) {
    Json a = Json::array();
    for (auto& c : v.calls) {
        Json e{{"target", c.target ? Json(w.pathOf(c.target.get())) : Json(nullptr)},
               {"component", c.component},
               {"op", c.op}};
        // An empty argument writes no "arg" key, an object is written as its path, or null once it
        // is gone, and other values go in as they are.
        std::visit(
            [&](auto&& x) {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, Ref<GameObject>>)
                    e["arg"] = x ? Json(w.pathOf(x.get())) : Json(nullptr);
                else if constexpr (!std::is_same_v<X, std::monostate>)
                    e["arg"] = x;
            },
            c.arg);
        a.push_back(e);
    }
    return a;
}

// Targets and object arguments both go through the copy's map; names and plain values are taken
// over unchanged. The destination keeps its own code listeners.
void FieldCodec<SceneEvent>::copy(SceneEvent& d, const SceneEvent& s, CopyContext& c) {
    d.calls = s.calls;
    for (auto& call : d.calls) {
        call.target = Ref<GameObject>(c.map(call.target.get()));
        if (auto* o = std::get_if<Ref<GameObject>>(&call.arg)) *o = Ref<GameObject>(c.map(o->get()));
    }
}

}  // namespace mw
