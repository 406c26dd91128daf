#pragma once
// UISGOption: the kit's options: music and sound switches (a toggle that is on means
// muted), the way back to the kit lobby, and Continue.

#include "engine/Behaviour.h"

namespace gild {
class Image;
class Toggle;
} // namespace gild

namespace Vexa {

class UISGOption : public gild::Behaviour {
public:
    static UISGOption* instance;

    gild::Toggle* uiMusicToggle = nullptr;
    gild::Toggle* uiSoundToggle = nullptr;
    gild::Image* Dialog = nullptr;

    void OnWake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Show();
    void MusicToggled(bool on);
    void SoundToggled(bool on);
    /// Shows the banner advertisement and opens the kit lobby.
    void OnButtonMenu();
    void OnButtonContinue();
    void Hide();
};

} // namespace Vexa
