#pragma once
// InputField: a text box. A click focuses it; typed text goes in at the end, Backspace
// takes the last character, Return ends the edit (as does a click elsewhere). A digits-only
// field accepts 0-9 (and a leading minus when `allowNegative`). `textComponent` shows the
// text with a blinking caret while focused; `placeholder` shows while it is empty.

#include "engine/ui/Selectable.h"

#include <string>

namespace gild {

class Text;

class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber };

    Text* textComponent = nullptr;
    Node* placeholder = nullptr;
    ContentType contentType = ContentType::Standard;
    bool allowNegative = false;
    int characterLimit = 0; // 0 = no limit (counted in characters, not bytes)

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Replaces the text (filtered like typing); listeners hear of a change.
    void SetText(const std::string& text);
    bool isFocused() const { return focused_; }
    void Focus();
    /// Ends the edit: onEndEdit runs with the text.
    void Unfocus();

    /// Feeds typed text and editing keys (the UI system calls it for the focused field).
    void Type(const std::string& utf8);
    void Backspace();

    void OnFrame() override;
    void OnDisable() override;
    void PointerClick(const PointerEvent&) override { Focus(); }

    /// The field that has the keyboard, or nullptr.
    static InputField* focusedField();

private:
    bool Accepts(char32_t c, size_t position) const;
    void Show();
    std::string text_;
    bool focused_ = false;
};

} // namespace gild
