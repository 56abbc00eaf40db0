#pragma once

// Naming objects in test messages, and asking who is below whom.

#include <string>

#include "platform/core/Object.h"

namespace mw::test {

// "Root/Child/Leaf", as scene files and clicks name it.
inline std::string pathOf(const GameObject& go) {
    std::string p = go.name;
    for (const GameObject* up = go.parentObject(); up; up = up->parentObject())
        p = up->name + "/" + p;
    return p;
}

// Whether `go` sits somewhere under `maybeParent`.
inline bool isBelow(const GameObject& go, const GameObject& maybeParent) {
    for (const GameObject* up = go.parentObject(); up; up = up->parentObject())
        if (up == &maybeParent) return true;
    return false;
}

}  // namespace mw::test
