/*
 * Runs one shared message box, raised through the static Show. Show fills the box and installs the
 * caller's listener; a button then sends its number through Callback, which starts the delayed
 * close and passes the answer on. The flag closing_ spans that delay and keeps a second press from
 * answering again.
 */
#include "slotkit/UISGMessage.h"

#include "engine/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "slotkit/KitDialog.h"
#include "slotkit/VexaAudioManager.h"

namespace Vexa {

UISGMessage* UISGMessage::instance = nullptr;

void UISGMessage::OnWake() {
    instance = this;
    node().SetActive(false);
}

void UISGMessage::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void UISGMessage::Show(const std::string& title, const std::string& info, MsgType type,
                       IntEvent::Listener listener) {
    UISGMessage* box = instance;
    if (!box) {
        return;
    }
    // Show may come within the 0.1 s before a close. With closing_ still set, Callback would
    // swallow the new box's answer.
    box->CancelCalls();
    box->closing_ = false;
    KitDialogShow(*box, nullptr);
    if (box->Title) {
        box->Title->SetText(title);
    }
    if (box->Info) {
        box->Info->SetText(info);
    }
    box->Type = type;
    box->ButtonCallback.RemoveAllListeners();
    if (listener) {
        box->ButtonCallback.AddListener(std::move(listener));
    }
    const bool ok = type == MsgType::Ok || type == MsgType::OkCancel;
    if (box->buttonOk) {
        box->buttonOk->node().SetActive(ok);
        // OK alone sits at x = 0; beside Cancel at 100 it moves to -100.
        box->buttonOk->node().localPosition = {type == MsgType::Ok ? 0.0f : -100.0f, -120, 0};
    }
    if (box->buttonCancel) {
        box->buttonCancel->node().SetActive(type == MsgType::OkCancel);
        box->buttonCancel->node().localPosition = {100, -120, 0};
    }
    KitDialogPop(*box, box->Dialog);
}

void UISGMessage::OnButtonOk() {
    VexaAudioManager::SoundPlay(0);
    Callback(0);
}

void UISGMessage::OnButtonCancel() {
    VexaAudioManager::SoundPlay(0);
    Callback(1);
}

void UISGMessage::OnButtonClose() {
    VexaAudioManager::SoundPlay(0);
    Callback(-1);
}

void UISGMessage::Callback(int32_t value) {
    if (closing_) {
        return; // one answer per box
    }
    // Hide goes before the listener, which may call Show again: run afterwards, Hide would close
    // the box just opened.
    Hide();
    ButtonCallback.Invoke(value);
}

void UISGMessage::Hide() {
    if (closing_) {
        return;
    }
    closing_ = true;
    KitDialogPop(*this, Dialog);
    CallLater(&UISGMessage::Close, 0.1f);
}

void UISGMessage::Close() {
    closing_ = false;
    KitDialogHide(*this);
}

} // namespace Vexa
