#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

// Class-wide multicast event. Listeners are (component, operation) pairs; a listener
// whose component is gone is skipped, and raising with no listener does nothing.
template <class... Args>
class Event {
  public:
    template <class T>
    requires std::is_base_of_v<Component, T>
    void subscribe(T* owner, void (T::*op)(Args...)) {
        if (find(owner, key(op)) != listeners_.end()) return;
        listeners_.push_back(
            {Ref<Component>(owner), key(op), [owner, op](Args... a) { (owner->*op)(a...); }});
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    void unsubscribe(T* owner, void (T::*op)(Args...)) {
        auto it = find(owner, key(op));
        if (it != listeners_.end()) listeners_.erase(it);
    }
    void raise(Args... args) {
        auto snapshot = listeners_;  // listeners may come and go while we call
        for (auto& l : snapshot)
            if (l.owner) l.fn(args...);
        std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    }
    size_t listenerCount() const { return listeners_.size(); }
    void clear() { listeners_.clear(); }

  private:
    using Key = std::array<unsigned char, 16>;
    template <class F>
    static Key key(F op) {
        static_assert(sizeof(F) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &op, sizeof(F));
        return k;
    }
    struct Listener {
        Ref<Component> owner;
        Key op;
        std::function<void(Args...)> fn;
    };
    auto find(Component* owner, const Key& k) {
        return std::find_if(listeners_.begin(), listeners_.end(),
                            [&](const Listener& l) { return l.owner.get() == owner && l.op == k; });
    }
    std::vector<Listener> listeners_;
};

// One call of a scene-configured event: an operation of a component on a target object,
// with an optional argument. Bound when the scene loads.
struct SceneCall {
    Ref<GameObject> target;
    std::string component;  // a type name, or "GameObject" for the object's own SetActive
    std::string op;
    OpArg arg;
};

class SceneEvent {
  public:
    std::vector<SceneCall> calls;

    void invoke() const;
    // Listeners added from code (not copied by instantiate, not written to files).
    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }

  private:
    std::vector<std::function<void()>> listeners_;
};

// Checks that a call can be bound: the component exists on the target, the operation
// exists and takes the argument given. Returns an error text or "".
std::string bindSceneCall(SceneCall& call, GameObject& target, const Json& arg);

template <>
struct FieldCodec<SceneEvent> {
    static bool read(SceneEvent& v, const Json& j, ReadContext& c);
    static Json write(const SceneEvent& v, WriteContext& w);
    static void copy(SceneEvent& d, const SceneEvent& s, CopyContext& c);
};

}  // namespace mw
