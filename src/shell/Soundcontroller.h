#pragma once
// Soundcontroller: the town's sound switch. It shows and changes the player's one sound
// setting (Settings' "Sound", 1 = sound on), so the switch and the settings panel never
// disagree; in memory `soundcontrol` is 1 while muted. Muted, it hides the `sounds` objects
// and silences the background music (musicnotdestroy::bgOn = 0); unmuted, it shows them and
// lets the music play.

#include "engine/Behaviour.h"

namespace gild {

class Node;

class Soundcontroller : public Behaviour {
public:
    // --- set in the scene --------------------------------------------------------------
    Node* soundimageOn = nullptr;  ///< shown while muted
    Node* soundimageOff = nullptr; ///< shown while sound plays
    Node* sounds = nullptr;        ///< the sound objects the switch hides and shows
    /// 1 = muted. The scene's value holds until "Sound" is first stored.
    int soundcontrol = 0;

    /// Takes the sound setting when it was stored, then shows the matching state.
    void OnStart() override;
    /// The switch: muted becomes unmuted and the other way round; stores the sound setting.
    void soundOnOff();

private:
    void ShowMuted();
    void ShowUnmuted(bool showSounds);
};

} // namespace gild
