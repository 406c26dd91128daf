/*
 * Each handler of the kit's lobby reads or changes the kit balance, opens a dialog, or loads
 * another scene. The balance is the shared VexaSetting::Gold: changes start from its Target(), and
 * textGold is attached to it as a display. The quit prompt reports back through MessageQuitResult.
 */
#include "slotkit/SceneLobby.h"

#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "platform/Prefs.h"
#include "slotkit/KitDialog.h"
#include "slotkit/UISGMessage.h"
#include "slotkit/UISGOption.h"
#include "slotkit/VexaAudioManager.h"
#include "slotkit/VexaSetting.h"

namespace Vexa {

void SceneLobby::OnStart() {
    KitModalRecompute(); // a dialog open when the slot screen was left is gone now
    gild::Time::SetScale(1.0f);
    const int32_t coins = gild::Prefs::GetInt("qz_slot_coins", 0);
    gild::Log::Info("qz_slot_coins {}", coins);
    gild::Log::Info("qz_slot_coins {}", coins);
    VexaSetting::Gold.ChangeTo(VexaSetting::Gold.Target() + coins);
    // The text is attached after the stored coins have been added.
    VexaSetting::Gold.AddUIText(textGold);
}

void SceneLobby::OnBack() {
    UISGMessage::Show("Quit", "Do you want to quit this program ?", MsgType::OkCancel,
                      [this](int32_t v) { MessageQuitResult(v); });
}

void SceneLobby::MessageQuitResult(int32_t value) {
    // 0 is the OK answer; any other value leaves the lobby as it is.
    if (value == 0) {
        gild::Application::Quit();
    }
}

void SceneLobby::OnButtonShop() {
    VexaAudioManager::SoundPlay(0);
    // Adding to Target() keeps quick presses from losing credit: two presses from 500 give 700.
    VexaSetting::Gold.ChangeTo(VexaSetting::Gold.Target() + 100);
    VexaSetting::Save();
}

void SceneLobby::OnButtonOption() {
    VexaAudioManager::SoundPlay(0);
    UISGOption::Show();
}

void SceneLobby::OnButtonSelected(int32_t value) {
    VexaAudioManager::SoundPlay(0);
    gild::Scenes::Load(value == 3 ? "scene" : "SlotGame");
}

void SceneLobby::OnButtonHome() {
    VexaAudioManager::SoundPlay(0);
    gild::Scenes::Load(1);
}

} // namespace Vexa
