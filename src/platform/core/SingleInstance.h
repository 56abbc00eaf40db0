#pragma once

// The single instance of a component class: the first one to wake becomes the instance;
// a later one steps aside (removes its object, or only itself) and the first one stays.

#include "platform/core/ClassState.h"
#include "platform/core/World.h"

namespace mw {

struct SingleInstance {
    bool surviveLoads = false;  // the instance's object is kept across scene loads
    bool removeObject = true;   // a second one removes its whole object, not only itself
};

// True when `self` is (now) the instance; false when it is stepping aside. The class-wide
// reference goes back to empty with every other class-wide state (classstate::resetAll).
template <class T>
bool keepSingleInstance(Ref<T>& instance, T& self, SingleInstance how = {}) {
    [[maybe_unused]] static const bool registered = classstate::onReset([&instance] { instance.reset(); });
    if (instance && instance.get() != &self) {
        if (how.removeObject)
            self.world().destroy(self.gameObject());
        else
            self.world().destroy(self);
        return false;
    }
    instance = Ref<T>(&self);
    if (how.surviveLoads) self.world().dontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace mw
