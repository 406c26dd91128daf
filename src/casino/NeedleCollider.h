#pragma once
// NeedleCollider: the colour wheel's fixed needle. Its 2D trigger meets the segment under
// its tip; once the wheel rests, that segment settles the round: the chosen colour wins
// the segment's number times the bet, once, or the round is lost. The trigger stays off
// until the wheel first stops.

#include "engine/Behaviour.h"

#include <string>

namespace gild {

class BoxCollider2D;
class Spinner;
class Text;

class NeedleCollider : public Behaviour {
public:
    /// 0 until the current spin has been settled, then 1.
    static int onetime;

    Spinner* _spinner = nullptr;
    Text* scoretext = nullptr;           // the win amount
    Text* resultText = nullptr;          // what the needle read, in words
    Text* loseText = nullptr;            // the lose screen's line
    class Image* loseChip = nullptr;     // painted in the colour the needle stopped on
    Text* playerCollectedGold = nullptr; // wallet label
    BoxCollider2D* cd = nullptr;         // the trigger at the needle's tip
    int tempScoreCount = 0;              // the last win
    /// The segment that settled the last round ("" before the first).
    std::string lastSegment;

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerStay(const class Contact2D& contact) override;

private:
    void Settle(const std::string& segment);
    std::string edgeCandidate_; // a segment touching the tip when none holds it exactly
};

} // namespace gild
