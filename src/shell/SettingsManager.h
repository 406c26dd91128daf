#pragma once
// SettingsManager: the settings panel — a sound-effects switch, a music switch and the
// privacy-policy link — remembered in "Sound" and "Music" (1 = on, the default).
//
// When it wakes it reads both settings, shows the matching switch pictures and connects
// its three buttons. Whenever it is enabled, and once more when its scene starts, it
// finds the scene objects named "Sound" and "Music" and mutes every sound source under
// them whose setting is off. A toggle flips its setting, stores it and saves the store
// at once, so a switch survives a crash right after it.

#include "engine/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace gild {

class AudioSource;
class Button;
class Node;
class Text;

class SettingsManager : public Behaviour {
public:
    // --- set in the scene --------------------------------------------------------------
    Button* soundButton = nullptr;
    Button* musicButton = nullptr;
    Button* privacyPolicyButton = nullptr;
    Node* soundImageOn = nullptr;
    Node* soundImageOff = nullptr;
    Node* musicImageOn = nullptr;
    Node* musicImageOff = nullptr;
    /// The address of the privacy-policy page (a build setting). Only http and https
    /// addresses are opened.
    std::string privacyPolicyUrl;
    /// Where the link says what happened ("opened in your browser", or why not); optional.
    Text* privacyStatus = nullptr;

    // --- working state -----------------------------------------------------------------
    bool isSoundOn = true;
    bool isMusicOn = true;
    Node* soundObject = nullptr;
    Node* musicObject = nullptr;
    std::vector<AudioSource*> soundSources;
    std::vector<AudioSource*> musicSources;

    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;

    void ToggleSound();
    void ToggleMusic();
    /// Opens the privacy-policy page in the player's browser.
    void OpenPrivacyPolicy();

private:
    void FindSources();
    void ApplyMute();
    void RefreshImages();
};

} // namespace gild
