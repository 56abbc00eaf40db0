#include "objectives/CollideObject.h"

#include "platform/physics/Collider.h"

namespace mw {

void CollideObject::describe(Describe<CollideObject>& d) {
    d.field("CoughtCameraCutScen", &CollideObject::CoughtCameraCutScen)
        .field("Coin_Sound", &CollideObject::Coin_Sound)
        .field("Eat_Button", &CollideObject::Eat_Button)
        .field("Drink_Button", &CollideObject::Drink_Button)
        .field("DesBallon_Button", &CollideObject::DesBallon_Button)
        .field("DesBottle_Button", &CollideObject::DesBottle_Button)
        .field("Pick_Button", &CollideObject::Pick_Button)
        .field("Drop_Button", &CollideObject::Drop_Button)
        .field("Ride_Button", &CollideObject::Ride_Button)
        .field("EatAnimation", &CollideObject::EatAnimation)
        .field("DesAnimation", &CollideObject::DesAnimation)
        .field("EatSound", &CollideObject::EatSound)
        .field("Bottle_Sound", &CollideObject::Bottle_Sound)
        .state("Other_Object", &CollideObject::Other_Object)
        .field("DesBallon_Particles", &CollideObject::DesBallon_Particles)
        .field("DesBallon_Sound", &CollideObject::DesBallon_Sound)
        .field("Fish_Sound", &CollideObject::Fish_Sound)
        .field("Friend", &CollideObject::Friend)
        .field("child", &CollideObject::child)
        .field("DustBinSound", &CollideObject::DustBinSound)
        .state("stonehit", &CollideObject::stonehit)
        .op("Eat", &CollideObject::Eat)
        .op("Drink", &CollideObject::Drink)
        .op("Ride", &CollideObject::Ride)
        .op("DestroyBallon", &CollideObject::DestroyBallon)
        .op("DestroyBottle", &CollideObject::DestroyBottle)
        .op("PickObject", &CollideObject::PickObject)
        .op("DropObject", &CollideObject::DropObject)
        .op("Success", &CollideObject::Success)
        .op("Failed", &CollideObject::Failed)
        .op("Score", &CollideObject::Score);
}
MW_REGISTER(CollideObject)

void CollideObject::start() {}
void CollideObject::onTriggerEnter(Collider&) {}
void CollideObject::onTriggerExit(Collider&) {}
void CollideObject::Eat() {}
void CollideObject::Drink() {}
void CollideObject::Ride() {}
void CollideObject::DestroyBallon() {}
void CollideObject::DestroyBottle() {}
void CollideObject::PickObject() {}
void CollideObject::DropObject() {}
void CollideObject::Success() {}
void CollideObject::Failed() {}
void CollideObject::Score() {}

}  // namespace mw
