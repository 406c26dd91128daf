#include "casino/DiceScript.h"

#include "casino/DiceDetector.h"
#include "casino/DiceTable.h"
#include "casino/DiceThrow.h"
#include "casino/Game3Spinner.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics3d/Contact3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/view3d/MeshRenderer3D.h"

#include <cmath>

namespace gild {
namespace {
constexpr float kRestSpeed = 0.05f;   // units/s: below this the die lies still
constexpr float kSettleRetry = 0.25f; // s between looks while it still rolls
constexpr int kMostSettleChecks = 24; // then it is frozen whatever it does

float Length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
} // namespace

void DiceScript::OnStart() {
    rb = node().Get<Rigidbody>();
    Physics3D::Get().SetGravity({0, -kGravity, 0});
    if (rb) {
        rb->SetUseGravity(false);
    }
}

void DiceScript::OnFrame() {
    if (rb && !rb->isKinematic()) {
        diceVelocity = rb->velocity();
    }
    if (shaking_) {
        shakeTime_ += Time::Delta();
        Shake(shakeTime_);
    }
}

void DiceScript::Shake(float t) {
    // The die tumbles in the cup at rates of its own; where the tumble is when the cup opens
    // decides how the die leaves it.
    const float k = index == 0 ? 1.0f : 1.37f;
    node().localRotation = Quat::Euler(t * 523 * k, t * 397 / k, t * 611 * k);
    node().localPosition =
        DiceTable::kCupMouth + Vec3{0, -0.2f + 0.15f * std::sin(t * 31 * k), xpos};
    if (DiceCupAnim) {
        DiceCupAnim->localRotation = Quat::Euler(8 * std::sin(t * 23), 0, 10 * std::sin(t * 29));
    }
}

void DiceScript::SpingNew() {
    DiceDetector::D1Value = 0;
    DiceDetector::D2Value = 0;
    DiceDetector::onetime = 0;
    if (detector) {
        detector->SetActive(false);
        if (DiceDetector* reader = detector->Get<DiceDetector>()) {
            reader->CancelCalls(); // an evaluation of an earlier roll has no say in this one
        }
    }
    CancelCalls();
    CallLater(&DiceScript::stopcup, Random::Range(kLeastShake, kMostShake));
    shaking_ = true;
    rested_ = false;
    faceUp_ = 0;
    shakeTime_ = 0;
    settleChecks_ = 0;
    if (rb) {
        rb->SetUseGravity(false);
        rb->SetConstraints(Constraints::FreezeAll);
    }
    if (mesh) {
        mesh->SetEnabled(false); // inside the cup
    }
}

void DiceScript::stopcup() {
    shaking_ = false;
    released_ = true;
    if (detector) {
        detector->SetActive(true);
    }
    if (DiceCupAnim) {
        DiceCupAnim->localRotation = Quat::Euler(0, 0, 0);
    }
    if (mesh) {
        mesh->SetEnabled(true);
    }
    // Leaves the cup turned any way at all, thrown within the table's bounds.
    const DiceThrow thrown = DiceThrow::Draw(Random::Stream(), index);
    node().localRotation = thrown.orientation;
    if (rb) {
        rb->SetConstraints(Constraints::None);
        rb->SetUseGravity(true);
        rb->SetVelocity(thrown.velocity);
        rb->SetAngularVelocity(thrown.angularVelocity);
    }
    CallLater(&DiceScript::newpos, kSettleSeconds);
}

void DiceScript::newpos() {
    if (rb && Length(rb->velocity()) > kRestSpeed && settleChecks_ < kMostSettleChecks) {
        ++settleChecks_;
        CallLater(&DiceScript::newpos, kSettleRetry);
        return;
    }
    if (rb) {
        rb->SetConstraints(Constraints::FreezeAll);
        rb->SetUseGravity(false);
    }
    rested_ = true;
    released_ = false;
    faceUp_ = FaceNearestUp(node());
    if (Game3Spinner* spinner = Game3Spinner::instance) {
        spinner->DieRested();
    }
}

void DiceScript::OnCollisionEnter3D(const Collision3D& collision) {
    if (collision.tag() == "Cube" && detector && !rested_ && !shaking_ && released_) {
        detector->SetActive(true);
    }
}

} // namespace gild
