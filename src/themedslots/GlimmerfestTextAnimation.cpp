/*
 * Types a banner line in a coroutine: each pass grows a byte offset by one whole character and
 * shows the text up to it.
 */
#include "themedslots/GlimmerfestTextAnimation.h"

#include "engine/ui/Text.h"

namespace gild {
namespace {

// The length in bytes of the UTF-8 character that starts at `text[at]`.
size_t CharLength(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // A stray continuation byte (0x80 to 0xBF) counts as 1, so the caller's offset still moves on.
    const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(n, text.size() - at);
}

} // namespace

void GlimmerfestTextAnimation::OnEnable() {
    StartRoutine(Type());
}

Routine GlimmerfestTextAnimation::Type() {
    // Checked only between passes, so a change to `i` lets the line finish first.
    while (i == 1 && slotText) {
        slotText->SetText("");
        for (size_t at = 0; at < fullText.size();) {
            at += CharLength(fullText, at);
            slotText->SetText(fullText.substr(0, at));
            co_await Seconds(letterDelay);
        }
        co_await Seconds(animationInterval);
    }
}

} // namespace gild
