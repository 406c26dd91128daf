#pragma once
// SpiningManager: the prize wheel, a bonus round of the line slot. It sits on the wheel,
// which it turns: each spin advances 150 to 199 half-sectors, one a frame at first and
// then ever more slowly; an odd count ends between two sectors and is moved on by half a
// sector. The prize of the sector at the resting angle is added to the line slot's credit
// (and stored), and 3 s later the slot's main panel comes back.
//
// `section` must divide 360; `PrizeName[j]` is the prize of the sector at angle
// j × totalAngle, as a decimal integer text. A resting angle is taken modulo 360; a prize
// text that is not a whole number pays 0 and is logged, and the round still ends.

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace gild {

class AudioSource;
class Node;
class Text;

class SpiningManager : public Behaviour {
public:
    int randVal = 0;
    float timeInterval = 0;
    /// The wheel is ready to spin.
    bool isCoroutine = true;
    /// The wheel's resting angle in whole degrees, 0 to 359.
    int finalAngle = 0;
    /// Shows the prize won.
    Text* winText = nullptr;
    /// Number of sectors (must divide 360) and the angle of one.
    int section = 8;
    float totalAngle = 45;
    std::vector<std::string> PrizeName;
    Node* Bonus1Panel = nullptr;
    Node* MainPanel = nullptr;
    AudioSource* audio = nullptr;
    AudioClipPtr bonusWinsound;

    /// The wheel's spin control; ignored while the wheel turns.
    void WheelSpin();

    /// The prize of the sector at `angle` (whole degrees, any value), or 0 with a log line
    /// when no sector sits there or its text is not a whole number.
    int PrizeAt(int angle) const;
    /// The prize last paid.
    int lastPrize = 0;

    void OnStart() override;

private:
    Routine Spin();
    void Bonusfalse();
    float Angle() const;
};

} // namespace gild
