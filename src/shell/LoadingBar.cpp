/*
 * Turns elapsed time into an eased fill and a rounded percentage, refreshed every frame.
 */
#include "shell/LoadingBar.h"

#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <fmt/format.h>

namespace gild {

void LoadingBar::OnEnable() {
    elapsed_ = 0;
    progress_ = 0;
    // No real percentage equals -1, so the first Show writes the label.
    shownPercent_ = -1;
    Show();
}

void LoadingBar::OnFrame() {
    elapsed_ += Time::Delta();
    const float t = std::clamp(elapsed_ / std::max(seconds, 0.01f), 0.0f, 1.0f);
    // Halfway through, t = 0.5 gives 1 - 0.25 = 0.75, shown as 75%.
    progress_ = 1.0f - (1.0f - t) * (1.0f - t); // ease out
    Show();
}

void LoadingBar::Show() {
    if (fill) {
        fill->SetFillAmount(progress_);
    }
    const int percent = static_cast<int>(progress_ * 100.0f + 0.5f);
    if (label && percent != shownPercent_) {
        shownPercent_ = percent;
        label->SetText(fmt::format("Loading\u2026 {}%", percent));
    }
}

} // namespace gild
