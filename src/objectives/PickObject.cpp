#include "objectives/PickObject.h"

namespace mw {

void PickObject::describe(Describe<PickObject>& d) {
    d.field("PickPosition", &PickObject::PickPosition)
        .field("PickAnimation", &PickObject::PickAnimation)
        .field("Object_on_Table", &PickObject::Object_on_Table)
        .field("Object_in_Hand", &PickObject::Object_in_Hand)
        .field("EnableObjects", &PickObject::EnableObjects)
        .field("DisableObjects", &PickObject::DisableObjects)
        .field("Statement", &PickObject::Statement)
        .field("isStatement", &PickObject::isStatement)
        .field("isNext", &PickObject::isNext)
        .state("picking", &PickObject::picking)
        .op("Execute", &PickObject::Execute)
        .op("EnableDisableObjects", &PickObject::EnableDisableObjects);
}
MW_REGISTER(PickObject)

void PickObject::Execute() {}
void PickObject::EnableDisableObjects() {}

}  // namespace mw
