/*
 * Holds an object on a model's bone by rewriting its local transform. Enabling registers it with
 * AnimationSystem and calls follow() at once. follow() looks the bone up until it is found, keeps
 * the reference, then works out the transform afresh on each call.
 */
#include "platform/anim/AttachToBone.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace mw {

void AttachToBone::describe(Describe<AttachToBone>& d) {
    d.field("bone", &AttachToBone::bone)
        .field("position", &AttachToBone::position)
        .field("rotation", &AttachToBone::rotation);
}
MW_REGISTER(AttachToBone)

void AttachToBone::onEnable() {
    auto& sys = world().service<AnimationSystem>();
    sys.attachments.add(this);
    follow();
}

void AttachToBone::onDisable() {
    if (auto* sys = world().subsystem<AnimationSystem>()) sys->attachments.remove(this);
}

void AttachToBone::follow() {
    if (!boneObject_) {
        // A renderer without the bone does not end the climb. A failed search is repeated on the
        // next call, though warned of once.
        for (Transform* p = transform().parent(); p && !boneObject_; p = p->parent())
            if (auto* r = p->gameObject().getComponent<MeshRenderer>())
                if (Transform* b = r->bone(bone)) boneObject_ = Ref<GameObject>(&b->gameObject());
        if (!boneObject_) {
            if (!warned_)
                logWarning("AttachToBone on \"" + gameObject().path() +
                           "\": no model above it has a bone \"" + bone + "\"");
            warned_ = true;
            return;
        }
    }
    Transform* parent = transform().parent();
    if (!parent) return;
    glm::mat4 offset = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(eulerToQuat(rotation));
    // Goes from offset to bone to world to parent space, because the setters below take local
    // values.
    glm::mat4 local = parent->worldToLocalMatrix() * boneObject_->transform().localToWorldMatrix() * offset;
    Vec3 s{glm::length(Vec3(local[0])), glm::length(Vec3(local[1])), glm::length(Vec3(local[2]))};
    // A zero-length axis would divide by zero below, so the object keeps its last transform.
    if (s.x <= 0 || s.y <= 0 || s.z <= 0) return;
    // Scale is divided out because quat_cast needs a pure rotation.
    glm::mat3 r{Vec3(local[0]) / s.x, Vec3(local[1]) / s.y, Vec3(local[2]) / s.z};
    transform().setLocalPosition(Vec3(local[3]));
    transform().setLocalRotation(glm::normalize(glm::quat_cast(r)));
    transform().setLocalScale(s);
}

}  // namespace mw
