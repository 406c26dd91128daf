/*
 * Plugs a software controller into SDL's joystick list, feeds it button and axis values, and
 * removes it on destruction. The constructor either finishes with an open joystick or undoes its
 * steps and leaves an error text, and the other members test that handle before touching SDL.
 * Button names from scripts are translated separately, without needing a pad.
 */
#include "engine/input/VirtualPad.h"

#include <algorithm>
#include <cctype>

namespace gild {

VirtualPad::VirtualPad() {
    // SDL counts subsystem inits, so each successful one here is paired with one quit, either on a
    // failure path below or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        error_ = SDL_GetError();
        return;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Every button and axis, in SDL's order, so button i of the joystick is controller
    // button i.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    // One bit per axis: with 6 axes this is (1 << 6) - 1 = 63, the low six bits set.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Virtual Pad";
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ < 0) {
        // The text is copied before the cleanup calls, which could replace SDL's last error.
        error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return;
    }
    joystick_ = SDL_JoystickOpen(deviceIndex_);
    if (!joystick_) {
        error_ = SDL_GetError();
        SDL_JoystickDetachVirtual(deviceIndex_);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
}

VirtualPad::~VirtualPad() {
    // A failed constructor has already released everything, so quitting again here would unbalance
    // the count.
    if (!joystick_) {
        return;
    }
    // Detach by the index it has now: other pads may have come and gone since.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            // Detaching shifts the later indices, so the loop must not go on.
            break;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualPad::SetButton(SDL_GameControllerButton button, bool down) {
    // Button -1, the result for an unknown name, is ignored here.
    if (joystick_ && button > SDL_CONTROLLER_BUTTON_INVALID && button < SDL_CONTROLLER_BUTTON_MAX) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
}

void VirtualPad::SetAxis(SDL_GameControllerAxis axis, int value) {
    if (joystick_ && axis > SDL_CONTROLLER_AXIS_INVALID && axis < SDL_CONTROLLER_AXIS_MAX) {
        // Clamping comes before the narrowing: 40000 becomes 32767, where a bare cast would wrap
        // to -25536.
        SDL_JoystickSetVirtualAxis(joystick_, axis,
                                   static_cast<Sint16>(std::clamp(value, -32768, 32767)));
    }
}

SDL_GameControllerButton VirtualPad::ButtonNamed(const std::string& name) {
    std::string lower = name;
    // Matching ignores case, so "LB" finds "lb". The unsigned char parameter keeps bytes above 127
    // from reaching tolower as negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const struct {
        const char* name;
        SDL_GameControllerButton button;
    } kNames[] = {{"a", SDL_CONTROLLER_BUTTON_A},
                  {"b", SDL_CONTROLLER_BUTTON_B},
                  {"x", SDL_CONTROLLER_BUTTON_X},
                  {"y", SDL_CONTROLLER_BUTTON_Y},
                  {"start", SDL_CONTROLLER_BUTTON_START},
                  {"back", SDL_CONTROLLER_BUTTON_BACK},
                  {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
                  {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                  {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                  {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
                  {"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
                  {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}};
    for (const auto& n : kNames) {
        if (lower == n.name) {
            return n.button;
        }
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

} // namespace gild
