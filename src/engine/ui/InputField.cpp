/*
 * Edits a line of UTF-8 text for whichever field has the keyboard. Added text goes through
 * SetText, which decodes, filters and limits it by code point before storing it, while Backspace
 * cuts the stored bytes directly. A pointer shared by all fields keeps at most one focused, and
 * Focus and Unfocus switch the input system's text entry along with it.
 */
#include "engine/ui/InputField.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace gild {
namespace {

InputField* gFocused = nullptr;

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start a
        // character.
        int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (n == 0 || i + static_cast<size_t>(n) > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1f is 3, and (3 << 6) |
        // 0x29 gives U+00E9.
        char32_t cp = n == 1 ? c : c & (0x7f >> n);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = ok && (cc >> 6) == 0x2;
            cp = (cp << 6) | (cc & 0x3f);
        }
        out += ok ? cp : U'\uFFFD';
        // A broken sequence advances one byte only, so a valid character right after it is still
        // read.
        i += ok ? static_cast<size_t>(n) : 1;
    }
    return out;
}

std::string Encode(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xc0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xe0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        s += static_cast<char>(0xf0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (cp & 0x3f));
    }
    return s;
}

} // namespace

InputField* InputField::focusedField() {
    return gFocused;
}

bool InputField::Accepts(char32_t c, size_t position) const {
    if (c < 0x20 || c == 0x7f) {
        return false;
    }
    if (contentType == ContentType::IntegerNumber) {
        return (c >= U'0' && c <= U'9') || (allowNegative && c == U'-' && position == 0);
    }
    return true;
}

void InputField::SetText(const std::string& text) {
    std::string filtered;
    size_t count = 0;
    for (char32_t c : Decode(text)) {
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) {
            break;
        }
        // The position is the count of characters accepted so far, so rejected ones use up neither
        // the limit nor the leading place: "a-5" becomes "-5" in a number field that allows
        // negatives.
        if (Accepts(c, count)) {
            filtered += Encode(c);
            ++count;
        }
    }
    if (filtered == text_) {
        return;
    }
    text_ = filtered;
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::Type(const std::string& utf8) {
    // The whole text is filtered again, so rules tightened since the last edit also apply to what
    // was already there.
    SetText(text_ + utf8);
}

void InputField::Backspace() {
    if (text_.empty()) {
        return;
    }
    size_t i = text_.size() - 1;
    // Steps back over continuation bytes to the lead byte, so a multi-byte character goes as a
    // whole.
    while (i > 0 && (static_cast<unsigned char>(text_[i]) >> 6) == 0x2) {
        --i;
    }
    text_.erase(i);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::Focus() {
    if (!IsInteractable() || focused_) {
        return;
    }
    // The old field must let go first: its Unfocus turns text entry off, which would undo the
    // SetTextEntry(true) below if it came later.
    if (gFocused && gFocused != this) {
        gFocused->Unfocus();
    }
    focused_ = true;
    gFocused = this;
    if (Input* in = Input::Current()) {
        in->SetTextEntry(true);
    }
    Show();
}

void InputField::Unfocus() {
    if (!focused_) {
        return;
    }
    focused_ = false;
    if (gFocused == this) {
        gFocused = nullptr;
        if (Input* in = Input::Current()) {
            in->SetTextEntry(false);
        }
    }
    Show();
    // Runs last, when the field has already given up the focus, so a listener may focus a field
    // again.
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    Unfocus();
}

void InputField::OnFrame() {
    Selectable::OnFrame();
    if (focused_) {
        // Typed text is handled before Return, so characters from the same frame reach onEndEdit.
        if (!Input::TextTyped().empty()) {
            Type(Input::TextTyped());
        }
        if (Input::GetKeyDown("Backspace")) {
            Backspace();
        }
        if (Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter")) {
            Unfocus();
        }
    }
    Show();
}

void InputField::Show() {
    if (placeholder) {
        placeholder->SetActive(text_.empty() && !focused_);
    }
    if (textComponent) {
        // The caret blinks twice a second on the real clock.
        const bool caret = focused_ && std::fmod(Time::RealNow(), 1.0) < 0.5;
        // Keeps typed tags such as <b> visible as plain characters.
        textComponent->richText = false;
        textComponent->SetText(text_ + (caret ? "|" : ""));
    }
}

} // namespace gild
