#include "seagull/DesktopKeys.h"

namespace mw {

void DesktopKeys::Binding::describe(Describe<Binding>& d) {
    d.field("key", &Binding::key).field("control", &Binding::control);
}
void DesktopKeys::AxisKeys::describe(Describe<AxisKeys>& d) {
    d.field("axis", &AxisKeys::axis)
        .field("negative", &AxisKeys::negative)
        .field("positive", &AxisKeys::positive);
}
void DesktopKeys::describe(Describe<DesktopKeys>& d) {
    d.field("bindings", &DesktopKeys::bindings).field("axes", &DesktopKeys::axes);
}
MW_REGISTER(DesktopKeys)

void DesktopKeys::awake() {}
void DesktopKeys::update() {}

}  // namespace mw
