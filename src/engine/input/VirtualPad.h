#pragma once
// VirtualPad: a game controller that exists only in software (SDL's virtual joystick), for
// scripts and tests that play with a gamepad. It is plugged in when made and pulled out
// when it goes; the game sees it through the same game-controller API as a real pad.
//
//   Input::Current()->EnableGamepads();
//   VirtualPad pad;                      // "gamepad connected" a frame later
//   pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);

#include <SDL.h>
#include <string>

namespace gild {

class VirtualPad {
public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    /// Plugged in (false with `error()` when SDL refused).
    bool attached() const { return joystick_ != nullptr; }
    const std::string& error() const { return error_; }

    void SetButton(SDL_GameControllerButton button, bool down);
    /// An axis, -32768..32767 (sticks: negative is left and up).
    void SetAxis(SDL_GameControllerAxis axis, int value);

    /// The button of a name as scripts write it ("a", "b", "start", "up", "left"...), or
    /// SDL_CONTROLLER_BUTTON_INVALID.
    static SDL_GameControllerButton ButtonNamed(const std::string& name);

private:
    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    std::string error_;
};

} // namespace gild
