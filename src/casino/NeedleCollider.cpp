/*
 * Turns the resting wheel into a paid or lost round. Spinner raises spinnerstopped once per spin;
 * OnFrame takes that flag and enables the trigger, and OnTriggerStay then looks for the segment
 * that holds the needle's tip. Settle pays or closes the round and shows the result. The static
 * onetime links the two classes: Spinner::Reset clears it for a new spin and Settle sets it, so
 * one spin settles once.
 */
#include "casino/NeedleCollider.h"

#include "casino/CasinoFormat.h"
#include "casino/CasinoWallet.h"
#include "casino/GameManager.h"
#include "casino/SoundManager.h"
#include "casino/Spinner.h"
#include "casino/WheelLayout.h"
#include "engine/Node.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gild {

int NeedleCollider::onetime = 0;

void NeedleCollider::OnStart() {
    if (cd) {
        // onetime starts at 0, so an enabled trigger could settle a resting wheel before a spin
        // has been made.
        cd->SetEnabled(false);
    }
}

void NeedleCollider::OnFrame() {
    if (playerCollectedGold) {
        const std::string gold = FormatGold(GameManager::playerGoldInt);
        if (playerCollectedGold->text() != gold) {
            playerCollectedGold->SetText(gold);
        }
    }
    if (Spinner::spinnerstopped == 1) {
        Spinner::spinnerstopped = 0;
        if (cd) {
            cd->SetEnabled(true);
        }
    }
    // The tip sat exactly on the line between two segments: the one that touched it counts.
    if (!edgeCandidate_.empty() && onetime == 0 && _spinner && _spinner->isStoped) {
        Settle(edgeCandidate_);
    }
    edgeCandidate_.clear();
}

void NeedleCollider::OnTriggerStay(const Contact2D& contact) {
    if (!_spinner || !_spinner->isStoped || onetime != 0) {
        return;
    }
    // The trigger is a sliver, so at a boundary it touches two segments; the one that holds
    // the needle's tip point is under the needle.
    const Vec3 tip = node().WorldPosition();
    if (!contact.collider->OverlapPoint({tip.x, tip.y})) {
        edgeCandidate_ = contact.name();
        return;
    }
    Settle(contact.name());
}

void NeedleCollider::Settle(const std::string& segment) {
    // Set before anything else, so that further contacts with the stopped wheel are turned away in
    // OnTriggerStay until the next spin.
    onetime = 1;
    lastSegment = segment;
    edgeCandidate_.clear();
    GameManager* hub = GameManager::instance;
    if (SoundManager* sound = SoundManager::instance) {
        // Ends the wheel's clip in musicSource. The win and lose sounds have their own sources, so
        // this does not cut them.
        sound->StopMusic();
    }
    const std::string& colour = Spinner::ColorSelected;
    if (!WinsOn(colour, segment)) {
        if (_spinner) {
            _spinner->round().Settle(0);
        }
        if (loseText) {
            loseText->SetText(colour.empty()
                                  ? "The needle stopped on " + segment + ". Pick a colour to win."
                                  : "The needle stopped on " + segment + ". " + colour +
                                        " did not win.");
        }
        if (loseChip) {
            // The layout gives the segment's colour name, and that name gives the paint. With no
            // match the chip keeps its colour.
            for (const WheelSegment& s : WheelLayout::Get().segments) {
                if (s.name == segment) {
                    loseChip->color = WheelLayout::Get().colours.at(s.colour);
                    break;
                }
            }
        }
        if (hub && hub->LoseScrn) {
            hub->LoseScrn->SetActive(true);
        }
        if (SoundManager* sound = SoundManager::instance) {
            sound->PlayLose();
        }
        return;
    }
    const int multiplier = SegmentMultiplier(segment);
    // Widened before multiplying: a multiplier of 10 on a bet of 300,000,000 gives 3,000,000,000,
    // more than 32 bits hold.
    const int64_t win = static_cast<int64_t>(multiplier) * _spinner->CoinsSelected;
    const int32_t balance = _spinner->round().Settle(win);
    // Only the shown amount is capped at INT32_MAX; Settle above received the whole win.
    tempScoreCount = static_cast<int>(std::min<int64_t>(win, INT32_MAX));
    if (scoretext) {
        scoretext->SetText(FormatGold(tempScoreCount));
    }
    if (resultText) {
        resultText->SetText(colour + " on " + segment + " pays " + std::to_string(multiplier) +
                            " times the bet");
    }
    if (playerCollectedGold) {
        // Shows the balance Settle returned without waiting for OnFrame, which follows
        // playerGoldInt.
        playerCollectedGold->SetText(FormatGold(balance));
    }
    if (hub) {
        if (hub->goldScrn) {
            hub->goldScrn->SetActive(true);
        }
        hub->CongratsEffectToggle();
    }
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlayWin();
    }
}

} // namespace gild
