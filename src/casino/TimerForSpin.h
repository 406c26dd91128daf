#pragma once
// TimerForSpin: the fortune wheel's cooldown. A free spin comes 5 minutes after the last
// prize; the first spin ever is free at once. While it cools down the wheel shows greyed
// and `timerText` counts down ("0:04:59"); then it reads "SPIN", the lit wheel and the spin
// button show, and the availability sound plays once.
//
// The start of the cooldown is stored under "TIMER_KEY" as a date text (DateText) when the
// prize is paid and whenever the app is paused (focus lost, minimised, quit), so neither a
// crash nor a restart frees the wheel early. A stored text that does not parse reads as the
// earliest date: the spin is free. What is left is always within 0 to 5 minutes: a start
// later than now (the clock was set back, or the text was edited) starts the cooldown
// afresh from now, so no stored date can lock the wheel.
//
// The countdown shows the whole seconds left once the current one is gone, as a clock
// counting down does: "0:04:59" from the prize on, "0:00:00" in the last second, then
// "SPIN".

#include "engine/Behaviour.h"
#include "shell/DateText.h"

#include <chrono>

namespace gild {
class AudioSource;
class Node;
class Text;
} // namespace gild

namespace gild::Vorantis {

class TimerForSpin : public Behaviour {
public:
    /// The cooldown: 0 h 5 min 0 s.
    static std::chrono::seconds nextFreeTurn;

    Text* timerText = nullptr;
    std::chrono::seconds remainingTime{0};
    LocalTime timeStamp{};
    Node* Spinbttn = nullptr;
    Node* WheelLights = nullptr; // the lit wheel: a free spin is there
    Node* WheelGrey = nullptr;   // the greyed wheel: cooling down
    AudioSource* wheelavailablesound = nullptr;
    int onetime = 0; // availability announcements since the last prize

    /// At a spin: the countdown text and the free spin's glow hide ("First_Spin" is stored
    /// with the prize, so a spin cut short is not lost).
    void Spinpress();
    /// After the prize: the cooldown starts now, and is stored at once.
    void DefaultSettings();
    /// A free spin is there: the lit wheel and the spin button show (sound on the first
    /// announcement after a prize).
    void ActivateFreeSpin();
    /// True while the cooldown runs.
    bool coolingDown() const { return remainingTime.count() > 0; }

    void OnEnable() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;

private:
    /// Works out the time left and shows it (or "SPIN" and the free spin).
    void Refresh();
    void StoreTimeStamp();
};

} // namespace gild::Vorantis
