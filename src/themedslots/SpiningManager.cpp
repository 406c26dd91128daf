/*
 * Turns the prize wheel and pays for the sector it stops on. WheelSpin starts the Spin coroutine
 * only while isCoroutine is true; Spin lowers that flag, steps the node's angle, squares the wheel
 * on a sector and has PrizeAt look the angle up. The credit is added before the closing delay, so
 * Bonusfalse only clears the text, swaps the panels and raises the flag again.
 */
#include "themedslots/SpiningManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "shell/SavedKeys.h"
#include "themedslots/SlotGameManager.h"

#include <charconv>
#include <cmath>

namespace gild {

namespace {
// Nearest integer, halves to the even neighbour.
int Nearest(float v) {
    return static_cast<int>(std::nearbyint(v));
}
int Wrap360(int a) {
    return ((a % 360) + 360) % 360;
}
} // namespace

void SpiningManager::OnStart() {
    // Integer division keeps the sector angle whole, so PrizeAt can compare rounded angles for
    // equality. A section of 0 gives 360 instead of dividing by zero.
    totalAngle = section > 0 ? static_cast<float>(360 / section) : 360.0f;
    isCoroutine = true;
}

void SpiningManager::WheelSpin() {
    if (isCoroutine) {
        StartRoutine(Spin());
    }
}

float SpiningManager::Angle() const {
    const float z = std::fmod(node().localAngle(), 360.0f);
    return z < 0 ? z + 360.0f : z;
}

int SpiningManager::PrizeAt(int angle) const {
    const int a = Wrap360(angle);
    for (int j = 0; j < section && j < static_cast<int>(PrizeName.size()); ++j) {
        if (Nearest(totalAngle * static_cast<float>(j)) == a) {
            const std::string& t = PrizeName[static_cast<size_t>(j)];
            int prize = 0;
            const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), prize);
            // The number must use up the whole text: "50" passes, while "50 coins", an empty text
            // or a value too large for int pays 0.
            if (ec != std::errc() || end != t.data() + t.size()) {
                Log::Warn("Prize wheel: sector {} has the prize text \"{}\", not a whole number; "
                          "it pays 0.",
                          j, t);
                return 0;
            }
            return prize;
        }
    }
    Log::Warn("Prize wheel: no sector at {} degrees; it pays 0.", a);
    return 0;
}

Routine SpiningManager::Spin() {
    isCoroutine = false;
    randVal = Random::Range(150, 200);
    timeInterval = Time::Delta() * 0.0001f * 2;
    for (int i = 0; i < randVal; ++i) {
        node().SetLocalAngle(std::fmod(node().localAngle() + totalAngle * 0.5f, 360.0f));
        const float ft = Time::Delta();
        const float r = static_cast<float>(randVal);
        // Later tests overwrite earlier ones, so the thresholds must stay in rising order. With
        // randVal 150 the wait is half a frame from i = 31 and two and a half frames from i = 136.
        if (i > Nearest(r * 0.2f)) {
            timeInterval = ft * 0.5f;
        }
        if (i > Nearest(r * 0.5f)) {
            timeInterval = ft;
        }
        if (i > Nearest(r * 0.7f)) {
            timeInterval = ft * 1.5f;
        }
        if (i > Nearest(r * 0.8f)) {
            timeInterval = ft * 2;
        }
        if (i > Nearest(r * 0.9f)) {
            timeInterval = ft * 2.5f;
        }
        co_await Seconds(timeInterval);
    }
    // With eight sectors, 151 steps from 0 end at 157.5 degrees, rounded to 158; 158 mod 45 is 23,
    // so another 22.5 brings the wheel to 180, sector 4.
    if (std::fmod(static_cast<float>(Nearest(Angle())), totalAngle) != 0) {
        node().SetLocalAngle(std::fmod(node().localAngle() + totalAngle * 0.5f, 360.0f));
    }
    // An angle just under 360 can round up to 360; wrapping makes it 0, the first sector.
    finalAngle = Wrap360(Nearest(Angle()));
    Log::Info("Prize wheel rests at {} degrees", finalAngle);
    lastPrize = PrizeAt(finalAngle);
    if (winText) {
        winText->SetText(std::to_string(lastPrize));
    }
    // The prize is paid and stored at once.
    if (SlotGameManager::instance) {
        SlotGameManager::instance->AddCredit(lastPrize);
    } else {
        saved::AddTo(saved::Credit, saved::Credit.lineSlot, lastPrize);
    }
    if (audio && bonusWinsound) {
        audio->PlayOneShot(bonusWinsound);
    }
    CallLater(&SpiningManager::Bonusfalse, 3.0f);
}

void SpiningManager::Bonusfalse() {
    if (winText) {
        winText->SetText("");
    }
    if (MainPanel) {
        MainPanel->SetActive(true);
    }
    if (Bonus1Panel) {
        Bonus1Panel->SetActive(false);
    }
    isCoroutine = true;
}

} // namespace gild
