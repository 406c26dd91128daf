/*
 * Polls the stored number each frame and rewrites the text only when it differs from the last one
 * shown.
 */
#include "shell/SavedNumberLabel.h"

#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/ui/Text.h"

namespace gild {

std::string SavedNumberLabel::Grouped(int64_t amount) {
    return FormatNumber(amount, "#,##0");
}

void SavedNumberLabel::OnWake() {
    if (!label) {
        label = node().Get<Text>();
    }
    // Fills the label at wake-up; no 32-bit value equals the initial INT64_MIN, so even 0 is
    // written.
    OnFrame();
}

void SavedNumberLabel::OnFrame() {
    const int64_t value = saved::Get(key, fallback);
    if (label && value != shown_) {
        shown_ = value;
        label->SetText(prefix + Grouped(value));
    }
}

} // namespace gild
