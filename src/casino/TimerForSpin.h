#pragma once
// TimerForSpin: the fortune wheel's cooldown. A free spin comes 5 minutes after the last
// prize; the first spin ever is free at once. While it cools down the wheel shows greyed
// and `timerText` counts down ("0:04:59"); then it reads "SPIN", the lit wheel and the spin
// button show, and the availability sound plays once.
//
// The start of the cooldown is stored under "TIMER_KEY" as a date text (DateText) when the
// prize is paid and whenever the app is paused (focus lost, minimised, quit), so neither a
// crash nor a restart frees the wheel early. A stored text that does not parse reads as the
// earliest date: the spin is free.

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

    /// At a spin: the first spin is made; the countdown text hides.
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
