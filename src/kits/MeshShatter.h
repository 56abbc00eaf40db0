#pragma once

#include <vector>

#include "platform/core/World.h"

namespace mw {

// Breaks the object's mesh into flying pieces. split(true) hides the mesh and throws
// eight pieces of it outwards; they fall and spin, come to rest on whatever solid lies below,
// and are removed after `pieceLifetime`.
// split(false) puts the whole mesh back and clears any pieces still flying.
class MeshShatter : public Component {
    MW_COMPONENT(MeshShatter)
  public:
    float force = 4.0f;          // outward speed of the pieces
    float pieceLifetime = 2.0f;  // seconds before the pieces go
    float gravity = 9.81f;
    float bounce = 0.3f;    // share of the speed into a surface that comes back out
    float friction = 0.6f;  // share of the speed along a surface kept at a touch

    void split(bool broken);
    void update() override;
    size_t pieceCount() const;

  private:
    struct Piece {
        Ref<GameObject> go;
        Vec3 velocity;
        Vec3 spin;  // degrees per second
        float age;
        float radius;  // the piece's smallest half size: how far it sits off the ground
        bool resting = false;
        bool hasGround = false;
        float groundY = 0;
        float probeIn = 0;  // seconds until the ground under it is looked up again
    };
    static constexpr float kProbeEvery = 0.1f;
    static constexpr float kProbeDepth = 200.0f;
    void probe(Piece& p);
    void fly(Piece& p, float dt);
    std::vector<Piece> pieces_;
};

}  // namespace mw
