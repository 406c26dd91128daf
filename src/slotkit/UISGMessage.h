#pragma once
// UISGMessage: the kit's message box: a title, a text and OK / OK + Cancel / no button.
//
//   UISGMessage::Show("Quit", "Do you want to quit this program ?", MsgType::OkCancel,
//                     [this](int32_t v) { MessageQuitResult(v); });
//
// The listener hears 0 (OK), 1 (Cancel) or -1 (the close button) and the box closes; the
// back key closes it without a word to the listener. Every Show replaces the listener.

#include "engine/Behaviour.h"
#include "slotkit/IntEvent.h"
#include "slotkit/SlotEnums.h"

#include <cstdint>
#include <string>

namespace gild {
class Button;
class Image;
class Text;
} // namespace gild

namespace Vexa {

class UISGMessage : public gild::Behaviour {
public:
    static UISGMessage* instance;

    gild::Image* Dialog = nullptr;
    gild::Text* Title = nullptr;
    gild::Text* Info = nullptr;
    gild::Button* buttonOk = nullptr;
    gild::Button* buttonCancel = nullptr;
    gild::Button* buttonExit = nullptr;
    MsgType Type = MsgType::None;
    IntEvent ButtonCallback;

    void OnWake() override;
    void OnDestroy() override;

    /// Shows the box (nothing without a message box in the scene).
    static void Show(const std::string& title, const std::string& info, MsgType type,
                     IntEvent::Listener listener = {});
    void OnButtonOk();
    void OnButtonCancel();
    void OnButtonClose();
    void Callback(int32_t value);
    /// Pops and closes 0.1 s later.
    void Hide();

private:
    void Close();
    bool closing_ = false;
};

} // namespace Vexa
