#include "casino/TimerForSpin.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "platform/Prefs.h"
#include "shell/SavedKeys.h"

#include <algorithm>

namespace gild::Vorantis {

std::chrono::seconds TimerForSpin::nextFreeTurn{5 * 60};

namespace {
void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}

void ShowText(Text* t, bool on) {
    if (t) {
        t->SetEnabled(on);
    }
}
} // namespace

void TimerForSpin::OnEnable() {
    if (saved::Get(saved::First_Spin, 0) != 0) {
        timeStamp = DateText::Parse(saved::Get(saved::TIMER_KEY, DateText::Now()));
        Refresh();
    } else {
        ActivateFreeSpin(); // the first spin is free
    }
}

void TimerForSpin::OnFrame() {
    Refresh();
}

void TimerForSpin::Refresh() {
    try {
        const LocalTime now = GameClock::Now();
        if (timeStamp > now) {
            // A start in the future (the clock went back): the cooldown starts again now,
            // never longer than its 5 minutes.
            Log::Warn("fortune wheel: the cooldown's start {} is later than now; it starts "
                      "again from now",
                      DateText::Format(timeStamp));
            timeStamp = now;
            StoreTimeStamp();
        }
        const auto passed = std::chrono::duration_cast<std::chrono::seconds>(now - timeStamp);
        remainingTime = std::clamp(nextFreeTurn - passed, std::chrono::seconds{0}, nextFreeTurn);
        if (remainingTime.count() > 0) {
            const auto total = remainingTime.count() - 1; // the current second is going
            const std::string text =
                FormatComposite("{0:D1}:{1:D2}:{2:D2}", {static_cast<int64_t>(total / 3600),
                                                         static_cast<int64_t>(total / 60 % 60),
                                                         static_cast<int64_t>(total % 60)});
            if (timerText && timerText->text() != text) {
                timerText->SetText(text);
            }
            return;
        }
        if (timerText && timerText->text() != "SPIN") {
            timerText->SetText("SPIN");
        }
        ActivateFreeSpin();
    } catch (const std::exception& e) {
        Log::Error("fortune wheel: the cooldown could not be worked out: {}", e.what());
        remainingTime = std::chrono::seconds{0};
        ActivateFreeSpin();
    }
}

void TimerForSpin::ActivateFreeSpin() {
    Show(Spinbttn, true);
    Show(WheelLights, true);
    Show(WheelGrey, false);
    if (onetime == 0 && wheelavailablesound) {
        wheelavailablesound->Play();
    }
    ++onetime;
}

void TimerForSpin::Spinpress() {
    ShowText(timerText, false);
    // The free spin is taken: its glow goes (a big blended glow behind a turning wheel
    // costs more than the wheel itself with the software renderer).
    Show(WheelLights, false);
}

void TimerForSpin::DefaultSettings() {
    onetime = 0;
    timeStamp = GameClock::Now();
    remainingTime = nextFreeTurn;
    Show(Spinbttn, false);
    Show(WheelLights, false);
    Show(WheelGrey, true);
    ShowText(timerText, true);
    Refresh();
    // Stored now, not only at a pause: a crash right after the prize keeps the cooldown.
    StoreTimeStamp();
}

void TimerForSpin::OnAppPause(bool paused) {
    if (paused) {
        StoreTimeStamp();
    }
}

void TimerForSpin::OnAppFocus(bool focused) {
    if (!focused) {
        StoreTimeStamp(); // on the desktop, losing focus is the pause
    }
}

void TimerForSpin::StoreTimeStamp() {
    saved::Set(saved::TIMER_KEY, DateText::Format(timeStamp));
    Prefs::Save();
}

} // namespace gild::Vorantis
