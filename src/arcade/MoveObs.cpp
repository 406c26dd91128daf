/*
 * Sets a constant leftward velocity once, then checks each frame whether the object has passed the
 * left limit.
 */
#include "arcade/MoveObs.h"

#include "engine/Node.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace gild {

void MoveLeft::OnStart() {
    if (Rigidbody2D* body = node().Get<Rigidbody2D>()) {
        body->SetVelocity({-speed_, 0});
    }
}

void MoveLeft::OnFrame() {
    if (node().localPosition.x < -20) {
        node().Destroy();
    }
}

} // namespace gild
