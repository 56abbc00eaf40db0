/*
 * Holds the shared hook trace and describes the test components to the engine by name. Each
 * describe() binds strings to members, and tests depend on those strings, as with invoke("Ping"),
 * so renaming one breaks its users. Components are also registered; Waypoint is not, being a plain
 * record used inside Kinds.
 */
#include "platform/core/TestComponents.h"

namespace mw::test {

// Built on first use and shared by all callers. Entries pile up until someone clears them.
std::vector<std::string>& trace() {
    static std::vector<std::string> t;
    return t;
}

std::string traceText() {
    std::string out;
    for (auto& s : trace())
        out += (out.empty() ? "" : " ") + s;
    // Clearing here means the next call reports just the hooks that ran in between.
    trace().clear();
    return out;
}

void Probe::describe(Describe<Probe>& d) {
    d.field("label", &Probe::label)
        .field("hits", &Probe::hits)
        .field("recordFixed", &Probe::recordFixed)
        .state("lastArg", &Probe::lastArg)
        .op("Ping", &Probe::Ping)
        .op("Add", &Probe::Add)
        .op("SetLabel", &Probe::SetLabel);
}
MW_REGISTER(Probe)

void LateOnly::describe(Describe<LateOnly>&) {}
MW_REGISTER(LateOnly)

void Waypoint::describe(Describe<Waypoint>& d) {
    d.field("label", &Waypoint::label).field("at", &Waypoint::at).field("marker", &Waypoint::marker);
}

void Kinds::describe(Describe<Kinds>& d) {
    d.field("flag", &Kinds::flag)
        .field("count", &Kinds::count)
        .field("big", &Kinds::big)
        .field("speed", &Kinds::speed)
        .field("precise", &Kinds::precise)
        .field("text", &Kinds::text)
        .field("offset", &Kinds::offset)
        .field("turn", &Kinds::turn)
        .field("tint", &Kinds::tint)
        .field("mood", &Kinds::mood)
        .field("target", &Kinds::target)
        .field("probe", &Kinds::probe)
        .field("notes", &Kinds::notes)
        .field("spawn", &Kinds::spawn)
        .field("home", &Kinds::home)
        .field("route", &Kinds::route)
        .field("numbers", &Kinds::numbers)
        .field("friends", &Kinds::friends)
        .field("onTap", &Kinds::onTap);
}
MW_REGISTER(Kinds)

void Solo::describe(Describe<Solo>& d) {
    d.field("counter", &Solo::counter);
}
void Solo::awake() {
    // A later Solo destroys its own object and returns before touching instance, so the first one
    // keeps its place and its counter.
    if (instance && instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(gameObject());
}
MW_REGISTER(Solo)

void Runner::describe(Describe<Runner>& d) {
    d.field("count", &Runner::count);
}
MW_REGISTER(Runner)

}  // namespace mw::test
