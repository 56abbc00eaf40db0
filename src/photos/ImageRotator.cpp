/*
 * Adds speed times frame time to a stored z angle and writes all three angles back; at 90 degrees
 * per second, half a second adds 45.
 */
#include "photos/ImageRotator.h"

#include "platform/core/World.h"

namespace mw {

void ImageRotator::describe(Describe<ImageRotator>& d) {
    d.field("MoveDirectionSpeed", &ImageRotator::MoveDirectionSpeed)
        .field("rotationEuler", &ImageRotator::rotationEuler);
}
MW_REGISTER(ImageRotator)

void ImageRotator::update() {
    rotationEuler.z += MoveDirectionSpeed * Time::deltaTime();
    transform().setEulerAngles(rotationEuler);
}

}  // namespace mw
