#pragma once
// DiceScript: one die of the dice game. A roll shakes it frozen in the cup for 3.2 to 4.8 s
// (its own draw), then drops it out of the cup's mouth onto the felt, where gravity (50
// units/s²) and Bullet roll it; 2 s after the drop, once it lies still, it is frozen where it
// rests, the face it shows staying up. Each throw leaves the cup at an orientation drawn
// uniformly over all rotations, with its speed and spin varied (DiceThrow). Which face
// shows, only the physics decide: at rest it is the face whose normal is nearest to up, and
// the detector reads it from that face's collider (DiceDetector). A die resting tilted
// (on the rim, or on the other die) shows no face and is not read.

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace gild {

class MeshRenderer3D;
class Node;
class Rigidbody;

class DiceScript : public Behaviour {
public:
    static constexpr float kGravity = 50;
    static constexpr float kLeastShake = 3.2f;
    static constexpr float kMostShake = 4.8f;
    static constexpr float kSettleSeconds = 2.0f;

    Rigidbody* rb = nullptr;     // taken when the die starts
    Node* detector = nullptr;    // the detector volume
    Vec3 diceVelocity{};         // the body's velocity, copied every frame
    float xpos = 0;              // where along the cup's mouth the die leaves it (z offset)
    Node* DiceCupAnim = nullptr; // the cup, shaken while the die is in it
    MeshRenderer3D* mesh = nullptr;
    int index = 0; // 0 die 1, 1 die 2: each tumbles and leaves the cup its own way

    /// Starts the roll: the face values are cleared, the detector hidden, the die shaken.
    void SpingNew();
    /// The drop out of the cup.
    void stopcup();
    /// Freezes the die where it came to rest (waits while it still moves).
    void newpos();

    bool shaking() const { return shaking_; }
    /// True from the freeze after a drop until the next roll.
    bool rested() const { return rested_; }
    /// The face it rests with up (1 to 6), once rested; 0 while it rolls or when it rests
    /// tilted with no face near up.
    int faceUp() const { return faceUp_; }

    void OnStart() override;
    void OnFrame() override;
    void OnCollisionEnter3D(const Collision3D& collision) override;

private:
    void Shake(float t);
    bool shaking_ = false;
    bool rested_ = false;
    bool released_ = false; // out of the cup and not yet at rest
    float shakeTime_ = 0;
    int settleChecks_ = 0;
    int faceUp_ = 0;
};

} // namespace gild
