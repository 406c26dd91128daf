/*
 * Animates a value toward a target with a step that grows each frame. ChangeTo sets the target and
 * starts the count, Advance moves the value and on landing calls the receiver, and each active
 * frame ends by rewriting the bound text. The text and the receiver's target are watched through
 * life tokens, so either may be destroyed before this object.
 */
#include "slotkit/VexaNumber.h"

#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "slotkit/DurationText.h"

#include <cmath>

namespace Vexa {
namespace {

constexpr const char* kDefaultFormat = "#,##0";

// Tries the pattern on 0 once, so a bad one is caught in Init instead of throwing at each text
// update.
bool FormatterTakes(const std::string& pattern) {
    try {
        gild::FormatNumber(0.0, pattern);
        return true;
    } catch (const gild::FormatError& e) {
        gild::Log::Error("VexaNumber: {}; using \"{}\"", e.what(), kDefaultFormat);
        return false;
    }
}

float RatioOf(double value, double min, double max) {
    const double range = max - min;
    return range == 0.0 ? 0.0f : static_cast<float>((value - min) / range);
}

} // namespace

VexaNumber::VexaNumber(IncType type, std::string format, double min, double max, double current) {
    Init(type, std::move(format), min, max, current);
}

void VexaNumber::Init(IncType type, std::string format, double min, double max, double current) {
    eType = type;
    strFormat = FormatterTakes(format) ? std::move(format) : kDefaultFormat;
    fMin = min;
    fMax = max;
    fTarget = current;
    fCurrent = current;
    bInChange = false;
}

void VexaNumber::AddUIText(gild::Text* text) {
    UIText = text;
    UITextLife = text ? text->lifeToken() : std::weak_ptr<const void>{};
    WriteText();
}

void VexaNumber::ChangeTo(double target) {
    // NaN would pass both clamps below and no comparison in Advance would ever end the count.
    if (std::isnan(target)) {
        gild::Log::Error("VexaNumber: a target that is not a number is refused");
        return;
    }
    // Age and step restart only for a new count. A target equal to the current value also starts
    // one, so the receiver still runs on the next Advance.
    if (!bInChange) {
        fInc = 1.0f;
        fAge = 0.0f;
        bInChange = true;
    }
    if (target < fMin) {
        target = fMin;
    }
    if (target > fMax) {
        target = fMax;
    }
    fTarget = target;
}

void VexaNumber::ChangeDelta(double delta) {
    // Built on the target, not the displayed value: from a target of 100, two deltas of 50 give
    // 200 even if the display has barely moved, bounds permitting.
    ChangeTo(fTarget + delta);
}

void VexaNumber::Advance() {
    Advance(gild::Time::Delta());
}

void VexaNumber::Advance(float dt) {
    if (!bInChange) {
        return;
    }
    // With dt 0.1 the step becomes 1 + e^0.6 = 2.82, then 2.82 + e^1.2 = 6.14, so a count from 0
    // to 10 shows 2.82, 8.96 and lands on the third frame.
    fAge += 6.0f * dt;
    fInc += std::exp(fAge);
    bool ended;
    // The direction is chosen afresh each frame, so a retarget to the other side of the value
    // turns the count around.
    if (fCurrent < fTarget) {
        fCurrent += fInc;
        ended = fCurrent >= fTarget;
    } else {
        fCurrent -= fInc;
        ended = fCurrent <= fTarget;
    }
    if (ended) {
        // Cleared before the receiver runs, so a ChangeTo made inside it starts a fresh count with
        // a small step.
        bInChange = false;
        fCurrent = fTarget;
        NotifyReceiver();
    }
    WriteText();
}

void VexaNumber::SetReceiver(const gild::Behaviour* target,
                             std::function<void(gild::Node*)> operation, gild::Node* parameter) {
    m_EventTarget = target ? target->lifeToken() : std::weak_ptr<const void>{};
    // An empty token also reads as expired, so this flag tells "no target given" from "target
    // destroyed".
    m_EventTargetSet = target != nullptr;
    m_EventFunction = std::move(operation);
    m_EventParameter = parameter;
}

void VexaNumber::NotifyReceiver() {
    if (!m_EventFunction || (m_EventTargetSet && m_EventTarget.expired())) {
        return;
    }
    // A copy: the receiver may set another receiver while it runs.
    const auto operation = m_EventFunction;
    operation(m_EventParameter);
}

float VexaNumber::Ratio() const {
    return RatioOf(fCurrent, fMin, fMax);
}

float VexaNumber::TargetRatio() const {
    return RatioOf(fTarget, fMin, fMax);
}

std::string VexaNumber::ToString() const {
    switch (eType) {
    case IncType::VALUE:
        return gild::FormatNumber(fCurrent, strFormat);
    case IncType::VALUEwithMAX:
        return gild::FormatNumber(fCurrent, strFormat) + " / " +
               gild::FormatNumber(fMax, strFormat);
    case IncType::TIME:
        return DurationText(WholeSeconds(fCurrent));
    case IncType::NONE:
        break;
    }
    return {};
}

void VexaNumber::WriteText() const {
    // The raw pointer is used only while its token lives; a destroyed text is skipped and the
    // count goes on.
    if (UIText && !UITextLife.expired()) {
        UIText->SetText(ToString());
    }
}

} // namespace Vexa
