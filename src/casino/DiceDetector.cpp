#include "casino/DiceDetector.h"

#include "casino/DiceScript.h"
#include "casino/Game3Spinner.h"
#include "engine/physics3d/Contact3D.h"

namespace gild {

int DiceDetector::D1Value = 0;
int DiceDetector::D2Value = 0;
int DiceDetector::onetime = 0;

// The length check keeps the dice apart: "DD3" is too long for the first die's prefix, and "D7"
// gives 0 for its digit.
int DiceDetector::FaceOf(const std::string& tag, bool secondDie) {
    const std::string prefix = secondDie ? "DD" : "D";
    if (tag.size() != prefix.size() + 1 || tag.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    const char n = tag.back();
    return n >= '1' && n <= '6' ? n - '0' : 0;
}

void DiceDetector::OnTriggerStay3D(const Contact3D& contact) {
    // A die is read once it rests, by the collider of the face nearest to up lying in the
    // volume; a face that passes through while the die rolls, or a side face of a die
    // leaning on the rim, says nothing.
    const std::string& tag = contact.tag();
    if (const int face = FaceOf(tag, false)) {
        if (D1S && D1S->rested() && D1S->faceUp() == face) {
            D1Value = face;
        }
    } else if (const int face2 = FaceOf(tag, true)) {
        if (D2S && D2S->rested() && D2S->faceUp() == face2) {
            D2Value = face2;
        }
    }
}

void DiceDetector::OnFrame() {
    if (D1S) {
        diceVelocity1 = D1S->diceVelocity;
    }
    if (D2S) {
        diceVelocity2 = D2S->diceVelocity;
    }
    // Only a roll is scored: dice lying on the felt between rounds are read, not scored.
    const bool rolling = g3s && g3s->roundRunning();
    const bool rested = D1S && D2S && D1S->rested() && D2S->rested();
    if (rolling && rested && D1Value > 0 && D2Value > 0 && onetime == 0) {
        CallLater(&DiceDetector::Max, kEvaluateAfter);
        onetime = 1;
    }
}

void DiceDetector::Max() {
    if (g3s) {
        g3s->IsPlayerWinOrNot();
    }
}

} // namespace gild
