#include "shell/SavedNumberLabel.h"

#include "engine/Node.h"
#include "engine/ui/Text.h"

namespace gild {

std::string SavedNumberLabel::Grouped(int64_t amount) {
    const bool negative = amount < 0;
    // Through unsigned, so that the most negative value has a magnitude too.
    const uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void SavedNumberLabel::OnWake() {
    if (!label) {
        label = node().Get<Text>();
    }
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
